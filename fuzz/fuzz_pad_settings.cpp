// Fuzzes the pads' and access settings as read from a settings file: the pad buttons of
// [Controls], [Pads] Rumble and DeadZone, [Access]: whatever the file holds, every binding is a
// bindable button or none, and the values stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "input/pad_bindings.h"
#include "settings/game_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "vfs_sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    putSandboxFile("app_config.cfg", data, size);
    removeSandboxFile("app_config.cfg.bak");
    (void)loadSettingsFile("app_config.cfg");
    const PadBindings b = padBindingsFromSettings();
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
            const SDL_GameControllerButton button = b.buttons[p][c];
            if (button != SDL_CONTROLLER_BUTTON_INVALID && !bindablePadButton(button)) std::abort();
            if (b.joyButtons[p][c] < -1 || b.joyButtons[p][c] > 255) std::abort();
        }
    }
    const int rumble = rumbleSetting();
    const int zone = deadZoneSetting();
    if (rumble < RUMBLE_OFF || rumble > RUMBLE_NORMAL || zone < DEAD_ZONE_MIN || zone > DEAD_ZONE_MAX) {
        std::fprintf(stderr, "a pad setting out of its range\n");
        std::abort();
    }
    (void)colourSafeSetting();
    (void)readAloudSetting();
    gSettings.clearSettings();
    return 0;
}
