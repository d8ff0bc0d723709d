// Start-up failures: the exit codes, the boxes in their order, and the window the settings ask for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data_lookup.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "support/stdout_capture.h"
#include "support/stored_zip.h"
#include "support/temp_dir.h"

namespace {

// Collects what gameMain and showFatalError do through the shell hooks, so a test can read it back
// after the call. The hook functions below receive no context argument, which is why they share
// one global. It outlives a single test, so it must be reset before each run, or counts and box
// titles from an earlier test leak into the next.
struct Recorded {
    std::vector<std::string> boxTitles;
    std::vector<std::string> boxBodies;
    int prefPathCalls = 0;
    // The default lies far above the number of calls a start-up makes, so nothing fails unless a
    // test lowers it. The limit is a threshold: 1 fails from the first call on, while 2 lets one
    // call through and fails the later ones.
    int failPrefPathFrom = 1000;  // the first call (counting from 1) that fails
    int destroyedWindows = 0;
    int createdWindows = 0;
    int createdWidth = 0;
    int createdHeight = 0;
    Uint32 createdFlags = 0;
};
Recorded gRecorded;

// Copies both texts into strings, so they stay readable after the caller's buffers are gone.
// Returns 0, SDL's success value, and opens no dialog that would block the test run.
int recordBox(Uint32, const char* title, const char* message, SDL_Window*) {
    gRecorded.boxTitles.push_back(title);
    gRecorded.boxBodies.push_back(message);
    return 0;
}

// Counts before comparing, so the first call is number 1. A refused call sets an SDL error as the
// real function would, and the tests look for that text in the output. Otherwise the real SDL
// function runs and creates the folder.
char* countedPrefPath(const char* org, const char* app) {
    ++gRecorded.prefPathCalls;
    if (gRecorded.prefPathCalls >= gRecorded.failPrefPathFrom) {
        SDL_SetError("no home");
        return nullptr;
    }
    return SDL_GetPrefPath(org, app);
}

// Notes the size and flags asked for, then fails. Start-up therefore stops right after its window
// request, and the request can be checked without a display.
SDL_Window* refusedWindow(const char*, int, int, int w, int h, Uint32 flags) {
    gRecorded.createdWidth = w;
    gRecorded.createdHeight = h;
    gRecorded.createdFlags = flags;
    ++gRecorded.createdWindows;
    SDL_SetError("no display");
    return nullptr;
}

SDL_Renderer* refusedRenderer(SDL_Window*, int, Uint32) {
    SDL_SetError("no renderer");
    return nullptr;
}

// Counts the call and still destroys the window, so a test that opens a real one does not leave it
// behind.
void countedDestroyWindow(SDL_Window* window) {
    ++gRecorded.destroyedWindows;
    SDL_DestroyWindow(window);
}

// The program's folder as start-up sees it: an empty folder of the test, not the test program's.
std::string gProgramDir;
// SDL_GetBasePath hands its caller a string to release with SDL_free, so the replacement must
// allocate with SDL's allocator too; returning c_str() directly would break that.
char* testProgramDir() { return SDL_strdup(gProgramDir.c_str()); }

// Runs gameMain in a temporary working directory (holding a small archive, so start-up gets as
// far as the window) and save folder, with the boxes recorded.
class ShellStartTest : public ::testing::Test {
protected:
    // Installs the hooks, prepares the data, then redirects the environment and finally the
    // working directory. The old values are saved before they are overwritten, because TearDown
    // needs them.
    void SetUp() override {
        gRecorded = Recorded{};
        gShellHooks = defaultShellHooks();
        gShellHooks.showMessageBox = recordBox;
        gShellHooks.getPrefPath = countedPrefPath;
        gShellHooks.destroyWindow = countedDestroyWindow;
        // SDL's base path ends with a separator, so the replacement gets one as well.
        gProgramDir = (home_.path() / "bin").string() + "/";
        gShellHooks.getBasePath = testProgramDir;
        run_.write("Senvaro.physfs", storedZip({{"readme.txt", "test data"}}));
        const char* old = std::getenv("XDG_DATA_HOME");
        // The value is copied at once, since the setenv below may invalidate the pointer from
        // getenv. The separate flag tells an unset variable from one set to an empty string.
        oldXdg_ = old ? old : "";
        hadXdg_ = old != nullptr;
        // On Linux SDL builds the preference path from XDG_DATA_HOME, so this keeps settings and
        // saves inside home_ and away from the user's own.
        setenv("XDG_DATA_HOME", (home_.path() / "xdg").c_str(), 1);
        const char* oldData = std::getenv("SENVARO_DATA_DIR");
        oldDataDir_ = oldData ? oldData : "";
        hadDataDir_ = oldData != nullptr;
        // A value inherited from the caller's environment must not influence the run.
        unsetenv("SENVARO_DATA_DIR");
        char buffer[4096];
        oldCwd_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
        ASSERT_EQ(chdir(run_.path().c_str()), 0);
    }
    // Runs before the TempDir members are destroyed, so the process has left run_ by the time that
    // folder's object goes away. GoogleTest calls it even when the assertion in SetUp failed.
    void TearDown() override {
        gShellHooks = defaultShellHooks();
        if (hadXdg_) {
            setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        if (hadDataDir_) setenv("SENVARO_DATA_DIR", oldDataDir_.c_str(), 1);
        EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
    }
    // The save folder as SDL makes it.
    std::string saveFile(const std::string& name) const {
        return (home_.path() / "xdg" / "Quillmark" / "Senvaro" / name).string();
    }
    void writeSettings(const std::string& text) { home_.write("xdg/Quillmark/Senvaro/app_config.cfg", text); }

    TempDir home_;
    TempDir run_;
    std::string oldXdg_;
    bool hadXdg_ = false;
    std::string oldDataDir_;
    bool hadDataDir_ = false;
    std::string oldCwd_;
};

TEST_F(ShellStartTest, NoSaveDirectoryEndsWith1005) {
    gRecorded.failPrefPathFrom = 1;
    StdoutCapture capture;
    EXPECT_EQ(gameMain(0, nullptr), 1005);
    const std::string output = capture.take();
    // rfind with position 0 matches at the very start only, so a result of 0 means the output
    // begins with this text. The PHYSFS error that follows is left open.
    EXPECT_EQ(output.rfind(
                  "[ERROR]: Error 1005. Unable to create application save directory.( Last SDL Error: no home"
                  " | Last PHYSFS Error: ",
                  0),
              0u)
        << output;
    EXPECT_EQ(gRecorded.boxTitles, std::vector<std::string>{"Error 1005"});
    EXPECT_EQ(gWindow, nullptr);
}

TEST_F(ShellStartTest, LostSavePathShows1004Then1007) {
    // Error 1004 is reported but does not end start-up; the mount that follows fails too, and its
    // 1007 becomes the exit code.
    gRecorded.failPrefPathFrom = 2;  // the directory is made, later questions fail
    StdoutCapture capture;
    EXPECT_EQ(gameMain(0, nullptr), 1007);
    capture.take();
    EXPECT_EQ(gRecorded.boxTitles, (std::vector<std::string>{"Error 1004", "Error 1007"}));
    ASSERT_EQ(gRecorded.boxBodies.size(), 2u);
    EXPECT_EQ(gRecorded.boxBodies[0].rfind("Error 1004\nUnable to determine application save directory.\n\n"
                                           "Last SDL Error: no home\nLast PHYFS Error: ",
                                           0),
              0u);
    EXPECT_EQ(
        gRecorded.boxBodies[1].rfind("Error 1007\nUnable mount save path in PHYSFS.\n\nLast SDL Error: ", 0),
        0u);
}

TEST_F(ShellStartTest, RendererFailureEndsWith1002AndDestroysTheWindowOnce) {
    gShellHooks.createRenderer = refusedRenderer;
    // Asks for a plain window, since without settings start-up would request desktop full screen.
    // The real createWindow hook stays in place here, so there is a window to clean up.
    writeSettings("[Window]\nFullscreen=0\nMaximized=0\nWidth=640\nHeight=400\n");
    StdoutCapture capture;
    EXPECT_EQ(gameMain(0, nullptr), 1002);
    const std::string output = capture.take();
    EXPECT_NE(output.find("[ERROR]: Error 1002. Unable to create renderer.( Last SDL Error: no renderer | "),
              std::string::npos)
        << output;
    // The failure path has to release the window it already opened: 0 would be a leak, 2 a double
    // destroy.
    EXPECT_EQ(gRecorded.destroyedWindows, 1);
    EXPECT_EQ(gRecorded.boxTitles, std::vector<std::string>{"Error 1002"});
    EXPECT_EQ(gWindow, nullptr);
    EXPECT_EQ(gRenderer, nullptr);
}

TEST_F(ShellStartTest, NoDataAnywhereEndsWith1011BeforeAnyWindow) {
    // Takes away the archive written by SetUp, which is what lets the other tests get past the
    // data search.
    std::filesystem::remove(run_.path() / "Senvaro.physfs");
    // Acts as a tripwire: if start-up went on to ask for a window, createdWindows would no longer
    // be 0.
    gShellHooks.createWindow = refusedWindow;
    StdoutCapture capture;
    EXPECT_EQ(gameMain(0, nullptr), 1011);
    const std::string output = capture.take();
    const std::string program = (home_.path() / "bin").string();
    // The one line names every place looked in, and the installed folder comes from the program's.
    const std::string line =
        "[ERROR]: Error 1011. Unable to find the game data: no usable Senvaro.physfs in " +
        run_.path().string() + " (working directory), " + program + " (beside the program), " +
        installedDataFolder(program) +
        " (installed data folder), and no unpacked data in the working directory.( Last SDL Error: ";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_NE(output.find("[WARN] : Data file not mounted in PHYSFS. " + run_.path().string() +
                          "/Senvaro.physfs\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(gRecorded.boxTitles, std::vector<std::string>{"Error 1011"});
    EXPECT_EQ(gRecorded.createdWindows, 0);
    // Ending this early must not leave a settings file behind.
    EXPECT_FALSE(std::filesystem::exists(saveFile("app_config.cfg")));
}

// One settings text and the window request it must lead to. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct WindowCase {
    const char* name;
    const char* settings;  // null: no settings file
    int width;
    int height;
    Uint32 flags;
};

// Uses WithParamInterface because ShellStartTest already derives from testing::Test; TestWithParam
// would add a second Test base.
class WindowFromSettingsTest : public ShellStartTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowFromSettingsTest, CreatesTheWindowTheSettingsAskFor) {
    const WindowCase& c = GetParam();
    if (c.settings) writeSettings(c.settings);
    gShellHooks.createWindow = refusedWindow;
    StdoutCapture capture;
    EXPECT_EQ(gameMain(0, nullptr), 1001);
    const std::string output = capture.take();
    EXPECT_NE(output.find("[ERROR]: Error 1001. Unable to create window.( Last SDL Error: no display"),
              std::string::npos)
        << output;
    EXPECT_EQ(gRecorded.createdWidth, c.width);
    EXPECT_EQ(gRecorded.createdHeight, c.height);
    EXPECT_EQ(gRecorded.createdFlags, c.flags);
    // Creation failed, so there is nothing to destroy.
    EXPECT_EQ(gRecorded.destroyedWindows, 0);
}

// Missing sizes become 1024 x 768, and sizes out of range are clamped: 10 x -5 gives 320 x 200,
// and 2000000000 x 99999 gives 16384 x 16384. A flag other than 0 or 1 counts as absent, so
// Fullscreen=yes falls back to full screen. One malformed line discards the whole file: in
// RejectedFile the valid Fullscreen=0 before it has no effect either.
INSTANTIATE_TEST_SUITE_P(
    Settings, WindowFromSettingsTest,
    ::testing::Values(
        WindowCase{"FirstStart", nullptr, 1024, 768, SDL_WINDOW_FULLSCREEN_DESKTOP},
        WindowCase{"WindowedMaximized", "[Window]\nFullscreen=0\nMaximized=1\nWidth=800\nHeight=500\n", 800,
                   500, SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED},
        WindowCase{"Windowed", "[Window]\nFullscreen=0\nMaximized=0\n", 1024, 768, SDL_WINDOW_RESIZABLE},
        WindowCase{"TooSmall", "[Window]\nFullscreen=0\nMaximized=0\nWidth=10\nHeight=-5\n", 320, 200,
                   SDL_WINDOW_RESIZABLE},
        WindowCase{"TooLarge", "[Window]\nFullscreen=0\nMaximized=0\nWidth=2000000000\nHeight=99999\n", 16384,
                   16384, SDL_WINDOW_RESIZABLE},
        WindowCase{"UnreadableFlags", "[Window]\nFullscreen=yes\nMaximized=2\n", 1024, 768,
                   SDL_WINDOW_FULLSCREEN_DESKTOP},
        WindowCase{"RejectedFile", "[Window]\nFullscreen=0\nbad\n", 1024, 768,
                   SDL_WINDOW_FULLSCREEN_DESKTOP}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Runs without the fixture, so it installs and resets the hooks itself. The expected text needs
// PHYSFS to be uninitialised at this point, also when earlier tests ran gameMain in the same
// process.
TEST(ShowFatalErrorTest, LineAndBoxTexts) {
    gShellHooks = defaultShellHooks();
    gShellHooks.showMessageBox = recordBox;
    gRecorded = Recorded{};
    SDL_SetError("boom");
    StdoutCapture capture;
    showFatalError(1008, "Unable mount base path in PHYSFS.");
    EXPECT_EQ(
        capture.take(),
        "[ERROR]: Error 1008. Unable mount base path in PHYSFS.( Last SDL Error: boom | Last PHYSFS Error: "
        "[NOT INITIALIZED YET] )\n");
    EXPECT_EQ(gRecorded.boxTitles, std::vector<std::string>{"Error 1008"});
    EXPECT_EQ(gRecorded.boxBodies,
              std::vector<std::string>{"Error 1008\nUnable mount base path in PHYSFS.\n\n"
                                       "Last SDL Error: boom\n"
                                       "Last PHYFS Error: [NOT INITIALIZED YET]\n"});
    // Otherwise recordBox would stay installed for whatever test runs next.
    gShellHooks = defaultShellHooks();
}

}  // namespace
