// Training's screens by mouse, keys and pads: TRAINING opens it beside the other buttons, the fighters'
// keys do not reach the menus, P opens its menu, whose rows change by the arrows' clicks and by
// the focus keys, and Escape leaves to the main menu with nothing kept of the match.
#include <gtest/gtest.h>

#include "fight/match_world.h"
#include "fight/training_session.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/menus.h"
#include "frontend/training_screen.h"
#include "support/front_end_fixture.h"
#include "support/frontend/pad_scenario.h"

#include <algorithm>

using namespace frontend_fixture;

namespace {

class TrainingScreen : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        forgetTrainingSettings();
        loadFrontEnd();
        moveMouse(10, 10);
        frame();
    }
    void TearDown() override {
        if (gTraining.running) leaveTraining();
        FrontEndTest::TearDown();
    }
    void centre(const SDL_Rect& r) { clickAt(r.x + r.w / 2, r.y + r.h / 2); }
    void tap(SDL_Scancode code) {
        pressKey(code);
        releaseKey(code);
    }
};

TEST_F(TrainingScreen, TrainingOpensFromTheMenuAndEscapeLeavesWithoutAResult) {
    centre(MAIN_TRAINING);
    ASSERT_EQ(gGameState, STATE_TRAINING);
    ASSERT_TRUE(gTraining.running);
    EXPECT_TRUE(gMatch.hasFighters());
    frames(3);
    EXPECT_TRUE(frontEndPictureChanged());  // a running training is drawn every frame
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gTraining.running);
    EXPECT_FALSE(gMatch.highscorePending);
    EXPECT_FALSE(gMatch.hasFighters());
}

TEST_F(TrainingScreen, TheLastMainMenuTargetIsTraining) {
    const FocusTable table = focusTable(STATE_MAIN_MENU);
    ASSERT_GT(table.count, 0);
    EXPECT_TRUE(SDL_RectEquals(&table.targets[table.count - 1].rect, &MAIN_TRAINING));
    // Every older button keeps its place.
    for (int i = 0; i + 1 < table.count; ++i)
        EXPECT_FALSE(SDL_HasIntersection(&table.targets[i].rect, &MAIN_TRAINING));
}

TEST_F(TrainingScreen, TheMenuChangesItsRowsByClicksAndKeys) {
    openTraining();
    tap(SDL_SCANCODE_P);
    ASSERT_EQ(gGameState, STATE_TRAINING_MENU);
    // The guard row's right arrow, then its left one twice.
    const SDL_Rect guard = trainingRowRect(1);
    clickAt(guard.x + guard.w - 8, guard.y + guard.h / 2);
    EXPECT_EQ(gTraining.settings.guard, GuardMode::All);
    clickAt(guard.x + 8, guard.y + guard.h / 2);
    clickAt(guard.x + 8, guard.y + guard.h / 2);
    EXPECT_EQ(gTraining.settings.guard, GuardMode::Random);
    // By keys: the first key shows the focus, Down goes to the guard row, Right changes it.
    moveMouse(10, 10);
    frame();
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_RIGHT);
    frame();
    EXPECT_EQ(gTraining.settings.guard, GuardMode::None);
    // The input delay row takes its new value at once, with an empty delay line.
    const SDL_Rect delay = trainingRowRect(13);
    clickAt(delay.x + delay.w - 8, delay.y + delay.h / 2);
    EXPECT_EQ(gTraining.settings.inputDelay, 1);
    EXPECT_EQ(gTraining.delayLine.size(), 1u);
    // The confirm button goes back to training, which keeps the settings for the next time.
    centre(CONFIRM_BUTTON);
    EXPECT_EQ(gGameState, STATE_TRAINING);
    leaveTraining();
    openTraining();
    EXPECT_EQ(gTraining.settings.inputDelay, 1);
    EXPECT_EQ(gTraining.settings.guard, GuardMode::None);
}

TEST_F(TrainingScreen, TheFightersKeysAndTheResetKeyStayInTraining) {
    openTraining();
    frames(100);
    tap(SDL_SCANCODE_DOWN);    // player 1's key: not a menu move
    tap(SDL_SCANCODE_RETURN);  // not a click on a menu button behind
    EXPECT_EQ(gGameState, STATE_TRAINING);
    tap(SDL_SCANCODE_F6);  // the saved place is now
    const MatchWorld saved = gMatch;
    frames(30);
    tap(SDL_SCANCODE_F5);
    EXPECT_TRUE(differingFields(gMatch, saved).empty());
}

}  // namespace

namespace {

using namespace pad_buttons;

class TrainingByPad : public PadScenario {
protected:
    void SetUp() override {
        PadScenario::SetUp();
        forgetTrainingSettings();
    }
    void TearDown() override {
        if (gTraining.running) leaveTraining();
        PadScenario::TearDown();
    }
};

TEST_F(TrainingByPad, APadOpensTrainingSetsItsMenuResetsAndTheSecondPadSteersTheDummy) {
    const SDL_JoystickID first = pads.attachPad(1);
    pads.pumpDeviceEvents();
    loopFrame();
    // The first press shows the focus, Up from the first button is the last one, TRAINING.
    tap(first, DOWN);
    tap(first, UP);
    tap(first, SOUTH);
    ASSERT_EQ(gGameState, STATE_TRAINING);
    tap(first, START);
    ASSERT_EQ(gGameState, STATE_TRAINING_MENU);
    tap(first, DOWN);
    tap(first, RIGHT);
    EXPECT_EQ(gTraining.settings.guard, GuardMode::All);
    tap(first, START);
    ASSERT_EQ(gGameState, STATE_TRAINING);
    // Back resets to the middle.
    gMatch.fighters[0]->x = 100;
    tap(first, BACK);
    EXPECT_EQ(gMatch.fighters[0]->x, gTraining.places[0].world.fighters[0]->x);

    // While recording, the second pad's left walks the dummy, and the slot keeps it.
    const SDL_JoystickID second = pads.attachPad(2);
    pads.pumpDeviceEvents();
    loopFrame();
    typeKey(SDL_SCANCODE_F7);
    ASSERT_TRUE(gTraining.recording);
    const double x = gMatch.fighters[1]->x;
    pads.button(second, LEFT, true);
    loopFrames(20);
    pads.button(second, LEFT, false);
    loopFrames(2);
    typeKey(SDL_SCANCODE_F7);
    EXPECT_FALSE(gTraining.recording);
    EXPECT_LT(gMatch.fighters[1]->x, x);
    const TrainingSequence& slot = gTraining.slots[0];
    const bool walkedLeft =
        std::count(slot.begin(), slot.end(), static_cast<InputMask>(1u << InputLeft)) >= 10;
    EXPECT_TRUE(walkedLeft);
}

}  // namespace
