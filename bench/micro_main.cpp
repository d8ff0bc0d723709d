// Entry of the micro benches: the game loaded headless once, every benchmark run, one line per figure.
//
// A benchmark with a floor times its subject by hand and reports the floor's seconds per
// iteration in the counter "floor" (and its goal in "goal"), both measured in the same loop; one
// with a fixed limit gives it in seconds in "budget".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell.h"
#include "support/headless.h"
#include "support/report.h"

namespace {

// What one benchmark gave.
struct Result {
    std::string name;
    double seconds = 0;  // per iteration
    double floor = 0;    // per iteration, 0 when it has none
    double goal = 0;
    double budget = 0;  // per iteration, an upper limit of its own, 0 when it has none
};

// Collects the runs instead of printing Google Benchmark's table.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            Result result;
            result.name = run.benchmark_name();
            // Google Benchmark appends settings such as "/manual_time" after a slash.
            const std::size_t slash = result.name.find('/');
            if (slash != std::string::npos) result.name.resize(slash);
            result.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto floor = run.counters.find("floor");
            if (floor != run.counters.end()) result.floor = floor->second.value;
            const auto goal = run.counters.find("goal");
            if (goal != run.counters.end()) result.goal = goal->second.value;
            const auto budget = run.counters.find("budget");
            if (budget != run.counters.end()) result.budget = budget->second.value;
            results.push_back(result);
        }
    }
    std::vector<Result> results;
};

}  // namespace

int main(int argc, char** argv) {
    bench::separateGameOutput();
    benchmark::Initialize(&argc, argv);
    if (!bench::startHeadless()) return 1;
    loadAllResources();
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const Result& r : collector.results)
        bench::printFigure(r.name, r.seconds * 1e6, "us", r.floor * 1e6, r.goal, r.budget * 1e6);
    unloadAllResources();
    bench::stopHeadless();
    benchmark::Shutdown();
    return 0;
}
