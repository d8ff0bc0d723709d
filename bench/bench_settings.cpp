// Settings bench: loading files of one, ten and a hundred thousand distinct keys in one section.
// The time per key must not grow with the count: the largest file's per-key time beside the
// smallest one's (goal 2).
#include <benchmark/benchmark.h>
#include <physfs.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/report.h"

namespace {

const int KEY_COUNTS[] = {1000, 10000, 100000};

std::string fileName(int keys) { return "keys_" + std::to_string(keys) + ".cfg"; }

// A file in the game's own layout: one section, every key distinct.
void writeFile(const std::filesystem::path& folder, int keys) {
    std::ofstream out(folder / fileName(keys), std::ios::binary);
    out << "[Bench]\n\n";
    for (int i = 0; i < keys; ++i) out << "Key" << i << '=' << (i * 7919 % 100000) << '\n';
    out << "\n\n";
}

void LoadSettingsFile(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string name = fileName(keys);
    for (auto _ : state) {
        if (!loadSettingsFile(name)) state.SkipWithError("the file did not load");
    }
    if (gSettings.sections().at("Bench").entries.size() != static_cast<std::size_t>(keys))
        state.SkipWithError("not every key loaded");
    state.counters["keys"] = keys;
}
// The median of five runs each: the machine's noise must not decide the ratio.
BENCHMARK(LoadSettingsFile)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Collects the median seconds per load by key count instead of printing Google Benchmark's table.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" || run.error_occurred)
                continue;
            const auto keys = run.counters.find("keys");
            if (keys == run.counters.end()) continue;
            seconds[static_cast<int>(keys->second.value)] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    std::map<int, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    bench::separateGameOutput();
    benchmark::Initialize(&argc, argv);
    char pattern[] = "/tmp/senvaro-bench-settings-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path folder = pattern;
    for (int keys : KEY_COUNTS) writeFile(folder, keys);
    if (!PHYSFS_init(nullptr) || !PHYSFS_mount(pattern, nullptr, 1) || !PHYSFS_setWriteDir(pattern)) {
        std::fprintf(stderr, "bench: PhysicsFS did not start\n");
        return 1;
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PHYSFS_deinit();
    std::filesystem::remove_all(folder);

    const auto smallest = collector.seconds.find(KEY_COUNTS[0]);
    for (const auto& [keys, seconds] : collector.seconds) {
        const double perKey = seconds / keys * 1e9;
        const std::string name = "settings: load " + std::to_string(keys) + " keys, per key";
        if (keys == KEY_COUNTS[0] || smallest == collector.seconds.end()) {
            bench::printFigure(name, perKey, "ns");
        } else {
            bench::printFigure(name, perKey, "ns", smallest->second / smallest->first * 1e9, 2.0);
        }
    }
    benchmark::Shutdown();
    return 0;
}
