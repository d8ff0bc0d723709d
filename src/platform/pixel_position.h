// Positions in doubles turned into pixel coordinates.
#pragma once

#include <algorithm>
#include <cmath>

// Truncation toward zero that saturates at a billion (NaN gives 0), so a wild position or text
// metric cannot overflow the conversion to int, nor a width added to it afterwards.
[[nodiscard]] inline int truncToPixel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}
