// Bench output: one line per figure, with its floor, the ratio and the goal where it has them.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Bench lines go to the process's original standard output; the game's own diagnostic lines go to
// /dev/null from here on (or stay, with SENVARO_BENCH_VERBOSE set, on standard error).
void separateGameOutput();
// "name  value unit  floor value unit  ratio r  (goal <= g: met / NOT met)"; floor and goal of 0
// leave those parts out. A budget above 0 adds "(goal <= budget unit: met / NOT met)" for the
// value itself.
void printFigure(const std::string& name, double value, const std::string& unit, double floor = 0,
                 double goal = 0, double budget = 0);
// The median of the values (0 for none).
[[nodiscard]] double median(std::vector<double> values);

}  // namespace bench
