// Drawing the referee on a software renderer: the pose by side, the shadow and the speech bubble.
#include "fighters/colours.h"
#include "fight/match_world.h"
#include "fight/referee.h"

#include "media/backgrounds.h"
#include "settings/settings_store.h"
#include "support/fighter_fixture.h"
#include "support/software_renderer.h"
#include "text/bitmap_font.h"

#include <memory>
#include <vector>

namespace {

constexpr SDL_Color GREY = {100, 100, 100, 255};

// Colour of cell (column, row) of the test bubble.
SDL_Color cellColour(int column, int row) {
    return {static_cast<Uint8>(50 + 60 * column), static_cast<Uint8>(50 + 60 * row), 200, 255};
}

// Colour of sprite frame i of the test sheet.
SDL_Color frameColour(int i) {
    const SDL_Color colours[3] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};
    return colours[i];
}

class RefereeDrawTest : public SoftwareRendererTest {
protected:
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        loadCatalogueGeometry();
        fillColourTables();
        gSettings.clearSettings();
        gMatch.backgroundIndex = 3;
        makeFont();
        bubble = textureOf(60, 60, [](int x, int y) { return cellColour(x / 20, y / 20); });
        // Three frames of 146 x 138, painted down to the foot row 122 and clear below it.
        sheet = textureOf(438, 138, [](int x, int y) {
            return y < 122 ? frameColour(x / 146) : SDL_Color{0, 0, 0, 0};
        });
        gSpeechBubble[1] = bubble;
        referee = std::make_unique<Referee>(nullptr, font.get());
        clear();
    }
    void TearDown() override {
        referee.reset();
        if (AnimationRecord* r = gRefereeCatalogue.find(0)) r->sheetTexture[0] = r->sheetTexture[1] = nullptr;
        gSpeechBubble[1] = nullptr;
        SDL_DestroyTexture(bubble);
        SDL_DestroyTexture(sheet);
        SDL_DestroyTexture(font->pageList[0].texture);
        gRefereeCatalogue.clear();
        gAnimationCatalogue.clear();
        gSettings.clearSettings();
        gMatch.backgroundIndex = 0;
        SoftwareRendererTest::TearDown();
    }

    // Line height 10; every Latin-1 glyph an 8 x 10 block advancing 10, the space an empty 10.
    void makeFont() {
        font = std::make_unique<BitmapFont>();
        font->lineHeight = 10;
        font->base = 8;
        font->pages = 1;
        font->valid = true;
        for (int id = 32; id < 256; ++id) {
            FontGlyph g;
            g.id = id;
            g.width = id == 32 ? 0 : 8;
            g.height = id == 32 ? 0 : 10;
            g.xadvance = 10;
            font->glyphList.push_back(g);
        }
        FontPage page;
        page.texture = textureOf(8, 10, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
        font->pageList.push_back(page);
        indexFont(*font);
    }

    template <typename Paint>
    SDL_Texture* textureOf(int w, int h, Paint paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Color c = paint(x, y);
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        SDL_Texture* t = SDL_CreateTextureFromSurface(gRenderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    void clear() {
        SDL_SetRenderDrawColor(gRenderer, GREY.r, GREY.g, GREY.b, 255);
        SDL_RenderClear(gRenderer);
    }

    // Asserts the bubble around text rectangle t: its nine cells just inside, grey just outside.
    void expectBubble(const SDL_Rect& t) {
        struct Probe {
            int x, y, column, row;
        };
        const Probe probes[] = {
            {t.x - 20, t.y - 20, 0, 0},
            {t.x - 1, t.y - 1, 0, 0},
            {t.x + t.w, t.y - 20, 2, 0},
            {t.x + t.w + 19, t.y - 1, 2, 0},
            {t.x + t.w, t.y + t.h, 2, 2},
            {t.x + t.w + 19, t.y + t.h + 19, 2, 2},
            {t.x - 20, t.y + t.h + 19, 0, 2},
            {t.x - 1, t.y + t.h, 0, 2},
            {t.x - 20, t.y, 0, 1},
            {t.x - 1, t.y + t.h - 1, 0, 1},
            {t.x + t.w + 1, t.y, 2, 1},
            {t.x + t.w + 19, t.y + t.h - 1, 2, 1},  // the text's shadow reaches t.x + t.w
            {t.x + t.w - 1, t.y - 20, 1, 0},
            {t.x, t.y + t.h + 19, 1, 2},
            {t.x + t.w - 1, t.y + t.h - 1, 1, 1},
        };
        for (const Probe& p : probes)
            EXPECT_TRUE(sameColour(pixel(p.x, p.y), cellColour(p.column, p.row)))
                << "at " << p.x << "," << p.y << " cell " << p.column << "," << p.row;
        const SDL_Point outside[] = {
            {t.x - 21, t.y}, {t.x + t.w + 20, t.y}, {t.x, t.y - 21}, {t.x, t.y + t.h + 20}};
        for (const SDL_Point& p : outside)
            EXPECT_TRUE(sameColour(pixel(p.x, p.y), GREY)) << "outside at " << p.x << "," << p.y;
    }

    std::unique_ptr<BitmapFont> font;
    SDL_Texture* bubble = nullptr;
    SDL_Texture* sheet = nullptr;
    std::unique_ptr<Referee> referee;
};

}  // namespace

TEST_F(RefereeDrawTest, TheSpriteTurnsToTheSideAndCastsAShadow) {
    gRefereeCatalogue.find(0)->sheetTexture[0] = sheet;
    const int frameBySide[3] = {1, 2, 0};
    for (int side = 0; side < 3; ++side) {
        clear();
        referee->currentSide = side;
        referee->drawReferee(gRenderer, 0);
        // The frame of 146 x 138 with its foot point (73, 122) on (320, 320).
        EXPECT_TRUE(sameColour(pixel(247, 198), frameColour(frameBySide[side]))) << "side " << side;
        EXPECT_TRUE(sameColour(pixel(392, 319), frameColour(frameBySide[side]))) << "side " << side;
        EXPECT_TRUE(sameColour(pixel(246, 250), GREY));
        EXPECT_TRUE(sameColour(pixel(393, 250), GREY));
    }
    // Background 3 reflects a tenth: the shadow spans rows 318..330 below the feet.
    const SDL_Color shadow = pixel(320, 326);
    EXPECT_LT(shadow.r, 80);
    EXPECT_GT(shadow.r, 50);
    EXPECT_TRUE(sameColour(pixel(320, 333), GREY));
    EXPECT_TRUE(sameColour(pixel(320, 360), GREY));
    // Background 0 reflects nine tenths: a long shadow.
    gMatch.backgroundIndex = 0;
    clear();
    referee->drawReferee(gRenderer, 0);
    EXPECT_LT(pixel(320, 360).r, 80);
    // The 16-bit look has no sheet here: nothing is drawn.
    clear();
    referee->drawReferee(gRenderer, 1);
    EXPECT_TRUE(sameColour(pixel(320, 250), GREY));
}

TEST_F(RefereeDrawTest, TheBubbleFitsAOneLineText) {
    referee->sayDraw();
    referee->sayBombRules();  // only the front is shown
    referee->drawReferee(gRenderer, 1);
    // "DRAW": 4 glyphs, 38 wide, one line of 10; the bubble's bottom edge starts at y 190.
    expectBubble(SDL_Rect{360, 180, 38, 10});
    // The text sits 4 px higher than the centre cell, black, with a translucent shadow.
    EXPECT_TRUE(sameColour(pixel(362, 176), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColour(pixel(367, 185), SDL_Color{0, 0, 0, 255}));
    const SDL_Color shadow = pixel(368, 186);
    EXPECT_GT(shadow.r, 0);
    EXPECT_LT(shadow.r, 110 / 2);
    EXPECT_TRUE(sameColour(pixel(369, 188), cellColour(1, 1)));  // between glyphs and below the shadow
}

TEST_F(RefereeDrawTest, ALongTextWrapsAndTheBubbleGrowsUpwards) {
    referee->sayBombRules();
    referee->drawReferee(gRenderer, 1);
    // Three lines within 200 px ("KICK OFF EACH BOMB " / "FOR 100 POINTS " / "BEFORE THEY EXPLODE.").
    expectBubble(SDL_Rect{360, 160, 198, 30});

    gSettings.setString("Text", "Language", "ger");
    clear();
    referee->drawReferee(gRenderer, 1);
    // "TRETE JEDE BOMBE FÜR " / "100 PUNKTE WEG, " / "BEVOR SIE " / "EXPLODIEREN.": four lines;
    // the space ending the first line fits exactly and counts in its width.
    expectBubble(SDL_Rect{360, 150, 200, 40});
}

TEST_F(RefereeDrawTest, ColourNamesAreWrittenInTheFightersColour) {
    referee->sayColour(3, 1, 0, 1.0);
    referee->drawReferee(gRenderer, 1);
    expectBubble(SDL_Rect{360, 180, 28, 10});  // "RED"
    EXPECT_TRUE(sameColour(pixel(362, 178), gFighterColours[1][3]));
}

TEST_F(RefereeDrawTest, NoBubbleWithoutTextOrFont) {
    referee->sayPoint(3);  // no such call: the empty text
    referee->drawReferee(gRenderer, 1);
    EXPECT_TRUE(sameColour(pixel(340, 180), GREY));
    EXPECT_TRUE(sameColour(pixel(365, 185), GREY));

    referee->clearMessages();
    referee->sayDraw();
    referee->drawReferee(gRenderer, 0);  // the 8-bit look has no font here
    EXPECT_TRUE(sameColour(pixel(340, 180), GREY));

    referee->clearMessages();
    referee->drawReferee(gRenderer, 1);  // an empty queue
    EXPECT_TRUE(sameColour(pixel(340, 180), GREY));
}
