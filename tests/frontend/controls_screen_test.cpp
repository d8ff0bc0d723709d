// The controls screen: reached from the options, a box waits for a key and binds it (swapping
// with the control that had it), Escape cancels, Defaults restores, the keys and pads' focus
// walks it, and a settings file without [Controls] stays byte for byte as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/controls_screen.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/options_screen.h"
#include "input/key_bindings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"

namespace {

class ControlsScreen : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        gKeyBindings = defaultKeyBindings();
        loadFrontEnd();
        gGameState = STATE_OPTIONS;
        click(OPTIONS_CONTROLS);
        takeClicks();
        // The pointer leaves the Defaults button it rests on, so the keys start at the first box.
        moveMouse(0, 0);
        frame();
    }
    void TearDown() override {
        gKeyBindings = defaultKeyBindings();
        cancelKeyWait();
        FrontEndTest::TearDown();
    }
    void click(const SDL_Rect& target) {
        const SDL_Point c = centre(target);
        clickAt(c.x, c.y);
    }
    void type(SDL_Scancode code) {
        pressKey(code);
        releaseKey(code);
        frame();
    }
    static int waitingFor(int player, int control) { return player * CONTROL_KEY_COUNT + control; }
};

TEST_F(ControlsScreen, TheOptionsButtonOpensItAndTheConfirmButtonGoesBack) {
    EXPECT_EQ(gGameState, STATE_CONTROLS);
    click(CONFIRM_BUTTON);
    EXPECT_EQ(gGameState, STATE_OPTIONS);
    EXPECT_EQ(takeClicks(), 1);
}

TEST_F(ControlsScreen, ABoxWaitsForTheNextKeyAndBindsIt) {
    click(controlsBox(0, ControlRight));
    EXPECT_EQ(waitingControl(), waitingFor(0, ControlRight));
    EXPECT_EQ(takeClicks(), 1);
    type(SDL_SCANCODE_L);
    EXPECT_EQ(waitingControl(), -1);
    EXPECT_EQ(gKeyBindings.keys[0][ControlRight], SDL_SCANCODE_L);
    EXPECT_EQ(gSettings.getText("Controls", "P1_Right", ""), "L");
    EXPECT_EQ(gSettings.getText("Controls", "P2_Fire2", ""), "Keypad 0") << "every control is written";
    EXPECT_EQ(gGameState, STATE_CONTROLS);
}

TEST_F(ControlsScreen, AKeyOfAnotherControlIsSwappedWithTheOldKey) {
    click(controlsBox(1, ControlFire));
    type(SDL_SCANCODE_SPACE);  // player 1's second fire, and a menu key that must not click
    EXPECT_EQ(gKeyBindings.keys[1][ControlFire], SDL_SCANCODE_SPACE);
    EXPECT_EQ(gKeyBindings.keys[0][ControlFire2], SDL_SCANCODE_RCTRL);
    EXPECT_EQ(gSettings.getText("Controls", "P1_Fire2", ""), "Right Ctrl");
    EXPECT_EQ(waitingControl(), -1);
}

TEST_F(ControlsScreen, EscapeAndAClickCancelTheWaitAndKeptKeysArePassedOver) {
    click(controlsBox(0, ControlUp));
    type(SDL_SCANCODE_P);  // pauses matches: not bindable, the box goes on waiting
    type(SDL_SCANCODE_F12);
    EXPECT_EQ(waitingControl(), waitingFor(0, ControlUp));
    type(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(waitingControl(), -1);
    EXPECT_EQ(gGameState, STATE_CONTROLS) << "the Escape that cancels does not leave the screen";
    EXPECT_EQ(gKeyBindings.keys[0][ControlUp], SDL_SCANCODE_W);
    // A second click on the waiting box ends the wait; one on another box moves it there.
    click(controlsBox(0, ControlUp));
    click(controlsBox(0, ControlUp));
    EXPECT_EQ(waitingControl(), -1);
    click(controlsBox(0, ControlUp));
    click(controlsBox(1, ControlDown));
    EXPECT_EQ(waitingControl(), waitingFor(1, ControlDown));
    type(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(gSettings.sections().count("Controls")) << "nothing was rebound";
    // Without a wait Escape goes back as the confirm button does.
    type(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_OPTIONS);
}

TEST_F(ControlsScreen, DefaultsRestoreTheGamesTable) {
    click(controlsBox(0, ControlLeft));
    type(SDL_SCANCODE_J);
    click(controlsBox(1, ControlUp));
    type(SDL_SCANCODE_W);
    ASSERT_EQ(gKeyBindings.keys[0][ControlUp], SDL_SCANCODE_UP);
    click(CONTROLS_DEFAULTS);
    const KeyBindings defaults = defaultKeyBindings();
    EXPECT_EQ(0, std::memcmp(&gKeyBindings, &defaults, sizeof defaults));
    EXPECT_EQ(gSettings.getText("Controls", "P1_Left", ""), "A");
    EXPECT_EQ(gSettings.getText("Controls", "P2_Up", ""), "Up");
}

TEST_F(ControlsScreen, TheFocusWalksTheColumnsAndReturnStartsTheWait) {
    type(SDL_SCANCODE_DOWN);  // shows the focus on the first box
    type(SDL_SCANCODE_DOWN);
    type(SDL_SCANCODE_DOWN);
    type(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focusedTarget(STATE_CONTROLS), ControlRight);
    type(SDL_SCANCODE_RETURN);
    EXPECT_EQ(waitingControl(), waitingFor(0, ControlRight));
    type(SDL_SCANCODE_DOWN);  // an arrow key is bound, not moved on
    EXPECT_EQ(gKeyBindings.keys[0][ControlRight], SDL_SCANCODE_DOWN);
    EXPECT_EQ(gKeyBindings.keys[1][ControlDown], SDL_SCANCODE_D);
    EXPECT_EQ(focusedTarget(STATE_CONTROLS), ControlRight);
    for (int i = 0; i < 11; ++i) type(SDL_SCANCODE_S);
    EXPECT_EQ(focusedTarget(STATE_CONTROLS), 2 * CONTROL_KEY_COUNT + 2) << "the confirm button comes last";
}

TEST_F(ControlsScreen, ASettingsFileWithoutControlsIsWrittenByteForByteUntilAKeyIsRebound) {
    const std::string file =
        "[Highscore]\n\nHS_Score0=900\nHS_Name0=ANNA\nHS_Diff0=1\n\n\n"
        "[Text]\n\nLanguage=eng\n\n\n"
        "[Window]\n\nFullscreen=0\nWidth=800\nHeight=600\nMaximized=0\n\n\n";
    save().write("app_config.cfg", file);
    ASSERT_TRUE(loadSettingsFile("app_config.cfg"));
    loadKeyBindings();
    // Waiting, cancelling and Defaults over the defaults rebind nothing.
    click(controlsBox(0, ControlFire));
    type(SDL_SCANCODE_ESCAPE);
    click(controlsBox(1, ControlLeft));
    type(SDL_SCANCODE_LEFT);
    click(CONTROLS_DEFAULTS);
    ASSERT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(save().read("app_config.cfg"), file);

    click(controlsBox(0, ControlRight));
    type(SDL_SCANCODE_L);
    ASSERT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(
        save().read("app_config.cfg"),
        "[Controls]\n\nP1_Up=W\nP1_Down=S\nP1_Left=A\nP1_Right=L\nP1_Fire=Left Ctrl\nP1_Fire2=Space\n"
        "P2_Up=Up\nP2_Down=Down\nP2_Left=Left\nP2_Right=Right\nP2_Fire=Right Ctrl\nP2_Fire2=Keypad 0\n\n\n" +
            file)
        << "the section takes its place among the others";
    ASSERT_TRUE(loadSettingsFile("app_config.cfg"));
    gKeyBindings = defaultKeyBindings();
    loadKeyBindings();
    EXPECT_EQ(gKeyBindings.keys[0][ControlRight], SDL_SCANCODE_L);
}

}  // namespace
