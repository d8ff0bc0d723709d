// Video export: the wall time of `senvaro --export-video` for a minute of a match against the
// computer, in each container and at each scale, beside the recording's own length. The goal is
// less time than the match lasts (a ratio below 1).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "fight/match_recording_file.h"
#include "platform/data_checksum.h"
#include "senvaro_version.h"
#include "support/report.h"

namespace {

constexpr double SECONDS = 60.0;

double monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A minute in which the player walks, kicks and jumps while the computer fights.
MatchRecording benchRecording(const std::string& checksum) {
    MatchRecording recording;
    recording.gameVersion = SENVARO_VERSION;
    recording.dataChecksum = checksum;
    recording.recordedAt = "2025-01-31 20:15:00";
    recording.look = 1;
    recording.start.value = 12345;
    const InputMask inputs[] = {0, 1 << 4, 1 << 8, 0, 1 << 0, (1 << 8) | (1 << 4), 1 << 2, 1 << 6};
    for (int i = 0; i < static_cast<int>(SECONDS * 60); ++i) {
        RecordedFrame frame;
        frame.dt = 1.0 / 60;
        frame.inputs[0] = inputs[(i / 15) % 8];
        recording.frames.push_back(frame);
    }
    recording.result.end = MatchEnd::Escape;
    recording.result.bouts = 1;
    return recording;
}

// One export in its own process; the wall seconds, or -1 when it failed.
double timeExport(const std::string& folder, const std::string& video, const char* scale) {
    std::fflush(stdout);
    const double start = monotonicSeconds();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
        if (!std::getenv("SENVARO_BENCH_VERBOSE")) {
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        }
        const char* game = SENVARO_GAME;
        execl(game, game, "--export-video", "bench.recording", video.c_str(), "--video-scale", scale,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return monotonicSeconds() - start;
}

}  // namespace

int main() {
    const std::string archive = std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs";
    char pattern[] = "/tmp/senvaro-bench-export-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string folder = pattern;
    std::filesystem::create_symlink(archive, folder + "/Senvaro.physfs");
    std::ofstream(folder + "/bench.recording") << formatMatchRecording(benchRecording(fileChecksum(archive)));
    int failed = 0;
    const struct {
        const char* video;
        const char* scale;
        const char* name;
    } runs[] = {{"bench.webm", "1", "export webm 640x400"},
                {"bench.mp4", "1", "export mp4 640x400"},
                {"bench.webm", "2", "export webm 1280x800"},
                {"bench.mp4", "2", "export mp4 1280x800"}};
    for (const auto& run : runs) {
        const double seconds = timeExport(folder, run.video, run.scale);
        if (seconds < 0) {
            std::printf("%s  FAILED\n", run.name);
            ++failed;
            continue;
        }
        // The floor is the recording's length: the ratio is the share of real time the export takes.
        bench::printFigure(run.name, seconds, "s", SECONDS, 1.0);
    }
    std::filesystem::remove_all(folder);
    return failed == 0 ? 0 : 1;
}
