// The real program's answers to --help, --version and wrong lines: the texts on the right stream,
// the exit code, and no file written anywhere.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/temp_dir.h"

namespace {

// Starts the built program as a child process once per case and compares its exit code and both
// output streams with the expected ones. runGame gives the child a small environment of its own
// and sends its output to files, which are read back after the child has ended. Each case has a
// fresh temporary folder whose home must still be empty afterwards.
struct ProgramCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // the whole of standard output
    std::string err;  // the whole of standard error
};

// exitCode stays -1 when the program could not be started or was ended by a signal, which matches
// none of the expected codes.
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the game with the arguments, its home and working directory in dir, and waits for it.
Finished runGame(const TempDir& dir, std::vector<std::string> args) {
    std::string program = std::string(SENVARO_BINARY_DIR) + "/senvaro";
    // This list replaces the whole environment, so the child inherits no variable from the test
    // run. The dummy drivers let SDL start without a screen or sound device, and both data paths
    // lie under home, where the test looks for stray files.
    std::vector<std::string> env = {
        "HOME=" + (dir.path() / "home").string(),
        "XDG_DATA_HOME=" + (dir.path() / "home" / "xdg").string(),
        "SDL_VIDEODRIVER=dummy",
        "SDL_RENDER_DRIVER=software",
        "SDL_AUDIODRIVER=dummy",
    };
    // These are pointers into the strings of env, so env must not change until the spawn is done.
    // Both pointer arrays end with a null, as posix_spawn expects.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir.path() / "out.txt").string();
    const std::string err = (dir.path() / "err.txt").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 go to files beside home, not inside it, so the captured output does not
    // upset the check for an empty home.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Finished result;
    pid_t pid = -1;
    // posix_spawn returns 0 on success; only then does pid name a child to wait for.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        // WEXITSTATUS means something only after a normal exit, hence the WIFEXITED test first.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the wait, when the child has written everything.
    result.out = dir.read("out.txt");
    result.err = dir.read("err.txt");
    return result;
}

class ProgramCommandLineTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramCommandLineTest, AnswersAndWritesNothing) {
    const ProgramCase& c = GetParam();
    TempDir dir;
    // Must exist beforehand, because is_empty throws for a missing path.
    std::filesystem::create_directories(dir.path() / "home");
    const Finished run = runGame(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    // Not even the save folder: the line is answered before anything starts.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "home"));
}

// Good lines answer on standard output with code 0; wrong ones leave it empty and put the problem,
// then the usage, on standard error with code 2. The usage and version texts come from the
// functions themselves, so rewording them does not break these cases.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramCommandLineTest,
    ::testing::Values(ProgramCase{"Help", {"--help"}, 0, usageText(), ""},
                      ProgramCase{"Version", {"--version"}, 0, versionText(), ""},
                      ProgramCase{
                          "Bogus", {"--bogus"}, 2, "", "senvaro: unknown option '--bogus'\n" + usageText()},
                      ProgramCase{"BadLanguage",
                                  {"--windowed", "--lang", "fr"},
                                  2,
                                  "",
                                  "senvaro: bad value 'fr' for --lang: use eng or ger\n" + usageText()},
                      ProgramCase{"MissingFolder",
                                  {"--data-dir"},
                                  2,
                                  "",
                                  "senvaro: option '--data-dir' needs a value (DIR)\n" + usageText()}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

}  // namespace
