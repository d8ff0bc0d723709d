// Positions in doubles turned into pixel coordinates.
#pragma once

#include <algorithm>
#include <cmath>

// Truncation toward zero that saturates (NaN gives 0), so a wild position cannot overflow the
// conversion to int.
[[nodiscard]] inline int truncToPixel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}
