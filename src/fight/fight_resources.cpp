// The fight's shared resources: loading in the fixed order, and their release.
#include "fight/fight_resources.h"

#include <string>

#include "fight/fight_state.h"
#include "media/audio.h"
#include "media/texture_pair.h"
#include "platform/data_files.h"
#include "settings/game_settings.h"
#include "text/bitmap_font.h"

FightResources gFightResources;

void loadFightResources() {
    setFightStateIdle();
    FightResources& r = gFightResources;

    loadTexturePair(r.redDot, "menu/punkt_rot_8bit.png", "menu/punkt_rot_16bit.png");
    loadTexturePair(r.halfRedDot, "menu/punkt_rot_halb_8bit.png", "menu/punkt_rot_halb_16bit.png");
    loadTexturePair(r.inactiveDot, "menu/punkt_inaktiv_8bit.png", "menu/punkt_inaktiv_16bit.png");
    using data_files::fontFile;
    loadFontPair(r.font18, fontFile(18, 0), fontFile(18, 1));
    loadFontPair(r.font16, fontFile(16, 0), fontFile(16, 1));
    loadFontPair(r.font12, fontFile(12, 0), fontFile(12, 1));
    loadFontPair(r.font11, fontFile(11, 0), fontFile(11, 1));
    loadFontPair(r.font8, fontFile(8, 0), fontFile(8, 1));
    loadTexturePair(r.barFrame, "menu/Lebensbalken_blank.png", "menu/Lebensbalken_blank_16bit.png");

    loadMenuButton();

    r.click = loadSound(data_files::SOUND_CLICK);
    r.explosion = loadSound(data_files::SOUND_EXPLOSION);
    r.bounce = loadSound(data_files::SOUND_BOUNCE);
    r.sparkler = loadSound(data_files::SOUND_SPARKLER);
    // A second copy, apart from the fighters' own: the bomb round plays this one.
    r.kick = loadSound(data_files::SOUND_SOFT_PUNCH);
    for (int i = 0; i < data_files::SOUND_BALL_BOUNCE_COUNT; ++i) {
        r.ballBounce[i] = loadSound(data_files::numberedSound(data_files::SOUND_BALL_BOUNCE, i + 1).c_str());
    }
    r.gong = loadSound(data_files::SOUND_GONG);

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

void releaseFightResources() {
    FightResources& r = gFightResources;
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
    for (Mix_Chunk*& chunk : r.ballBounce) freeSound(chunk);
    freeSound(r.gong);
}
