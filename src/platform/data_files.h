// The names of the files the game loads from its data (sounds, fonts, fixed pictures), shared with
// the generator that writes them (tools/datagen), so the two cannot drift apart. They are spelled
// as the game asks for them, which its warnings show; the game looks each up lowered, so the
// archive stores it under storedName().
#pragma once

#include <string>

namespace data_files {

// The archive's name of a file: only A to Z lowered, as the game's lookup lowers them.
[[nodiscard]] inline std::string storedName(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

inline constexpr const char* MUSIC = "musik.ogg";

// The fighters' sounds; the numbered ones are numberedSound(stem, 1 ... count).
inline constexpr const char* SOUND_HEADBUTT = "sound/headbutt.ogg";
inline constexpr const char* SOUND_HIT_GROUND = "sound/hitGround";
inline constexpr int SOUND_HIT_GROUND_COUNT = 2;
inline constexpr const char* SOUND_HIT_REACT = "sound/hitreact";
inline constexpr int SOUND_HIT_REACT_COUNT = 9;
inline constexpr const char* SOUND_KICK = "sound/kick.ogg";
inline constexpr const char* SOUND_SOFT_PUNCH = "sound/soft_punch.ogg";
inline constexpr const char* SOUND_WHOOSH = "sound/whoosh";
inline constexpr int SOUND_WHOOSH_COUNT = 6;
inline constexpr const char* SOUND_KO = "sound/ko.ogg";
inline constexpr const char* SOUND_FALL_WIND = "sound/fallWind.ogg";
inline constexpr const char* SOUND_JUMP = "sound/jump.ogg";
inline constexpr const char* SOUND_END_JUMP = "sound/endJump.ogg";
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

// A picture in both looks (0: 8-bit, 1: 16-bit): file(look) is its name in the archive; the
// 16-bit file ends in "_16bit", the 8-bit one in "_8bit" or in nothing.
[[nodiscard]] inline const char* lookSuffix(int look, bool marked8) {
    return look != 0 ? "_16bit" : marked8 ? "_8bit" : "";
}
struct LookPicture {
    const char* stem;  // the folder and name, "menu/cursor"
    bool marked8;      // the 8-bit file ends in "_8bit"
    [[nodiscard]] std::string file(int look) const { return std::string(stem) + lookSuffix(look, marked8) + ".png"; }
};

// Start-up: the publisher's splash (also the archive's check that it reads whole), the window
// icon, and the loading screen with its bar.
inline constexpr const char* PICTURE_PUBLISHER = "branding/publisher.png";
inline constexpr const char* PICTURE_ICON = "icon.png";
inline constexpr LookPicture PICTURE_SPLASH{"splash", true};
inline constexpr LookPicture PICTURE_LOADING_BAR{"splash_ladebalken", true};

// The menus.
inline constexpr LookPicture PICTURE_MAIN_MENU{"menu/main_menu2", false};
inline constexpr LookPicture PICTURE_CONFIRM_BUTTON{"menu/button_bestaetigen", false};
inline constexpr LookPicture PICTURE_ARROWS{"menu/cursor", false};
inline constexpr LookPicture PICTURE_LIT_DOT{"menu/punkt_blau", true};
inline constexpr LookPicture PICTURE_UNLIT_DOT{"menu/punkt_inaktiv", true};
inline constexpr LookPicture PICTURE_FLAGS{"menu/flaggen", true};
inline constexpr LookPicture PICTURE_ONLINE_PANEL{"menu/online_panel", false};
inline constexpr LookPicture PICTURE_ONLINE_CODE_PLATE{"menu/online_code_plate", false};
inline constexpr LookPicture PICTURE_ONLINE_PATH_BOARD{"menu/online_path_board", false};
// The fight screen's status bar and the bonus rounds (a pick picture beside each object).
inline constexpr LookPicture PICTURE_RED_DOT{"menu/punkt_rot", true};
inline constexpr LookPicture PICTURE_HALF_RED_DOT{"menu/punkt_rot_halb", true};
inline constexpr LookPicture PICTURE_BAR_FRAME{"menu/Lebensbalken_blank", false};
inline constexpr LookPicture PICTURE_BALL{"minigame/ball", false};
inline constexpr LookPicture PICTURE_BALL_PICK{"minigame/ball_colorpick", false};
inline constexpr LookPicture PICTURE_BOMB{"minigame/bomb", false};
inline constexpr LookPicture PICTURE_BOMB_PICK{"minigame/bomb_colorpick", false};
inline constexpr LookPicture PICTURE_BLAST{"minigame/bomb_2", false};
inline constexpr LookPicture PICTURE_BLAST_PICK{"minigame/bomb_2_colorpick", false};
inline constexpr LookPicture PICTURE_FRAGMENTS{"minigame/bomb_splatter", false};

// The pictures of a language folder ("eng", "ger"), named without the folder and the look:
// languageFile() gives the whole name. The main menu's buttons in their order (start against the
// computer, two players, options, help, highscores, credits, quit), the screens, the help pages.
inline constexpr const char* MENU_MAIN_BUTTONS[7] = {
    "main_button1_start",     "main_button1_start2",  "main_button2_optionen", "main_button4_hilfe",
    "main_button3_highscore", "main_button6_credits", "main_button5_beenden"};
inline constexpr const char* MENU_OPTIONS = "Menu_Optionen";
inline constexpr const char* MENU_HELP = "Menu_Hilfe";
inline constexpr const char* MENU_CREDITS = "Menu_Credits";
inline constexpr const char* MENU_HIGHSCORE = "Menu_Highscore";
inline constexpr const char* MENU_HELP_PAGES[6] = {"Menu_Steuerung_A",  "Menu_Steuerung_CA", "Menu_Steuerung_CB",
                                                   "Menu_Steuerung_S2", "Menu_Steuerung_TA", "Menu_Steuerung_TB"};
inline constexpr const char* MENU_CONTROLS = "Menu_Tasten";
inline constexpr const char* MENU_ONLINE = "menu_online";
inline constexpr const char* MENU_FIGHT_BUTTON = "menu_button";  // its 8-bit file ends in "_8bit"

// "menu/<language>/<name>" in a look, as LookPicture::file names it.
[[nodiscard]] inline std::string languageFile(const std::string& language, const char* name, int look,
                                              bool marked8 = false) {
    return "menu/" + language + "/" + name + lookSuffix(look, marked8) + ".png";
}

}  // namespace data_files
