// The front end's signal that its picture changed, which lets the main loop leave a still screen
// alone: a menu stands still between inputs, a pad press, a running match, the state, the pause
// and the name entry's blinking cursor change it.
#include <gtest/gtest.h>

#include "fight/match_pause.h"
#include "frontend/front_end.h"
#include "input/game_controllers.h"
#include "support/frontend/pad_scenario.h"

namespace {

class StillPicture : public PadScenario {
protected:
    // How many of the next frames changed the picture.
    int changedFrames(int frames) {
        int changed = 0;
        for (int i = 0; i < frames; ++i) {
            loopFrame();
            changed += frontEndPictureChanged() ? 1 : 0;
        }
        return changed;
    }
};

TEST_F(StillPicture, AStillMenuIsDrawnOnceAndAPadPressOrAStateChangeDrawsItAgain) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    (void)changedFrames(1);
    EXPECT_EQ(changedFrames(120), 0) << "two seconds of a still main menu";

    // The first press shows the focus: the picture changes in the frame that took the press.
    pads.button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(changedFrames(2), 1);
    pads.button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_EQ(changedFrames(60), 0);

    gGameState = STATE_HELP;  // as a click would
    EXPECT_TRUE(frontEndPictureChanged());
    EXPECT_FALSE(frontEndPictureChanged());

    // The prompts follow the device used last: a change of device alone draws the picture again.
    noteKeyboardUsed();
    EXPECT_TRUE(frontEndPictureChanged());
    EXPECT_FALSE(frontEndPictureChanged());
    notePadUsed();
    EXPECT_TRUE(frontEndPictureChanged());
}

TEST_F(StillPicture, ARunningMatchChangesEveryFrameAndAPausedOneStandsStill) {
    const SDL_JoystickID pad = pads.attachPad(1);
    pads.pumpDeviceEvents();
    (void)changedFrames(1);
    // The first press shows the focus on the first button, the second starts its match.
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    EXPECT_EQ(changedFrames(30), 30);
    setMatchPaused(true);
    EXPECT_EQ(changedFrames(30), 1) << "the frame that shows the pause";
    setMatchPaused(false);
    EXPECT_EQ(changedFrames(5), 5);
}

TEST_F(StillPicture, TheNameEntrysCursorChangesThePictureTwiceASecond) {
    gGameState = STATE_HIGHSCORE;
    gNameEntryActive = true;
    gCursorBlink = 1.0;
    (void)changedFrames(1);
    // At the fixture's frame time, four seconds: the cursor shows and hides four times each.
    const int frames = static_cast<int>(4.0 / frontend_fixture::FRAME_TIME + 0.5);
    EXPECT_EQ(changedFrames(frames), 8);
    gNameEntryActive = false;
    EXPECT_EQ(changedFrames(frames), 1);
}

}  // namespace
