// Drawing a fighter on a software renderer, checked at chosen pixels.
#include "fight/match_world.h"
#include "media/backgrounds.h"
#include "support/fighter_fixture.h"

#include <functional>

namespace {

// The grey level of 100 is also the base of the shadow arithmetic: the expected dark values are
// this grey after blending.
const SDL_Color BACK = {100, 100, 100, 255};
const SDL_Color LEFT_HALF = {200, 50, 50, 255};
const SDL_Color RIGHT_HALF = {50, 200, 50, 255};

// Alpha is left out, so comparisons cover the visible colour alone. The stream operator below lets
// a failed check print the channel values.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}
Pixel rgb(SDL_Color c) { return {c.r, c.g, c.b}; }

}  // namespace

class DrawTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        target = SDL_CreateRGBSurfaceWithFormat(0, 640, 400, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        gRenderer = renderer;
        clear();
    }
    void TearDown() override {
        // The order matters: SDL textures belong to their renderer, so they are released before it
        // is destroyed, and the surface goes last because the software renderer draws into it.
        releaseFighterResources();  // the records and strips own the textures made here
        gRenderer = nullptr;
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        FighterTest::TearDown();
    }
    // Needed between draws within one test, since pixels of an earlier draw would otherwise remain
    // and could satisfy or spoil a later check.
    void clear() {
        SDL_SetRenderDrawColor(renderer, BACK.r, BACK.g, BACK.b, 255);
        SDL_RenderClear(renderer);
    }
    // A texture of w x h, transparent except where paint colours a pixel.
    SDL_Texture* makeTexture(int w, int h, const std::function<SDL_Color(int, int)>& paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                const SDL_Color c = paint(xx, yy);
                // The pitch is the row length in bytes and may include padding, so it is divided
                // by the 4 bytes of a pixel instead of using w as the row step.
                px[yy * (s->pitch / 4) + xx] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        // The texture has its own copy of the pixels by now, so the surface can go. The caller
        // gets the texture and has to store it where the release in TearDown finds it.
        SDL_FreeSurface(s);
        return t;
    }
    // The standing frame's sheet: left half and right half of the cell in two colours; the
    // gi layer covers rows 0..19 and the belt layer rows 60..69, both white.
    void giveStandPictures(int look) {
        // The sheet is four cells of 146 pixels wide, and just the first is painted, so picking
        // another column would show no figure. The two layers are white because tinting
        // multiplies: white times a colour gives exactly that colour, which the tests can then
        // compare without tolerance.
        AnimationRecord* r = gAnimationCatalogue.find(5);
        r->sheetTexture[look] = makeTexture(584, 138, [](int xx, int) {
            return xx < 73 ? LEFT_HALF : xx < 146 ? RIGHT_HALF : SDL_Color{0, 0, 0, 0};
        });
        r->colourLayer1[look] = makeTexture(584, 138, [](int, int yy) {
            return yy < 20 ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 0};
        });
        r->colourLayer2[look] = makeTexture(584, 138, [](int, int yy) {
            return yy >= 60 && yy < 70 ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 0};
        });
    }
    // Reads back one pixel from the renderer. The requested format matches that of the target
    // surface, whose format is then used to split the value into channels.
    Pixel at(int px, int py) {
        Uint32 value = 0;
        SDL_Rect one = {px, py, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &value, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, target->format, &r, &g, &b, &a);
        return {r, g, b};
    }
    // Leaves y as constructed, which puts the feet on row 360. The callers choose the look
    // afterwards by passing the same number to place and then to draw.
    std::unique_ptr<Karateka> redFighter(bool right) {
        auto k = std::make_unique<Karateka>(0, false, 3, gFighterColours[0][3], gFighterColours[1][3],
                                            gBeltColours[0][3], gBeltColours[1][3], false, gMatch.bonusKind);
        k->x = 300;
        k->facingRight = right;
        k->move = MoveStand;
        return k;
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(DrawTest, LayersAreTintedAndMirroredWhenFacingLeft) {
    for (int look = 0; look < LOOK_COUNT; ++look) giveStandPictures(look);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        clear();
        auto k = redFighter(right);
        k->place(1);
        k->draw(renderer, 1, floorFactor(gMatch.backgroundIndex));
        // The cell is centred on x and stands on the floor line: 300 - 146 / 2 = 227 and 360 - 138
        // = 222.
        EXPECT_EQ(k->drawRect.x, 227);
        EXPECT_EQ(k->drawRect.y, 222);
        EXPECT_EQ(k->drawRect.w, 146);
        EXPECT_EQ(k->drawRect.h, 138);
        EXPECT_EQ(k->sheetRect.x, 0);  // frame 5 of the walk sheet
        // Row 262 is row 40 of the cell, between the gi and belt layers, so the sheet shows
        // through. Column 237 is cell column 10; mirrored it reads source column 145 - 10 = 135,
        // which lies in the right half.
        EXPECT_EQ(at(237, 262), rgb(right ? LEFT_HALF : RIGHT_HALF));
        EXPECT_EQ(at(362, 262), rgb(right ? RIGHT_HALF : LEFT_HALF));
        // Row 225 is cell row 3, inside the gi layer, and row 285 below is cell row 63, inside the
        // belt layer.
        EXPECT_EQ(at(237, 225), rgb(gFighterColours[1][3]));
        EXPECT_EQ(at(300, 285), rgb(gBeltColours[1][3]));
        EXPECT_EQ(at(226, 262), rgb(BACK));
        EXPECT_EQ(at(237, 355), rgb(right ? LEFT_HALF : RIGHT_HALF));
    }
}

TEST_F(DrawTest, ShadowIsSquashedByTheFloorFactor) {
    giveStandPictures(0);
    // Black at alpha 80 over the grey of 100 leaves 100 * 175 / 255, cut to 68. The checks allow a
    // difference of 1 for rounding in the blend.
    const int dark = static_cast<int>(100 * (255 - 80) / 255.0);
    struct Case {
        int background;
        int lastShadowRow;  // 360 + trunc(138 * (1 - F)) - 1
    };
    // On background 3 the height is 138 * 0.1, cut to 13 rows, so the shadow covers rows 360 to
    // 372.
    for (Case c : {Case{3, 372}, Case{0, 483}, Case{1, 414}}) {
        SCOPED_TRACE(c.background);
        clear();
        gMatch.backgroundIndex = c.background;
        auto k = redFighter(true);
        k->place(0);
        k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
        EXPECT_NEAR(at(237, 361).r, dark, 1);
        // The target ends at row 399. The shadows ending at 483 and 414 run off the bottom, so for
        // them the last visible row is checked instead of the edge.
        if (c.lastShadowRow < 399) {
            EXPECT_NEAR(at(237, c.lastShadowRow).r, dark, 1);
            EXPECT_EQ(at(237, c.lastShadowRow + 1), rgb(BACK));
        } else {
            EXPECT_NEAR(at(237, 399).r, dark, 1);
        }
    }
    // In the air the shadow shrinks: 45 pixels up divides s by 1.5.
    clear();
    gMatch.backgroundIndex = 3;
    auto k = redFighter(true);
    k->y = 315;
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    // The shadow stays on the floor line and covers rows 360 to 368, although the feet are now at
    // 315.
    EXPECT_NEAR(at(237, 368).r, dark, 1);  // trunc(138 * 0.1 / 1.5) = 9 rows
    EXPECT_EQ(at(237, 369), rgb(BACK));
}

TEST_F(DrawTest, NothingIsDrawnForNullTexturesButTheFrameIsRecorded) {
    auto k = redFighter(false);
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    EXPECT_EQ(k->drawRect.x, 227);
    EXPECT_EQ(k->pickSurface, nullptr);
    // One row for each part that could appear: gi layer, sheet, belt layer and shadow.
    for (int py : {225, 262, 285, 365}) EXPECT_EQ(at(300, py), rgb(BACK));

    // The lying frame of the fall backwards sits 5 pixels lower.
    k->move = MoveKoLeft;
    // Far past the end of the fall, so the last frame is shown. Going back to time 0 below
    // restores 222, which ties the offset of 5 to the frame and not to the move.
    k->animTime = 10;
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    EXPECT_EQ(k->drawRect.y, 227);
    k->animTime = 0;
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    EXPECT_EQ(k->drawRect.y, 222);
}

TEST_F(DrawTest, ComputerInABonusRoundIsNotDrawn) {
    giveStandPictures(0);
    gMatch.bonusKind = BonusBombs;
    Karateka k(1, true, 0, gFighterColours[0][0], gFighterColours[1][0], gBeltColours[0][0],
               gBeltColours[1][0], true, gMatch.bonusKind);
    k.move = MoveStand;
    k.place(0);
    k.draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    // Unlike the case of null textures, no frame is recorded here, even though the stand pictures
    // are present.
    EXPECT_EQ(k.drawRect.w, 0);
    EXPECT_EQ(at(320, 300), rgb(BACK));
}

TEST_F(DrawTest, ShieldAndItsReflectionInABallRound) {
    gMatch.bonusKind = BonusBalls;
    Karateka k(0, false, 0, gFighterColours[0][0], gFighterColours[1][0], gBeltColours[0][0],
               gBeltColours[1][0], false, gMatch.bonusKind);
    k.x = 300;  // facing right, shield mid, 68 high: {342, 259, 4, 68}
    k.place(0);
    k.draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    // A red lacquer stave with a gold band and caps, in a dark rim a pixel outside the rectangle
    // the balls meet.
    EXPECT_EQ(at(342, 300), (Pixel{150, 32, 28}));
    // The rectangle covers columns 342 to 345 and rows 259 to 326. At row 300 column 342 is
    // lacquer and 343 is the band, while the caps show at column 345 near both ends.
    EXPECT_EQ(at(343, 300), (Pixel{214, 168, 70}));
    EXPECT_EQ(at(345, 260), (Pixel{214, 168, 70}));
    EXPECT_EQ(at(345, 326), (Pixel{214, 168, 70}));
    EXPECT_EQ(at(341, 300), (Pixel{24, 8, 8}));
    EXPECT_EQ(at(346, 300), (Pixel{24, 8, 8}));
    EXPECT_EQ(at(344, 258), (Pixel{24, 8, 8}));
    EXPECT_EQ(at(347, 300), rgb(BACK));
    // Reflection on background 0: 61 rows from y 389.
    EXPECT_EQ(at(343, 388), rgb(BACK));
    // The reflection has the same darkness as a shadow, 100 * 175 / 255 = 68.
    EXPECT_NEAR(at(343, 395).r, 68, 1);
}

TEST_F(DrawTest, HitSparkPlaysItsFiveFramesAtTheHitPoint) {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        gHitSpark[look].texture = makeTexture(160, 32, [](int xx, int) {
            // Red rises by 50 with each 32-pixel frame, so the colour read back tells which frame
            // was drawn.
            return SDL_Color{static_cast<Uint8>(xx / 32 * 50), 0, 255, 255};
        });
        gHitSpark[look].firstFrame = {0, 0, 32, 32};
        gHitSpark[look].frameCount = 5;
    }
    struct Case {
        double flash;
        bool facing;
        int frame;
    };
    // The flash time runs down, so a smaller value means a later frame. With 0.6 s shared by five
    // frames, 0.3 s left is 2.5 frames in, which gives frame 2.
    for (Case c : {Case{0.6, true, 0}, Case{0.12, true, 4}, Case{0.3, false, 2}}) {
        SCOPED_TRACE(c.flash);
        clear();
        auto k = redFighter(true);
        k->hitFlashTime = c.flash;
        k->hitPointX = 500;
        k->hitPointY = 100;
        k->hitFacing = c.facing;
        k->place(1);
        k->draw(renderer, 1, floorFactor(gMatch.backgroundIndex));
        // The 32-pixel box lies to the left of the hit point when hitFacing is true (468 to 499)
        // and starts at it otherwise (500 to 531). Vertically it is centred, from row 84 to 115.
        const int left = c.facing ? 468 : 500;
        EXPECT_EQ(at(left + 16, 100), (Pixel{c.frame * 50, 0, 255}));
        EXPECT_EQ(at(left + 16, 84), (Pixel{c.frame * 50, 0, 255}));
        EXPECT_EQ(at(left + 16, 83), rgb(BACK));
        EXPECT_EQ(at(c.facing ? 500 : 499, 100), rgb(BACK));
    }
}

TEST_F(DrawTest, KoStarsCircleOnlyOnceTheFallIsComplete) {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        gKoStars[look].texture = makeTexture(150, 38, [](int xx, int) {
            // Green rises by 100 with each 50-pixel frame, so frame 1 reads as 255, 100, 0.
            return SDL_Color{255, static_cast<Uint8>(xx / 50 * 100), 0, 255};
        });
        gKoStars[look].firstFrame = {0, 0, 50, 38};
        gKoStars[look].frameCount = 3;
    }
    auto k = redFighter(true);
    k->move = MoveKoLeft;
    k->downTime = 5;
    // The fall takes 4 / 11, about 0.36 s, so at 0.3 s the stars are still held back although
    // downTime is positive.
    k->animTime = 0.3;  // still falling (4 frames at 11 fps)
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    EXPECT_EQ(at(215, 310), rgb(BACK));

    k->animTime = 0.5;  // frame trunc(4) mod 3 = 1; box {210, 303, 50, 38}
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    EXPECT_EQ(at(215, 310), (Pixel{255, 100, 0}));
    EXPECT_EQ(at(209, 310), rgb(BACK));

    clear();
    k->facingRight = false;  // mirrored about the figure: x = 300 - 25 - (8 - 73) = 340
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    EXPECT_EQ(at(345, 310), (Pixel{255, 100, 0}));
    EXPECT_EQ(at(339, 310), rgb(BACK));

    // The previous draw left stars at this very pixel, so without clearing the last check would
    // fail. The fall is still complete at 0.5 s, which leaves downTime at 0 as the reason for no
    // stars.
    clear();
    k->downTime = 0;
    k->place(0);
    k->draw(renderer, 0, floorFactor(gMatch.backgroundIndex));
    EXPECT_EQ(at(345, 310), rgb(BACK));
}
