// Where start-up finds its data: the places and their order, which archive is mounted, the movie,
// and the same through gameMain with --data-dir, SENVARO_DATA_DIR and --no-intro.
#include "app/data_lookup.h"

#include <gtest/gtest.h>
#include <physfs.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/shell_internal.h"
#include "settings/settings_store.h"
#include "support/movie_fixture.h"
#include "support/stdout_capture.h"
#include "support/stored_zip.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test archive says where it lies in where.txt.
std::string archiveSaying(const std::string& where) { return storedZip({{"where.txt", where}}); }

// where.txt as the mounted file system shows it, or "" when no layer holds it.
std::string mountedWhere() {
    // Opens through the search path, so the first mounted layer that holds where.txt answers. That
    // is how the tests tell which archive won: each one carries its own place name as the text.
    PHYSFS_File* file = PHYSFS_openRead("where.txt");
    if (!file) return std::string();
    std::string text(static_cast<std::size_t>(PHYSFS_fileLength(file)), '\0');
    const PHYSFS_sint64 read = PHYSFS_readBytes(file, text.data(), text.size());
    PHYSFS_close(file);
    // A short or failed read gives "" as well, so part of a text never passes for a place name.
    return read == static_cast<PHYSFS_sint64>(text.size()) ? text : std::string();
}

// Titles of the boxes asked for during one test, in order. Both fixtures that install recordBox
// clear it in SetUp.
std::vector<std::string> gBoxTitles;
// Takes the place of the real message box, so no dialog waits for a click during the test run.
// Returning 0 reports success, as SDL does.
int recordBox(Uint32, const char* title, const char*, SDL_Window*) {
    gBoxTitles.push_back(title);
    return 0;
}

// ---- The places

struct PlacesCase {
    const char* name;
    const char* workingDir;
    // "" means the option was not given.
    const char* option;
    const char* environment;  // null: not set
    // Ends in a slash, as SDL gives the base path; "" means the program's folder is not known, and
    // then no installed folder is expected either.
    const char* programDir;
    std::vector<std::pair<std::string, std::string>> expected;  // folder, label; the installed folder added
};

class DataPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(DataPlacesTest, InTheirOrder) {
    const PlacesCase& c = GetParam();
    std::vector<std::pair<std::string, std::string>> expected = c.expected;
    // The tail of this path depends on how the build lays out its folders, so it is taken from
    // installedDataFolder rather than written into each case. "Plain" therefore expects three
    // places, while "NoProgramFolder" stays at its two.
    if (*c.programDir) expected.emplace_back(installedDataFolder(c.programDir), "installed data folder");
    std::vector<std::pair<std::string, std::string>> got;
    // Folder and label are copied into pairs so that one comparison covers the number of places,
    // their order and both texts.
    for (const DataPlace& place : dataPlaces(c.workingDir, c.option, c.environment, c.programDir)) {
        got.emplace_back(place.folder, place.label);
    }
    EXPECT_EQ(got, expected);
}

// Folders are compared after tidying: "/mnt/data/" is expected as "/mnt/data". In "EachFolderOnce"
// the option "/opt/senvaro/./bin/" and the program's folder both come down to the working
// directory, so a single entry remains under the first label, followed by the installed folder.
// The relative "data" stays relative.
INSTANTIATE_TEST_SUITE_P(
    Folders, DataPlacesTest,
    ::testing::Values(
        PlacesCase{"Plain",
                   "/home/p",
                   "",
                   nullptr,
                   "/opt/senvaro/bin/",
                   {{"/home/p", "working directory"}, {"/opt/senvaro/bin", "beside the program"}}},
        PlacesCase{"Option",
                   "/home/p",
                   "/mnt/data/",
                   nullptr,
                   "/opt/senvaro/bin/",
                   {{"/home/p", "working directory"},
                    {"/mnt/data", "--data-dir"},
                    {"/opt/senvaro/bin", "beside the program"}}},
        PlacesCase{"Environment",
                   "/home/p",
                   "",
                   "/mnt/env",
                   "/opt/senvaro/bin/",
                   {{"/home/p", "working directory"},
                    {"/mnt/env", "SENVARO_DATA_DIR"},
                    {"/opt/senvaro/bin", "beside the program"}}},
        PlacesCase{"OptionOverEnvironment",
                   "/home/p",
                   "/mnt/data",
                   "/mnt/env",
                   "/opt/senvaro/bin/",
                   {{"/home/p", "working directory"},
                    {"/mnt/data", "--data-dir"},
                    {"/opt/senvaro/bin", "beside the program"}}},
        PlacesCase{"EmptyEnvironment",
                   "/home/p",
                   "",
                   "",
                   "/opt/senvaro/bin/",
                   {{"/home/p", "working directory"}, {"/opt/senvaro/bin", "beside the program"}}},
        PlacesCase{"EachFolderOnce",
                   "/opt/senvaro/bin",
                   "/opt/senvaro/./bin/",
                   nullptr,
                   "/opt/senvaro/bin/",
                   {{"/opt/senvaro/bin", "working directory"}}},
        PlacesCase{"NoProgramFolder",
                   "/home/p",
                   "data",
                   nullptr,
                   "",
                   {{"/home/p", "working directory"}, {"data", "--data-dir"}}}),
    [](const ::testing::TestParamInfo<PlacesCase>& info) { return std::string(info.param.name); });

TEST(InstalledDataFolder, IsASiblingOfTheProgramFolder) {
    // The build places the data under the same prefix as the program: bin/ and share/senvaro, or
    // games/ and share/games/senvaro; either way one step up from the program's folder.
    const std::string installed = installedDataFolder("/opt/prefix/bin/");
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(installed.rfind("/opt/prefix/share/", 0), 0u) << installed;
    // filename() is empty for a path that ends in a slash, so this also holds the result to having
    // none.
    EXPECT_EQ(fs::path(installed).filename(), "senvaro") << installed;
}

// ---- Mounting

// The four places as folders of one temporary tree; each flag puts an archive there.
struct MountCase {
    const char* name;
    bool inWorkingDir, inDataDir, inProgramDir, inInstalledDir;
    // Null writes a good archive that says "work".
    const char* workingDirArchive;  // the working directory's archive bytes instead of a good one
    bool looseWhere;                // a loose where.txt in the working directory
    int code;
    std::string where;  // "" when nothing holds where.txt
    bool warned;        // "Data file not mounted" printed
};

// Calls mountGameData and introMoviePath directly on a temporary tree, without gameMain. The
// TEST_F cases below share this fixture and have no parameter, so SetUp and TearDown must not call
// GetParam().
class MountGameDataTest : public ::testing::TestWithParam<MountCase> {
protected:
    void SetUp() override {
        gBoxTitles.clear();
        // Back to the defaults first, so that no hook from an earlier test stays in force, then
        // only the message box is replaced.
        gShellHooks = defaultShellHooks();
        gShellHooks.showMessageBox = recordBox;
        // gameMain does not run here, so the fixture has to start PhysFS itself. Nothing is
        // mounted yet: whatever mountedWhere() finds later was put in the search path by
        // mountGameData.
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        work_ = tree_.path() / "work";
        data_ = tree_.path() / "data";
        // The program sits one level below "prefix" because the installed folder is a sibling of
        // its own; with this depth both stay inside the tree.
        program_ = tree_.path() / "prefix" / "bin";
        installed_ = installedDataFolder(program_.string());
        // Checked before the folders are made: a fatal failure here ends SetUp, so nothing is
        // created outside the temporary tree.
        ASSERT_EQ(installed_.rfind(tree_.path().string(), 0), 0u) << installed_;
        for (const fs::path& dir : {work_, data_, program_, fs::path(installed_)})
            fs::create_directories(dir);
    }
    void TearDown() override {
        // Drops every mount, so the next test begins with an empty search path.
        PHYSFS_deinit();
        gShellHooks = defaultShellHooks();
    }
    std::vector<DataPlace> places() const {
        // The null environment keeps a SENVARO_DATA_DIR set on the machine out of the result. The
        // slash is added because the program's folder normally arrives with one.
        return dataPlaces(work_.string(), data_.string(), nullptr, program_.string() + "/");
    }

    TempDir tree_;
    fs::path work_, data_, program_;
    std::string installed_;
};

TEST_P(MountGameDataTest, TakesTheFirstArchive) {
    const MountCase& c = GetParam();
    if (c.inWorkingDir)
        tree_.write("work/Senvaro.physfs", c.workingDirArchive ? c.workingDirArchive : archiveSaying("work"));
    if (c.inDataDir) tree_.write("data/Senvaro.physfs", archiveSaying("data"));
    if (c.inProgramDir) tree_.write("prefix/bin/Senvaro.physfs", archiveSaying("program"));
    // installed_ is a full path while the other writes name files relative to the tree, so the
    // tree's part is taken off first: <tree>/prefix/share/senvaro becomes prefix/share/senvaro.
    if (c.inInstalledDir)
        tree_.write((fs::path(installed_).lexically_relative(tree_.path()) / "Senvaro.physfs").string(),
                    archiveSaying("installed"));
    if (c.looseWhere) tree_.write("work/where.txt", "loose");
    bool inWorkingDir = false;
    StdoutCapture capture;
    EXPECT_EQ(mountGameData(places(), inWorkingDir), c.code);
    const std::string output = capture.take();
    EXPECT_EQ(mountedWhere(), c.where);
    // The flag speaks of the working directory's archive, not of its files: with a loose where.txt
    // and the archive in the data folder the text is "loose" and the flag must be false.
    EXPECT_EQ(inWorkingDir, c.where == "work");
    // A place without an archive is passed over silently; only an archive that is there but cannot
    // be mounted brings the warning.
    EXPECT_EQ(output.find("[WARN] : Data file not mounted") != std::string::npos, c.warned) << output;
    EXPECT_TRUE(gBoxTitles.empty());
    if (c.where == "data" || c.where == "program" || c.where == "installed") {
        const std::string folder = c.where == "data"      ? data_.string()
                                   : c.where == "program" ? program_.string()
                                                          : installed_;
        // An archive from outside the working directory is announced with its full path. The match
        // stops at the bracket, so the rest of the line is left open.
        EXPECT_NE(output.find("[INFO] : Data file mounted from " + folder + "/Senvaro.physfs ("),
                  std::string::npos)
            << output;
    }
}

// The first four cases take away one place at a time from the front, so each place wins once.
// "BrokenArchiveSkipped" has text instead of an archive in the working directory and goes on to
// the program's folder. The last two fix the layers: the working directory's archive hides a loose
// where.txt, yet that loose file hides the copy in an archive found elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Places, MountGameDataTest,
    ::testing::Values(
        MountCase{"WorkingDirFirst", true, true, true, true, nullptr, false, EXIT_OK, "work", false},
        MountCase{"DataDirNext", false, true, true, true, nullptr, false, EXIT_OK, "data", false},
        MountCase{"ProgramDirNext", false, false, true, true, nullptr, false, EXIT_OK, "program", false},
        MountCase{"InstalledLast", false, false, false, true, nullptr, false, EXIT_OK, "installed", false},
        MountCase{"BrokenArchiveSkipped", true, false, true, false, "not a zip", false, EXIT_OK, "program",
                  true},
        MountCase{"WorkingDirArchiveBeforeLooseFiles", true, false, true, false, nullptr, true, EXIT_OK,
                  "work", false},
        MountCase{"LooseFilesBeforeOtherArchives", false, true, true, false, nullptr, true, EXIT_OK, "loose",
                  false}),
    [](const ::testing::TestParamInfo<MountCase>& info) { return std::string(info.param.name); });

TEST_F(MountGameDataTest, LooseDataAloneRunsAsBefore) {
    // An empty file is enough: this path being present marks the working directory as holding
    // unpacked data.
    tree_.write("work/fonts/arial_8.fnt", "");
    // Starts as true so that the check at the end proves the call clears it.
    bool inWorkingDir = true;
    StdoutCapture capture;
    EXPECT_EQ(mountGameData(places(), inWorkingDir), EXIT_OK);
    // Compared whole: one warning, naming the working directory's archive only, and no line for
    // the other three places.
    EXPECT_EQ(capture.take(),
              "[WARN] : Data file not mounted in PHYSFS. " + work_.string() + "/Senvaro.physfs\n");
    EXPECT_FALSE(inWorkingDir);
    EXPECT_TRUE(gBoxTitles.empty());
}

// A file in the working directory is not enough to count as unpacked data. The error must list all
// four places in search order, each with its label.
TEST_F(MountGameDataTest, NothingAnywhereNamesEveryPlace) {
    tree_.write("work/where.txt", "not the game's data");
    bool inWorkingDir = true;
    StdoutCapture capture;
    EXPECT_EQ(mountGameData(places(), inWorkingDir), EXIT_NO_DATA);
    const std::string output = capture.take();
    EXPECT_NE(output.find("[ERROR]: Error 1011. Unable to find the game data: no usable Senvaro.physfs in " +
                          work_.string() + " (working directory), " + data_.string() + " (--data-dir), " +
                          program_.string() + " (beside the program), " + installed_ +
                          " (installed data folder), and no unpacked data in the working directory."),
              std::string::npos)
        << output;
    // Comparing the whole list also proves that just one box was shown.
    EXPECT_EQ(gBoxTitles, std::vector<std::string>{"Error 1011"});
}

// ---- The movie

TEST_F(MountGameDataTest, MovieFromTheWorkingDirOrWhereTheArchiveWasLookedFor) {
    // The second argument of introMoviePath is the flag that mountGameData fills in: true when the
    // working directory's archive was mounted.
    const std::vector<DataPlace> all = places();
    // Nowhere: the plain name, which the player skips at once.
    EXPECT_EQ(introMoviePath(all, false), "intro.wmv");
    // Both movies exist before the next check, so the order of the places decides, and the data
    // folder comes before the program's.
    tree_.write("prefix/bin/intro.wmv", "m");
    tree_.write("data/intro.wmv", "m");
    EXPECT_EQ(introMoviePath(all, false), data_.string() + "/intro.wmv");
    // The working directory's archive keeps the working directory's movie, as always.
    EXPECT_EQ(introMoviePath(all, true), "intro.wmv");
    tree_.write("work/intro.wmv", "m");
    // A movie in the working directory wins even when the archive came from elsewhere, and it is
    // given by its plain name, not as a full path.
    EXPECT_EQ(introMoviePath(all, false), "intro.wmv");
}

// ---- Through gameMain

struct Started {
    int windows = 0;
    std::string where;  // where.txt when the game window was asked for
    Uint32 flags = 0;
    int moviesShown = 0;
};
// Global because the hooks are plain functions with no argument to carry a test's state. Reset it
// before each start, or counts and flags of the previous one remain.
Started gStarted;
std::string gProgramDir;

// Returns a fresh SDL allocation, since the result of SDL_GetBasePath belongs to the caller, who
// releases it with SDL_free.
char* testProgramDir() { return SDL_strdup(gProgramDir.c_str()); }

int countMovieWindows(void*, SDL_Event* event) {
    // recordedWindow never creates a window, so a window that gets shown here is the movie's.
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN)
        ++gStarted.moviesShown;
    return 1;
}

// The program's folder, asked for after SDL is up and before the movie: the watch starts here.
char* watchingProgramDir() {
    // Each call adds the watch again, so a test that starts the game twice has to remove it in
    // between.
    SDL_AddEventWatch(countMovieWindows, nullptr);
    return testProgramDir();
}

// Notes what was asked for and then fails, so gameMain ends with EXIT_CREATE_WINDOW. In the tests
// below that code is the good outcome: start-up found its data and got as far as the game window.
SDL_Window* recordedWindow(const char*, int, int, int, int, Uint32 flags) {
    ++gStarted.windows;
    gStarted.flags = flags;
    // Read at this moment, while gameMain is still running and its mounts are in place.
    gStarted.where = mountedWhere();
    SDL_SetError("no display");
    return nullptr;
}

// Runs the whole of gameMain with its own working directory, program folder and environment, all
// inside one temporary tree. Working directory, environment and hooks belong to the process, so
// TearDown has to put them back for the tests that follow.
class GameMainDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        gStarted = Started{};
        gBoxTitles.clear();
        gShellHooks = defaultShellHooks();
        gShellHooks.showMessageBox = recordBox;
        gShellHooks.createWindow = recordedWindow;
        gShellHooks.getBasePath = testProgramDir;
        gProgramDir = (tree_.path() / "prefix" / "bin").string() + "/";
        fs::create_directories(tree_.path() / "run");
        fs::create_directories(tree_.path() / "prefix" / "bin");
        // Settings are read from below this folder, so the tests can plant an app_config.cfg and
        // the user's own is not touched.
        saveEnv("XDG_DATA_HOME", (tree_.path() / "xdg").string());
        // Removes the variable, so that a value from the machine adds no place to the search.
        saveEnv("SENVARO_DATA_DIR", "");
        char buffer[4096];
        oldCwd_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
        ASSERT_EQ(chdir((tree_.path() / "run").c_str()), 0);
    }
    void TearDown() override {
        // Most tests never add the watch; removing one that is absent does nothing.
        SDL_DelEventWatch(countMovieWindows, nullptr);
        gShellHooks = defaultShellHooks();
        for (const auto& [name, value] : oldEnv_) {
            if (value.second) {
                setenv(name.c_str(), value.first.c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
    }
    // Sets (or with "" removes) the variable for this test, restoring it afterwards.
    void saveEnv(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        oldEnv_.emplace_back(name, std::make_pair(std::string(old ? old : ""), old != nullptr));
        if (value.empty()) {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    // Runs gameMain as a command line would and keeps what it printed in output_. The program's
    // name goes in first, because argv points into the strings of args and an insertion afterwards
    // would move them.
    int start(std::vector<std::string> args) {
        args.insert(args.begin(), "senvaro");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // main's argv ends with a null pointer that argc does not count, hence args.size() below.
        argv.push_back(nullptr);
        StdoutCapture capture;
        const int code = gameMain(static_cast<int>(args.size()), argv.data());
        output_ = capture.take();
        return code;
    }

    TempDir tree_;
    std::string oldCwd_;
    // Name, old value and whether it was set at all: an unset variable and an empty one both read
    // as "", and only the flag tells them apart.
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> oldEnv_;
    std::string output_;
};

TEST_F(GameMainDataTest, WorkingDirArchiveWinsOverEveryOtherPlace) {
    tree_.write("run/Senvaro.physfs", archiveSaying("work"));
    tree_.write("data/Senvaro.physfs", archiveSaying("data"));
    tree_.write("prefix/bin/Senvaro.physfs", archiveSaying("program"));
    EXPECT_EQ(start({"--data-dir", (tree_.path() / "data").string()}), EXIT_CREATE_WINDOW);
    EXPECT_EQ(gStarted.where, "work") << output_;
}

TEST_F(GameMainDataTest, DataDirOptionWinsOverTheProgramFolder) {
    tree_.write("data/Senvaro.physfs", archiveSaying("data"));
    tree_.write("prefix/bin/Senvaro.physfs", archiveSaying("program"));
    // The option and its folder in one argument, joined by "="; the test above gives them as two.
    EXPECT_EQ(start({"--data-dir=" + (tree_.path() / "data").string()}), EXIT_CREATE_WINDOW);
    EXPECT_EQ(gStarted.where, "data") << output_;
    EXPECT_EQ(output_.find("Data file not mounted"), std::string::npos) << output_;
}

TEST_F(GameMainDataTest, EnvironmentFolderWinsOverTheProgramFolder) {
    tree_.write("data/Senvaro.physfs", archiveSaying("data"));
    tree_.write("prefix/bin/Senvaro.physfs", archiveSaying("program"));
    saveEnv("SENVARO_DATA_DIR", (tree_.path() / "data").string());
    EXPECT_EQ(start({}), EXIT_CREATE_WINDOW);
    EXPECT_EQ(gStarted.where, "data") << output_;
}

TEST_F(GameMainDataTest, ProgramFolderWhenTheDataDirHasNoArchive) {
    // The folder exists but is empty, so the option names a real place and the search must still
    // go on to the next one.
    fs::create_directories(tree_.path() / "data");
    tree_.write("prefix/bin/Senvaro.physfs", archiveSaying("program"));
    EXPECT_EQ(start({"--data-dir", (tree_.path() / "data").string()}), EXIT_CREATE_WINDOW);
    EXPECT_EQ(gStarted.where, "program") << output_;
}

TEST_F(GameMainDataTest, NothingAnywhereEndsWithItsCodeBeforeAnyWindow) {
    // The data folder is not created here, yet the error still has to name it.
    EXPECT_EQ(start({"--data-dir", (tree_.path() / "data").string(), "--fullscreen"}), EXIT_NO_DATA);
    EXPECT_NE(output_.find("[ERROR]: Error 1011. Unable to find the game data: no usable Senvaro.physfs in "),
              std::string::npos)
        << output_;
    EXPECT_NE(output_.find((tree_.path() / "data").string() + " (--data-dir)"), std::string::npos) << output_;
    EXPECT_EQ(gBoxTitles, std::vector<std::string>{"Error 1011"});
    EXPECT_EQ(gStarted.windows, 0);
    // Start-up ends before it writes any settings file, so a failed start leaves none behind.
    EXPECT_FALSE(fs::exists(tree_.path() / "xdg" / "Quillmark" / "Senvaro" / "app_config.cfg"));
}

// The window and language options go into the settings over the stored ones, before the window.
TEST_F(GameMainDataTest, WindowAndLanguageOptionsOverTheStoredSettings) {
    tree_.write("run/Senvaro.physfs", archiveSaying("work"));
    tree_.write("xdg/Quillmark/Senvaro/app_config.cfg",
                "[Text]\nLanguage=eng\n[Window]\nFullscreen=0\nMaximized=0\n");
    EXPECT_EQ(start({"--fullscreen", "--lang", "ger"}), EXIT_CREATE_WINDOW);
    // Compared as a whole value: the resizable flag must not be set along with full screen.
    EXPECT_EQ(gStarted.flags, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_TRUE(gSettings.getBool("Window", "Fullscreen", false));
    EXPECT_EQ(gSettings.getString("Text", "Language", ""), "ger");

    gStarted = Started{};
    // This file has no [Text] section, so the "ger" of the first start must be gone after the
    // second: settings are loaded afresh, not laid over the old ones.
    tree_.write("xdg/Quillmark/Senvaro/app_config.cfg", "[Window]\nFullscreen=1\nMaximized=0\n");
    EXPECT_EQ(start({"--windowed"}), EXIT_CREATE_WINDOW);
    EXPECT_EQ(gStarted.flags, static_cast<Uint32>(SDL_WINDOW_RESIZABLE));
    // The fallback is the opposite of the expected value, so false can only come from a setting
    // that is really there.
    EXPECT_FALSE(gSettings.getBool("Window", "Fullscreen", true));
    EXPECT_EQ(gSettings.getString("Text", "Language", "absent"), "absent");
}

TEST_F(GameMainDataTest, MovieBesideTheFoundArchiveUnlessSkipped) {
    tree_.write("data/Senvaro.physfs", archiveSaying("data"));
    // Fatal if it fails: without a movie file the counts below would say nothing about --no-intro.
    ASSERT_TRUE(writeTestMovie((tree_.path() / "data" / "intro.wmv").string(), 0.2));
    gShellHooks.getBasePath = watchingProgramDir;
    const std::string dataDir = (tree_.path() / "data").string();

    EXPECT_EQ(start({"--data-dir", dataDir}), EXIT_CREATE_WINDOW);
    EXPECT_EQ(gStarted.moviesShown, 1) << output_;
    // Without this the second start would run with the watch of the first still in place.
    SDL_DelEventWatch(countMovieWindows, nullptr);

    gStarted = Started{};
    EXPECT_EQ(start({"--data-dir", dataDir, "--no-intro"}), EXIT_CREATE_WINDOW);
    EXPECT_EQ(gStarted.moviesShown, 0) << output_;
    // Shows that the second start did find its archive, so the missing movie is the work of
    // --no-intro and not of a failed search.
    EXPECT_EQ(gStarted.where, "data");
}

}  // namespace
