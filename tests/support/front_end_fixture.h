// Scenario fixture for the front end: generated menu data in a virtual file system, a dummy
// 640 x 400 window for the mouse, a software renderer to read pixels, the mixer on the dummy
// driver to count clicks, and a frame driver with a fixed frame time.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "support/physfs_fixture.h"

namespace frontend_fixture {

// Frame time of every scripted frame.
constexpr double FRAME_TIME = 1.0 / 60.0;

// The colour a generated picture has: each picture, look and language is told apart.
// index numbers the picture, frame 1 is the highlighted half of a two-frame picture.
SDL_Color pictureColour(int index, int look, const std::string& language, int frame = 0);
// Picture indexes used by pictureColour.
enum Picture {
    PicMainMenu = 0,
    PicConfirm,
    PicArrows,
    PicDotLit,
    PicDotUnlit,
    PicFlags,
    PicStartComputer,  // the seven main-menu buttons in load order follow
    PicStartTwoPlayers,
    PicOptionsButton,
    PicHelpButton,
    PicHighscoreButton,
    PicCreditsButton,
    PicQuitButton,
    PicOptionsScreen,
    PicHelpScreen,
    PicCreditsScreen,
    PicHighscoreScreen,
    PicHelpPage0,  // six help pages follow
    PicPadHelpPage0 = PicHelpPage0 + 6,  // the controls page for the Xbox, PlayStation, Nintendo pads
};

}  // namespace frontend_fixture

// The middle of a rectangle, where a click lands well inside it.
inline SDL_Point centre(const SDL_Rect& r) { return SDL_Point{r.x + r.w / 2, r.y + r.h / 2}; }

class FrontEndTest : public PhysFsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Mounts the whole menu data set (both looks, both languages, font, click sound) behind
    // the fixture's three layers; files put into the layers take precedence.
    void writeMenuData();
    // Writes that data set into the folder.
    static void writeMenuFiles(const TempDir& dir);
    // writeMenuData, then initFrontEnd and loadHighscores, as the loading screen does.
    void loadFrontEnd();

    // Puts the mouse where it maps to the logical point (x, y) in the current window.
    void moveMouse(int x, int y);
    // One frame: updateFrontEnd with the fixed frame time, then drawFrontEnd.
    void frame();
    // Several frames.
    void frames(int count);
    // A mouse button released (the position comes from the last update).
    void releaseMouseButton(Uint8 button = SDL_BUTTON_LEFT);
    // Move, one frame to sample the position, release, one frame to show the result.
    void clickAt(int x, int y);
    // A key released with the given modifier state.
    void releaseKey(SDL_Scancode code, Uint16 mod = KMOD_NONE);
    // A key pressed (the fight receives it, the front end does not act on it).
    void pressKey(SDL_Scancode code, Uint16 mod = KMOD_NONE);

    // Clicks played since the last call (counted as mixer channels started).
    int takeClicks();

    // A pixel of the logical screen.
    SDL_Color pixel(int x, int y) const;
    // Lengths of the runs of pure black pixels in row y between x0 and x1 (exclusive): the
    // glyph widths of a black text drawn with the fixture's font.
    std::vector<int> blackRuns(int y, int x0, int x1) const;

    SDL_Window* window_ = nullptr;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Compares the colour's r, g and b.
::testing::AssertionResult sameRgb(const SDL_Color& actual, const SDL_Color& expected);
