// The key table of both players, with a scripted keyboard state and no joystick.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "input/input.h"
#include "support/input/direction_bits.h"

namespace {

// A keyboard state the test owns, installed in place of SDL's for the duration of a test.
class ScriptedKeys : public ::testing::Test {
protected:
    void SetUp() override {
        keys_.fill(0);
        gKeyboardState = keys_.data();
        gJoysticks[0] = gJoysticks[1] = nullptr;
    }
    void TearDown() override { gKeyboardState = nullptr; }

    void hold(std::initializer_list<SDL_Scancode> codes) {
        keys_.fill(0);
        for (SDL_Scancode code : codes) keys_[code] = 1;
    }
    // The pressed inputs of a player as a 9-bit mask (bit d = input d).
    static int pressedMask(int player) {
        int mask = 0;
        for (int d = 0; d < INPUT_COUNT; ++d) {
            if (isInputPressed(static_cast<InputDirection>(d), player)) mask |= 1 << d;
        }
        return mask;
    }

    std::array<Uint8, SDL_NUM_SCANCODES> keys_{};
};

struct KeyCase {
    std::initializer_list<SDL_Scancode> held;
    int player0;  // inputs pressed for player 0
    int player1;  // and for player 1
};

TEST_F(ScriptedKeys, KeyTableOfBothPlayers) {
    const KeyCase cases[] = {
        {{}, 0, 0},
        {{SDL_SCANCODE_A}, bit(InputLeft), 0},
        {{SDL_SCANCODE_W}, bit(InputUp), 0},
        {{SDL_SCANCODE_D}, bit(InputRight), 0},
        {{SDL_SCANCODE_S}, bit(InputDown), 0},
        {{SDL_SCANCODE_A, SDL_SCANCODE_W}, bit(InputLeft) | bit(InputUpLeft) | bit(InputUp), 0},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, bit(InputUp) | bit(InputUpRight) | bit(InputRight), 0},
        {{SDL_SCANCODE_S, SDL_SCANCODE_D}, bit(InputDown) | bit(InputDownRight) | bit(InputRight), 0},
        {{SDL_SCANCODE_A, SDL_SCANCODE_S}, bit(InputLeft) | bit(InputDownLeft) | bit(InputDown), 0},
        {{SDL_SCANCODE_LCTRL}, bit(InputFire), 0},
        {{SDL_SCANCODE_SPACE}, bit(InputFire), 0},
        {{SDL_SCANCODE_LEFT}, 0, bit(InputLeft)},
        {{SDL_SCANCODE_UP}, 0, bit(InputUp)},
        {{SDL_SCANCODE_RIGHT}, 0, bit(InputRight)},
        {{SDL_SCANCODE_DOWN}, 0, bit(InputDown)},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, 0, bit(InputLeft) | bit(InputUpLeft) | bit(InputUp)},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, 0, bit(InputUp) | bit(InputUpRight) | bit(InputRight)},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, 0, bit(InputDown) | bit(InputDownRight) | bit(InputRight)},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, 0, bit(InputDown) | bit(InputDownLeft) | bit(InputLeft)},
        {{SDL_SCANCODE_RCTRL}, 0, bit(InputFire)},
        {{SDL_SCANCODE_KP_0}, 0, bit(InputFire)},
        // Keys of the other side's fire and unrelated keys do nothing.
        {{SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_0, SDL_SCANCODE_RETURN}, 0, 0},
        // Both players at once do not disturb each other.
        {{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE},
         bit(InputLeft) | bit(InputFire),
         bit(InputRight)},
    };
    for (const KeyCase& c : cases) {
        hold(c.held);
        SCOPED_TRACE(::testing::Message() << "case with " << c.held.size() << " keys, first "
                                          << (c.held.size() ? *c.held.begin() : 0));
        EXPECT_EQ(pressedMask(0), c.player0);
        EXPECT_EQ(pressedMask(1), c.player1);
    }
}

TEST_F(ScriptedKeys, OutOfRangePlayerOrInputIsNeverPressed) {
    keys_.fill(1);
    EXPECT_FALSE(isInputPressed(InputLeft, 2));
    EXPECT_FALSE(isInputPressed(InputFire, -1));
    EXPECT_FALSE(isInputPressed(static_cast<InputDirection>(9), 0));
}

TEST(InputWithoutSampling, NothingIsPressedBeforeTheFirstRefresh) {
    gKeyboardState = nullptr;
    gJoysticks[0] = gJoysticks[1] = nullptr;
    for (int d = 0; d < INPUT_COUNT; ++d) EXPECT_FALSE(isInputPressed(static_cast<InputDirection>(d), 0));
}

}  // namespace
