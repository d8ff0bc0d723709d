// Pixel-perfect scaling: the whole factor and the picture's place over a table of window sizes,
// the mouse mapping that follows it exactly, and drawFrame putting every logical pixel there.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell.h"
#include "platform/screen.h"

namespace {

struct SizeCase {
    int w;
    int h;
    int factor;
    SDL_Rect view;
};

const SizeCase SIZES[] = {
    {1920, 1080, 2, {320, 140, 1280, 800}},
    {2560, 1440, 3, {320, 120, 1920, 1200}},
    {3840, 2160, 5, {320, 80, 3200, 2000}},
    {640, 400, 1, {0, 0, 640, 400}},
    {1280, 800, 2, {0, 0, 1280, 800}},
    {1279, 800, 1, {319, 200, 640, 400}},  // one pixel short of factor 2: the odd pixel goes right
    {1280, 1024, 2, {0, 112, 1280, 800}},
    {801, 601, 1, {80, 100, 640, 400}},
    {1300, 401, 1, {330, 0, 640, 400}},
    {639, 400, 0, {0, 0, 0, 0}},  // smaller than the logical screen: no whole factor
    {640, 399, 0, {0, 0, 0, 0}},
    {0, 0, 0, {0, 0, 0, 0}},
    {-5, 400, 0, {0, 0, 0, 0}},
};

SDL_Point mapped(int w, int h, int x, int y) {
    windowToLogicalPixelPerfect(w, h, x, y);
    return SDL_Point{x, y};
}

::testing::AssertionResult mapsTo(int w, int h, int x, int y, int lx, int ly) {
    const SDL_Point p = mapped(w, h, x, y);
    if (p.x == lx && p.y == ly) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w << "x" << h << ": (" << x << ", " << y << ") maps to (" << p.x
                                         << ", " << p.y << "), not (" << lx << ", " << ly << ")";
}

TEST(PixelPerfectTest, LargestWholeFactorCentredWithBars) {
    for (const SizeCase& c : SIZES) {
        EXPECT_EQ(pixelPerfectFactor(c.w, c.h), c.factor) << c.w << "x" << c.h;
        const SDL_Rect v = pixelPerfectViewport(c.w, c.h);
        EXPECT_TRUE(v.x == c.view.x && v.y == c.view.y && v.w == c.view.w && v.h == c.view.h)
            << c.w << "x" << c.h << ": " << v.x << "," << v.y << " " << v.w << "x" << v.h;
    }
}

TEST(PixelPerfectTest, MouseMappingFollowsThePictureExactly) {
    for (const SizeCase& c : SIZES) {
        if (c.factor == 0) continue;
        const int f = c.factor;
        const SDL_Rect v = c.view;
        const int right = v.x + v.w - 1;
        const int bottom = v.y + v.h - 1;
        EXPECT_TRUE(mapsTo(c.w, c.h, v.x, v.y, 0, 0));
        EXPECT_TRUE(mapsTo(c.w, c.h, v.x + f - 1, v.y + f - 1, 0, 0));  // the whole first square
        EXPECT_TRUE(mapsTo(c.w, c.h, v.x + f, v.y + f, 1, 1));
        EXPECT_TRUE(mapsTo(c.w, c.h, right, bottom, 639, 399));
        EXPECT_TRUE(mapsTo(c.w, c.h, right - f + 1, bottom - f + 1, 639, 399));
        EXPECT_TRUE(mapsTo(c.w, c.h, v.x + 320 * f, v.y + 200 * f, 320, 200));
        // The bars lie outside the logical screen, however narrow they are.
        EXPECT_TRUE(mapsTo(c.w, c.h, v.x - 1, v.y - 1, -1, -1));
        EXPECT_TRUE(mapsTo(c.w, c.h, right + 1, bottom + 1, 640, 400));
    }
    // The far corners of 1920 x 1080: 320 and 140 pixels of bar.
    EXPECT_TRUE(mapsTo(1920, 1080, 0, 0, -160, -70));
    EXPECT_TRUE(mapsTo(1920, 1080, 1919, 1079, 799, 469));
}

TEST(PixelPerfectTest, WindowsWithoutAWholeFactorMapAsUsual) {
    const SDL_Point points[] = {{0, 0}, {319, 200}, {638, 399}, {100, 50}};
    for (const SizeCase& c : SIZES) {
        if (c.factor != 0) continue;
        for (const SDL_Point& p : points) {
            int x = p.x;
            int y = p.y;
            windowToLogicalForSize(c.w, c.h, x, y);
            EXPECT_TRUE(mapsTo(c.w, c.h, p.x, p.y, x, y));
        }
    }
}

TEST(PixelPerfectTest, WindowToLogicalUsesTheChosenScaling) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    gWindow = SDL_CreateWindow("Senvaro", 0, 0, 1920, 1080, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(gWindow, nullptr) << SDL_GetError();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(gWindow, &w, &h);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    int x = 320;
    int y = 140;
    windowToLogical(x, y);
    EXPECT_EQ(x, 82);  // today's scaling: 640 x 400 stretched to 1728 x 1080 from x 96
    EXPECT_EQ(y, 51);
    gPixelPerfect = true;
    x = 320;
    y = 140;
    windowToLogical(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    gPixelPerfect = false;
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Each logical pixel in its own colour: red and green the low bits of x and y, blue 128 plus
// their high bits, so that nothing in the picture is black.
Uint32 codeOf(int x, int y) {
    return 0xFF000000u | static_cast<Uint32>(x & 255) << 16 | static_cast<Uint32>(y & 255) << 8 |
           static_cast<Uint32>(128 | (x >> 8) << 2 | (y >> 8));
}

class PixelPerfectDraw : public ::testing::Test {
protected:
    void TearDown() override {
        release();
        gPixelPerfect = false;
    }
    void release() {
        if (gLogicalScreenTexture) SDL_DestroyTexture(gLogicalScreenTexture);
        gLogicalScreenTexture = nullptr;
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (window_) SDL_FreeSurface(window_);
        window_ = nullptr;
    }
    // drawFrame onto a software "window" of w by h, from a logical screen holding codeOf.
    void draw(int w, int h, bool withTarget = true) {
        release();
        window_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(window_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(window_);
        ASSERT_NE(renderer_, nullptr);
        std::vector<Uint32> codes(LOGICAL_WIDTH * LOGICAL_HEIGHT);
        for (int y = 0; y < LOGICAL_HEIGHT; ++y)
            for (int x = 0; x < LOGICAL_WIDTH; ++x) codes[y * LOGICAL_WIDTH + x] = codeOf(x, y);
        if (withTarget) {
            gLogicalScreenTexture = SDL_CreateTexture(
                renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, LOGICAL_WIDTH, LOGICAL_HEIGHT);
            ASSERT_NE(gLogicalScreenTexture, nullptr);
            ASSERT_EQ(SDL_UpdateTexture(gLogicalScreenTexture, nullptr, codes.data(), LOGICAL_WIDTH * 4), 0);
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        drawFrame(renderer_);
        SDL_RenderPresent(renderer_);
    }
    Uint32 at(int x, int y) const {
        Uint32 value = 0;
        SDL_memcpy(&value, static_cast<const Uint8*>(window_->pixels) + y * window_->pitch + x * 4, 4);
        return value | 0xFF000000u;
    }
    SDL_Surface* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(PixelPerfectDraw, EveryWindowPixelShowsTheLogicalPixelItMapsTo) {
    gPixelPerfect = true;
    for (const SizeCase& c : {SIZES[0], SIZES[5], SIZES[6], SIZES[7]}) {
        draw(c.w, c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const SDL_Point p = mapped(c.w, c.h, x, y);
                const bool inside = p.x >= 0 && p.y >= 0 && p.x < LOGICAL_WIDTH && p.y < LOGICAL_HEIGHT;
                if (at(x, y) != (inside ? codeOf(p.x, p.y) : 0xFF000000u) && ++wrong <= 3)
                    ADD_FAILURE() << c.w << "x" << c.h << " pixel " << x << ", " << y;
            }
        }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
    }
}

TEST_F(PixelPerfectDraw, OffOrWithoutAWholeFactorTheRendererScalesAsUsual) {
    draw(1920, 1080);
    EXPECT_EQ(SDL_RenderGetIntegerScale(renderer_), SDL_FALSE);
    EXPECT_EQ(at(97, 541), codeOf(0, 200));  // stretched by 2.7 over 1728 x 1080 from x 96
    EXPECT_EQ(at(95, 541), 0xFF000000u);

    gPixelPerfect = true;
    draw(480, 300);  // a small window: scaled down to fit, no bars
    EXPECT_EQ(SDL_RenderGetIntegerScale(renderer_), SDL_FALSE);
    EXPECT_EQ(at(0, 0), codeOf(0, 0));
    EXPECT_GE(at(479, 299) & 0xFFu, 128u);  // still the picture
}

TEST_F(PixelPerfectDraw, WithoutARenderTargetTheFrontEndIsDrawnWholeFactorToo) {
    gPixelPerfect = true;
    draw(1920, 1080, false);
    EXPECT_EQ(SDL_RenderGetIntegerScale(renderer_), SDL_TRUE);
    // SDL reports the viewport in logical pixels: 320, 140 of the window at scale 2.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 0;
    float sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 2.0f);
    EXPECT_EQ(viewport.x, 160);
    EXPECT_EQ(viewport.y, 70);
}

}  // namespace
