// Scenario fixture for the front end.
#include "support/front_end_fixture.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <physfs.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "fight/match_world.h"
#include "fighters/colours.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "media/audio.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"

namespace frontend_fixture {

// The colour encodes which picture is on screen: red comes from the index, green from the look and
// frame, blue from the language and frame. Index 3, look 1, "ger", frame 1 gives (41, 230, 80).
// Values past 255 wrap in the cast: in look 1 the four flag frames get greens 200, 230, 4 and 34,
// which still differ.
SDL_Color pictureColour(int index, int look, const std::string& language, int frame) {
    // Pictures shared by both languages pass an empty string and get shade 0.
    const Uint8 languageShade = language == "ger" ? 60 : (language == "eng" ? 160 : 0);
    return SDL_Color{static_cast<Uint8>(8 + 11 * index), static_cast<Uint8>((look ? 200 : 100) + 30 * frame),
                     static_cast<Uint8>(languageShade + 20 * frame), 255};
}

}  // namespace frontend_fixture

using namespace frontend_fixture;

namespace {

// A picture of w x h split into `frames` equal parts along x (or y when vertical), each of its
// own frame colour. Written as a PNG below the folder.
void writePicture(const TempDir& dir, const std::string& file, int w, int h, int frames, bool vertical,
                  int index, int look, const std::string& language) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT leaves only this function and the caller carries on; writeMenuData looks for
    // the failure afterwards.
    ASSERT_NE(s, nullptr);
    for (int f = 0; f < frames; ++f) {
        const SDL_Color c = pictureColour(index, look, language, f);
        // Whole-number division sets the part size: a vertical 138 x 60 button with 2 frames gets
        // parts at y 0 and y 30, each 30 high. A size that doesn't divide evenly would leave a
        // strip unpainted at the far edge.
        SDL_Rect part = vertical ? SDL_Rect{0, h / frames * f, w, h / frames}
                                 : SDL_Rect{w / frames * f, 0, w / frames, h};
        SDL_FillRect(s, &part, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    const std::filesystem::path path = dir.path() / file;
    // IMG_SavePNG doesn't create folders, so the parent has to exist first. Folders already there
    // are no error.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// Full-screen pictures are stretched over the screen, so a tenth of the size draws the same
// solid colours and keeps writing the data set fast.
constexpr int SCREEN_W = 64;
constexpr int SCREEN_H = 40;

// A help page: transparent but for a square that covers (10, 10, 20, 20) on screen.
void writeHelpPage(const TempDir& dir, const std::string& file, int index, int look,
                   const std::string& language) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // SDL_FillRect stores the pixel without blending, so alpha 0 really lands in the picture and
    // whatever is drawn beneath the page shows through.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const SDL_Color c = pictureColour(index, look, language);
    // In the tenth-size picture this is (1, 1, 2, 2); stretched from 64 x 40 to 640 x 400 it
    // becomes the (10, 10, 20, 20) on screen.
    const SDL_Rect square = {1, 1, 2, 2};
    SDL_FillRect(s, &square, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    const std::filesystem::path path = dir.path() / file;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// A white page of 8 x 12 and a font in which every printable Latin-1 character is a white
// block 10 high and 1 + (code mod 9) wide, advancing one pixel more than its width, so that
// words can be told apart by their ink; the space has no block and advances 4. Line height 12.
void writeFont(const TempDir& dir, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    std::filesystem::create_directories(dir.path() / "fonts");
    IMG_SavePNG(s, (dir.path() / "fonts" / (name + "_0.png")).c_str());
    SDL_FreeSurface(s);
    // The descriptor has to agree with the page image: scaleW and scaleH repeat its 8 x 12 pixels,
    // and the page line names the PNG without a folder because both files lie in fonts.
    std::string text =
        "info face=\"Block\" size=12\ncommon lineHeight=12 base=10 scaleW=8 scaleH=12 pages=1\n";
    text += "page id=0 file=\"" + name + "_0.png\"\n";
    // The ids are gathered first because the count line precedes the characters. 32 to 126 gives
    // 95 and 160 to 255 gives 96, so 191; the control codes between them are left out.
    std::vector<int> ids;
    for (int c = 32; c < 127; ++c) ids.push_back(c);
    for (int c = 160; c < 256; ++c) ids.push_back(c);
    text += "chars count=" + std::to_string(ids.size()) + "\n";
    for (int id : ids) {
        // 'A' is 65, and 65 mod 9 is 2, so its block is 3 wide and it advances 4. The spare pixel
        // keeps neighbouring letters apart, so blackRuns can report each as a run of its own.
        // Codes 9 apart, such as 'A' and 'J', have the same width.
        const int w = id == 32 ? 0 : 1 + id % 9;
        const int h = id == 32 ? 0 : 10;
        const int advance = id == 32 ? 4 : w + 1;
        text += "char id=" + std::to_string(id) + " x=0 y=0 width=" + std::to_string(w) +
                " height=" + std::to_string(h) + " xoffset=0 yoffset=1 xadvance=" + std::to_string(advance) +
                " page=0 chnl=15\n";
    }
    dir.write("fonts/" + name + ".fnt", text);
}

// Two seconds of silence as a WAV file: long enough to still play when the test counts it.
std::string silentWave() {
    const Uint32 rate = 22050;
    // 22050 samples x 2 bytes x 2 seconds = 88200 bytes, for one channel.
    const Uint32 dataSize = rate * 2 * 2;
    std::string b;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order:
    // 22050 is 0x5622 and is written 22 56 00 00.
    auto u32 = [&b](Uint32 v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&b](Uint16 v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dataSize);
    b += "WAVEfmt ";
    u32(16);
    // PCM, one channel; the byte rate and the 2-byte block size below follow from 16-bit mono and
    // must change with it.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(dataSize);
    b.append(dataSize, '\0');
    return b;
}

}  // namespace

// The renderer draws into a memory surface, not the window, so pixel() can read the result
// directly; the window supplies the size and the mouse position. If an ASSERT fails here,
// googletest skips the test body but still runs TearDown.
void FrontEndTest::SetUp() {
    PhysFsTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // A fixed seed gives every test the same random sequence.
    seedRandom(1234);
    gSettings.clearSettings();
    window_ = SDL_CreateWindow("front end", 0, 0, 640, 400, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gWindow = window_;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    gRenderer = renderer_;
    // Cleared before initAudio so that a value from an earlier test doesn't carry over. TearDown
    // and takeClicks read it to decide whether to call the mixer.
    gSoundDisabled = false;
    initAudio();
    fillColourTables();
    resetMatchWorld();
    gQuitRequested = false;
}

void FrontEndTest::TearDown() {
    // Goes first, while the renderer and the mixer still exist: destroying a renderer also frees
    // its textures, so they can't be released after it.
    releaseMenuResources();
    if (!gSoundDisabled) Mix_CloseAudio();
    Mix_Quit();
    gRenderer = nullptr;
    // The software renderer draws into surface_, so it has to go before the surface is freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    gWindow = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    gSettings.clearSettings();
    gQuitRequested = false;
    PhysFsTest::TearDown();
}

void FrontEndTest::writeMenuData() {
    // Encoding the pictures is the slow part, so one folder serves every test of the program.
    static TempDir dir;
    static bool written = false;
    if (!written) {
        writeMenuFiles(dir);
        // Stays false if the test has had a fatal failure, so the next test writes the files again
        // instead of using a partial set.
        written = !::testing::Test::HasFatalFailure();
    }
    // Mounted for each test, though written once. The last argument appends the folder to the
    // search path, so a file of the same name in a folder mounted earlier wins.
    ASSERT_NE(PHYSFS_mount(dir.path().c_str(), nullptr, 1), 0);
}

// File names and picture indices are paired by position: each array's entry i gets the first index
// of its group plus i, so an array and the constants it runs along must be reordered together.
void FrontEndTest::writeMenuFiles(const TempDir& dir) {
    const char* suffix[2] = {".png", "_16bit.png"};
    const char* dotSuffix[2] = {"_8bit.png", "_16bit.png"};
    for (int look = 0; look < 2; ++look) {
        writePicture(dir, std::string("menu/main_menu2") + suffix[look], SCREEN_W, SCREEN_H, 1, false,
                     PicMainMenu, look, "");
        writePicture(dir, std::string("menu/button_bestaetigen") + suffix[look], 104, 52, 2, false,
                     PicConfirm, look, "");
        writePicture(dir, std::string("menu/cursor") + suffix[look], 32, 18, 2, false, PicArrows, look, "");
        writePicture(dir, std::string("menu/punkt_blau") + dotSuffix[look], 18, 18, 1, false, PicDotLit, look,
                     "");
        writePicture(dir, std::string("menu/punkt_inaktiv") + dotSuffix[look], 18, 18, 1, false, PicDotUnlit,
                     look, "");
        // Flags: frame = column + 2 x row, so each of the four frames has its own colour.
        SDL_Surface* flags = SDL_CreateRGBSurfaceWithFormat(0, 156, 88, 32, SDL_PIXELFORMAT_RGBA32);
        for (int frame = 0; frame < 4; ++frame) {
            const SDL_Color c = pictureColour(PicFlags, look, "", frame);
            // Cells of 78 x 44: frame 2 is column 0, row 1, at (0, 44), and frame 3 is at (78,
            // 44).
            const SDL_Rect part = {78 * (frame % 2), 44 * (frame / 2), 78, 44};
            SDL_FillRect(flags, &part, SDL_MapRGBA(flags->format, c.r, c.g, c.b, 255));
        }
        std::filesystem::create_directories(dir.path() / "menu");
        IMG_SavePNG(flags, (dir.path() / "menu" / (std::string("flaggen") + dotSuffix[look])).c_str());
        SDL_FreeSurface(flags);

        for (const std::string language : {"eng", "ger"}) {
            const std::string folder = "menu/" + language + "/";
            // The position counts, not the number in the name: main_button4_hilfe is the fourth
            // entry and gets PicStartComputer + 3.
            const char* buttons[] = {"main_button1_start",  "main_button1_start2",    "main_button2_optionen",
                                     "main_button4_hilfe",  "main_button3_highscore", "main_button6_credits",
                                     "main_button5_beenden"};
            for (int i = 0; i < 7; ++i) {
                writePicture(dir, folder + buttons[i] + suffix[look], 138, 60, 2, true, PicStartComputer + i,
                             look, language);
            }
            const char* screens[] = {"menu_optionen", "menu_hilfe", "menu_credits", "menu_highscore"};
            for (int i = 0; i < 4; ++i) {
                writePicture(dir, folder + screens[i] + suffix[look], SCREEN_W, SCREEN_H, 1, false,
                             PicOptionsScreen + i, look, language);
            }
            const char* pages[] = {"a", "ca", "cb", "s2", "ta", "tb"};
            for (int i = 0; i < 6; ++i) {
                writeHelpPage(dir, folder + "menu_steuerung_" + pages[i] + suffix[look], PicHelpPage0 + i,
                              look, language);
            }
            const char* makes[] = {"xbox", "ps", "nintendo"};
            for (int i = 0; i < 3; ++i) {
                writeHelpPage(dir, folder + "menu_steuerung_ca_pad_" + makes[i] + suffix[look],
                              PicPadHelpPage0 + i, look, language);
            }
        }
    }
    writeFont(dir, "arial_18");
    writeFont(dir, "arial_18_16bit");
    // WAV data under an .ogg name: SDL_mixer's chunk loading recognises the format by its leading
    // bytes, not by the name.
    dir.write("sound/click.ogg", silentWave());
}

void FrontEndTest::loadFrontEnd() {
    writeMenuData();
    initFrontEnd();
    loadHighscores();
}

// Takes logical 640 x 400 coordinates and works for any window size that has a matching pixel. In
// a 640 x 480 window the picture is 400 high with bars of 40, so (100, 200) is first guessed at
// (100, 240).
void FrontEndTest::moveMouse(int x, int y) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Invert the letterbox mapping, then look around that point for a pixel that maps back
    // exactly (the mapping truncates).
    const int fitHeight = static_cast<int>(w / 640.0 * 400.0);
    int guessX = 0;
    int guessY = 0;
    if (fitHeight <= h) {
        guessX = static_cast<int>(x * static_cast<double>(w) / 640.0);
        guessY = static_cast<int>(y * static_cast<double>(fitHeight) / 400.0) + (h - fitHeight) / 2;
    } else {
        const int fitWidth = static_cast<int>(h / 400.0 * 640.0);
        guessX = static_cast<int>(x * static_cast<double>(fitWidth) / 640.0) + (w - fitWidth) / 2;
        guessY = static_cast<int>(y * static_cast<double>(h) / 400.0);
    }
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            int mx = guessX + dx;
            int my = guessY + dy;
            if (mx < 0 || my < 0 || mx >= w || my >= h) continue;
            // Converts mx and my in place, so the warp below works out the window position again
            // from the guess.
            windowToLogicalForSize(w, h, mx, my);
            if (mx == x && my == y) {
                SDL_WarpMouseInWindow(window_, guessX + dx, guessY + dy);
                // Drops the motion event of the warp, along with everything else still queued.
                SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
                return;
            }
        }
    }
    // Not fatal: the test goes on with the mouse where it was. A window with fewer pixels than 640
    // x 400 can't reach every logical point.
    ADD_FAILURE() << "no window pixel maps to " << x << ", " << y;
}

// Updates before drawing, so pixel() afterwards shows the state this step led to. Time advances by
// FRAME_TIME, not by the clock.
void FrontEndTest::frame() {
    updateFrontEnd(FRAME_TIME);
    drawFrontEnd(gRenderer);
}

void FrontEndTest::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// Sends only the release, without a press before it.
void FrontEndTest::releaseMouseButton(Uint8 button) {
    SDL_Event event = {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = SDL_RELEASED;
    // The event's own position is deliberately far from the sampled one: it must not count.
    event.button.x = 1;
    event.button.y = 1;
    handleFrontEndEvent(event);
}

void FrontEndTest::clickAt(int x, int y) {
    moveMouse(x, y);
    // One frame at the new position before the release, and one after it so that the outcome is
    // updated and drawn when the call returns.
    frame();
    releaseMouseButton();
    frame();
}

namespace {

// Hands the front end a key event for the scancode, pressed or released.
void sendKey(SDL_Scancode code, Uint16 mod, bool pressed) {
    SDL_Event event = {};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.keysym.mod = mod;
    handleFrontEndEvent(event);
}

}  // namespace

// Neither key call runs a frame; a test that wants to see the effect drawn calls frame() itself.
void FrontEndTest::releaseKey(SDL_Scancode code, Uint16 mod) { sendKey(code, mod, false); }

void FrontEndTest::pressKey(SDL_Scancode code, Uint16 mod) { sendKey(code, mod, true); }

// Counts the channels still sounding, then halts them so that the next call counts only newer
// clicks. The click lasts two seconds, so ask before it runs out. With sound disabled the answer
// is 0 whatever happened.
int FrontEndTest::takeClicks() {
    if (gSoundDisabled) return 0;
    const int playing = Mix_Playing(-1);
    Mix_HaltChannel(-1);
    return playing;
}

SDL_Color FrontEndTest::pixel(int x, int y) const {
    SDL_Color colour = {0, 0, 0, 0};
    // Points outside the surface give transparent black, which blackRuns counts as black, so its
    // range should stay within the surface.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return colour;
    // Rows are pitch bytes apart, which may be more than 4 x width.
    const Uint8* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    SDL_GetRGBA(value, surface_->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

// Lengths of the black stretches in row y from x0 up to but not including x1: black, black, white,
// black gives {2, 1}. A stretch crossing either end counts only with its part inside.
std::vector<int> FrontEndTest::blackRuns(int y, int x0, int x1) const {
    std::vector<int> runs;
    int run = 0;
    for (int x = x0; x < x1; ++x) {
        const SDL_Color c = pixel(x, y);
        if (c.r == 0 && c.g == 0 && c.b == 0) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that reaches x1 has no lighter pixel after it to close it, so it is added here.
    if (run > 0) runs.push_back(run);
    return runs;
}

::testing::AssertionResult sameRgb(const SDL_Color& actual, const SDL_Color& expected) {
    // Alpha is left out of the comparison.
    if (actual.r == expected.r && actual.g == expected.g && actual.b == expected.b) {
        return ::testing::AssertionSuccess();
    }
    // The casts to int make the stream print numbers; a Uint8 would come out as a character.
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}
