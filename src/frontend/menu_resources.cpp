// The menus' pictures, font and click sound, and the drawing steps the screens share.
#include "frontend/menu_resources.h"

#include <string>

#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/online_screens.h"
#include "media/audio.h"
#include "media/texture_pair.h"
#include "platform/data_files.h"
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
        {&r.optionsScreen, "/Menu_Optionen"},
        {&r.helpScreen, "/Menu_Hilfe"},
        {&r.creditsScreen, "/Menu_Credits"},
        {&r.highscoreScreen, "/Menu_Highscore"},
        {&r.helpPages[0], "/Menu_Steuerung_A"},
        {&r.helpPages[1], "/Menu_Steuerung_CA"},
        {&r.helpPages[2], "/Menu_Steuerung_CB"},
        {&r.helpPages[3], "/Menu_Steuerung_S2"},
        {&r.helpPages[4], "/Menu_Steuerung_TA"},
        {&r.helpPages[5], "/Menu_Steuerung_TB"},
        {&r.controlsScreen, "/Menu_Tasten"},
    };
    for (const LanguagePicture& picture : pictures) visit(*picture.slot, picture.name);
}

}  // namespace

void loadMenuResources() {
    using namespace data_files;
    MenuResources& r = gMenuResources;
    loadFontPair(r.font, fontFile(18, 0), fontFile(18, 1));
    loadTexturePair(r.mainMenu, PICTURE_MAIN_MENU.file(0), PICTURE_MAIN_MENU.file(1));
    loadTexturePair(r.confirmButton, PICTURE_CONFIRM_BUTTON.file(0), PICTURE_CONFIRM_BUTTON.file(1));
    loadTexturePair(r.arrows, PICTURE_ARROWS.file(0), PICTURE_ARROWS.file(1));
    loadTexturePair(r.dotLit, PICTURE_LIT_DOT.file(0), PICTURE_LIT_DOT.file(1));
    loadTexturePair(r.dotUnlit, PICTURE_UNLIT_DOT.file(0), PICTURE_UNLIT_DOT.file(1));
    loadTexturePair(r.flags, PICTURE_FLAGS.file(0), PICTURE_FLAGS.file(1));
    loadMenuLanguagePictures();
    freeSound(r.click);
    r.click = loadSound(SOUND_CLICK);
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
