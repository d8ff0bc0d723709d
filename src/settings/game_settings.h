// Every setting the game reads or writes: its section, key and default are spelled here once.
// Reads never add an entry; each write replaces its entry in place or appends it, so the file's
// layout follows the order in which keys are first written.
#pragma once

#include <string>
#include <vector>

#include "settings/highscores.h"

// Window/Fullscreen, on by default.
[[nodiscard]] bool fullscreenSetting();
void setFullscreenSetting(bool fullscreen);
// Window/Width and Window/Height as stored (1024 x 768 by default); callers clamp what they use.
[[nodiscard]] int windowWidthSetting();
[[nodiscard]] int windowHeightSetting();
// Writes Width, then Height.
void setWindowSizeSetting(int width, int height);
// Window/Maximized, on by default.
[[nodiscard]] bool maximizedSetting();
void setMaximizedSetting(bool maximized);

// Window/PixelPerfect: scale by whole factors only; off by default.
[[nodiscard]] bool pixelPerfectSetting();
void setPixelPerfectSetting(bool pixelPerfect);

// Menu/GFX_16bit as a look index: a missing key is 0, the 8-bit look; any stored value but 0 is 1.
[[nodiscard]] int lookSetting();
// Stores the look index as Menu/GFX_16bit (0 or 1).
void setLookSetting(int look);

// Text/Language; when absent, the language given to setLanguageFallback ("eng" until then).
[[nodiscard]] std::string languageSetting();
void setLanguageSetting(const std::string& language);
// The language used while Text/Language is absent; the file gains no entry by it.
void setLanguageFallback(const std::string& language);

// Sound/Soundvolume and Sound/Musicvolume in percent, 50 by default.
[[nodiscard]] int soundVolumeSetting();
void setSoundVolumeSetting(int percent);
[[nodiscard]] int musicVolumeSetting();
void setMusicVolumeSetting(int percent);

// Network/InputDelay: steps an online match holds back this side's inputs, 0..4, 2 by default;
// a value that is not a number in that range gives a warning and the default.
constexpr int INPUT_DELAY_MIN = 0;
constexpr int INPUT_DELAY_MAX = 4;
constexpr int INPUT_DELAY_DEFAULT = 2;
[[nodiscard]] int inputDelaySetting();
// Online/WorldHighscores: finished matches against the computer go to the world highscores
// (off unless the player turns it on).
[[nodiscard]] bool worldHighscoresSetting();
void setWorldHighscoresSetting(bool on);
// Online/ScoresServer: the world highscores service's address ("" none).
[[nodiscard]] std::string scoresServerSetting();
// Stores the delay, clamped to 0..4.
void setInputDelaySetting(int steps);
// The hosts joined last, newest first (at most RECENT_HOSTS_KEPT, each HOST or HOST:PORT of
// printable ASCII without spaces or commas; anything else in the file is left out).
constexpr int RECENT_HOSTS_KEPT = 5;
[[nodiscard]] std::vector<std::string> recentHostsSetting();
// Puts the host first among the recent ones (once), dropping the oldest past the limit.
void rememberRecentHost(const std::string& host);
// Network/Lobby: the lobby's HOST or HOST:PORT ("" none, or not printable ASCII without spaces).
[[nodiscard]] std::string lobbySetting();
// Ask the router to forward the hosting port (UPnP, NAT-PMP); on unless set to 0.
[[nodiscard]] bool portMappingSetting();
// The port the online page hosts on (1..65535, default 7340).
[[nodiscard]] int hostPortSetting();
void setHostPortSetting(int port);

// Highscore/HS_Score i, HS_Name i and HS_Diff i (fallbacks 0, "---", 0).
[[nodiscard]] HighscoreEntry highscoreSetting(int row);
// Writes HS_Score i, HS_Name i, then HS_Diff i.
void setHighscoreSetting(int row, const HighscoreEntry& entry);

// The six rebindable keys of each player, in the order of the [Controls] keys.
enum ControlKey : int {
    ControlUp = 0,
    ControlDown = 1,
    ControlLeft = 2,
    ControlRight = 3,
    ControlFire = 4,
    ControlFire2 = 5,
};
// Keys of each player in the [Controls] section.
constexpr int CONTROL_KEY_COUNT = 6;
// A player 0..1 and a control 0..CONTROL_KEY_COUNT-1.
[[nodiscard]] bool validControl(int player, int control);
// The default key of player p's control as an SDL scancode name: W S A D, Left Ctrl and Space
// for player 0; the arrows, Right Ctrl and Keypad 0 for player 1. Empty outside the table.
[[nodiscard]] std::string defaultControlKeyName(int player, int control);
// Controls/P1_Up ... P2_Fire2 as stored (an SDL scancode name); empty when absent, so that only
// stored keys are bound over the defaults.
[[nodiscard]] std::string controlKeySetting(int player, int control);
// Stores the key name of one control (the section appears with its first write).
void setControlKeySetting(int player, int control, const std::string& name);

// The pad controls of each player beside the keys: two fire buttons and the pause button.
enum PadControl : int {
    PadControlFire = 0,
    PadControlFire2 = 1,
    PadControlPause = 2,
};
constexpr int PAD_CONTROL_COUNT = 3;
// Controls/P1_PadFire, P1_PadFire2, P1_PadPause (and P2_...) as stored: an SDL game controller
// button name ("a", "rightshoulder"); empty when absent.
[[nodiscard]] std::string padControlSetting(int player, int control);
void setPadControlSetting(int player, int control, const std::string& name);
// Controls/P1_JoyFire ... : the button number of a joystick SDL has no mapping for, as stored;
// -1 when absent or not a number from 0 to 255.
[[nodiscard]] int joyControlSetting(int player, int control);
void setJoyControlSetting(int player, int control, int button);

// Pads/Rumble: 0 off, 1 low, 2 normal (the default); other values give a warning and normal.
constexpr int RUMBLE_OFF = 0;
constexpr int RUMBLE_LOW = 1;
constexpr int RUMBLE_NORMAL = 2;
[[nodiscard]] int rumbleSetting();
void setRumbleSetting(int strength);
// Pads/DeadZone: the part of a stick's travel that counts as centred, in percent, 5..50 in steps
// of 5, 20 by default; other values give a warning and the default.
constexpr int DEAD_ZONE_MIN = 5;
constexpr int DEAD_ZONE_MAX = 50;
constexpr int DEAD_ZONE_STEP = 5;
constexpr int DEAD_ZONE_DEFAULT = 20;
[[nodiscard]] int deadZoneSetting();
void setDeadZoneSetting(int percent);

// Access/ColourSafe: no bout pairs two gi colours that red-green colour blindness confuses; off
// by default.
[[nodiscard]] bool colourSafeSetting();
void setColourSafeSetting(bool on);
// Access/ReadAloud: the menus are spoken; off by default.
[[nodiscard]] bool readAloudSetting();
void setReadAloudSetting(bool on);
