// The game's keys in the settings store, with their defaults.
#include "settings/game_settings.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/look.h"
#include "settings/settings_store.h"

namespace {

// Maps typed getter and setter calls onto gSettings, with one fixed section and key for each
// setting and the default handed over at the read. Apart from the language fallback no value is
// kept here, so a getter works from what the store holds at the moment of the call. The setters
// change the store through gSettings, and saveSettings then puts it on disk. Limited values are
// clamped on writing, checked on reading, or both, because the settings file can hold numbers that
// no setter wrote.
const char* const WINDOW_SECTION = "Window";
const char* const MENU = "Menu";
const char* const TEXT = "Text";
const char* const SOUND = "Sound";
const char* const HIGHSCORE = "Highscore";
const char* const NETWORK = "Network";

// Read anew by each languageSetting call, so a language fetched before setLanguageFallback runs is
// not updated by it.
std::string gLanguageFallback = "eng";

// The number follows the prefix directly, without padding: "HS_Score" and row 3 give "HS_Score3".
// The row is not checked.
std::string rowKey(const char* prefix, int row) { return prefix + std::to_string(row); }

}  // namespace

bool fullscreenSetting() { return gSettings.getBool(WINDOW_SECTION, "Fullscreen", true); }

void setFullscreenSetting(bool fullscreen) { gSettings.setBool(WINDOW_SECTION, "Fullscreen", fullscreen); }

int windowWidthSetting() { return gSettings.getInt(WINDOW_SECTION, "Width", 1024); }

int windowHeightSetting() { return gSettings.getInt(WINDOW_SECTION, "Height", 768); }

void setWindowSizeSetting(int width, int height) {
    gSettings.setInt(WINDOW_SECTION, "Width", width);
    gSettings.setInt(WINDOW_SECTION, "Height", height);
}

bool maximizedSetting() { return gSettings.getBool(WINDOW_SECTION, "Maximized", true); }

void setMaximizedSetting(bool maximized) { gSettings.setBool(WINDOW_SECTION, "Maximized", maximized); }

bool pixelPerfectSetting() { return gSettings.getBool(WINDOW_SECTION, "PixelPerfect", false); }

void setPixelPerfectSetting(bool pixelPerfect) { gSettings.setBool(WINDOW_SECTION, "PixelPerfect", pixelPerfect); }

int lookSetting() { return normalLook(gSettings.getInt(MENU, "GFX_16bit", 0)); }

void setLookSetting(int look) { gSettings.setInt(MENU, "GFX_16bit", normalLook(look)); }

std::string languageSetting() { return gSettings.getString(TEXT, "Language", gLanguageFallback); }

void setLanguageSetting(const std::string& language) { gSettings.setString(TEXT, "Language", language); }

void setLanguageFallback(const std::string& language) { gLanguageFallback = language; }

int soundVolumeSetting() { return gSettings.getInt(SOUND, "Soundvolume", 50); }

void setSoundVolumeSetting(int percent) { gSettings.setInt(SOUND, "Soundvolume", percent); }

int musicVolumeSetting() { return gSettings.getInt(SOUND, "Musicvolume", 50); }

void setMusicVolumeSetting(int percent) { gSettings.setInt(SOUND, "Musicvolume", percent); }

namespace {
const char* const ONLINE = "Online";
}

bool worldHighscoresSetting() { return gSettings.getBool(ONLINE, "WorldHighscores", false); }

void setWorldHighscoresSetting(bool on) { gSettings.setBool(ONLINE, "WorldHighscores", on); }

std::string scoresServerSetting() { return gSettings.getString(ONLINE, "ScoresServer", ""); }

int inputDelaySetting() {
    // Tested first so that an absent key gives the default without a warning.
    if (!gSettings.hasKey(NETWORK, "InputDelay")) return INPUT_DELAY_DEFAULT;
    // The whole value must be the number: "1e99", "0x3" or "2.5" are not read by their first digit.
    const std::string text = gSettings.getText(NETWORK, "InputDelay", "");
    // Index of the first digit: 1 after a sign, else 0. For "+3" it is 1 and the digits are "3".
    std::size_t digits = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    const bool negative = digits == 1 && text[0] == '-';
    // Stays -1, below INPUT_DELAY_MIN, when the text is no number, so the range check below also
    // catches unparsed text.
    int steps = -1;
    // At least one digit is required, so an empty text or a lone "+" fails. At most nine are
    // allowed because 999999999 still fits an int, so std::stoi cannot throw for overflow.
    if (digits < text.size() && text.size() - digits <= 9 &&
        std::all_of(text.begin() + static_cast<long>(digits), text.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        steps = std::stoi(text.substr(digits)) * (negative ? -1 : 1);
    if (steps >= INPUT_DELAY_MIN && steps <= INPUT_DELAY_MAX) return steps;
    std::printf("[WARN] : Setting %s/InputDelay=%s is not a number from %d to %d. Using %d.\n", NETWORK,
                gSettings.getString(NETWORK, "InputDelay", "").c_str(), INPUT_DELAY_MIN, INPUT_DELAY_MAX,
                INPUT_DELAY_DEFAULT);
    return INPUT_DELAY_DEFAULT;
}

void setInputDelaySetting(int steps) {
    gSettings.setInt(NETWORK, "InputDelay", std::clamp(steps, INPUT_DELAY_MIN, INPUT_DELAY_MAX));
}

namespace {

// Counted in bytes and including any ":PORT"; longer text is refused, not cut.
constexpr std::size_t HOST_TEXT_MAX = 80;

// Checks length and characters only, not the form of the port or whether the host exists. The
// comma is refused because it separates the hosts in RecentHosts.
bool plausibleHost(const std::string& host) {
    if (host.empty() || host.size() > HOST_TEXT_MAX) return false;
    // Bytes above 0x7F fail on either kind of char: where it is signed they are negative and
    // caught by the first test, elsewhere by the second.
    for (char c : host)
        if (c <= 0x20 || c > 0x7E || c == ',') return false;
    return true;
}

}  // namespace

std::vector<std::string> recentHostsSetting() {
    const std::string text = gSettings.getString(NETWORK, "RecentHosts", "");
    std::vector<std::string> hosts;
    std::size_t from = 0;
    // "from" may equal the size, which gives one last empty piece that plausibleHost refuses. For
    // "a,b" it goes 0, 2, 4 and stops past size 3. The limit counts accepted hosts, so a bad piece
    // takes no place.
    while (from <= text.size() && hosts.size() < static_cast<std::size_t>(RECENT_HOSTS_KEPT)) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string host = text.substr(from, comma - from);
        // The first of two equal hosts wins, which keeps the newer position.
        if (plausibleHost(host) && std::find(hosts.begin(), hosts.end(), host) == hosts.end())
            hosts.push_back(host);
        from = comma + 1;
    }
    return hosts;
}

void rememberRecentHost(const std::string& host) {
    if (!plausibleHost(host)) return;
    std::vector<std::string> hosts = recentHostsSetting();
    // Removing the host before putting it in front moves a known one instead of doubling it:
    // "a,b,c" with b becomes "b,a,c".
    hosts.erase(std::remove(hosts.begin(), hosts.end(), host), hosts.end());
    hosts.insert(hosts.begin(), host);
    if (hosts.size() > static_cast<std::size_t>(RECENT_HOSTS_KEPT)) hosts.resize(RECENT_HOSTS_KEPT);
    std::string text;
    // Built from the filtered list, so implausible or repeated pieces in the stored text vanish
    // with this write.
    for (const std::string& h : hosts) text += (text.empty() ? "" : ",") + h;
    gSettings.setString(NETWORK, "RecentHosts", text);
}

std::string lobbySetting() {
    const std::string lobby = gSettings.getString(NETWORK, "Lobby", "");
    // A lobby longer than HOST_TEXT_MAX also reads as none.
    return plausibleHost(lobby) ? lobby : std::string();
}

bool portMappingSetting() { return gSettings.getInt(NETWORK, "PortMapping", 1) != 0; }

int hostPortSetting() {
    // An out-of-range port reads as the default, while the setter clamps: a stored 70000 gives
    // 7340, but setHostPortSetting(70000) stores 65535.
    const int port = gSettings.getInt(NETWORK, "HostPort", 7340);
    return port >= 1 && port <= 65535 ? port : 7340;
}

void setHostPortSetting(int port) { gSettings.setInt(NETWORK, "HostPort", std::clamp(port, 1, 65535)); }

// Each field falls back by itself, so a row with only a name stored still gets that name, with
// score and diff 0.
HighscoreEntry highscoreSetting(int row) {
    HighscoreEntry entry;
    entry.score = gSettings.getInt(HIGHSCORE, rowKey("HS_Score", row), 0);
    entry.name = gSettings.getString(HIGHSCORE, rowKey("HS_Name", row), "---");
    entry.diff = gSettings.getInt(HIGHSCORE, rowKey("HS_Diff", row), 0);
    return entry;
}

void setHighscoreSetting(int row, const HighscoreEntry& entry) {
    gSettings.setInt(HIGHSCORE, rowKey("HS_Score", row), entry.score);
    gSettings.setString(HIGHSCORE, rowKey("HS_Name", row), entry.name);
    gSettings.setInt(HIGHSCORE, rowKey("HS_Diff", row), entry.diff);
}

namespace {

// Shared by the keyboard, pad and joystick entries; the key names keep them apart.
const char* const CONTROLS_SECTION = "Controls";

// Indexes NAMES unchecked, so callers test validControl first. NAMES must keep the order of
// ControlKey; player 1 with ControlFire2 gives "P2_Fire2".
std::string controlKey(int player, int control) {
    static const char* const NAMES[CONTROL_KEY_COUNT] = {"Up", "Down", "Left", "Right", "Fire", "Fire2"};
    return "P" + std::to_string(player + 1) + "_" + NAMES[control];
}

}  // namespace

bool validControl(int player, int control) {
    return player >= 0 && player < 2 && control >= 0 && control < CONTROL_KEY_COUNT;
}

std::string defaultControlKeyName(int player, int control) {
    static const char* const DEFAULTS[2][CONTROL_KEY_COUNT] = {
        {"W", "S", "A", "D", "Left Ctrl", "Space"},
        {"Up", "Down", "Left", "Right", "Right Ctrl", "Keypad 0"},
    };
    return validControl(player, control) ? DEFAULTS[player][control] : "";
}

std::string controlKeySetting(int player, int control) {
    // An invalid player or control looks the same to the caller as an absent key.
    if (!validControl(player, control)) return "";
    return gSettings.getText(CONTROLS_SECTION, controlKey(player, control), "");
}

void setControlKeySetting(int player, int control, const std::string& name) {
    if (validControl(player, control)) gSettings.setString(CONTROLS_SECTION, controlKey(player, control), name);
}

namespace {

const char* const PADS = "Pads";
const char* const ACCESS = "Access";

// Narrower than validControl: control 3 is a valid key but no pad control.
bool validPadControl(int player, int control) {
    return player >= 0 && player < 2 && control >= 0 && control < PAD_CONTROL_COUNT;
}

// The kind sits between player and control, so "Joy", player 0 and PadControlPause give
// "P1_JoyPause", distinct from "P1_PadPause". Callers check the indices with validPadControl
// first.
std::string padControlKey(const char* kind, int player, int control) {
    static const char* const NAMES[PAD_CONTROL_COUNT] = {"Fire", "Fire2", "Pause"};
    return "P" + std::to_string(player + 1) + "_" + kind + NAMES[control];
}

// An int setting in [lo, hi] (on the step from lo); absent gives the default quietly, anything
// else a warning and the default.
int rangedSetting(const char* section, const char* key, int lo, int hi, int step, int fallback) {
    if (!gSettings.hasKey(section, key)) return fallback;
    // The fallback lo - 1 lies outside the range, so it can never pass as a valid setting.
    const int value = gSettings.getInt(section, key, lo - 1);
    // Steps count from lo, not from zero. With 5..50 in steps of 5, 20 passes as 15 % 5 is 0,
    // while 22 leaves 2 and is refused.
    if (value >= lo && value <= hi && (value - lo) % step == 0) return value;
    std::printf("[WARN] : Setting %s/%s=%s is not a number from %d to %d. Using %d.\n", section, key,
                gSettings.getString(section, key, "").c_str(), lo, hi, fallback);
    return fallback;
}

}  // namespace

std::string padControlSetting(int player, int control) {
    if (!validPadControl(player, control)) return "";
    return gSettings.getText(CONTROLS_SECTION, padControlKey("Pad", player, control), "");
}

void setPadControlSetting(int player, int control, const std::string& name) {
    if (validPadControl(player, control))
        gSettings.setString(CONTROLS_SECTION, padControlKey("Pad", player, control), name);
}

int joyControlSetting(int player, int control) {
    if (!validPadControl(player, control)) return -1;
    const std::string key = padControlKey("Joy", player, control);
    if (!gSettings.hasKey(CONTROLS_SECTION, key)) return -1;
    const int button = gSettings.getInt(CONTROLS_SECTION, key, -1);
    return button >= 0 && button <= 255 ? button : -1;
}

// The button is stored unchecked; one outside 0..255, such as -1, reads back as -1, just like an
// absent key.
void setJoyControlSetting(int player, int control, int button) {
    if (validPadControl(player, control))
        gSettings.setInt(CONTROLS_SECTION, padControlKey("Joy", player, control), button);
}

int rumbleSetting() { return rangedSetting(PADS, "Rumble", RUMBLE_OFF, RUMBLE_NORMAL, 1, RUMBLE_NORMAL); }

void setRumbleSetting(int strength) {
    gSettings.setInt(PADS, "Rumble", std::clamp(strength, RUMBLE_OFF, RUMBLE_NORMAL));
}

int deadZoneSetting() {
    return rangedSetting(PADS, "DeadZone", DEAD_ZONE_MIN, DEAD_ZONE_MAX, DEAD_ZONE_STEP, DEAD_ZONE_DEFAULT);
}

void setDeadZoneSetting(int percent) {
    const int clamped = std::clamp(percent, DEAD_ZONE_MIN, DEAD_ZONE_MAX);
    // Rounds down to the step grid, since deadZoneSetting would refuse a value between steps: 23
    // loses 18 % 5 = 3 and is stored as 20.
    gSettings.setInt(PADS, "DeadZone", clamped - (clamped - DEAD_ZONE_MIN) % DEAD_ZONE_STEP);
}

bool colourSafeSetting() { return gSettings.getBool(ACCESS, "ColourSafe", false); }

void setColourSafeSetting(bool on) { gSettings.setBool(ACCESS, "ColourSafe", on); }

bool readAloudSetting() { return gSettings.getBool(ACCESS, "ReadAloud", false); }

void setReadAloudSetting(bool on) { gSettings.setBool(ACCESS, "ReadAloud", on); }
