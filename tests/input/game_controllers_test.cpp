// Game controllers through SDL's virtual pads: the fight's directions and fire, the buttons the
// menus see with their repeat, and the rumble of a hit.
#include <gtest/gtest.h>

#include <vector>

#include "input/game_controllers.h"
#include "input/input.h"
#include "support/input/direction_bits.h"
#include "support/virtual_pads.h"

namespace {

class GameControllers : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pads.start()) GTEST_SKIP() << "a real pad is attached";
        gKeyboardState = nullptr;
        first = pads.attachPad(1);
        second = pads.attachPad(2);
        openJoysticks();
        ASSERT_NE(gControllers[1], nullptr);
        (void)takePadPresses(0.0);
    }
    void TearDown() override { pads.stop(); }

    // The inputs of player p held now, as bits 1 << InputDirection.
    static int inputs(int p) {
        refreshInputState();
        int mask = 0;
        for (int d = 0; d < INPUT_COUNT; ++d)
            if (isInputPressed(static_cast<InputDirection>(d), p)) mask |= 1 << d;
        return mask;
    }
    void release(SDL_JoystickID id) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) pads.button(id, b, false);
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) pads.axis(id, a, 0);
    }
    // One frame of the main loop: the sampling, then the buttons pressed since the last one.
    static unsigned frame(double dt = 1.0 / 60.0) {
        refreshInputState();
        return takePadPresses(dt);
    }

    VirtualPads pads;
    SDL_JoystickID first = -1;
    SDL_JoystickID second = -1;
};

TEST_F(GameControllers, DpadAndLeftStickGiveTheEightDirectionsOfTheirPlayerOnly) {
    struct Case {
        std::vector<int> buttons;
        Sint16 x, y;
        int expected;
    };
    const Case cases[] = {
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 0, 0, bit(InputLeft)},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
         0,
         0,
         bit(InputUp) | bit(InputUpRight) | bit(InputRight)},
        {{SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 0, 0, bit(InputDown)},
        {{}, -6553, 0, 0},               // just inside the dead zone
        {{}, -6554, 0, bit(InputLeft)},  // just outside
        {{}, 20000, 20000, bit(InputRight) | bit(InputDownRight) | bit(InputDown)},
        {{}, 0, -32768, bit(InputUp)},
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 32767, 0, bit(InputLeft) | bit(InputRight)},
    };
    for (const Case& c : cases) {
        release(second);
        for (int b : c.buttons) pads.button(second, b, true);
        pads.axis(second, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pads.axis(second, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        EXPECT_EQ(inputs(1), c.expected) << c.x << ", " << c.y;
        EXPECT_EQ(inputs(0), 0);
    }
}

TEST_F(GameControllers, FaceAndShoulderButtonsFireAndNothingElseDoes) {
    const int fire[] = {SDL_CONTROLLER_BUTTON_A,
                        SDL_CONTROLLER_BUTTON_B,
                        SDL_CONTROLLER_BUTTON_X,
                        SDL_CONTROLLER_BUTTON_Y,
                        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    const int other[] = {SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_BACK,
                         SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
                         SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_MISC1};
    for (int b : fire) {
        release(first);
        pads.button(first, b, true);
        EXPECT_EQ(inputs(0), bit(InputFire)) << "button " << b;
    }
    for (int b : other) {
        release(first);
        pads.button(first, b, true);
        EXPECT_EQ(inputs(0), 0) << "button " << b;
    }
    release(first);
    pads.axis(first, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pads.axis(first, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    EXPECT_EQ(inputs(0), 0);
}

TEST_F(GameControllers, MenuButtonsCountOncePerPressAndHeldDirectionsRepeat) {
    pads.button(first, SDL_CONTROLLER_BUTTON_A, true);
    pads.button(second, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(frame(), unsigned(PadSouth | PadStart));
    EXPECT_EQ(frame(), 0u);
    pads.button(first, SDL_CONTROLLER_BUTTON_A, false);
    pads.button(first, SDL_CONTROLLER_BUTTON_B, true);
    pads.button(first, SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_EQ(frame(), unsigned(PadEast | PadBack));
    release(first);
    release(second);
    frame();

    // The stick counts along its longer axis beyond half its travel.
    pads.axis(first, SDL_CONTROLLER_AXIS_LEFTY, 20000);
    pads.axis(first, SDL_CONTROLLER_AXIS_LEFTX, 12000);
    EXPECT_EQ(frame(), unsigned(PadDown));
    // A second held in frames of 1/64 s: repeats at 0.41, 0.53, 0.66, 0.78 and 0.91 s (0.4 s,
    // then every 0.12 s, each on the first frame past it).
    std::vector<int> repeats;
    for (int i = 1; i <= 64; ++i)
        if (frame(1.0 / 64.0) == unsigned(PadDown)) repeats.push_back(i);
    EXPECT_EQ(repeats, (std::vector<int>{26, 34, 42, 50, 58}));
    release(first);
    EXPECT_EQ(frame(), 0u);
    pads.button(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(frame(), unsigned(PadLeft));
}

TEST_F(GameControllers, AButtonHeldWhenThePadArrivesCountsOnlyWhenPressedAgain) {
    const SDL_JoystickID late = pads.attachPad(3);
    pads.button(late, SDL_CONTROLLER_BUTTON_A, true);
    pads.detach(first);
    pads.pumpDeviceEvents();
    ASSERT_NE(gControllers[1], nullptr);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(frame(), 0u);
    pads.button(late, SDL_CONTROLLER_BUTTON_A, false);
    frame();
    pads.button(late, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(frame(), unsigned(PadSouth));
}

TEST_F(GameControllers, RumbleGoesToThePlayersPadOnly) {
    rumblePlayerPad(1);
    EXPECT_EQ(pads.rumbles(second), 1);
    EXPECT_EQ(pads.rumbles(first), 0);
    rumblePlayerPad(0);
    rumblePlayerPad(2);
    rumblePlayerPad(-1);
    EXPECT_EQ(pads.rumbles(first), 1);
    EXPECT_EQ(pads.rumbles(second), 1);
}

// Online, this machine plays one fighter with its first pad: only that fighter's hits rumble,
// there, and a step simulated again after a rollback rumbles nothing.
TEST_F(GameControllers, OnlineRumbleGoesToTheFirstPadForTheLocalFighterOnly) {
    setRumbleRoute(1);
    rumblePlayerPad(1);
    rumblePlayerPad(0);
    EXPECT_EQ(pads.rumbles(first), 1);
    EXPECT_EQ(pads.rumbles(second), 0);
    setRumbleMuted(true);
    rumblePlayerPad(1);
    setRumbleMuted(false);
    EXPECT_EQ(pads.rumbles(first), 1);
    setRumbleRoute(-1);
    rumblePlayerPad(1);
    EXPECT_EQ(pads.rumbles(second), 1);
}

}  // namespace
