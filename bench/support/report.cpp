// Bench output lines.
#include "support/report.h"

#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// Figures go to plain standard output until separateGameOutput() gives them a stream of their own.
FILE* gReport = stdout;

}  // namespace

// Order matters: the flush sends waiting text to the original output, and the descriptor is
// duplicated before freopen() takes stdout away from it. If dup() fails, nothing is redirected.
void separateGameOutput() {
    std::fflush(stdout);
    const int copy = dup(STDOUT_FILENO);
    if (copy < 0) return;
    if (FILE* report = fdopen(copy, "w")) gReport = report;
    const char* target = std::getenv("SENVARO_BENCH_VERBOSE") ? "/dev/stderr" : "/dev/null";
    if (!std::freopen(target, "w", stdout)) std::fprintf(stderr, "bench: game output not redirected\n");
}

void printFigure(const std::string& name, double value, const std::string& unit, double floor, double goal,
                 double budget) {
    std::fprintf(gReport, "%-48s %10.3f %-3s", name.c_str(), value, unit.c_str());
    if (floor > 0) {
        // With value 3 and floor 2 the ratio is 1.5, which meets a goal of 1.6. The goal is judged
        // only when there is a floor.
        const double ratio = value / floor;
        std::fprintf(gReport, "  floor %10.3f %-3s  ratio %6.3f", floor, unit.c_str(), ratio);
        if (goal > 0) std::fprintf(gReport, "  (goal <= %g: %s)", goal, ratio <= goal ? "met" : "NOT met");
    }
    if (budget > 0)
        std::fprintf(gReport, "  (goal <= %.0f %s: %s)", budget, unit.c_str(),
                     value <= budget ? "met" : "NOT met");
    std::fprintf(gReport, "\n");
    std::fflush(gReport);
}

// Sorts its own copy, leaving the caller's order alone. 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace bench
