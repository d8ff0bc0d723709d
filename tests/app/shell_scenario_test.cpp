// The real program on the dummy drivers: it starts with a prepared settings file, runs until
// SIGTERM, exits with 0 and writes the settings back in the fixed layout.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/stored_zip.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

// Starts the game in runDir with its output in log and the options given; returns the process id or -1.
pid_t startGame(const TempDir& home, const TempDir& runDir, const std::string& log,
                std::vector<std::string> options = {}) {
    std::vector<std::string> env = {
        "XDG_DATA_HOME=" + (home.path() / "xdg").string(),
        "HOME=" + home.path().string(),
        "SDL_VIDEODRIVER=dummy",
        "SDL_RENDER_DRIVER=software",
        "SDL_AUDIODRIVER=dummy",
        // The publisher splash without its pause: the tests wait on the main loop, not on it.
        "SENVARO_PUBLISHER_PAUSE=0",
    };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0 || entry.rfind("LSAN_OPTIONS=", 0) == 0 ||
            entry.rfind("UBSAN_OPTIONS=", 0) == 0 || entry.rfind("PATH=", 0) == 0) {
            env.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = std::string(SENVARO_BINARY_DIR) + "/senvaro";
    std::vector<char*> argv = {program.data()};
    for (auto& option : options) argv.push_back(option.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The game looks for its data in the working directory first: a folder with a tiny archive here.
    const std::string cwd = runDir.path().string();
    pid_t pid = -1;
    const int oldDir = open(".", O_RDONLY);
    if (chdir(cwd.c_str()) == 0) {
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    }
    if (oldDir >= 0) {
        // A failure to return matters little: the test's own paths are absolute.
        [[maybe_unused]] const int back = fchdir(oldDir);
        close(oldDir);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Sends SIGTERM until the process ends (a quit during loading must not be lost); its wait status or -1.
int terminate(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 20; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return -1;
}

// Waits until the log holds the text (or the time is up).
bool waitForOutput(const TempDir& dir, const std::string& log, const std::string& text,
                   std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (dir.read(log).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The first line the game prints once SDL is up: the window icon is missing from the test archive.
const char* const STARTED_MARK = "[WARN] - Surface not loaded from file. File not found: icon.png";

// An archive without the game's files: it runs, warning about each, as from an empty folder.
void writeTestArchive(const TempDir& run) {
    run.write("Senvaro.physfs", storedZip({{"readme.txt", "test data"}}));
}

TEST(ShellScenarioTest, RunsUntilSigtermAndRewritesTheSettings) {
    TempDir home;
    TempDir run;
    TempDir logs;
    writeTestArchive(run);
    std::string prepared =
        "[Text]\r\nLanguage=ger\r\n\r\n"
        "[Window]\r\nFullscreen=0\r\nWidth=800\r\nHeight=600\r\nMaximized=0\r\n"
        "[Sound]\r\nSoundvolume=70\r\nMusicvolume=20\r\n"
        "[Menu]\r\nGFX_16bit=1\r\n"
        "[Highscore]\r\n";
    std::string highscores;
    const char* names[8] = {"ANNA", "BEN", "CARLA", "DENIZ", "EMIL", "FRIDA", "GRETA", "HANS"};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        highscores += "HS_Score" + n + "=" + std::to_string(8000 - 1000 * i) + "\n";
        highscores += "HS_Name" + n + "=" + names[i] + "\n";
        highscores += "HS_Diff" + n + "=" + std::to_string(7 - i) + "\n";
        prepared += "HS_Score" + n + "=" + std::to_string(8000 - 1000 * i) + "\r\n";
        prepared += "HS_Name" + n + "=" + names[i] + "\r\n";
        prepared += "HS_Diff" + n + "=" + std::to_string(7 - i) + "\r\n";
    }
    home.write("xdg/Quillmark/Senvaro/app_config.cfg", prepared);

    const std::string log = (logs.path() / "out.txt").string();
    const pid_t pid = startGame(home, run, log);
    ASSERT_GT(pid, 0);
    // SDL turns SIGTERM into a quit once it is initialised; the icon's warning comes after that.
    const bool started = waitForOutput(logs, "out.txt", STARTED_MARK, std::chrono::seconds(60));
    const int status = terminate(pid, std::chrono::seconds(60));
    const std::string output = logs.read("out.txt");
    ASSERT_TRUE(started) << output;
    ASSERT_NE(status, -1) << "the game did not end\n" << output;
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_EQ(output.find("[WARN] : Data file not mounted"), std::string::npos) << output;

    std::string expected = "[Highscore]\n\n" + highscores + "\n\n";
    expected += "[Menu]\n\nGFX_16bit=1\n\n\n";
    expected += "[Sound]\n\nSoundvolume=70\nMusicvolume=20\n\n\n";
    expected += "[Text]\n\nLanguage=ger\n\n\n";
    expected += "[Window]\n\nFullscreen=0\nWidth=800\nHeight=600\nMaximized=0\n\n\n";
    EXPECT_EQ(home.read("xdg/Quillmark/Senvaro/app_config.cfg"), expected);
    EXPECT_FALSE(home.exists("xdg/Quillmark/Senvaro/app_config.cfg.tmp"));
    EXPECT_FALSE(home.exists("xdg/Quillmark/Senvaro/app_config.cfg.bak"));
}

// The window and language options are stored as if chosen in the game; the movie option is not.
TEST(ShellScenarioTest, OptionsAreStoredAtExit) {
    TempDir home;
    TempDir run;
    TempDir logs;
    writeTestArchive(run);
    home.write("xdg/Quillmark/Senvaro/app_config.cfg", "[Text]\nLanguage=eng\n[Window]\nFullscreen=1\n");
    const std::string log = (logs.path() / "out.txt").string();
    const pid_t pid = startGame(home, run, log, {"--windowed", "--lang", "ger", "--no-intro"});
    ASSERT_GT(pid, 0);
    const bool started = waitForOutput(logs, "out.txt", STARTED_MARK, std::chrono::seconds(60));
    const int status = terminate(pid, std::chrono::seconds(60));
    const std::string output = logs.read("out.txt");
    ASSERT_TRUE(started) << output;
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    const std::string settings = home.read("xdg/Quillmark/Senvaro/app_config.cfg");
    EXPECT_NE(settings.find("[Text]\n\nLanguage=ger\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[Window]\n\nFullscreen=0\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("ntro"), std::string::npos) << settings;
}

}  // namespace
