// The menus' pictures, font and click sound, and the drawing steps the screens share.
#include "frontend/menu_resources.h"

#include <string>

#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/online_screens.h"
#include "media/audio.h"
#include "media/texture_pair.h"
#include "settings/game_settings.h"
#include "text/bitmap_font.h"

MenuResources gMenuResources;

namespace {

// A picture of the language folder: "_16bit" goes before ".png" for the 16-bit look.
void loadLanguagePair(SDL_Texture* (&pair)[2], const std::string& folder, const std::string& name) {
    loadTexturePair(pair, folder + name + ".png", folder + name + "_16bit.png");
}

// The language pictures in their load order; each entry names its file without ".png".
struct LanguagePicture {
    SDL_Texture* (*slot)[2];
    const char* name;
};

template <typename Visit>
void forEachLanguagePicture(Visit visit) {
    MenuResources& r = gMenuResources;
    const LanguagePicture pictures[] = {
        {&r.startComputer, "/main_button1_start"},
        {&r.startTwoPlayers, "/main_button1_start2"},
        {&r.optionsButton, "/main_button2_optionen"},
        {&r.helpButton, "/main_button4_hilfe"},
        {&r.highscoreButton, "/main_button3_highscore"},
        {&r.creditsButton, "/main_button6_credits"},
        {&r.quitButton, "/main_button5_beenden"},
        {&r.onlineButton, "/main_button7_online"},
        {&r.optionsScreen, "/Menu_Optionen"},
        {&r.helpScreen, "/Menu_Hilfe"},
        {&r.creditsScreen, "/Menu_Credits"},
        {&r.highscoreScreen, "/Menu_Highscore"},
        {&r.worldHighscoreScreen, "/Menu_Highscore_World"},
        {&r.worldButton, "/Button_World"},
        {&r.helpPages[0], "/Menu_Steuerung_A"},
        {&r.helpPages[1], "/Menu_Steuerung_CA"},
        {&r.helpPages[2], "/Menu_Steuerung_CB"},
        {&r.helpPages[3], "/Menu_Steuerung_S2"},
        {&r.helpPages[4], "/Menu_Steuerung_TA"},
        {&r.helpPages[5], "/Menu_Steuerung_TB"},
        {&r.controlsScreen, "/Menu_Tasten"},
        {&r.padControlsScreen, "/Menu_Tasten_Pad"},
        {&r.moreOptionsScreen, "/Menu_Optionen2"},
        {&r.sidesScreen, "/Menu_Seiten"},
    };
    for (const LanguagePicture& picture : pictures) visit(*picture.slot, picture.name);
}

}  // namespace

void loadMenuResources() {
    MenuResources& r = gMenuResources;
    loadFontPair(r.font, "fonts/arial_18.fnt", "fonts/arial_18_16bit.fnt");
    loadTexturePair(r.mainMenu, "menu/main_menu2.png", "menu/main_menu2_16bit.png");
    loadTexturePair(r.confirmButton, "menu/button_bestaetigen.png", "menu/button_bestaetigen_16bit.png");
    loadTexturePair(r.arrows, "menu/cursor.png", "menu/cursor_16bit.png");
    loadTexturePair(r.dotLit, "menu/punkt_blau_8bit.png", "menu/punkt_blau_16bit.png");
    loadTexturePair(r.dotUnlit, "menu/punkt_inaktiv_8bit.png", "menu/punkt_inaktiv_16bit.png");
    loadTexturePair(r.flags, "menu/flaggen_8bit.png", "menu/flaggen_16bit.png");
    loadTexturePair(r.padButtons, "menu/pad_buttons.png", "menu/pad_buttons_16bit.png");
    loadMenuLanguagePictures();
    freeSound(r.click);
    r.click = loadSound("sound/click.ogg");
}

void loadMenuLanguagePictures() {
    const std::string folder = "menu/" + languageSetting();
    forEachLanguagePicture([](SDL_Texture*(&pair)[2], const char*) { destroyTexturePair(pair); });
    forEachLanguagePicture(
        [&folder](SDL_Texture*(&pair)[2], const char* name) { loadLanguagePair(pair, folder, name); });
    releaseOnlineScreenResources();  // loaded again, in the new language, when next drawn
}

void releaseMenuResources() {
    MenuResources& r = gMenuResources;
    destroyFontPair(r.font);
    destroyTexturePair(r.mainMenu);
    destroyTexturePair(r.confirmButton);
    destroyTexturePair(r.arrows);
    destroyTexturePair(r.dotLit);
    destroyTexturePair(r.dotUnlit);
    destroyTexturePair(r.flags);
    destroyTexturePair(r.padButtons);
    forEachLanguagePicture([](SDL_Texture*(&pair)[2], const char*) { destroyTexturePair(pair); });
    releaseOnlineScreenResources();
    freeSound(r.click);
}

void playMenuClick() { playSound(gMenuResources.click, 0); }

void drawFullScreen(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!texture) return;
    const SDL_Rect screen = {0, 0, 640, 400};
    SDL_RenderCopy(renderer, texture, nullptr, &screen);
}

void drawConfirmButton(SDL_Renderer* renderer, int look) {
    SDL_Texture* texture = gMenuResources.confirmButton[look];
    if (!texture) return;
    const SDL_Rect source = {isHighlighted(CONFIRM_BUTTON) ? 52 : 0, 0, 52, 52};
    SDL_RenderCopy(renderer, texture, &source, &CONFIRM_BUTTON);
}

void drawArrow(SDL_Renderer* renderer, int look, bool right, int x, int y) {
    SDL_Texture* texture = gMenuResources.arrows[look];
    if (!texture) return;
    const SDL_Rect target = {x, y, 16, 18};
    SDL_RenderCopy(renderer, texture, right ? &ARROW_RIGHT_SOURCE : &ARROW_LEFT_SOURCE, &target);
}
