// The names of the files the game loads from its data (its sounds and fonts), shared with the
// generator that writes them (tools/datagen), so the two cannot drift apart. Stored as the
// archive holds them: lower case.
#pragma once

#include <string>

namespace data_files {

inline constexpr const char* MUSIC = "musik.ogg";

// The fighters' sounds; the numbered ones are numberedSound(stem, 1 ... count).
inline constexpr const char* SOUND_HEADBUTT = "sound/headbutt.ogg";
inline constexpr const char* SOUND_HIT_GROUND = "sound/hitground";
inline constexpr int SOUND_HIT_GROUND_COUNT = 2;
inline constexpr const char* SOUND_HIT_REACT = "sound/hitreact";
inline constexpr int SOUND_HIT_REACT_COUNT = 9;
inline constexpr const char* SOUND_KICK = "sound/kick.ogg";
inline constexpr const char* SOUND_SOFT_PUNCH = "sound/soft_punch.ogg";
inline constexpr const char* SOUND_WHOOSH = "sound/whoosh";
inline constexpr int SOUND_WHOOSH_COUNT = 6;
inline constexpr const char* SOUND_KO = "sound/ko.ogg";
inline constexpr const char* SOUND_FALL_WIND = "sound/fallwind.ogg";
inline constexpr const char* SOUND_JUMP = "sound/jump.ogg";
inline constexpr const char* SOUND_END_JUMP = "sound/endjump.ogg";
inline constexpr const char* SOUND_WALK = "sound/walk.ogg";
inline constexpr const char* SOUND_HAH = "sound/hah";
inline constexpr int SOUND_HAH_COUNT = 3;

// The menus' and the fight screen's sounds.
inline constexpr const char* SOUND_CLICK = "sound/click.ogg";
inline constexpr const char* SOUND_EXPLOSION = "sound/explo_med.ogg";
inline constexpr const char* SOUND_BOUNCE = "sound/bounce.ogg";
inline constexpr const char* SOUND_SPARKLER = "sound/sparkler.ogg";
inline constexpr const char* SOUND_BALL_BOUNCE = "sound/ball_bounce";
inline constexpr int SOUND_BALL_BOUNCE_COUNT = 3;
inline constexpr const char* SOUND_GONG = "sound/gong.ogg";

// The number-th (from 1) file of a numbered sound: "sound/hah" and 2 give "sound/hah2.ogg".
[[nodiscard]] inline std::string numberedSound(const char* stem, int number) {
    return std::string(stem) + std::to_string(number) + ".ogg";
}

// A font of the given pixel size in a look (0: 8-bit, 1: 16-bit): its stem, which also names its
// page pictures ("<stem>_0.png"), and its file.
[[nodiscard]] inline std::string fontStem(int size, int look) {
    return "arial_" + std::to_string(size) + (look == 0 ? "" : "_16bit");
}
[[nodiscard]] inline std::string fontFile(int size, int look) { return "fonts/" + fontStem(size, look) + ".fnt"; }

}  // namespace data_files
