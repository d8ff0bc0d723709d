// The two pad slots: filled in order of connection, held for their pads through a match.
#include "input/pad_slots.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "input/input.h"

SDL_GameController* gControllers[2] = {nullptr, nullptr};

namespace {

// Who a pad is across unplugging: SDL's GUID and, where SDL knows one, the serial. Two pads of
// one make without serials look alike; either of them then takes the slot back.
struct PadIdentity {
    bool known = false;
    SDL_JoystickGUID guid = {};
    std::string serial;

    bool sameAs(const PadIdentity& other) const {
        return known && other.known && std::memcmp(guid.data, other.guid.data, sizeof guid.data) == 0 &&
               serial == other.serial;
    }
};

// An opened device: a game controller or a raw joystick, or nothing.
struct OpenPad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;

    explicit operator bool() const { return controller != nullptr || joystick != nullptr; }
    SDL_Joystick* handle() const { return controller ? SDL_GameControllerGetJoystick(controller) : joystick; }
    SDL_JoystickID id() const { return SDL_JoystickInstanceID(handle()); }
    // SDL allows closing a detached device.
    void close() const {
        if (controller) SDL_GameControllerClose(controller);
        if (joystick) SDL_JoystickClose(joystick);
    }
};

PadIdentity gOwners[2];  // the pad each slot belongs to (kept for an unplugged pad while held)
bool gHeld = false;      // a match runs: slots stay with their pads
bool gLost = false;      // a held slot lost its pad since takeLostPad

OpenPad slotPad(int slot) { return OpenPad{gControllers[slot], gJoysticks[slot]}; }

PadIdentity identityOf(const OpenPad& pad) {
    PadIdentity identity;
    SDL_Joystick* joystick = pad.handle();
    identity.known = joystick != nullptr;
    if (!joystick) return identity;
    identity.guid = SDL_JoystickGetGUID(joystick);
    if (const char* serial = SDL_JoystickGetSerial(joystick)) identity.serial = serial;
    return identity;
}

void putIntoSlot(int slot, const OpenPad& pad) {
    gControllers[slot] = pad.controller;
    gJoysticks[slot] = pad.joystick;
    gOwners[slot] = identityOf(pad);
}

// Empties the slot without closing its pad (the caller keeps or closes it).
void clearSlot(int slot) {
    gControllers[slot] = nullptr;
    gJoysticks[slot] = nullptr;
}

bool inSlot(SDL_JoystickID id) {
    for (int slot = 0; slot < 2; ++slot) {
        const OpenPad pad = slotPad(slot);
        if (pad && pad.id() == id) return true;
    }
    return false;
}

// Device indexes of the attached devices no slot holds, oldest connection first: SDL counts
// instance ids up with every device it sees, so their order is the order of connection.
std::vector<int> freeDevices() {
    std::vector<std::pair<SDL_JoystickID, int>> devices;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0 || inSlot(id)) continue;
        devices.emplace_back(id, index);
    }
    std::sort(devices.begin(), devices.end());
    std::vector<int> indexes;
    for (const auto& device : devices) indexes.push_back(device.second);
    return indexes;
}

// Device index as a game controller when SDL has a mapping for it, else as a raw joystick with
// at least one button and two axes; nothing for a device that is neither.
OpenPad openDevice(int index) {
    OpenPad pad;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 && SDL_IsGameController(index)) {
        pad.controller = SDL_GameControllerOpen(index);
        if (pad.controller) return pad;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return pad;
    if (SDL_JoystickNumButtons(joystick) < 1 || SDL_JoystickNumAxes(joystick) < 2) {
        SDL_JoystickClose(joystick);
        return pad;
    }
    pad.joystick = joystick;
    return pad;
}

// The slots hold the two oldest usable pads among those in the slots and the free devices.
void fillInOrder() {
    std::vector<OpenPad> pads;
    for (int slot = 0; slot < 2; ++slot)
        if (slotPad(slot)) pads.push_back(slotPad(slot));
    // Free devices come in connection order, so after two usable ones no later one can count.
    int opened = 0;
    for (int index : freeDevices()) {
        if (opened == 2) break;
        const OpenPad pad = openDevice(index);
        if (!pad) continue;
        pads.push_back(pad);
        ++opened;
    }
    std::sort(pads.begin(), pads.end(), [](const OpenPad& a, const OpenPad& b) { return a.id() < b.id(); });
    for (int slot = 0; slot < 2; ++slot) {
        clearSlot(slot);
        if (slot < static_cast<int>(pads.size())) {
            putIntoSlot(slot, pads[slot]);
        } else {
            gOwners[slot] = PadIdentity{};
        }
    }
    for (std::size_t i = 2; i < pads.size(); ++i) pads[i].close();
}

// While held: a returning pad first gets its own slot back; then new pads fill slots that never
// had a pad, then slots whose pad is still gone. A filled slot is never touched.
void fillHeld() {
    std::vector<OpenPad> fresh;
    for (int index : freeDevices()) {
        const OpenPad pad = openDevice(index);
        if (pad) fresh.push_back(pad);
    }
    for (int slot = 0; slot < 2; ++slot) {
        if (slotPad(slot) || !gOwners[slot].known) continue;
        const auto back = std::find_if(fresh.begin(), fresh.end(), [slot](const OpenPad& pad) {
            return identityOf(pad).sameAs(gOwners[slot]);
        });
        if (back == fresh.end()) continue;
        putIntoSlot(slot, *back);
        fresh.erase(back);
    }
    for (bool owned : {false, true}) {
        for (int slot = 0; slot < 2; ++slot) {
            if (slotPad(slot) || gOwners[slot].known != owned || fresh.empty()) continue;
            putIntoSlot(slot, fresh.front());
            fresh.erase(fresh.begin());
        }
    }
    for (const OpenPad& pad : fresh) pad.close();
}

}  // namespace

void openJoysticks() {
    closeJoysticks();
    fillInOrder();
    // Sticks and buttons are polled. Ignoring joystick events also silences the device
    // added and removed events, which drive the re-scan, so those stay on.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_EventState(SDL_JOYDEVICEADDED, SDL_ENABLE);
    SDL_EventState(SDL_JOYDEVICEREMOVED, SDL_ENABLE);
}

void closeJoysticks() {
    for (int slot = 0; slot < 2; ++slot) {
        slotPad(slot).close();
        clearSlot(slot);
        gOwners[slot] = PadIdentity{};
    }
    gHeld = false;
    gLost = false;
}

void rescanJoysticks() {
    dropUnpluggedPads();
    if (gHeld) {
        fillHeld();
    } else {
        fillInOrder();
    }
}

void holdPadSlots(bool held) {
    if (held == gHeld) return;
    gHeld = held;
    if (held) return;
    gLost = false;  // the match it would have paused is over
    fillInOrder();
}

void dropUnpluggedPads() {
    for (int slot = 0; slot < 2; ++slot) {
        const OpenPad pad = slotPad(slot);
        if (!pad || SDL_JoystickGetAttached(pad.handle())) continue;
        pad.close();
        clearSlot(slot);
        if (gHeld) {
            gLost = true;
        } else {
            gOwners[slot] = PadIdentity{};
        }
    }
}

bool takeLostPad() {
    const bool lost = gLost;
    gLost = false;
    return lost;
}
