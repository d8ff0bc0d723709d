// The game by pad alone, through SDL's virtual pads: from the main menu through a whole match
// into the table, the options, a pad unplugged in a match, and a joystick SDL has no mapping for.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "input/input.h"
#include "media/audio.h"
#include "platform/screen.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"
#include "settings/window_mode.h"
#include "support/frontend/pad_scenario.h"

namespace {

using namespace pad_buttons;

class PadPlay : public PadScenario {
protected:
    void taps(SDL_JoystickID pad, std::initializer_list<int> buttons) {
        for (int b : buttons) tap(pad, b);
    }
    // Player p's pad walks its fighter at the other with the stick and kicks now and then, the
    // way the recorded games' scripted players do on the keys.
    void attack(SDL_JoystickID pad, int p, long frame) {
        if (!gMatch.fighters[0] || !gMatch.fighters[1]) return;
        const Karateka& self = *gMatch.fighters[p];
        const Karateka& other = *gMatch.fighters[1 - p];
        const Sint16 forward = other.x > self.x ? 32767 : -32768;
        const long round = frame / 24;
        const bool close = std::fabs(other.x - self.x) <= 110.0;
        pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTX, close && round % 4 == 2 ? 0 : forward);
        pads.button(pad, DOWN, close && round % 4 == 1);
        pads.button(pad, UP, close && round % 4 == 3);
        pads.button(pad, SOUTH, frame % 24 < 3);
    }
    void letGo(SDL_JoystickID pad) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) pads.button(pad, b, false);
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) pads.axis(pad, a, 0);
    }
};

TEST_F(PadPlay, APadAloneGoesFromTheMainMenuThroughAMatchToTheCommittedName) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    loopFrame();
    // The first press shows the focus on the first button, the second starts its match.
    taps(pad, {SOUTH, SOUTH});
    ASSERT_EQ(gGameState, STATE_FIGHT);
    ASSERT_TRUE(gMatch.fighters[1]->isComputer);

    long frame = 0;
    const bool over =
        runUntil([] { return gGameState != STATE_FIGHT; }, 60 * 60 * 5, [&] { attack(pad, 0, frame++); });
    ASSERT_TRUE(over) << "the match did not end";
    letGo(pad);
    loopFrames(2);
    ASSERT_EQ(gGameState, STATE_HIGHSCORE);
    ASSERT_TRUE(gNameEntryActive);
    // The computer won the last bout with hits, and each shook the pad a little.
    EXPECT_GT(pads.rumbles(pad), 0);

    // The offered name stands selected: left drops it. Then choose: up A, up B, fix; down A,
    // down 9, fix with south; up A and delete it again; Start commits.
    EXPECT_EQ(gPlayerName, "PLAYER");
    tap(pad, LEFT);
    EXPECT_EQ(gPlayerName, "");
    taps(pad, {UP, UP});
    EXPECT_EQ(gPlayerName, "B");
    taps(pad, {RIGHT, DOWN, DOWN, SOUTH, UP});
    EXPECT_EQ(gPlayerName, "B9A");
    taps(pad, {EAST, START});
    EXPECT_FALSE(gNameEntryActive);
    EXPECT_EQ(gHighscores[gNameEntryRow].name, "B9");
    EXPECT_EQ(gGameState, STATE_HIGHSCORE);
    tap(pad, EAST);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

TEST_F(PadPlay, TheNameEntryCharactersRunThroughLettersAndDigitsAndRoundAgain) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    gGameState = STATE_HIGHSCORE;
    gNameEntryActive = true;
    gPlayerName = "";
    // Held down, the character repeats downwards from A: 9, 8 ... and holding longer goes on.
    tap(pad, UP);
    pads.button(pad, DOWN, true);
    runUntil([] { return gPlayerName == "z"; }, 60 * 10);
    pads.button(pad, DOWN, false);
    loopFrames(2);
    EXPECT_EQ(gPlayerName, "z") << "from A down past the digits to z";
    tap(pad, SOUTH);
    // Down from A wraps round to 9, never to a blank.
    taps(pad, {UP, DOWN});
    EXPECT_EQ(gPlayerName, "z9");
    tap(pad, RIGHT);
    EXPECT_EQ(gPlayerName, "z9");
    // Ten characters at most: up on a full name does nothing.
    for (int i = 0; i < 12; ++i) taps(pad, {UP, RIGHT});
    EXPECT_EQ(gPlayerName, "z9AAAAAAAA");
    gNameEntryActive = false;
}

TEST_F(PadPlay, TheOptionsChangeByPad) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    loopFrame();
    taps(pad, {DOWN, DOWN, DOWN, DOWN});
    // The stick moves the focus as the d-pad does.
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000);
    loopFrames(2);
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    loopFrames(1);
    pads.axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    loopFrames(2);
    ASSERT_EQ(focusedTarget(STATE_MAIN_MENU), 3);
    tap(pad, SOUTH);
    ASSERT_EQ(gGameState, STATE_OPTIONS);
    takeClicks();

    taps(pad, {RIGHT, DOWN, RIGHT});
    EXPECT_TRUE(gPixelPerfect);
    EXPECT_TRUE(isFullscreen());
    taps(pad, {DOWN, DOWN, RIGHT, DOWN, LEFT, LEFT});
    EXPECT_NEAR(gSoundVolume, 0.6, 1e-9);
    EXPECT_NEAR(gMusicVolume, 0.3, 1e-9);
    taps(pad, {DOWN, DOWN, LEFT});
    EXPECT_EQ(gSettings.getString("Text", "Language", ""), "ger");
    EXPECT_EQ(gSettings.getInt("Sound", "Soundvolume", -1), 60);
    EXPECT_EQ(gSettings.getInt("Sound", "Musicvolume", -1), 30);
    EXPECT_TRUE(gSettings.getBool("Window", "Fullscreen", false));
    EXPECT_EQ(takeClicks(), 6);
    // East goes back to the main menu as confirm does.
    tap(pad, EAST);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(takeClicks(), 1);
}

TEST_F(PadPlay, APadUnpluggedInAMatchPausesItAndGetsItsSlotBack) {
    const SDL_JoystickID first = pads.attachPad(1);
    const SDL_JoystickID second = pads.attachPad(2);
    pads.pumpDeviceEvents();
    loopFrame();
    taps(second, {DOWN, DOWN, SOUTH});
    // With pads connected the players take their sides first: the first pad the left one.
    ASSERT_EQ(gGameState, STATE_SIDES);
    taps(first, {SOUTH});
    taps(second, {SOUTH});
    ASSERT_TRUE(runUntil([] { return gGameState == STATE_FIGHT; }, 120));
    ASSERT_FALSE(gMatch.fighters[1]->isComputer);
    ASSERT_TRUE(runUntil([] { return gMatch.fightState == FightRunning; }, 600));
    SDL_GameController* secondPad = gControllers[1];

    pads.detach(first);
    loopFrames(2);
    EXPECT_TRUE(gMatchPaused);
    EXPECT_EQ(gControllers[0], nullptr);
    EXPECT_EQ(gControllers[1], secondPad);
    const double timer = gMatch.boutTimer;

    const SDL_JoystickID again = pads.attachPad(1);
    loopFrames(2);
    ASSERT_NE(gControllers[0], nullptr);
    EXPECT_EQ(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gControllers[0])), again);
    EXPECT_EQ(gControllers[1], secondPad);
    EXPECT_TRUE(gMatchPaused);
    EXPECT_EQ(gMatch.boutTimer, timer);

    // Start on the returned pad goes on; its stick steers the left fighter, not the right one.
    tap(again, START);
    EXPECT_FALSE(gMatchPaused);
    pads.axis(again, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    loopFrames(2);
    EXPECT_TRUE(gMatch.fighters[0]->input[InputRight]);
    EXPECT_FALSE(gMatch.fighters[1]->input[InputRight]);
    EXPECT_LT(gMatch.boutTimer, timer);
    // Back leaves the match as Escape does.
    pads.axis(again, SDL_CONTROLLER_AXIS_LEFTX, 0);
    tap(second, BACK);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

// The menus by such a joystick: pad_controls_test.cpp.
TEST_F(PadPlay, AJoystickWithoutAMappingFiresWithAnyButtonWhileNoneIsBound) {
    const SDL_JoystickID stick = pads.attachRawJoystick(2, 10, 1);
    pads.pumpDeviceEvents();
    ASSERT_NE(gJoysticks[0], nullptr);
    ASSERT_EQ(gControllers[0], nullptr);

    typeKey(SDL_SCANCODE_DOWN);
    typeKey(SDL_SCANCODE_RETURN);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    ASSERT_TRUE(runUntil([] { return gMatch.fightState == FightRunning; }, 600));
    for (int b : {0, 6, 9}) {
        pads.button(stick, b, true);
        loopFrames(2);
        EXPECT_TRUE(gMatch.fighters[0]->input[InputFire]) << "button " << b;
        pads.button(stick, b, false);
        loopFrames(2);
        EXPECT_FALSE(gMatch.fighters[0]->input[InputFire]) << "button " << b;
    }
    pads.hat(stick, 0, SDL_HAT_LEFTUP);
    loopFrames(2);
    EXPECT_TRUE(gMatch.fighters[0]->input[InputUpLeft]);
    EXPECT_TRUE(gMatch.fighters[0]->input[InputLeft]);
    // A raw joystick has no Start: its buttons never pause.
    EXPECT_FALSE(gMatchPaused);
}

}  // namespace
