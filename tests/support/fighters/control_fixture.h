// Shared set-up for the fighter-control tests: a scripted keyboard and two standing fighters.
#pragma once

#include "input/input.h"
#include "support/fighter_fixture.h"

#include <array>
#include <initializer_list>

// Player 1's walking keys.
constexpr SDL_Scancode A = SDL_SCANCODE_A, W = SDL_SCANCODE_W, S = SDL_SCANCODE_S, D = SDL_SCANCODE_D;

// A keyboard state the test owns in place of SDL's, on top of the fighter fixture or the mixer one.
template <class Base>
class ControlFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        keys.fill(0);
        gKeyboardState = keys.data();
        gJoysticks[0] = gJoysticks[1] = nullptr;
    }
    void TearDown() override {
        gKeyboardState = nullptr;
        Base::TearDown();
    }
    // Holds exactly these keys from now on.
    void hold(std::initializer_list<SDL_Scancode> codes) {
        keys.fill(0);
        for (SDL_Scancode code : codes) keys[code] = 1;
    }
    // One update of the fighter against the other, in look 0.
    static void step(Karateka& k, Karateka& other, double dt = DT) { k.update(dt, 0, other); }

    static constexpr double DT = 0.02;  // four updates cross the tap time
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
};

using ControlTest = ControlFixture<FighterTest>;
using ControlSoundTest = ControlFixture<MixerTest>;

constexpr SDL_Scancode FIRE = SDL_SCANCODE_SPACE;  // player 0's fire
