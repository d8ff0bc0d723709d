// Whole-program start: from the start of the process to its first main-menu frame, run headless
// from a folder that holds the archive but not the movie; the publisher pause is subtracted. Its
// floor is what no start can do without: loading the program with its libraries (a run of
// --version) and decoding, one after the other, the pictures the loaders ask for.
#include <physfs.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "picture_floor.h"
#include "support/report.h"

namespace {

constexpr int RUNS = 5;
// The goal: at most this much above the floor.
constexpr double GOAL = 1.15;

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

// How a run is started: on one core only, with the pictures decoded on the main thread alone
// and the pictures it opens noted, or as --version.
struct RunKind {
    bool oneCore = false;
    bool serialPictures = false;
    std::string openedReport;
    bool version = false;
};

// Keeps the first core of this process's set.
void useOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        (void)sched_setaffinity(0, sizeof set, &set);
        return;
    }
}

// One run; the seconds to the first frame (to the exit for --version) and the seconds slept
// before it, or false.
bool runOnce(const std::string& runDir, const RunKind& kind, double& toFirstFrame, double& slept) {
    const std::string saveDir = makeTempDir("senvaro-start-save");
    const std::string report = runDir + "/first_frame.txt";
    std::remove(report.c_str());
    const double start = monotonicSeconds();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (chdir(runDir.c_str()) != 0) _exit(127);
        if (kind.oneCore) useOneCore();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", saveDir.c_str(), 1);
        setenv("LD_PRELOAD", SENVARO_SHIM, 1);
        setenv("SENVARO_FIRST_FRAME_REPORT", report.c_str(), 1);
        if (kind.serialPictures) setenv("SENVARO_PICTURE_WORKERS", "0", 1);
        if (!kind.openedReport.empty()) setenv("SENVARO_OPENED_REPORT", kind.openedReport.c_str(), 1);
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        // SENVARO_GAME names another build of the game, to compare with.
        const char* given = std::getenv("SENVARO_GAME");
        const char* game = given && *given ? given : SENVARO_GAME;
        if (kind.version) {
            execl(game, game, "--version", static_cast<char*>(nullptr));
        } else {
            execl(game, game, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double end = monotonicSeconds();
    const std::string cleanup = "rm -rf '" + saveDir + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", saveDir.c_str());
    if (kind.version) {
        toFirstFrame = end - start;
        slept = 0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    FILE* file = std::fopen(report.c_str(), "r");
    if (!file) return false;
    double frameAt = 0;
    const bool ok = std::fscanf(file, "%lf %lf", &frameAt, &slept) == 2;
    std::fclose(file);
    toFirstFrame = frameAt - start;
    return ok && WIFEXITED(status);
}

// The median time of RUNS runs of the kind, less the pause; negative when a run failed.
double medianRun(const std::string& runDir, const RunKind& kind, double* pause = nullptr) {
    std::vector<double> times, pauses;
    for (int run = 0; run < RUNS; ++run) {
        double toFirstFrame = 0, slept = 0;
        if (!runOnce(runDir, kind, toFirstFrame, slept)) return -1;
        times.push_back(toFirstFrame - slept);
        pauses.push_back(slept);
    }
    if (pause) *pause = bench::median(pauses);
    return bench::median(times);
}

// The pictures one start asked for, in order, from the shim's report.
std::vector<std::string> openedPictures(const std::string& runDir) {
    const std::string report = runDir + "/opened.txt";
    RunKind kind;
    kind.serialPictures = true;
    kind.openedReport = report;
    double toFirstFrame = 0, slept = 0;
    std::vector<std::string> pictures;
    if (!runOnce(runDir, kind, toFirstFrame, slept)) return pictures;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 4 && line.compare(line.size() - 4, 4, ".png") == 0 && line[0] != '/')
            pictures.push_back(line);
    return pictures;
}

// The median seconds of decoding the pictures from the archive one after the other.
double decodeFloor(const std::string& archive, const std::vector<std::string>& pictures) {
    if (!PHYSFS_init(nullptr) || !PHYSFS_mount(archive.c_str(), nullptr, 1)) return -1;
    bench::decodePictures(pictures);  // warm
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        const double start = monotonicSeconds();
        bench::decodePictures(pictures);
        times.push_back(monotonicSeconds() - start);
    }
    PHYSFS_deinit();
    return bench::median(times);
}

}  // namespace

int main() {
    const char* archiveEnv = std::getenv("SENVARO_ARCHIVE");
    const std::string archive = archiveEnv ? archiveEnv : std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs";
    const std::string runDir = makeTempDir("senvaro-start-run");
    if (runDir.empty() || symlink(archive.c_str(), (runDir + "/Senvaro.physfs").c_str()) != 0) return 1;

    const std::vector<std::string> pictures = openedPictures(runDir);
    double pause = 0;
    const double start = medianRun(runDir, RunKind{}, &pause);
    RunKind oneCore;
    oneCore.oneCore = true;
    const double startOneCore = medianRun(runDir, oneCore);
    RunKind version;
    version.version = true;
    const double programLoad = medianRun(runDir, version);
    const double decode = decodeFloor(archive, pictures);

    const std::string cleanup = "rm -rf '" + runDir + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", runDir.c_str());
    if (start < 0 || startOneCore < 0 || programLoad < 0 || decode < 0 || pictures.empty()) {
        std::fprintf(stderr, "bench_program_start: the game showed no main-menu frame\n");
        return 1;
    }
    const double floor = programLoad + decode;
    bench::printFigure("program start to first menu frame, less pause", start * 1000.0, "ms", floor * 1000.0,
                       GOAL);
    bench::printFigure("  the same on one core", startOneCore * 1000.0, "ms", floor * 1000.0);
    bench::printFigure("  floor: the program loaded (--version)", programLoad * 1000.0, "ms");
    bench::printFigure("  floor: decode the " + std::to_string(pictures.size()) + " pictures it loads",
                       decode * 1000.0, "ms");
    bench::printFigure("  publisher pause subtracted", pause * 1000.0, "ms");
    return 0;
}
