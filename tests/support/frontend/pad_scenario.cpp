// Fixture for the front end played by pads and keys alone.
#include "support/frontend/pad_scenario.h"

#include "fight/bonus_objects.h"
#include "fight/fight_state.h"
#include "fight/match.h"
#include "frontend/front_end.h"
#include "input/input.h"
#include "settings/highscores.h"
#include "support/match_fixture.h"

// Runs the front end on virtual pads and an in-memory keyboard, with fighter records built in
// code. Pad changes are pumped at the start of a frame and sampled after its update, so the next
// update is the first to see them.
void PadScenario::SetUp() {
    FrontEndTest::SetUp();
    loadFrontEnd();
    installCodeMadeRecords();
    gHighscores.clear();
    // Eight entries in descending order, the best only 80, so a modest score already enters the
    // table.
    for (int s : {80, 70, 60, 50, 40, 30, 20, 10}) gHighscores.push_back({"---", 0, s});
    keys.fill(0);
    gKeyboardState = keys.data();
    // A skip drops the test body, but GoogleTest still calls TearDown, so pads.stop() also follows
    // a start that returned false.
    if (!pads.start()) GTEST_SKIP() << "a real pad is attached";
}

void PadScenario::TearDown() {
    // Also sets gKeyboardState to null, so it doesn't outlive the keys array.
    clearMatchWorld();
    pads.stop();
    FrontEndTest::TearDown();
}

void PadScenario::loopFrame() {
    pads.pumpDeviceEvents();
    updateFrontEnd(frontend_fixture::FRAME_TIME);
    // The sampling points the input at SDL's keyboard, which nothing presses here.
    refreshInputState();
    gKeyboardState = keys.data();
    drawFrontEnd(gRenderer);
}

void PadScenario::loopFrames(int count) {
    for (int i = 0; i < count; ++i) loopFrame();
}

void PadScenario::tap(SDL_JoystickID pad, int button) {
    pads.button(pad, button, true);
    loopFrames(2);
    pads.button(pad, button, false);
    loopFrames(2);
}

bool PadScenario::runUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (each) each();
        loopFrame();
    }
    // Checks once more after the last frame: limit 3 gives three frames and up to four checks.
    return done();
}

void PadScenario::typeKey(SDL_Scancode code) {
    pressKey(code);
    releaseKey(code);
    loopFrame();
}
