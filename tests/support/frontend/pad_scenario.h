// Fixture for the front end played by pads and keys alone: the front end's fixture with fighters
// that need no data files, a low highscore table, virtual pads, the test's own keyboard, and
// frames run as the main loop runs them (device events, update, input sampling, drawing).
#pragma once

#include <SDL.h>

#include <array>
#include <functional>

#include "support/front_end_fixture.h"
#include "support/virtual_pads.h"

// SDL's controller buttons by the names the pad tests use.
namespace pad_buttons {
constexpr int SOUTH = SDL_CONTROLLER_BUTTON_A;
constexpr int EAST = SDL_CONTROLLER_BUTTON_B;
constexpr int WEST = SDL_CONTROLLER_BUTTON_X;
constexpr int NORTH = SDL_CONTROLLER_BUTTON_Y;
constexpr int START = SDL_CONTROLLER_BUTTON_START;
constexpr int BACK = SDL_CONTROLLER_BUTTON_BACK;
constexpr int UP = SDL_CONTROLLER_BUTTON_DPAD_UP;
constexpr int DOWN = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr int LEFT = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
constexpr int RIGHT = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}  // namespace pad_buttons

class PadScenario : public FrontEndTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the main loop. A pad's change shows in the update of the frame after it
    // was made (the sampling comes after the update).
    void loopFrame();
    void loopFrames(int count);
    // Holds the pad's button for two frames, then lets go for two.
    void tap(SDL_JoystickID pad, int button);
    // Frames until done() holds, at most limit; before each frame `each` may set the input.
    bool runUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {});
    // A key pressed and released through the front end, then a frame.
    void typeKey(SDL_Scancode code);

    VirtualPads pads;
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};  // what the fighters read as the keyboard
};
