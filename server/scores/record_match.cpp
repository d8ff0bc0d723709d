// senvaro-record-match: a match against the computer played by the game's own frame (update,
// then drawing on a software renderer, as the window and a playback do) with scripted inputs
// from a seed, written as the game writes its recordings. It makes the service's test and bench
// recordings: `senvaro-record-match ARCHIVE OUT [--seed N] [--dt SECONDS] [--least-seconds S]`.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fight/match_recording_file.h"
#include "match_maker.h"
#include "verifier.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: senvaro-record-match ARCHIVE OUT [--seed N] [--dt SECONDS] [--least-seconds S]\n");
        return 2;
    }
    std::uint32_t seed = 1;
    double dt = 1.0 / 60, least = 0.0;
    bool guard = false;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seed") seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        if (a == "--dt") dt = std::strtod(argv[i + 1], nullptr);
        if (a == "--least-seconds") least = std::strtod(argv[i + 1], nullptr);
        if (a == "--guard") guard = std::string(argv[i + 1]) == "1";
    }
    std::string why;
    if (!initVerifier(argv[1], why)) {
        std::fprintf(stderr, "senvaro-record-match: %s\n", why.c_str());
        return 1;
    }
    const long maxFrames = static_cast<long>(20 * 60 / dt);
    for (int tries = 0; tries < 200; ++tries, ++seed) {
        MatchRecording recording = recordComputerMatch(seed, dt, maxFrames, guard);
        const double seconds = static_cast<double>(recording.frames.size()) * dt;
        if (recording.frames.empty() || recording.result.end != MatchEnd::Decided || seconds < least)
            continue;
        recording.recordedAt = "2026-12-31 12:00:00";
        std::ofstream(argv[2], std::ios::binary) << formatMatchRecording(recording);
        std::printf("seed %u: %ld frames, %.1f s, score %d, belt %d\n", seed,
                    static_cast<long>(recording.frames.size()), seconds, recording.result.scores[0],
                    recording.result.belts[0]);
        closeVerifier();
        return 0;
    }
    std::fprintf(stderr, "senvaro-record-match: no seed gave such a match\n");
    return 1;
}
