// The fighters' view of the inputs: the devices, or a playback's masks.
#include "input/player_inputs.h"

namespace {

// Fighter reads are answered from the devices or, while gPlayback is set, from the two masks.
// Either way a pressed read is also collected in gReadPressed until takeReadInputs empties it.
bool gPlayback = false;
InputMask gPlaybackMasks[2] = {0, 0};
InputMask gReadPressed[2] = {0, 0};

}  // namespace

bool playerInput(InputDirection d, int p) {
    if (p < 0 || p > 1 || d < InputLeft || d > InputFire) return false;
    // The range check above keeps both this shift and the array index valid; direction 3 gives
    // mask 8.
    const InputMask bit = static_cast<InputMask>(1u << d);
    const bool pressed = gPlayback ? (gPlaybackMasks[p] & bit) != 0 : isInputPressed(d, p);
    if (pressed) gReadPressed[p] = static_cast<InputMask>(gReadPressed[p] | bit);
    return pressed;
}

InputMask takeReadInputs(int p) {
    if (p < 0 || p > 1) return 0;
    const InputMask read = gReadPressed[p];
    gReadPressed[p] = 0;
    return read;
}

void setPlaybackInputs(InputMask first, InputMask second) {
    gPlayback = true;
    gPlaybackMasks[0] = static_cast<InputMask>(first & INPUT_MASK_ALL);
    gPlaybackMasks[1] = static_cast<InputMask>(second & INPUT_MASK_ALL);
}

void clearPlaybackInputs() {
    gPlayback = false;
    gPlaybackMasks[0] = gPlaybackMasks[1] = 0;
}
