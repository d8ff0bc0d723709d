// Pad buttons bound on the controls screen's pad page and stored in [Controls], a joystick
// without a mapping binding by number and working the menus, the rumble's strength and the
// stick's dead zone on the options' second page, and the prompts following the device used last.
#include <gtest/gtest.h>

#include <cstring>

#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "fighters/karateka.h"
#include "frontend/controls_screen.h"
#include "frontend/front_end.h"
#include "frontend/highscore_screen.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/options_screen.h"
#include "frontend/sides_screen.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "input/pad_bindings.h"
#include "media/speech.h"
#include "settings/game_settings.h"
#include "settings/settings_store.h"
#include "support/frontend/pad_scenario.h"

namespace {

using namespace pad_buttons;

class PadControls : public PadScenario {
protected:
    // The second page switches reading aloud on: it speaks into nothing, not to this machine's
    // speech service.
    void SetUp() override {
        PadScenario::SetUp();
        setSpeechSink([](const std::string&, const std::string&) {});
    }
    void TearDown() override {
        setSpeechSink(nullptr);
        gPadBindings = defaultPadBindings();
        setRumbleStrength(RUMBLE_NORMAL);
        gAxisDeadZone = DEAD_ZONE_DEFAULT / 100.0;
        cancelKeyWait();
        PadScenario::TearDown();
    }
    void clickOn(const SDL_Rect& r) {
        const SDL_Point c = centre(r);
        clickAt(c.x, c.y);
        moveMouse(0, 0);  // away again, so the keys' focus starts where the test says
        loopFrame();
    }
    bool fireHeld(int p) {
        loopFrame();
        return isInputPressed(InputFire, p);
    }
};

TEST_F(PadControls, AControllerButtonIsBoundStoredSwappedAndFollowed) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    gGameState = STATE_PAD_CONTROLS;
    loopFrame();

    // Unbound, every face and shoulder button fires, as it always did.
    pads.button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_TRUE(fireHeld(0));
    pads.button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);

    clickOn(controlsBox(0, PadControlFire));
    EXPECT_EQ(waitingPadControl(), PadControlFire);
    // Back is kept for leaving a match: passed over, the box goes on waiting.
    tap(pad, BACK);
    EXPECT_EQ(waitingPadControl(), PadControlFire);
    tap(pad, WEST);
    EXPECT_EQ(waitingPadControl(), -1);
    EXPECT_EQ(gPadBindings.buttons[0][PadControlFire], SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(gSettings.getText("Controls", "P1_PadFire", ""), "x");
    EXPECT_EQ(gGameState, STATE_PAD_CONTROLS) << "the press that bound the button did nothing else";

    // Bound, only the bound buttons fire.
    pads.button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_FALSE(fireHeld(0));
    pads.button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    pads.button(pad, WEST, true);
    EXPECT_TRUE(fireHeld(0));
    pads.button(pad, WEST, false);

    // The second fire takes X: the first fire gets the second's old (none), so X fires once.
    clickOn(controlsBox(0, PadControlFire2));
    tap(pad, WEST);
    EXPECT_EQ(gPadBindings.buttons[0][PadControlFire2], SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(gPadBindings.buttons[0][PadControlFire], SDL_CONTROLLER_BUTTON_INVALID);
    EXPECT_EQ(gSettings.getText("Controls", "P1_PadFire2", ""), "x");

    // Pause on Y: Y is the pad's Start for the pause, Start no longer.
    clickOn(controlsBox(0, PadControlPause));
    tap(pad, NORTH);
    EXPECT_EQ(gSettings.getText("Controls", "P1_PadPause", ""), "y");
    pads.button(pad, NORTH, true);
    loopFrame();
    EXPECT_TRUE(padButtonsHeld(gControllers[0], 0) & PadStart);
    pads.button(pad, NORTH, false);
    pads.button(pad, SDL_CONTROLLER_BUTTON_START, true);
    loopFrame();
    EXPECT_FALSE(padButtonsHeld(gControllers[0], 0) & PadStart);
    pads.button(pad, SDL_CONTROLLER_BUTTON_START, false);

    // Defaults forget every binding; the settings keep no button.
    clickOn(CONTROLS_DEFAULTS);
    const PadBindings defaults = defaultPadBindings();
    EXPECT_EQ(0, std::memcmp(&gPadBindings, &defaults, sizeof defaults));
    EXPECT_EQ(gSettings.getText("Controls", "P1_PadFire2", "?"), "");
    // The stored section reads back as it was written.
    clickOn(controlsBox(1, PadControlFire));
    tap(pad, SOUTH);  // player 2's box waits for player 2's pad: this one is player 1's
    EXPECT_EQ(waitingPadControl(), PAD_CONTROL_COUNT + PadControlFire);
    typeKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(waitingPadControl(), -1);
    EXPECT_EQ(gGameState, STATE_PAD_CONTROLS) << "the Escape that cancels stays";
}

TEST_F(PadControls, TheSectionIsReadWithKeptAndUnknownButtonsSkipped) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"P1_PadFire", "rightshoulder"},
        {"P1_PadFire2", "nonsense"},
        {"P2_PadPause", "back"},
        {"P2_PadFire", "dpup"},
        {"P1_JoyFire", "300"},
        {"P1_JoyPause", "4"},
        {"P2_JoyFire2", "x"},
    };
    for (const Case& c : cases) gSettings.setString("Controls", c.key, c.value);
    const PadBindings b = padBindingsFromSettings();
    EXPECT_EQ(b.buttons[0][PadControlFire], SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(b.buttons[0][PadControlFire2], SDL_CONTROLLER_BUTTON_INVALID);
    EXPECT_EQ(b.buttons[1][PadControlPause], SDL_CONTROLLER_BUTTON_INVALID);
    EXPECT_EQ(b.buttons[1][PadControlFire], SDL_CONTROLLER_BUTTON_INVALID);
    EXPECT_EQ(b.joyButtons[0][PadControlFire], -1);
    EXPECT_EQ(b.joyButtons[0][PadControlPause], 4);
    EXPECT_EQ(b.joyButtons[1][PadControlFire2], -1);
}

TEST_F(PadControls, AJoystickWithoutAMappingWorksTheMenusAndBindsByNumber) {
    const SDL_JoystickID stick = pads.attachRawJoystick(2, 10, 1);
    pads.pumpDeviceEvents();
    ASSERT_NE(gJoysticks[0], nullptr);
    ASSERT_EQ(gControllers[0], nullptr);
    loopFrame();
    // Fire shows the focus, the hat and the stick move it, fire chooses.
    tap(stick, 0);
    EXPECT_TRUE(focusShown());
    pads.hat(stick, 0, SDL_HAT_DOWN);
    loopFrames(2);
    pads.hat(stick, 0, SDL_HAT_CENTERED);
    loopFrames(2);
    pads.axis(stick, 1, 30000);
    loopFrames(2);
    pads.axis(stick, 1, 0);
    loopFrames(2);
    EXPECT_EQ(focusedTarget(STATE_MAIN_MENU), 2);
    gGameState = STATE_PAD_CONTROLS;
    loopFrame();

    clickOn(controlsBox(0, PadControlFire));
    tap(stick, 3);
    EXPECT_EQ(gPadBindings.joyButtons[0][PadControlFire], 3);
    EXPECT_EQ(gSettings.getInt("Controls", "P1_JoyFire", -1), 3);
    clickOn(controlsBox(0, PadControlPause));
    tap(stick, 5);
    EXPECT_EQ(gSettings.getInt("Controls", "P1_JoyPause", -1), 5);
    EXPECT_TRUE(textFitsBox(0, L"BUTTON 3", controlsBox(0, 0)));

    // Bound: button 3 fires, 0 no longer; 5 is the pause (Start) and fire 3 chooses in the menus.
    pads.button(stick, 0, true);
    EXPECT_FALSE(fireHeld(0));
    pads.button(stick, 0, false);
    pads.button(stick, 3, true);
    EXPECT_TRUE(fireHeld(0));
    EXPECT_TRUE(joystickButtonsHeld(gJoysticks[0], 0) & PadSouth);
    pads.button(stick, 3, false);
    pads.button(stick, 5, true);
    loopFrame();
    EXPECT_EQ(joystickButtonsHeld(gJoysticks[0], 0), static_cast<unsigned>(PadStart));
    pads.button(stick, 5, false);
    loopFrame();

    // Back to the options by the confirm button, with the bound fire.
    gGameState = STATE_MAIN_MENU;
    loopFrame();
    tap(stick, 3);
    EXPECT_EQ(gGameState, STATE_HIGHSCORE) << "the focused third button";
}

TEST_F(PadControls, RumbleStrengthAndDeadZoneAreSetOnTheSecondOptionsPage) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    gGameState = STATE_OPTIONS;
    loopFrame();
    // Normal is the rumble the game always had.
    rumblePlayerPad(0);
    EXPECT_EQ(pads.rumbles(pad), 1);
    EXPECT_EQ(pads.lastRumbleStrength(pad), rumbleLowMotor(RUMBLE_NORMAL));

    clickOn(OPTIONS_MORE);
    ASSERT_EQ(gGameState, STATE_MORE_OPTIONS);
    // Left on the rumble row: normal, low; the pad's next hit rumbles at half the strength.
    tap(pad, SOUTH);  // shows the focus on the first row
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(gSettings.getInt("Pads", "Rumble", -1), RUMBLE_LOW);
    rumblePlayerPad(0);
    EXPECT_EQ(pads.rumbles(pad), 2);
    EXPECT_EQ(pads.lastRumbleStrength(pad), rumbleLowMotor(RUMBLE_NORMAL) / 2);
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(gSettings.getInt("Pads", "Rumble", -1), RUMBLE_OFF);
    rumblePlayerPad(0);
    EXPECT_EQ(pads.rumbles(pad), 2) << "off does not rumble";
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(gSettings.getInt("Pads", "Rumble", -1), RUMBLE_NORMAL) << "round again";

    // The dead zone: 20 % up to 35 %; a stick at 30 % no longer walks.
    tap(pad, DOWN);
    for (int i = 0; i < 3; ++i) tap(pad, RIGHT);
    EXPECT_EQ(gSettings.getInt("Pads", "DeadZone", -1), 35);
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767 * 3 / 10);
    loopFrame();
    EXPECT_FALSE(isInputPressed(InputRight, 0));
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767 * 4 / 10);
    loopFrame();
    EXPECT_TRUE(isInputPressed(InputRight, 0));
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // East goes back to the first page.
    tap(pad, EAST);
    EXPECT_EQ(gGameState, STATE_OPTIONS);
}

TEST_F(PadControls, TheSecondPageStepsEachRowByItsArrowsAndClampsAtTheEnds) {
    gGameState = STATE_MORE_OPTIONS;
    loopFrame();
    struct Case {
        int row;
        bool right;
        int clicks;
        const char* section;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {MoreDeadZone, true, 20, "Pads", "DeadZone", DEAD_ZONE_MAX},
        {MoreDeadZone, false, 20, "Pads", "DeadZone", DEAD_ZONE_MIN},
        {MoreInputDelay, true, 9, "Network", "InputDelay", INPUT_DELAY_MAX},
        {MoreInputDelay, false, 1, "Network", "InputDelay", INPUT_DELAY_MAX - 1},
        {MoreColourSafe, true, 1, "Access", "ColourSafe", 1},
        {MoreColourSafe, false, 1, "Access", "ColourSafe", 0},
        {MoreReadAloud, true, 1, "Access", "ReadAloud", 1},
        {MoreWorldHighscores, false, 1, "Online", "WorldHighscores", 1},
        {MoreWorldHighscores, true, 1, "Online", "WorldHighscores", 0},
    };
    for (const Case& c : cases) {
        const SDL_Rect row = moreOptionsRow(c.row);
        for (int i = 0; i < c.clicks; ++i)
            clickAt(c.right ? row.x + row.w - 8 : row.x + 8, row.y + row.h / 2);
        EXPECT_EQ(gSettings.getInt(c.section, c.key, -99), c.stored) << c.key;
    }
    EXPECT_EQ(moreOptionsValue(MoreInputDelay, "eng"), L"3");
    EXPECT_EQ(moreOptionsValue(MoreRumble, "ger"), L"NORMAL");
}

TEST_F(PadControls, TheNameEntryHintFollowsTheDeviceUsedLast) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    gGameState = STATE_HIGHSCORE;
    gNameEntryActive = true;
    auto hint = [this] {
        loopFrame();
        std::vector<Uint32> shot;
        const SDL_Rect& box = NAME_ENTRY_HINT_BOX;
        for (int y = box.y; y < box.y + box.h; y += 2)
            for (int x = box.x; x < box.x + box.w; x += 2) {
                const SDL_Color c = pixel(x, y);
                shot.push_back(static_cast<Uint32>(c.r) << 16 | c.g << 8 | c.b);
            }
        return shot;
    };
    typeKey(SDL_SCANCODE_LSHIFT);
    EXPECT_TRUE(keyboardUsedLast());
    const auto keys = hint();
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_FALSE(keyboardUsedLast());
    EXPECT_EQ(lastPadType(), SDL_GameControllerGetType(gControllers[0]));
    const auto padHint = hint();
    EXPECT_NE(keys, padHint);
    typeKey(SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(hint(), keys);
    gNameEntryActive = false;
}

}  // namespace

namespace {

class SidesScreen : public PadControls {
protected:
    void TearDown() override {
        setSideSwaps(false, false);
        PadControls::TearDown();
    }
    bool matchStarts() {
        return runUntil([] { return gGameState == STATE_FIGHT; }, 120);
    }
};

TEST_F(SidesScreen, WithoutAPadTwoPlayersStartsAtOnce) {
    loopFrame();
    typeKey(SDL_SCANCODE_DOWN);
    typeKey(SDL_SCANCODE_DOWN);
    typeKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gGameState, STATE_FIGHT);
    EXPECT_EQ(keySetOfFighter(0), 0);
    EXPECT_EQ(padSlotOfFighter(0), 0);
}

TEST_F(SidesScreen, FireTakesTheFirstFreeSideOrTheOneHeldAndTheSwapsFollow) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    loopFrame();
    typeKey(SDL_SCANCODE_DOWN);
    typeKey(SDL_SCANCODE_DOWN);
    typeKey(SDL_SCANCODE_RETURN);
    ASSERT_EQ(gGameState, STATE_SIDES);

    // The pad holds left and fires: the left fighter. Player 1's fire key then takes the right.
    pads.button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    loopFrames(2);
    tap(pad, SOUTH);
    pads.button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(sideTakenBy(0), SideDevice::Pad1);
    EXPECT_EQ(sideTakenBy(1), SideDevice::None);
    EXPECT_EQ(gGameState, STATE_SIDES) << "one side is still free";
    typeKey(SDL_SCANCODE_SPACE);  // player 1's second fire key
    EXPECT_EQ(sideTakenBy(1), SideDevice::Keys1);
    ASSERT_TRUE(matchStarts());
    // Player 1's keys steer the right fighter; the pad (slot 0) the left one.
    EXPECT_EQ(keySetOfFighter(1), 0);
    EXPECT_EQ(padSlotOfFighter(0), 0);
    ASSERT_TRUE(runUntil([] { return gMatch.fightState == FightRunning; }, 600));
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    keys[SDL_SCANCODE_D] = 1;  // player 1's right key
    loopFrames(2);
    EXPECT_TRUE(gMatch.fighters[0]->input[InputRight]) << "the pad";
    EXPECT_TRUE(gMatch.fighters[1]->input[InputRight]) << "player 1's keys";
    keys[SDL_SCANCODE_D] = 0;
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // Leaving the match puts every device back on its own side.
    typeKey(SDL_SCANCODE_ESCAPE);
    releaseKey(SDL_SCANCODE_ESCAPE);
    loopFrame();
    EXPECT_NE(gGameState, STATE_FIGHT);
    EXPECT_EQ(keySetOfFighter(1), 1);
}

TEST_F(SidesScreen, ReturnStartsWithTheDefaultsAndEscapeOrBackGoBack) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    gGameState = STATE_SIDES;
    openSidesScreen();
    loopFrame();
    typeKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    openSidesScreen();
    loopFrame();
    tap(pad, BACK);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    openSidesScreen();
    loopFrame();
    typeKey(SDL_SCANCODE_RCTRL);  // player 2's fire: the left side, the first free one
    EXPECT_EQ(sideTakenBy(0), SideDevice::Keys2);
    typeKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gGameState, STATE_FIGHT);
    EXPECT_EQ(keySetOfFighter(0), 1);
    EXPECT_EQ(padSlotOfFighter(0), 0) << "nobody took a side with the pad";
}

}  // namespace

namespace {

TEST_F(PadControls, TheHelpsControlsPageShowsThePadsButtonsOrTheKeys) {
    using frontend_fixture::PicHelpPage0;
    using frontend_fixture::PicPadHelpPage0;
    // Which picture the page shows: each fixture page paints its own colour over (10, 10, 20, 20).
    auto shown = [this](int page) {
        gGameState = STATE_HELP;
        gHelpPage = page;
        loopFrame();
        for (int index = PicHelpPage0; index < PicPadHelpPage0 + 3; ++index)
            if (pixel(20, 20).r == frontend_fixture::pictureColour(index, 0, "eng").r) return index;
        return -1;
    };
    typeKey(SDL_SCANCODE_LSHIFT);
    ASSERT_EQ(shown(HELP_CONTROLS_PAGE), PicHelpPage0 + HELP_CONTROLS_PAGE);
    struct Case {
        Uint16 vendor, product;
        int page;
    };
    // A PlayStation 4 pad, a Switch Pro pad and an Xbox One pad: each its make's page, the keys'
    // page again after a key; the other pages name no key and stay.
    const Case cases[] = {{0x054C, 0x09CC, PicPadHelpPage0 + 1},
                          {0x057E, 0x2009, PicPadHelpPage0 + 2},
                          {0x045E, 0x02EA, PicPadHelpPage0}};
    for (const Case& c : cases) {
        const SDL_JoystickID pad = pads.attachPadOf(c.vendor, c.product);
        pads.pumpDeviceEvents();
        EXPECT_EQ(shown(HELP_CONTROLS_PAGE), PicHelpPage0 + HELP_CONTROLS_PAGE) << "plugged in, not used yet";
        tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_FALSE(keyboardUsedLast());
        EXPECT_EQ(shown(HELP_CONTROLS_PAGE), c.page);
        EXPECT_EQ(shown(2), PicHelpPage0 + 2);
        typeKey(SDL_SCANCODE_LSHIFT);
        EXPECT_EQ(shown(HELP_CONTROLS_PAGE), PicHelpPage0 + HELP_CONTROLS_PAGE);
        pads.detach(pad);
        pads.pumpDeviceEvents();
    }
    // A joystick without a mapping keeps the keys' page, as it keeps the pause's key lines.
    const SDL_JoystickID stick = pads.attachRawJoystick(2, 4, 1);
    pads.pumpDeviceEvents();
    loopFrame();
    tap(stick, 0);
    ASSERT_FALSE(keyboardUsedLast());
    EXPECT_EQ(shown(HELP_CONTROLS_PAGE), PicHelpPage0 + HELP_CONTROLS_PAGE);
    gHelpPage = 0;
}

TEST_F(PadControls, ThePauseLinesAndTheControlsScreenNameThePadsOwnButtons) {
    struct Case {
        Uint16 vendor, product;
        const wchar_t* goOn;
        const wchar_t* leave;
        const char* south;
    };
    // A PlayStation 4 pad, an Xbox One pad and a Switch Pro pad.
    const Case cases[] = {
        {0x054C, 0x09CC, L"OPTIONS - GO ON", L"SHARE - LEAVE THE MATCH", "CROSS"},
        {0x045E, 0x02EA, L"START - GO ON", L"BACK - LEAVE THE MATCH", "A"},
        {0x057E, 0x2009, L"+ - GO ON", L"- - LEAVE THE MATCH", "B"},
    };
    for (const Case& c : cases) {
        const SDL_JoystickID pad = pads.attachPadOf(c.vendor, c.product);
        pads.pumpDeviceEvents();
        loopFrame();
        tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        std::wstring goOn = L"keys", leave = L"keys";
        padPauseLines("eng", goOn, leave);
        EXPECT_EQ(goOn, c.goOn);
        EXPECT_EQ(leave, c.leave);
        EXPECT_EQ(padButtonLabel(SDL_CONTROLLER_BUTTON_A, lastPadType()), c.south);
        pads.detach(pad);
        pads.pumpDeviceEvents();
        loopFrame();
    }
    // A joystick without a mapping keeps the keys' lines.
    const SDL_JoystickID stick = pads.attachRawJoystick(2, 4, 1);
    pads.pumpDeviceEvents();
    loopFrame();
    tap(stick, 0);
    std::wstring goOn = L"keys", leave = L"keys";
    padPauseLines("ger", goOn, leave);
    EXPECT_EQ(goOn, L"keys");
}

}  // namespace
