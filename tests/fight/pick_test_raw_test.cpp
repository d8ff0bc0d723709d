// The pick test's raw-pixel path for 32-bit images against a pixel-by-pixel reference built on
// pickColourAt, over offsets, mirroring and sheet rectangles that reach past the surface.
#include "fighters/colours.h"
#include "fight/pick_test.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Red, blue, nearly red, translucent red or transparent pixels at random.
SDL_Surface* randomPick(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    // The last three colours are near misses that an exact comparison must reject. RGB888 stores
    // no alpha, so there the translucent red reads back as opaque.
    const SDL_Color colours[5] = {PICK_RED, PICK_BLUE, {254, 0, 0, 255}, {255, 0, 0, 128}, {0, 0, 0, 0}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = colours[std::rand() % 5];
            // The pitch counts bytes, so the row offset is added to a byte pointer before the cast
            // to 32-bit pixels.
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    return s;
}

// Walks the screen overlap of the two draw rectangles, asks pickColourAt for both colours at each
// pixel and sorts the pair into one of three slots: 0 for a's red on b's blue, 1 for a's blue on
// b's red, 2 for red on red. Other pairs count nowhere.
PickResult reference(SDL_Surface* a, SDL_Surface* b, const SDL_Rect& sa, const SDL_Rect& sb,
                     const SDL_Rect& da, const SDL_Rect& db, bool ma, bool mb) {
    PickResult r;
    long long sx[3] = {}, sy[3] = {};
    int n[3] = {};
    SDL_Rect o;
    // Without an overlap the result stays as PickResult's defaults, and pickTest has to match
    // those too.
    if (!SDL_IntersectRect(&da, &db, &o)) return r;
    for (int Y = o.y; Y < o.y + o.h; ++Y)
        for (int X = o.x; X < o.x + o.w; ++X) {
            const SDL_Color ca = pickColourAt(X, Y, a, sa, da, ma), cb = pickColourAt(X, Y, b, sb, db, mb);
            const int k = sameColour(ca, PICK_RED) && sameColour(cb, PICK_BLUE)   ? 0
                          : sameColour(ca, PICK_BLUE) && sameColour(cb, PICK_RED) ? 1
                                                                      : -1;
            if (k >= 0) sx[k] += X, sy[k] += Y, ++n[k];
            // Red on red leaves k at -1, so a pixel never lands in two slots.
            if (sameColour(ca, PICK_RED) && sameColour(cb, PICK_RED)) sx[2] += X, sy[2] += Y, ++n[2];
        }
    r.secondHitCount = n[0];
    r.firstHitCount = n[1];
    r.clashCount = n[2];
    auto mean = [&](int k) {
        // An empty slot gives (0, 0) instead of dividing by zero. The division truncates: columns
        // 4, 5 and 5 sum to 14, and 14 / 3 gives 4.
        return n[k] ? SDL_Point{int(sx[k] / n[k]), int(sy[k] / n[k])} : SDL_Point{0, 0};
    };
    r.secondHitPoint = mean(0);
    r.firstHitPoint = mean(1);
    r.clashPoint = mean(2);
    r.hit = n[0] || n[1] || n[2];
    return r;
}

TEST(PickTestRaw, MatchesThePixelReference) {
    // A fixed seed makes a failing round come up again on the same C library.
    std::srand(3);
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* a = randomPick(23, 17, format);
        // Only the first surface changes format; the second stays RGBA32, so both equal and mixed
        // pairs are compared.
        SDL_Surface* b = randomPick(19, 21, SDL_PIXELFORMAT_RGBA32);
        for (int round = 0; round < 200; ++round) {
            // Sheet rectangles may start before the surface or reach past it; draw rectangles overlap in
            // part.
            const SDL_Rect sa = {std::rand() % 30 - 8, std::rand() % 24 - 6, 4 + std::rand() % 20,
                                 4 + std::rand() % 16};
            const SDL_Rect sb = {std::rand() % 30 - 8, std::rand() % 24 - 6, 4 + std::rand() % 20,
                                 4 + std::rand() % 16};
            // Each draw rectangle takes its sheet rectangle's size, so one sheet pixel covers one
            // screen pixel. With corners at 0 to 9 and sides from 4 up, some pairs miss each
            // other: x 0 with width 4 ends before x 9.
            const SDL_Rect da = {std::rand() % 10, std::rand() % 10, sa.w, sa.h};
            const SDL_Rect db = {std::rand() % 10, std::rand() % 10, sb.w, sb.h};
            const bool ma = std::rand() % 2, mb = std::rand() % 2;
            const PickResult want = reference(a, b, sa, sb, da, db, ma, mb);
            const PickResult got = pickTest(a, b, sa, sb, da, db, ma, mb);
            SCOPED_TRACE(testing::Message()
                         << "format " << SDL_GetPixelFormatName(format) << " round " << round);
            ASSERT_EQ(got.hit, want.hit);
            ASSERT_EQ(got.secondHitCount, want.secondHitCount);
            ASSERT_EQ(got.firstHitCount, want.firstHitCount);
            ASSERT_EQ(got.clashCount, want.clashCount);
            ASSERT_EQ(got.secondHitPoint.x, want.secondHitPoint.x);
            ASSERT_EQ(got.secondHitPoint.y, want.secondHitPoint.y);
            ASSERT_EQ(got.firstHitPoint.x, want.firstHitPoint.x);
            ASSERT_EQ(got.firstHitPoint.y, want.firstHitPoint.y);
            ASSERT_EQ(got.clashPoint.x, want.clashPoint.x);
            ASSERT_EQ(got.clashPoint.y, want.clashPoint.y);
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

}  // namespace
