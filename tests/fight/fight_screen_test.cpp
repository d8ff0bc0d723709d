// The fight screen on a software renderer: its order, status bar, markers, pop-ups, fade, menu button and
// texts.
#include "fight/fight_screen.h"
#include "fight/bonus_objects.h"
#include "fight/fight_resources.h"
#include "fight/fight_screen_parts.h"
#include "fight/match_world.h"
#include "media/backgrounds.h"
#include "settings/settings_store.h"
#include "support/fighter_fixture.h"
#include "support/software_renderer.h"

#include <memory>

namespace {

// The target is cleared to this grey, so a pixel that still has it was not painted. The blending
// tests also compute their expected shades from its value of 100.
constexpr SDL_Color BACK = {100, 100, 100, 255};

// Colours are compared without alpha, since only what ends up on the opaque target counts. The
// components are int so that they print as numbers and can be compared with computed shades.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// Lets a failed EXPECT_EQ print the colour values instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}
Rgb rgb(SDL_Color c) { return {c.r, c.g, c.b}; }

class FightScreenTest : public SoftwareRendererTest {
protected:
    // The screen is drawn from global state, so everything a test relies on is set here rather
    // than left over from the test before. The mouse at (0, 0) lies outside the menu button, which
    // keeps the button unlit unless a test moves the mouse.
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        loadCatalogueGeometry();
        fillColourTables();
        gSettings.clearSettings();
        gMatch.bonusKind = BonusNone;
        gMatch.backgroundIndex = 0;
        gMatch.belts[0] = gMatch.belts[1] = 0;
        gMatch.boutCount = 0;
        gMatch.boutTimer = 0;
        // While the fight is running the scene is not darkened, so colours can be compared
        // exactly.
        gMatch.fightState = FightRunning;
        gMatch.fade = 1.0;
        gFightMouse.x = gFightMouse.y = 0;
        gMatch.scorePopups.clear();
        SDL_SetRenderDrawColor(gRenderer, BACK.r, BACK.g, BACK.b, 255);
        SDL_RenderClear(gRenderer);
    }
    void TearDown() override {
        for (auto& f : gMatch.fighters) f.reset();
        // These pointers refer into the optionals just reset, so they are cleared before anything
        // can use them again.
        for (auto& f : owned) f = nullptr;
        // Textures are released while the renderer still exists; the base TearDown comes last.
        releaseFightResources();
        releaseBackgrounds();
        releaseFighterResources();
        gMatch.scorePopups.clear();
        gMatch.balls.clear();
        gMatch.bombs.clear();
        gMatch.bonusKind = BonusNone;
        gMatch.fightState = FightFadingIn;
        gSettings.clearSettings();
        SoftwareRendererTest::TearDown();
    }
    // A texture of w x h whose left part up to split is one colour and the rest another.
    static SDL_Texture* solid(int w, int h, SDL_Color left, SDL_Color right = {0, 0, 0, 0}, int split = -1) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect l = {0, 0, split < 0 ? w : split, h};
        const SDL_Rect r = {l.w, 0, w - l.w, h};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        SDL_Texture* t = SDL_CreateTextureFromSurface(gRenderer, s);
        SDL_FreeSurface(s);
        return t;
    }
    // Builds both fighters in place in the match; with vsComputer only fighter 1 is a computer.
    // They receive the bonus kind in force at this moment, so a test whose fighters should know of
    // a bonus round sets it before the call.
    void makeFighters(bool vsComputer) {
        for (int i = 0; i < 2; ++i) {
            gMatch.fighters[i].emplace(i, vsComputer && i == 1, 0, gFighterColours[0][i],
                                       gFighterColours[1][i], gBeltColours[0][0], gBeltColours[1][0], false,
                                       gMatch.bonusKind);
            // Valid until the optional is reset or filled again.
            owned[i] = &*gMatch.fighters[i];
        }
    }
    Rgb at(int x, int y) const { return rgb(pixel(x, y)); }
    Karateka* owned[2] = {};  // the world's fighters
};

TEST_F(FightScreenTest, StatusBarAndPointMarkersOfATwoPlayerBout) {
    for (int look = 0; look < 2; ++look) {
        gFightResources.barFrame[look] = solid(640, 54, {10, 20, static_cast<Uint8>(30 + look), 255});
        // Markers: left half coloured, right half marked 1 more, to see the mirroring.
        gFightResources.redDot[look] = solid(16, 16, {200, 0, 0, 255}, {201, 0, 0, 255}, 8);
        gFightResources.halfRedDot[look] = solid(16, 16, {0, 200, 0, 255}, {0, 201, 0, 255}, 8);
        gFightResources.inactiveDot[look] = solid(16, 16, {0, 0, 200, 255}, {0, 0, 201, 255}, 8);
    }
    makeFighters(false);
    // Two points fill one marker. With 3 points fighter 0 shows one full, one half and then
    // inactive markers; with 4 points fighter 1 shows two full ones. Markers are 20 px apart, so
    // the sixth starts at 10 + 5 x 20 = 110 on the left and at 610 - 5 x 20 = 510 on the right.
    gMatch.fighters[0]->points = 3;
    gMatch.fighters[1]->points = 4;
    for (int look = 0; look < 2; ++look) {
        // The second pass paints over the first. The opaque bar frame covers the old markers, so
        // each pass is judged on its own.
        drawFightScreen(gRenderer, look);
        EXPECT_EQ(at(5, 40), (Rgb{10, 20, 30 + look})) << look;
        // Fighter 0 from x 10, mirrored: the right half shows the left colour.
        EXPECT_EQ(at(10 + 12, 12), (Rgb{200, 0, 0}));
        EXPECT_EQ(at(10 + 3, 12), (Rgb{201, 0, 0}));
        EXPECT_EQ(at(30 + 12, 12), (Rgb{0, 200, 0}));
        EXPECT_EQ(at(50 + 12, 12), (Rgb{0, 0, 200}));
        EXPECT_EQ(at(110 + 12, 12), (Rgb{0, 0, 200}));
        // Fighter 1 from x 610 leftwards, unmirrored.
        EXPECT_EQ(at(610 + 3, 12), (Rgb{200, 0, 0}));
        EXPECT_EQ(at(590 + 3, 12), (Rgb{200, 0, 0}));
        // Sampled in the right half, which shows the right colour 201 because this side is not
        // mirrored; the left half of the sixth marker below shows 200.
        EXPECT_EQ(at(570 + 12, 12), (Rgb{0, 0, 201}));
        EXPECT_EQ(at(510 + 3, 12), (Rgb{0, 0, 200}));
    }
}

TEST_F(FightScreenTest, AgainstTheComputerTwoMarkersEachAndNoneInABonusRound) {
    gFightResources.barFrame[0] = solid(640, 54, {10, 20, 30, 255});
    gFightResources.redDot[0] = solid(16, 16, {200, 0, 0, 255});
    gFightResources.inactiveDot[0] = solid(16, 16, {0, 0, 200, 255});
    makeFighters(true);
    // Two points make one full marker, so the second of the two stays inactive.
    gMatch.fighters[0]->points = 2;
    drawFightScreen(gRenderer, 0);
    EXPECT_EQ(at(98, 12), (Rgb{200, 0, 0}));
    EXPECT_EQ(at(118, 12), (Rgb{0, 0, 200}));
    EXPECT_EQ(at(538, 12), (Rgb{0, 0, 200}));
    EXPECT_EQ(at(518, 12), (Rgb{0, 0, 200}));
    EXPECT_EQ(at(18, 12), (Rgb{10, 20, 30}));  // no marker where two players' would be
    gMatch.bonusKind = BonusBalls;
    // The bar frame is painted again and hides the markers of the first drawing, so the frame's
    // colour at 98 means that no marker was drawn this time.
    drawFightScreen(gRenderer, 0);
    EXPECT_EQ(at(98, 12), (Rgb{10, 20, 30}));
}

TEST_F(FightScreenTest, WithoutFightersOnlyPopupsFadeAndMenuButton) {
    gFightResources.barFrame[0] = solid(640, 54, {10, 20, 30, 255});
    gFightResources.menuButton[0] = solid(172, 30, {1, 2, 3, 255}, {4, 5, 6, 255}, 86);
    addScorePopup(100, 100, 200, {200, 0, 0, 255});
    drawFightScreen(gRenderer, 0);
    // The frame texture is there, yet the bar is not drawn without fighters.
    EXPECT_EQ(at(5, 40), rgb(BACK));
    EXPECT_EQ(at(600, 385), (Rgb{1, 2, 3}));
    // The pop-up's box, and its shadow one pixel right and down at 60 % of its alpha.
    EXPECT_EQ(at(75, 95), (Rgb{200, 0, 0}));
    // 60 % of 255 is 153, so the black shadow leaves 100 x (1 - 0.6) = 40 of the grey. The sampled
    // point lies just outside the box, where only the shadow reaches.
    const int shade = static_cast<int>(100 * (1 - 153 / 255.0) + 0.5);
    EXPECT_NEAR(at(130, 110).r, shade, 1);
}

TEST_F(FightScreenTest, MenuButtonHighlightsInsideItsRectangleOnly) {
    for (int look = 0; look < 2; ++look)
        gFightResources.menuButton[look] = solid(172, 30, {1, 2, static_cast<Uint8>(3 + look), 255},
                                                 {4, 5, static_cast<Uint8>(6 + look), 255}, 86);
    // The button covers x 554 to 639 and y 370 to 399. The cases take its first and last pixel and
    // the nearest points beyond its edges.
    const struct {
        int x, y;
        bool lit;
    } cases[] = {{554, 370, true}, {639, 399, true}, {640, 400, false}, {553, 385, false}, {600, 369, false}};
    for (const auto& c : cases) {
        for (int gfx : {0, 1, 2}) {  // any look but 0 is the 16-bit one
            const int look = gfx == 0 ? 0 : 1;
            gFightMouse.x = c.x;
            gFightMouse.y = c.y;
            drawFightScreen(gRenderer, gfx);
            // The texture holds two cells of 86 px, the left one normal and the right one lit.
            // Each cell has a single colour, so one sample inside the button tells which was
            // drawn, and the blue part tells the look.
            EXPECT_EQ(at(596, 384), c.lit ? (Rgb{4, 5, 6 + look}) : (Rgb{1, 2, 3 + look}))
                << c.x << "," << c.y << " gfx " << gfx;
        }
    }
}

TEST_F(FightScreenTest, FadeDarkensTheSceneButNotTheMenuButton) {
    gFightResources.menuButton[0] = solid(172, 30, {1, 2, 3, 255}, {4, 5, 6, 255}, 86);
    // Fading in, fading out and pausing all scale the scene by fade: 100 x 0.5 = 50. A running
    // fight ignores it, so even fade 0 leaves 100.
    const struct {
        FightState state;
        double fade;
        int value;
    } cases[] = {{FightFadingIn, 0.0, 0},
                 {FightFadingOut, 1.0, 100},
                 {FightPausing, 0.5, 50},
                 {FightRunning, 0.0, 100}};
    for (const auto& c : cases) {
        // Without fighters nothing repaints the scene, so the darkening of one case would carry
        // over into the next if the target were not cleared.
        SDL_SetRenderDrawColor(gRenderer, BACK.r, BACK.g, BACK.b, 255);
        SDL_RenderClear(gRenderer);
        gMatch.fightState = c.state;
        gMatch.fade = c.fade;
        drawFightScreen(gRenderer, 0);
        EXPECT_NEAR(at(300, 200).r, c.value, 1) << c.state << " " << c.fade;
        EXPECT_EQ(at(600, 385), (Rgb{1, 2, 3}));
    }
}

TEST_F(FightScreenTest, BackgroundFollowsTheStoredLookNotTheCallers) {
    gMatch.backgroundIndex = 2;
    gBackgrounds[2][0] = solid(640, 400, {11, 0, 0, 255});
    gBackgrounds[2][1] = solid(640, 400, {22, 0, 0, 255});
    // The background is only drawn when there are fighters.
    makeFighters(false);
    const struct {
        int stored;
        int red;
    } cases[] = {{0, 11}, {1, 22}, {2, 22}, {-1, 22}};
    // The look passed in is always 0, so a red of 22 can only come from the stored setting. Stored
    // 0 picks the 8-bit picture; any other value here, -1 included, picks the 16-bit one.
    for (const auto& c : cases) {
        gSettings.setInt("Menu", "GFX_16bit", c.stored);
        drawFightScreen(gRenderer, 0);
        EXPECT_EQ(at(320, 300).r, c.red) << c.stored;
    }
}

TEST_F(FightScreenTest, BallsAndTheirDimmedReflectionsOnTheFloor) {
    gMatch.bonusKind = BonusBalls;
    gMatch.backgroundIndex = 0;  // k = 0.9
    gFightResources.ball[0] = solid(30, 30, {250, 250, 0, 255});
    makeFighters(false);
    Ball b;
    b.x = 300;
    // x is the ball's middle and y its lower edge: 300 - 15 = 285 and 340 - 30 = 310.
    b.y = 340;  // drawn at (285, 310, 30, 30)
    gMatch.balls.push_back(b);
    drawFightScreen(gRenderer, 0);
    EXPECT_EQ(at(300, 325), (Rgb{250, 250, 0}));
    // Reflection: h = 27, top = trunc(360 + 50 x 0.9) - 27 = 378; black at alpha 80.
    const int shade = static_cast<int>(100 * (1 - 80 / 255.0));
    // Alpha 80 leaves 100 x (1 - 80 / 255) = 68.6 of the grey, cut to 68; the tolerance of 1
    // absorbs the blending's rounding. Row 390 lies within the reflection, which starts at 378,
    // and row 376 just above it.
    EXPECT_NEAR(at(300, 390).r, shade, 1);
    EXPECT_EQ(at(300, 376), rgb(BACK));
}

TEST_F(FightScreenTest, BombsBlinkAndExplodeInTheirCells) {
    gMatch.bonusKind = BonusBombs;
    // Two cells of 58 px: the left one is the unlit bomb, the right one the lit bomb.
    gFightResources.bomb[1] = solid(116, 50, {0, 90, 0, 255}, {0, 190, 0, 255}, 58);
    gFightResources.blast[1] = solid(174, 100, {0, 0, 0, 0}, {0, 0, 0, 0});
    makeFighters(false);
    Bomb burning;
    burning.x = 200;
    burning.y = 360;
    // Tenths of a second are counted modulo 5, so a burning bomb is lit for two tenths out of
    // every five.
    burning.fuse = 1.1;  // trunc(11) % 5 = 1 < 2: lit
    Bomb waiting = burning;
    waiting.x = 400;
    // A bomb whose delay has not run out is not drawn at all, so the background shows at its
    // place.
    waiting.delay = 0.5;
    gMatch.bombs = {burning, waiting};
    drawFightScreen(gRenderer, 1);
    EXPECT_EQ(at(200, 340), (Rgb{0, 190, 0}));
    EXPECT_EQ(at(400, 340), rgb(BACK));
    gMatch.bombs[0].fuse = 1.3;  // 13 % 5 = 3: unlit
    drawFightScreen(gRenderer, 1);
    EXPECT_EQ(at(200, 340), (Rgb{0, 90, 0}));
}

TEST_F(FightScreenTest, StatusTextsFollowTheLanguageRules) {
    makeFighters(false);
    gMatch.fighters[0]->boutsWon = 1;
    gMatch.fighters[0]->colourIndex = 0;
    gMatch.fighters[1]->colourIndex = 2;
    gMatch.fighters[1]->score = 1234;
    // The level shown is the bout count plus one, hence LEVEL 3; the time is cut, not rounded, so
    // 41.9 shows as 41.
    gMatch.boutCount = 2;
    gMatch.boutTimer = 41.9;
    gMatch.belts[0] = 0;
    gMatch.belts[1] = 2;
    auto texts = statusTexts(0, "ger");
    // The list holds the mode, the level, two belts, the time, two names with bouts won, and two
    // scores. Its length is asserted first because the checks below index into it.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0].text, L"SPIELER vs SPIELER");
    EXPECT_EQ(texts[0].colour.r, 176);
    EXPECT_EQ(texts[1].text, L"LEVEL 3");
    EXPECT_EQ(texts[2].text, L"WEISSER G\u00DCRTEL");
    EXPECT_EQ(texts[2].rect.x, 70);
    EXPECT_EQ(texts[3].text, L"ORANGENER G\u00DCRTEL");
    EXPECT_EQ(texts[4].text, L"ZEIT 41");
    EXPECT_EQ(texts[5].text, L"WEISS (1)");
    EXPECT_EQ(texts[6].text, L"GR\u00DCN (0)");
    EXPECT_EQ(texts[8].text, L"1234");

    // A third language: the mode line is German, every other text English.
    texts = statusTexts(0, "fra");
    EXPECT_EQ(texts[0].text, L"SPIELER vs SPIELER");
    EXPECT_EQ(texts[2].text, L"WHITE BELT");
    EXPECT_EQ(texts[4].text, L"TIME 41");

    owned[1]->isComputer = true;
    texts = statusTexts(0, "eng");
    // Against the computer there is one belt instead of two, so the names move from places 5 and 6
    // to 4 and 5. They also lose their count of bouts. The trailing blanks of the mode line are
    // part of the text.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0].text, L"PLAYER vs AI    ");
    EXPECT_EQ(texts[2].rect.x, 220);
    EXPECT_EQ(texts[4].text, L"WHITE");
    EXPECT_EQ(texts[5].text, L"GREEN");
    EXPECT_EQ(statusTexts(0, "ger")[0].text, L"SPIELER vs KI     ");

    owned[0]->isComputer = true;
    EXPECT_EQ(statusTexts(0, "eng")[0].text, L"    AI vs AI    ");
    owned[1]->isComputer = false;
    // With only fighter 0 as a computer the mode line is left out, and the level moves up to the
    // first place.
    EXPECT_EQ(statusTexts(0, "eng")[0].text, L"LEVEL 3");  // no mode line at all
}

TEST_F(FightScreenTest, BonusRoundShowsOnlyLevelColourNamesAndScores) {
    makeFighters(false);
    gMatch.bonusKind = BonusBombs;
    auto texts = statusTexts(1, "eng");
    // Mode, belts and time are gone; the level, two names and two scores remain.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, L"LEVEL 1");
    EXPECT_EQ(texts[1].text, L"WHITE");  // no bouts in a bonus round
    owned[1]->isComputer = true;
    texts = statusTexts(1, "eng");
    // With a computer as the second fighter, two more texts fall away.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].rect.x, 120);
    EXPECT_EQ(texts[0].font, gFightResources.font16[1]);
}

}  // namespace
