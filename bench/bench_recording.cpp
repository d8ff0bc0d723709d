// What a match recording costs outside the frames: the data checksum read once at start-up,
// and the text of a long match written when it ends.
#include <benchmark/benchmark.h>

#include "fight/match_recording_file.h"
#include "platform/data_checksum.h"
#include "support/headless.h"

namespace {

void DataChecksum(benchmark::State& state) {
    const std::string path = bench::archivePath();
    for (auto _ : state) benchmark::DoNotOptimize(fileChecksum(path));
}

// Ten minutes at a measured, jittery 60 frames per second: every frame a line of its own.
void FormatTenMinuteMatch(benchmark::State& state) {
    MatchRecording recording;
    recording.gameVersion = "1.0.0";
    recording.dataChecksum = "crc32:0123abcd";
    recording.recordedAt = "2025-01-31 20:15:00";
    for (int i = 0; i < 60 * 60 * 10; ++i) {
        RecordedFrame frame;
        frame.dt = 1.0 / 60.0 + (i % 7) * 1e-6;
        frame.inputs[0] = static_cast<InputMask>((i / 20) % 512);
        recording.frames.push_back(frame);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = formatMatchRecording(recording);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(DataChecksum)->Name("recording: CRC-32 of the data archive")->Unit(benchmark::kMillisecond);
BENCHMARK(FormatTenMinuteMatch)->Name("recording: text of a ten-minute match")->Unit(benchmark::kMillisecond);
