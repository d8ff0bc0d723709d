// SDL's virtual joysticks as the tests' pads.
#include "support/virtual_pads.h"

#include <gtest/gtest.h>

#include "app/shell_internal.h"
#include "frontend/front_end.h"
#include "input/input.h"

namespace {

// Plugs virtual joysticks into SDL and steers them for the tests. The attach methods fill a
// descriptor and pass it to attachWith, which registers the device, opens a handle and ties it to
// a rumble log; the setters then write device state through that handle. SDL calls back here for
// each rumble request, and zero strength, which means stop, is not counted. start() has to come
// before any attaching, and stop() takes everything down again.
int SDLCALL countRumble(void* userdata, Uint16 low, Uint16 high) {
    if (low == 0 && high == 0) return 0;
    auto* log = static_cast<VirtualPads::RumbleLog*>(userdata);
    ++log->count;
    log->lastLow = low;
    return 0;
}

// Device indexes shift when a device is unplugged while instance ids stay, so the index is looked
// up afresh before each use.
int deviceIndexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

}  // namespace

bool VirtualPads::start() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        ADD_FAILURE() << SDL_GetError();
        return false;
    }
    if (SDL_NumJoysticks() != 0) return false;
    openJoysticks();
    return true;
}

void VirtualPads::stop() {
    // The game lets go of its devices first, while they and the subsystem still exist.
    closeJoysticks();
    for (auto& entry : handles_) {
        const int index = deviceIndexOf(entry.first);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_JoystickClose(entry.second);
    }
    handles_.clear();
    rumbleOf_.clear();
    // Drops the joystick and controller events still queued, so that they do not reach the next
    // test.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_JoystickID VirtualPads::attachWith(SDL_VirtualJoystickDesc& desc) {
    // The log's address goes to SDL and into rumbleOf_. A std::list keeps its elements in place as
    // more are added; a vector could move them and leave both pointers dangling.
    rumbleCounts_.push_back(RumbleLog{});
    desc.userdata = &rumbleCounts_.back();
    desc.Rumble = countRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        ADD_FAILURE() << SDL_GetError();
        return -1;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    handles_[id] = SDL_JoystickOpen(index);
    rumbleOf_[id] = &rumbleCounts_.back();
    return id;
}

// The vendor is fixed, so pads differ by product alone.
SDL_JoystickID VirtualPads::attachPad(Uint16 product) { return attachPadOf(0x5E17, product); }

SDL_JoystickID VirtualPads::attachPadOf(Uint16 vendor, Uint16 product) {
    SDL_VirtualJoystickDesc desc;
    // Zeroing leaves the callbacks that are not set here null and the hat count at 0.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = "Test pad";
    return attachWith(desc);
}

SDL_JoystickID VirtualPads::attachRawJoystick(int axes, int buttons, int hats) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // With an unknown type SDL does not treat the device as a game controller, unlike the pads
    // above.
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = "Test joystick";
    return attachWith(desc);
}

void VirtualPads::detach(SDL_JoystickID id) {
    const int index = deviceIndexOf(id);
    ASSERT_GE(index, 0) << "no device " << id;
    SDL_JoystickDetachVirtual(index);
    // Erasing the handle makes later button, axis or hat calls for this id fail their assertion.
    // The entry in rumbleOf_ stays, so the counts can still be read after unplugging.
    const auto handle = handles_.find(id);
    if (handle != handles_.end()) {
        SDL_JoystickClose(handle->second);
        handles_.erase(handle);
    }
}

void VirtualPads::button(SDL_JoystickID id, int button, bool down) {
    // Stops here for an unknown id, because handles_[id] would insert a null handle. SDL applies
    // the new state at its next joystick update.
    ASSERT_EQ(handles_.count(id), 1u);
    SDL_JoystickSetVirtualButton(handles_[id], button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPads::axis(SDL_JoystickID id, int axis, Sint16 value) {
    ASSERT_EQ(handles_.count(id), 1u);
    SDL_JoystickSetVirtualAxis(handles_[id], axis, value);
}

void VirtualPads::hat(SDL_JoystickID id, int hat, Uint8 value) {
    ASSERT_EQ(handles_.count(id), 1u);
    SDL_JoystickSetVirtualHat(handles_[id], hat, value);
}

int VirtualPads::rumbles(SDL_JoystickID id) const {
    const auto count = rumbleOf_.find(id);
    return count == rumbleOf_.end() ? 0 : count->second->count;
}

Uint16 VirtualPads::lastRumbleStrength(SDL_JoystickID id) const {
    const auto log = rumbleOf_.find(id);
    return log == rumbleOf_.end() ? 0 : log->second->lastLow;
}

void VirtualPads::pumpDeviceEvents() {
    // Pumping lets SDL queue the events of devices just attached or detached before they are
    // fetched.
    SDL_PumpEvents();
    SDL_Event events[64];
    bool windowEventSeen = false;
    const int count =
        SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_JOYDEVICEADDED, SDL_CONTROLLERDEVICEREMAPPED);
    // One call hands on at most 64 events and later ones stay queued. A negative count, SDL's
    // error result, skips the loop. The shell sees each event before the front end does.
    for (int i = 0; i < count; ++i) {
        handleShellEvent(events[i], windowEventSeen);
        handleFrontEndEvent(events[i]);
    }
}
