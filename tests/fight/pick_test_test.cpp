// The pick test on small surfaces built in code: strikes, clashes, mirroring, formats, edges.
#include "fighters/colours.h"
#include "fight/pick_test.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The colour a map character stands for: R pick red, B pick blue, r nearly red, t translucent
// red, anything else transparent.
SDL_Color colourOf(char c) {
    switch (c) {
        case 'R':
            return PICK_RED;
        case 'B':
            return PICK_BLUE;
        case 'r':
            return {254, 0, 0, 255};
        case 't':
            return {255, 0, 0, 128};
        default:
            return {0, 0, 0, 0};
    }
}

// A surface of the given format painted from rows of map characters.
SurfacePtr makeSurface(const std::vector<std::string>& rows, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    EXPECT_NE(s, nullptr) << SDL_GetError();
    if (format == SDL_PIXELFORMAT_INDEX8) {
        // Index 0 transparent, 1 red, 2 blue; the rows are padded to the pitch.
        const SDL_Color palette[3] = {{0, 0, 0, 0}, PICK_RED, PICK_BLUE};
        SDL_SetPaletteColors(s->format->palette, palette, 0, 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char c = rows[y][x];
                static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = c == 'R' ? 1 : c == 'B' ? 2 : 0;
            }
        return SurfacePtr(s, SDL_FreeSurface);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = colourOf(rows[y][x]);
            SDL_Rect px = {x, y, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    return SurfacePtr(s, SDL_FreeSurface);
}

}  // namespace

TEST(PickTest, RedOverBlueIsAStrikeEachWayAndRedOverRedAClash) {
    // First: red fist over the two right columns; second: blue body everywhere but a red fist.
    auto first = makeSurface({"..RR", "..RR"});
    auto second = makeSurface({"BBBR", "BBBB"});
    const SDL_Rect sheet = {0, 0, 4, 2};
    const SDL_Rect at = {100, 50, 4, 2};
    PickResult r = pickTest(first.get(), second.get(), sheet, sheet, at, at, false, false);
    EXPECT_TRUE(r.hit);
    // First red on second blue at (102,50), (102,51), (103,51): mean truncated to (102, 50).
    EXPECT_EQ(r.secondHitCount, 3);
    EXPECT_EQ(r.secondHitPoint.x, 102);
    EXPECT_EQ(r.secondHitPoint.y, 50);
    EXPECT_EQ(r.clashCount, 1);
    EXPECT_EQ(r.clashPoint.x, 103);
    EXPECT_EQ(r.clashPoint.y, 50);
    EXPECT_EQ(r.firstHitCount, 0);
    EXPECT_EQ(r.firstHitPoint.x, 0);
    EXPECT_EQ(r.firstHitPoint.y, 0);

    // Swapped roles: the same contact is now a strike of the second on the first.
    PickResult s = pickTest(second.get(), first.get(), sheet, sheet, at, at, false, false);
    EXPECT_EQ(s.firstHitCount, 3);
    EXPECT_EQ(s.firstHitPoint.x, 102);
    EXPECT_EQ(s.secondHitCount, 0);
}

TEST(PickTest, OnlyExactOpaqueRedAndBlueCount) {
    auto first = makeSurface({"rtR."});
    auto second = makeSurface({"BBBB"});
    const SDL_Rect sheet = {0, 0, 4, 1};
    const SDL_Rect at = {0, 0, 4, 1};
    PickResult r = pickTest(first.get(), second.get(), sheet, sheet, at, at, false, false);
    EXPECT_EQ(r.secondHitCount, 1);
    EXPECT_EQ(r.secondHitPoint.x, 2);
}

TEST(PickTest, NothingWithoutBothSurfacesOrWithoutOverlap) {
    auto red = makeSurface({"RR"});
    auto blue = makeSurface({"BB"});
    const SDL_Rect sheet = {0, 0, 2, 1};
    const SDL_Rect at = {10, 10, 2, 1};
    const SDL_Rect beside = {12, 10, 2, 1};  // touching, not overlapping
    EXPECT_FALSE(pickTest(nullptr, blue.get(), sheet, sheet, at, at, false, false).hit);
    EXPECT_FALSE(pickTest(red.get(), nullptr, sheet, sheet, at, at, false, false).hit);
    EXPECT_FALSE(pickTest(red.get(), blue.get(), sheet, sheet, at, beside, false, false).hit);
    EXPECT_FALSE(pickTest(red.get(), blue.get(), sheet, sheet, at, SDL_Rect{10, 10, 0, 0}, false, false).hit);
}

TEST(PickTest, OnlyTheOverlapIsCompared) {
    // Two frames of 4 drawn 2 apart: only screen columns 12 and 13 are shared.
    auto red = makeSurface({"RRRR"});
    auto blue = makeSurface({"BBBB"});
    const SDL_Rect sheet = {0, 0, 4, 1};
    PickResult r = pickTest(red.get(), blue.get(), sheet, sheet, SDL_Rect{10, 0, 4, 1}, SDL_Rect{12, 0, 4, 1},
                            false, false);
    EXPECT_EQ(r.secondHitCount, 2);
    EXPECT_EQ(r.secondHitPoint.x, 12);  // (12 + 13) / 2 truncated
}

TEST(PickTest, MirroredFramesAreSampledInTheirOwnColumns) {
    // A sheet of two 3-wide frames; the second frame (columns 3..5) is "R.B".
    auto sheet = makeSurface({"BBBR.B"});
    const SDL_Rect frame = {3, 0, 3, 1};
    const SDL_Rect at = {20, 5, 3, 1};
    struct Case {
        bool mirrored;
        int px;
        SDL_Color expected;
    };
    const Case cases[] = {
        {false, 20, PICK_RED},     {false, 21, {0, 0, 0, 0}}, {false, 22, PICK_BLUE}, {true, 20, PICK_BLUE},
        {true, 21, {0, 0, 0, 0}},  {true, 22, PICK_RED},      // offset 0 reads the last column
        {false, 19, {0, 0, 0, 0}}, {true, 23, {0, 0, 0, 0}},  // outside drawRect
    };
    for (const Case& c : cases) {
        const SDL_Color got = pickColourAt(c.px, 5, sheet.get(), frame, at, c.mirrored);
        EXPECT_TRUE(sameColour(got, c.expected)) << "mirrored " << c.mirrored << " x " << c.px << " got "
                                           << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    EXPECT_TRUE(sameColour(pickColourAt(20, 4, sheet.get(), frame, at, false), {0, 0, 0, 0}));
    EXPECT_TRUE(sameColour(pickColourAt(20, 6, sheet.get(), frame, at, false), {0, 0, 0, 0}));
    EXPECT_TRUE(sameColour(pickColourAt(20, 5, nullptr, frame, at, false), {0, 0, 0, 0}));

    // The same frame against a blue body: mirrored, its red lands on screen column 22.
    auto body = makeSurface({"BBB"});
    PickResult r = pickTest(sheet.get(), body.get(), frame, SDL_Rect{0, 0, 3, 1}, at, at, true, false);
    EXPECT_EQ(r.secondHitCount, 1);
    EXPECT_EQ(r.secondHitPoint.x, 22);
}

TEST(PickTest, PixelsOutsideTheSurfaceAreNeutral) {
    // A 2 x 2 sheet read through rectangles larger than it, and through one starting left of it.
    auto red = makeSurface({"RR", "RR"});
    auto blue = makeSurface({"BB", "BB"});
    const SDL_Rect big = {0, 0, 10, 10};
    const SDL_Rect at = {0, 0, 10, 10};
    PickResult r = pickTest(red.get(), blue.get(), big, big, at, at, false, false);
    EXPECT_EQ(r.secondHitCount, 4);
    EXPECT_EQ(r.secondHitPoint.x, 0);  // (0 + 1 + 0 + 1) / 4

    // Mirrored, the big frame's first columns lie beyond the surface's right edge.
    r = pickTest(red.get(), blue.get(), big, SDL_Rect{0, 0, 2, 2}, at, SDL_Rect{8, 8, 2, 2}, true, false);
    EXPECT_EQ(r.secondHitCount, 0);
    r = pickTest(red.get(), blue.get(), big, SDL_Rect{0, 0, 2, 2}, at, SDL_Rect{8, 0, 2, 2}, true, false);
    EXPECT_EQ(r.secondHitCount, 4);  // screen columns 8, 9 read sheet columns 1, 0

    const SDL_Rect leftOfSheet = {-3, -1, 4, 3};
    EXPECT_TRUE(sameColour(pickColourAt(0, 0, red.get(), leftOfSheet, SDL_Rect{0, 0, 4, 3}, false), {0, 0, 0, 0}));
    EXPECT_TRUE(sameColour(pickColourAt(3, 1, red.get(), leftOfSheet, SDL_Rect{0, 0, 4, 3}, false), PICK_RED));
    EXPECT_TRUE(sameColour(pickColourAt(3, 2, red.get(), leftOfSheet, SDL_Rect{0, 0, 4, 3}, false), PICK_RED));
}

TEST(PickTest, MeansTruncateTowardZeroOffScreen) {
    auto red = makeSurface({"RR"});
    auto blue = makeSurface({"BB"});
    const SDL_Rect sheet = {0, 0, 2, 1};
    const SDL_Rect at = {-2, -1, 2, 1};  // screen columns -2 and -1
    PickResult r = pickTest(red.get(), blue.get(), sheet, sheet, at, at, false, false);
    EXPECT_EQ(r.secondHitCount, 2);
    EXPECT_EQ(r.secondHitPoint.x, -1);  // -3 / 2
    EXPECT_EQ(r.secondHitPoint.y, -1);
}

TEST(PickTest, EveryPixelFormatReadsTheSameContact) {
    // 3-wide rows leave padding in the pitch of the 1-, 2- and 3-byte formats.
    const std::vector<std::string> fist = {"R.R", ".R."};
    const std::vector<std::string> body = {"BBB", "BB."};
    struct Format {
        const char* name;
        Uint32 format;
        bool rle;
    };
    const Format formats[] = {
        {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, false}, {"ABGR8888", SDL_PIXELFORMAT_ABGR8888, false},
        {"RGB24", SDL_PIXELFORMAT_RGB24, false},       {"RGB565", SDL_PIXELFORMAT_RGB565, false},
        {"INDEX8", SDL_PIXELFORMAT_INDEX8, false},     {"RLE ARGB8888", SDL_PIXELFORMAT_ARGB8888, true},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        auto a = makeSurface(fist, f.format);
        auto b = makeSurface(body, SDL_PIXELFORMAT_INDEX8);
        if (f.rle) {
            SDL_SetColorKey(a.get(), SDL_TRUE, SDL_MapRGBA(a->format, 0, 0, 0, 0));
            SDL_SetSurfaceRLE(a.get(), 1);
            // The first blit encodes the pixels; from then on they can only be read under a lock.
            SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888),
                              SDL_FreeSurface);
            SDL_BlitSurface(a.get(), nullptr, target.get(), nullptr);
            ASSERT_TRUE(SDL_MUSTLOCK(a.get()));
        }
        const SDL_Rect sheet = {0, 0, 3, 2};
        const SDL_Rect at = {0, 0, 3, 2};
        PickResult r = pickTest(a.get(), b.get(), sheet, sheet, at, at, false, false);
        EXPECT_EQ(r.secondHitCount, 3);    // formats without alpha read their pixels as opaque
        EXPECT_EQ(r.secondHitPoint.x, 1);  // (0 + 2 + 1) / 3
        EXPECT_EQ(r.secondHitPoint.y, 0);  // (0 + 0 + 1) / 3
        EXPECT_TRUE(sameColour(pickColourAt(1, 1, a.get(), sheet, at, false), PICK_RED));
        EXPECT_FALSE(a->locked) << "the test leaves the surface unlocked";
    }
}
