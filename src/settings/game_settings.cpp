// The game's keys in the settings store, with their defaults.
#include "settings/game_settings.h"

#include <algorithm>
#include <cstdio>

#include "platform/look.h"
#include "settings/settings_store.h"

namespace {

const char* const kWindow = "Window";
const char* const kMenu = "Menu";
const char* const kText = "Text";
const char* const kSound = "Sound";
const char* const kHighscore = "Highscore";
const char* const kNetwork = "Network";

std::string gLanguageFallback = "eng";

std::string rowKey(const char* prefix, int row) { return prefix + std::to_string(row); }

}  // namespace

bool fullscreenSetting() { return gSettings.getBool(kWindow, "Fullscreen", true); }

void setFullscreenSetting(bool fullscreen) { gSettings.setBool(kWindow, "Fullscreen", fullscreen); }

int windowWidthSetting() { return gSettings.getInt(kWindow, "Width", 1024); }

int windowHeightSetting() { return gSettings.getInt(kWindow, "Height", 768); }

void setWindowSizeSetting(int width, int height) {
    gSettings.setInt(kWindow, "Width", width);
    gSettings.setInt(kWindow, "Height", height);
}

bool maximizedSetting() { return gSettings.getBool(kWindow, "Maximized", true); }

void setMaximizedSetting(bool maximized) { gSettings.setBool(kWindow, "Maximized", maximized); }

bool pixelPerfectSetting() { return gSettings.getBool(kWindow, "PixelPerfect", false); }

void setPixelPerfectSetting(bool pixelPerfect) { gSettings.setBool(kWindow, "PixelPerfect", pixelPerfect); }

int lookSetting() { return normalLook(gSettings.getInt(kMenu, "GFX_16bit", 0)); }

void setLookSetting(int look) { gSettings.setInt(kMenu, "GFX_16bit", normalLook(look)); }

std::string languageSetting() { return gSettings.getString(kText, "Language", gLanguageFallback); }

void setLanguageSetting(const std::string& language) { gSettings.setString(kText, "Language", language); }

void setLanguageFallback(const std::string& language) { gLanguageFallback = language; }

int soundVolumeSetting() { return gSettings.getInt(kSound, "Soundvolume", 50); }

void setSoundVolumeSetting(int percent) { gSettings.setInt(kSound, "Soundvolume", percent); }

int musicVolumeSetting() { return gSettings.getInt(kSound, "Musicvolume", 50); }

void setMusicVolumeSetting(int percent) { gSettings.setInt(kSound, "Musicvolume", percent); }

int inputDelaySetting() {
    if (!gSettings.hasKey(kNetwork, "InputDelay")) return INPUT_DELAY_DEFAULT;
    // An unreadable value reads as -1, which the range check then refuses with the rest.
    const int steps = gSettings.getInt(kNetwork, "InputDelay", -1);
    if (steps >= INPUT_DELAY_MIN && steps <= INPUT_DELAY_MAX) return steps;
    std::printf("[WARN] : Setting %s/InputDelay=%s is not a number from %d to %d. Using %d.\n", kNetwork,
                gSettings.getString(kNetwork, "InputDelay", "").c_str(), INPUT_DELAY_MIN, INPUT_DELAY_MAX,
                INPUT_DELAY_DEFAULT);
    return INPUT_DELAY_DEFAULT;
}

void setInputDelaySetting(int steps) {
    gSettings.setInt(kNetwork, "InputDelay", std::clamp(steps, INPUT_DELAY_MIN, INPUT_DELAY_MAX));
}

HighscoreEntry highscoreSetting(int row) {
    HighscoreEntry entry;
    entry.score = gSettings.getInt(kHighscore, rowKey("HS_Score", row), 0);
    entry.name = gSettings.getString(kHighscore, rowKey("HS_Name", row), "---");
    entry.diff = gSettings.getInt(kHighscore, rowKey("HS_Diff", row), 0);
    return entry;
}

void setHighscoreSetting(int row, const HighscoreEntry& entry) {
    gSettings.setInt(kHighscore, rowKey("HS_Score", row), entry.score);
    gSettings.setString(kHighscore, rowKey("HS_Name", row), entry.name);
    gSettings.setInt(kHighscore, rowKey("HS_Diff", row), entry.diff);
}

namespace {

const char* const kControls = "Controls";

std::string controlKey(int player, int control) {
    static const char* const kNames[CONTROL_KEY_COUNT] = {"Up", "Down", "Left", "Right", "Fire", "Fire2"};
    return "P" + std::to_string(player + 1) + "_" + kNames[control];
}

}  // namespace

bool validControl(int player, int control) {
    return player >= 0 && player < 2 && control >= 0 && control < CONTROL_KEY_COUNT;
}

std::string defaultControlKeyName(int player, int control) {
    static const char* const kDefaults[2][CONTROL_KEY_COUNT] = {
        {"W", "S", "A", "D", "Left Ctrl", "Space"},
        {"Up", "Down", "Left", "Right", "Right Ctrl", "Keypad 0"},
    };
    return validControl(player, control) ? kDefaults[player][control] : "";
}

std::string controlKeySetting(int player, int control) {
    if (!validControl(player, control)) return "";
    return gSettings.getText(kControls, controlKey(player, control), "");
}

void setControlKeySetting(int player, int control, const std::string& name) {
    if (validControl(player, control)) gSettings.setString(kControls, controlKey(player, control), name);
}
