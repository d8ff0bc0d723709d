// SDL's virtual joysticks as the tests' pads: game controllers whose make (product id) sets their
// GUID and that count their rumbles, raw joysticks without a mapping, unplugging, and the
// device events handed on as the main loop does.
#pragma once

#include <SDL.h>

#include <list>
#include <map>

class VirtualPads {
public:
    // What a device's rumble callback notes.
    struct RumbleLog {
        int count = 0;
        Uint16 lastLow = 0;
    };

    // Starts the game-controller subsystem with background input allowed (the dummy window never
    // has the focus); false when a real device is attached, which the tests cannot steer.
    [[nodiscard]] bool start();
    // Unplugs every virtual device, closes the game's slots and stops the subsystem.
    void stop();

    // Plugs in a game controller with every button and axis; pads of one product look alike.
    SDL_JoystickID attachPad(Uint16 product);
    // The same with a maker's vendor and product id, so SDL tells its type (Xbox, PlayStation...).
    SDL_JoystickID attachPadOf(Uint16 vendor, Uint16 product);
    // Plugs in a joystick SDL has no mapping for.
    SDL_JoystickID attachRawJoystick(int axes, int buttons, int hats);
    // Unplugs the device.
    void detach(SDL_JoystickID id);

    // Holds or lets go of a controller button (index = SDL's button number) or raw button.
    void button(SDL_JoystickID id, int button, bool down);
    // Sets an axis (index = SDL's controller axis number, or the raw axis).
    void axis(SDL_JoystickID id, int axis, Sint16 value);
    // Sets a raw joystick's hat.
    void hat(SDL_JoystickID id, int hat, Uint8 value);
    // Rumbles the device was asked for with a non-zero strength.
    [[nodiscard]] int rumbles(SDL_JoystickID id) const;
    // The low-frequency motor's strength of the device's last rumble with a non-zero strength.
    [[nodiscard]] Uint16 lastRumbleStrength(SDL_JoystickID id) const;
    // Hands the waiting device events to the shell and the front end, as the main loop does.
    void pumpDeviceEvents();

private:
    // An own handle on every attached device, so the test can set its state whether the game
    // opened it or not; closed when it is unplugged.
    std::map<SDL_JoystickID, SDL_Joystick*> handles_;
    std::list<RumbleLog> rumbleCounts_;
    std::map<SDL_JoystickID, RumbleLog*> rumbleOf_;
    SDL_JoystickID attachWith(SDL_VirtualJoystickDesc& desc);
};
