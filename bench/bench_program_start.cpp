// Whole-program start: from the start of the process to its first main-menu frame, run headless
// from a folder that holds the archive but not the movie; the publisher pause is subtracted.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/report.h"

namespace {

// Runs the game kRuns times as a child process and reads back a small report holding the time of
// its first frame and the seconds it slept. The pause is taken off each run before the medians are
// formed. One run folder with a link to the archive serves all runs, while each run gets a save
// folder of its own.
constexpr int kRuns = 5;

double monotonicSeconds() {
    timespec now;
    // The monotonic clock is shared by all processes and unaffected by changes to the wall clock;
    // the reported frame time must come from the same clock to be comparable with the start.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string makeTempDir(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so the pattern then holds the path. An
    // empty string means failure.
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern;
}

// One run; the seconds to the first frame and the seconds slept before it, or false.
bool runOnce(const std::string& runDir, double& toFirstFrame, double& slept) {
    const std::string saveDir = makeTempDir("senvaro-start-save");
    const std::string report = runDir + "/first_frame.txt";
    // Without this, a run that never reaches a frame would be credited with the previous run's
    // report.
    std::remove(report.c_str());
    const double start = monotonicSeconds();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The child leaves by _exit, so it neither flushes stdio buffers copied from the parent
        // nor runs its exit handlers.
        if (chdir(runDir.c_str()) != 0) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", saveDir.c_str(), 1);
        // Set after the fork, so the preload applies to the game and not to the bench itself.
        setenv("LD_PRELOAD", SENVARO_SHIM, 1);
        setenv("SENVARO_FIRST_FRAME_REPORT", report.c_str(), 1);
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        // execl returns only when it fails, which leads to the exit below.
        execl(SENVARO_GAME, SENVARO_GAME, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // The report is read only after the child has ended.
    waitpid(pid, &status, 0);
    const std::string cleanup = "rm -rf '" + saveDir + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", saveDir.c_str());
    FILE* file = std::fopen(report.c_str(), "r");
    if (!file) return false;
    double frameAt = 0;
    const bool ok = std::fscanf(file, "%lf %lf", &frameAt, &slept) == 2;
    std::fclose(file);
    // With a start at 100.0, a frame at 101.5 and 1.0 slept, this gives 1.5 and main keeps 0.5.
    toFirstFrame = frameAt - start;
    // A child ended by a signal fails the run even if its report is complete.
    return ok && WIFEXITED(status);
}

}  // namespace

int main() {
    const char* archiveEnv = std::getenv("SENVARO_ARCHIVE");
    const std::string archive = archiveEnv ? archiveEnv : std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs";
    const std::string runDir = makeTempDir("senvaro-start-run");
    // A link spares copying the archive into the run folder.
    if (runDir.empty() || symlink(archive.c_str(), (runDir + "/Senvaro.physfs").c_str()) != 0) return 1;
    std::vector<double> times;
    std::vector<double> pauses;
    for (int run = 0; run < kRuns; ++run) {
        double toFirstFrame = 0;
        double slept = 0;
        if (!runOnce(runDir, toFirstFrame, slept)) {
            std::fprintf(stderr, "bench_program_start: the game showed no main-menu frame\n");
            return 1;
        }
        times.push_back(toFirstFrame - slept);
        pauses.push_back(slept);
    }
    const std::string cleanup = "rm -rf '" + runDir + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", runDir.c_str());
    bench::printFigure("program start to first menu frame, less pause", bench::median(times) * 1000.0, "ms");
    bench::printFigure("  publisher pause subtracted", bench::median(pauses) * 1000.0, "ms");
    return 0;
}
