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

// Holds the menus' shared pictures, font and click sound in one global and gives the screens a few
// common drawing steps. Loading fills the pairs that are the same in every language, then the
// pictures of the language folder, which can also be replaced on their own when the language
// changes. Loading, replacing and freeing the language pictures all walk one table, so they cover
// the same set. The drawing steps read the global by look, which must be 0 or 1, and draw nothing
// where a picture is null.
MenuResources gMenuResources;

namespace {

// A picture of the language folder in both looks.
void loadLanguagePair(SDL_Texture* (&pair)[2], const std::string& language, const char* name) {
    loadTexturePair(pair, data_files::languageFile(language, name, 0), data_files::languageFile(language, name, 1));
}

// The language pictures in their load order; each entry names its file in the language folder.
struct LanguagePicture {
    // Points at the whole two-element array inside gMenuResources, so a visitor changes the stored
    // pointers themselves and not copies of them.
    SDL_Texture* (*slot)[2];
    const char* name;
};

// Calls visit(pair, name) for each entry in table order. A picture entered here is loaded,
// replaced and freed with the rest; one left out would get none of the three.
template <typename Visit>
void forEachLanguagePicture(Visit visit) {
    using namespace data_files;
    MenuResources& r = gMenuResources;
    const LanguagePicture pictures[] = {
        {&r.startComputer, MENU_MAIN_BUTTONS[0]},
        {&r.startTwoPlayers, MENU_MAIN_BUTTONS[1]},
        {&r.optionsButton, MENU_MAIN_BUTTONS[2]},
        {&r.helpButton, MENU_MAIN_BUTTONS[3]},
        {&r.highscoreButton, MENU_MAIN_BUTTONS[4]},
        {&r.creditsButton, MENU_MAIN_BUTTONS[5]},
        {&r.quitButton, MENU_MAIN_BUTTONS[6]},
        {&r.onlineButton, "main_button7_online"},
        {&r.recordingsButton, "main_button8_recordings"},
        {&r.recordingsScreen, "Menu_Aufnahmen"},
        {&r.optionsScreen, MENU_OPTIONS},
        {&r.helpScreen, MENU_HELP},
        {&r.creditsScreen, MENU_CREDITS},
        {&r.highscoreScreen, MENU_HIGHSCORE},
        {&r.worldHighscoreScreen, "Menu_Highscore_World"},
        {&r.worldButton, "Button_World"},
        {&r.helpPages[0], MENU_HELP_PAGES[0]},
        {&r.helpPages[1], MENU_HELP_PAGES[1]},
        {&r.helpPages[2], MENU_HELP_PAGES[2]},
        {&r.helpPages[3], MENU_HELP_PAGES[3]},
        {&r.helpPages[4], MENU_HELP_PAGES[4]},
        {&r.helpPages[5], MENU_HELP_PAGES[5]},
        {&r.padHelpPages[0], "menu_steuerung_ca_pad_xbox"},
        {&r.padHelpPages[1], "menu_steuerung_ca_pad_ps"},
        {&r.padHelpPages[2], "menu_steuerung_ca_pad_nintendo"},
        {&r.controlsScreen, MENU_CONTROLS},
        {&r.padControlsScreen, "Menu_Tasten_Pad"},
        {&r.moreOptionsScreen, "Menu_Optionen2"},
        {&r.sidesScreen, "Menu_Seiten"},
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
    loadTexturePair(r.padButtons, "menu/pad_buttons.png", "menu/pad_buttons_16bit.png");
    loadMenuLanguagePictures();
    // On a repeated load the old chunk has to go before its pointer is overwritten, since nothing
    // else here refers to it.
    freeSound(r.click);
    r.click = loadSound(SOUND_CLICK);
}

// The setting is read once, so both looks of every picture come from the same language folder. The
// first pass frees the whole old set and the second fills the same slots; on the first load the
// slots are still null from their initialisers.
void loadMenuLanguagePictures() {
    const std::string language = languageSetting();
    forEachLanguagePicture([](SDL_Texture*(&pair)[2], const char*) { destroyTexturePair(pair); });
    forEachLanguagePicture(
        [&language](SDL_Texture*(&pair)[2], const char* name) { loadLanguagePair(pair, language, name); });
    releaseOnlineScreenResources();  // loaded again, in the new language, when next drawn
}

// Call this while the renderer still exists: SDL destroys a renderer's textures along with it,
// which would leave the pointers here dangling.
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
    // The null source below takes the whole texture, so a picture of another size is stretched to
    // 640 x 400.
    const SDL_Rect screen = {0, 0, 640, 400};
    SDL_RenderCopy(renderer, texture, nullptr, &screen);
}

void drawConfirmButton(SDL_Renderer* renderer, int look) {
    SDL_Texture* texture = gMenuResources.confirmButton[look];
    if (!texture) return;
    // The highlighted frame is the right one: source x runs from 52 to 103 instead of 0 to 51.
    const SDL_Rect source = {isHighlighted(CONFIRM_BUTTON) ? 52 : 0, 0, 52, 52};
    SDL_RenderCopy(renderer, texture, &source, &CONFIRM_BUTTON);
}

void drawArrow(SDL_Renderer* renderer, int look, bool right, int x, int y) {
    SDL_Texture* texture = gMenuResources.arrows[look];
    if (!texture) return;
    // The target has the size of the source cell, so the arrow is copied unscaled; for the right
    // arrow the source starts at x 16.
    const SDL_Rect target = {x, y, 16, 18};
    SDL_RenderCopy(renderer, texture, right ? &ARROW_RIGHT_SOURCE : &ARROW_LEFT_SOURCE, &target);
}
