// Player input: the bound keys, the raw joysticks' stick, hat and trackball tests, and the per-player query.
#include "input/input.h"

#include <utility>
#include <vector>

#include "input/game_controllers.h"
#include "input/key_bindings.h"
#include "input/pad_bindings.h"

SDL_Joystick* gJoysticks[2] = {nullptr, nullptr};
const Uint8* gKeyboardState = nullptr;
double gAxisDeadZone = 0.2;

namespace {

constexpr SDL_Scancode NO_KEY = SDL_SCANCODE_UNKNOWN;

// The bound controls of each input: a direction's one or two keys (both held), fire's two
// keys (either one).
struct InputKeys {
    ControlKey a;
    ControlKey b;  // == a for a single key
};
const InputKeys INPUT_KEYS[INPUT_COUNT] = {
    {ControlLeft, ControlLeft}, {ControlLeft, ControlUp},     {ControlUp, ControlUp},
    {ControlUp, ControlRight},  {ControlRight, ControlRight}, {ControlDown, ControlRight},
    {ControlDown, ControlDown}, {ControlLeft, ControlDown},   {ControlFire, ControlFire2},
};

// Hat value of each direction.
const Uint8 HAT_VALUES[INPUT_COUNT - 1] = {
    SDL_HAT_LEFT,  SDL_HAT_LEFTUP,    SDL_HAT_UP,   SDL_HAT_RIGHTUP,
    SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN, SDL_HAT_DOWN, SDL_HAT_LEFTDOWN,
};

bool keyHeld(SDL_Scancode key) { return key != NO_KEY && gKeyboardState[key] != 0; }

bool keysHeld(InputDirection d, int p) {
    if (gKeyboardState == nullptr) return false;
    const SDL_Scancode* keys = gKeyBindings.keys[p];
    const InputKeys& rule = INPUT_KEYS[d];
    const bool a = keyHeld(keys[rule.a]);
    const bool b = keyHeld(keys[rule.b]);
    return d == InputFire ? a || b : a && b;
}

// The sign pattern of a direction: -1, 0 or +1 on each screen axis (+y is down).
void directionSigns(InputDirection d, int& sx, int& sy) {
    static const int SX[INPUT_COUNT - 1] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static const int SY[INPUT_COUNT - 1] = {0, -1, -1, -1, 0, 1, 1, 1};
    sx = SX[d];
    sy = SY[d];
}

bool isDirection(InputDirection d) { return d >= InputLeft && d <= InputDownLeft; }

// Trackball motion of each slot's balls, read once per sampling: SDL hands out a ball's motion
// only once, so reading it per test would leave nothing for the other eight inputs.
std::vector<std::pair<int, int>> gBallMotion[2];

// The joystick whose balls gBallMotion holds: a slot refilled between samplings has none yet.
SDL_Joystick* gBallOwner[2] = {nullptr, nullptr};

void sampleBalls(int slot) {
    gBallMotion[slot].clear();
    SDL_Joystick* joystick = gJoysticks[slot];
    gBallOwner[slot] = joystick;
    if (joystick == nullptr) return;
    const int balls = SDL_JoystickNumBalls(joystick);
    for (int b = 0; b < balls; ++b) {
        int dx = 0, dy = 0;
        if (SDL_JoystickGetBall(joystick, b, &dx, &dy) != 0) continue;  // a failed ball is skipped
        gBallMotion[slot].emplace_back(dx, dy);
    }
}

}  // namespace

bool axesMatch(InputDirection d, double x, double y) {
    if (!isDirection(d)) return false;
    int sx = 0, sy = 0;
    directionSigns(d, sx, sy);
    auto along = [](int sign, double v) {
        if (sign < 0) return v < -gAxisDeadZone;
        if (sign > 0) return v > gAxisDeadZone;
        return true;
    };
    return along(sx, x) && along(sy, y);
}

bool hatMatches(InputDirection d, Uint8 position) {
    if (!isDirection(d)) return false;
    const Uint8 wanted = HAT_VALUES[d];
    return (position & wanted) == wanted;
}

bool ballMatches(InputDirection d, int dx, int dy) {
    if (!isDirection(d)) return false;
    int sx = 0, sy = 0;
    directionSigns(d, sx, sy);
    auto along = [](int sign, int v) {
        if (sign < 0) return v < 0;
        if (sign > 0) return v > 0;
        return true;
    };
    return along(sx, dx) && along(sy, dy);
}

void refreshInputState() {
    dropUnpluggedPads();
    gKeyboardState = SDL_GetKeyboardState(nullptr);
    SDL_JoystickUpdate();
    for (int slot = 0; slot < 2; ++slot) sampleBalls(slot);
}

namespace {
bool gKeysSwapped = false;
bool gPadsSwapped = false;
}  // namespace

void setSideSwaps(bool keys, bool pads) {
    gKeysSwapped = keys;
    gPadsSwapped = pads;
}

int keySetOfFighter(int p) { return gKeysSwapped ? 1 - p : p; }

int padSlotOfFighter(int p) { return gPadsSwapped ? 1 - p : p; }

bool isInputPressed(InputDirection d, int fighter) {
    if (fighter < 0 || fighter > 1 || d < InputLeft || d > InputFire) return false;
    if (keysHeld(d, keySetOfFighter(fighter))) return true;
    const int p = padSlotOfFighter(fighter);
    if (gControllers[p] != nullptr) return controllerInputPressed(gControllers[p], d, p);
    SDL_Joystick* joystick = gJoysticks[p];
    if (joystick == nullptr) return false;

    if (d == InputFire) return joystickFireHeld(joystick, p);

    const double x = SDL_JoystickGetAxis(joystick, 0) / 32768.0;
    const double y = SDL_JoystickGetAxis(joystick, 1) / 32768.0;
    if (axesMatch(d, x, y)) return true;

    const int hats = SDL_JoystickNumHats(joystick);
    for (int h = 0; h < hats; ++h) {
        if (hatMatches(d, SDL_JoystickGetHat(joystick, h))) return true;
    }

    if (gBallOwner[p] != joystick) return false;
    for (const auto& motion : gBallMotion[p]) {
        if (ballMatches(d, motion.first, motion.second)) return true;
    }
    return false;
}
