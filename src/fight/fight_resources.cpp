// The fight's shared resources: loading in the fixed order, and their release.
#include "fight/fight_resources.h"

#include <string>

#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "media/audio.h"
#include "media/texture_pair.h"
#include "platform/data_files.h"
#include "settings/game_settings.h"
#include "text/bitmap_font.h"

FightResources gFightResources;

void loadFightResources() {
    resetMatchWorld();
    FightResources& r = gFightResources;

    using namespace data_files;
    loadTexturePair(r.redDot, PICTURE_RED_DOT.file(0), PICTURE_RED_DOT.file(1));
    loadTexturePair(r.halfRedDot, PICTURE_HALF_RED_DOT.file(0), PICTURE_HALF_RED_DOT.file(1));
    loadTexturePair(r.inactiveDot, PICTURE_UNLIT_DOT.file(0), PICTURE_UNLIT_DOT.file(1));
    loadFontPair(r.font18, fontFile(18, 0), fontFile(18, 1));
    loadFontPair(r.font16, fontFile(16, 0), fontFile(16, 1));
    loadFontPair(r.font12, fontFile(12, 0), fontFile(12, 1));
    loadFontPair(r.font11, fontFile(11, 0), fontFile(11, 1));
    loadFontPair(r.font8, fontFile(8, 0), fontFile(8, 1));
    loadTexturePair(r.barFrame, PICTURE_BAR_FRAME.file(0), PICTURE_BAR_FRAME.file(1));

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

    loadSurfacePair(r.ballPick, PICTURE_BALL_PICK.file(0), PICTURE_BALL_PICK.file(1));
    loadTexturePair(r.ball, PICTURE_BALL.file(0), PICTURE_BALL.file(1));
    loadSurfacePair(r.bombPick, PICTURE_BOMB_PICK.file(0), PICTURE_BOMB_PICK.file(1));
    loadSurfacePair(r.blastPick, PICTURE_BLAST_PICK.file(0), PICTURE_BLAST_PICK.file(1));
    loadTexturePair(r.bomb, PICTURE_BOMB.file(0), PICTURE_BOMB.file(1));
    loadTexturePair(r.fragments, PICTURE_FRAGMENTS.file(0), PICTURE_FRAGMENTS.file(1));
    loadTexturePair(r.blast, PICTURE_BLAST.file(0), PICTURE_BLAST.file(1));
}

void loadMenuButton() {
    // The language goes into the path unchanged: the button is read from menu/eng or menu/ger.
    const std::string language = languageSetting();
    FightResources& r = gFightResources;
    loadTexturePair(r.menuButton, data_files::languageFile(language, data_files::MENU_FIGHT_BUTTON, 0, true),
                    data_files::languageFile(language, data_files::MENU_FIGHT_BUTTON, 1, true));
}

void releaseFightResources() {
    releasePauseTitle();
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
