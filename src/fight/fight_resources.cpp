// The fight's shared resources: loading in the fixed order, and their release.
#include "fight/fight_resources.h"

#include <string>

#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "media/audio.h"
#include "media/texture_pair.h"
#include "settings/game_settings.h"
#include "text/bitmap_font.h"

// The member initialisers start every pointer at null, so drawing code can test an entry before
// anything is loaded.
FightResources gFightResources;

// The idle state is set before any loading. Textures belong to a renderer and the button's path
// comes from the settings, so both must be ready by now.
void loadFightResources() {
    resetMatchWorld();
    FightResources& r = gFightResources;

    // In each pair the first path fills entry 0, the 8-bit look, and the second fills entry 1, the
    // 16-bit look. Swapping them would show the wrong look without any error.
    loadTexturePair(r.redDot, "menu/punkt_rot_8bit.png", "menu/punkt_rot_16bit.png");
    loadTexturePair(r.halfRedDot, "menu/punkt_rot_halb_8bit.png", "menu/punkt_rot_halb_16bit.png");
    loadTexturePair(r.inactiveDot, "menu/punkt_inaktiv_8bit.png", "menu/punkt_inaktiv_16bit.png");
    loadFontPair(r.font18, "fonts/arial_18.fnt", "fonts/arial_18_16bit.fnt");
    loadFontPair(r.font16, "fonts/arial_16.fnt", "fonts/arial_16_16bit.fnt");
    loadFontPair(r.font12, "fonts/arial_12.fnt", "fonts/arial_12_16bit.fnt");
    loadFontPair(r.font11, "fonts/arial_11.fnt", "fonts/arial_11_16bit.fnt");
    loadFontPair(r.font8, "fonts/arial_8.fnt", "fonts/arial_8_16bit.fnt");
    loadTexturePair(r.barFrame, "menu/Lebensbalken_blank.png", "menu/Lebensbalken_blank_16bit.png");

    // The one picture here whose path depends on the language, which is why it has its own
    // function that can run again after a language change.
    loadMenuButton();

    r.click = loadSound("sound/click.ogg");
    r.explosion = loadSound("sound/explo_med.ogg");
    r.bounce = loadSound("sound/bounce.ogg");
    r.sparkler = loadSound("sound/sparkler.ogg");
    // A second copy, apart from the fighters' own: the bomb round plays this one.
    r.kick = loadSound("sound/soft_punch.ogg");
    r.ballBounce[0] = loadSound("sound/ball_bounce1.ogg");
    r.ballBounce[1] = loadSound("sound/ball_bounce2.ogg");
    r.ballBounce[2] = loadSound("sound/ball_bounce3.ogg");
    r.gong = loadSound("sound/gong.ogg");

    // Pick images are loaded as surfaces because contact tests need pixels in main memory; a
    // texture belongs to the renderer and is meant for drawing. The two kinds also need different
    // release calls below.
    loadSurfacePair(r.ballPick, "minigame/ball_colorpick.png", "minigame/ball_colorpick_16bit.png");
    loadTexturePair(r.ball, "minigame/ball.png", "minigame/ball_16bit.png");
    loadSurfacePair(r.bombPick, "minigame/bomb_colorpick.png", "minigame/bomb_colorpick_16bit.png");
    loadSurfacePair(r.blastPick, "minigame/bomb_2_colorpick.png", "minigame/bomb_2_colorpick_16bit.png");
    loadTexturePair(r.bomb, "minigame/bomb.png", "minigame/bomb_16bit.png");
    loadTexturePair(r.fragments, "minigame/bomb_splatter.png", "minigame/bomb_splatter_16bit.png");
    loadTexturePair(r.blast, "minigame/bomb_2.png", "minigame/bomb_2_16bit.png");
}

void loadMenuButton() {
    // The language goes into the path unchanged: the button is read from menu/eng or menu/ger.
    const std::string language = languageSetting();
    FightResources& r = gFightResources;
    loadTexturePair(r.menuButton, "menu/" + language + "/menu_button_8bit.png",
                    "menu/" + language + "/menu_button_16bit.png");
}

// Has to run while the renderer and the mixer are still open: SDL frees a renderer's textures
// along with it, and chunks must be freed before the audio device is closed.
void releaseFightResources() {
    // The pause title is not an entry of FightResources, so the loop below would miss it.
    releasePauseTitle();
    FightResources& r = gFightResources;
    // Covers the entries held as one pointer per look; fonts are released below as whole pairs. A
    // new picture in the struct needs its line here as well as in the loader.
    for (int look = 0; look < 2; ++look) {
        destroyTexture(r.barFrame[look]);
        destroyTexture(r.redDot[look]);
        destroyTexture(r.halfRedDot[look]);
        destroyTexture(r.inactiveDot[look]);
        destroyTexture(r.menuButton[look]);
        freeSurface(r.ballPick[look]);
        freeSurface(r.bombPick[look]);
        freeSurface(r.blastPick[look]);
        destroyTexture(r.ball[look]);
        destroyTexture(r.bomb[look]);
        destroyTexture(r.fragments[look]);
        destroyTexture(r.blast[look]);
    }
    destroyFontPair(r.font18);
    destroyFontPair(r.font16);
    destroyFontPair(r.font12);
    destroyFontPair(r.font11);
    destroyFontPair(r.font8);
    freeSound(r.click);
    freeSound(r.explosion);
    freeSound(r.bounce);
    freeSound(r.sparkler);
    freeSound(r.kick);
    // The reference lets freeSound reset the array entry itself; a plain copy of the pointer would
    // leave the old address behind in ballBounce.
    for (Mix_Chunk*& chunk : r.ballBounce) freeSound(chunk);
    freeSound(r.gong);
}
