#include "font_finish.h"

#include <algorithm>
#include <cmath>

namespace datagen {

EdgedGlyph edgeGlyph(const std::vector<uint8_t>& coverage, int width, int height, Look look) {
    EdgedGlyph out;
    out.width = width + 2;
    out.height = height + 2;
    const size_t n = static_cast<size_t>(out.width) * out.height;
    out.white.assign(n, 0);
    out.alpha.assign(n, 0);
    auto cover = [&](int x, int y) -> double {  // in the grown box
        x -= 1;
        y -= 1;
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return coverage[static_cast<size_t>(y) * width + x] / 255.0;
    };
    // The edge reaches one pixel out: straight neighbours fully, diagonal ones fully in the
    // hard look and by their overlap with a round pen in the soft one.
    const double diagonal = look == Look::Bit8 ? 1.0 : 0.6;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const double fill = cover(x, y);
            double edge = fill;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const double w = (dx != 0 && dy != 0) ? diagonal : 1.0;
                    edge = std::max(edge, cover(x + dx, y + dy) * w);
                }
            const double a = fill + edge * (1 - fill);
            const size_t i = static_cast<size_t>(y) * out.width + x;
            out.white[i] = static_cast<uint8_t>(std::lround(fill * 255));
            out.alpha[i] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    return out;
}

int lowerGlyph(std::vector<uint8_t>& coverage, int width, int height, int rows, Look look) {
    auto blank = [&](int y) {
        for (int x = 0; x < width; ++x)
            if (coverage[static_cast<size_t>(y) * width + x] > 16) return false;
        return true;
    };
    // Blank rows inside the glyph, from the top down: the gap under an accent.
    for (int y = 1; y < height - 1 && rows > 0;) {
        if (blank(y)) {
            coverage.erase(coverage.begin() + static_cast<long>(y) * width, coverage.begin() + static_cast<long>(y + 1) * width);
            --height;
            --rows;
        } else {
            ++y;
        }
    }
    if (rows <= 0 || height - rows < 1) return height;
    // Squeeze the rest: each new row averages the old rows it covers.
    const int newHeight = height - rows;
    std::vector<uint8_t> out(static_cast<size_t>(width) * newHeight, 0);
    const double step = static_cast<double>(height) / newHeight;
    for (int y = 0; y < newHeight; ++y) {
        const double from = y * step, to = (y + 1) * step;
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int sy = static_cast<int>(from); sy < height && sy < to; ++sy) {
                const double part = std::min<double>(sy + 1, to) - std::max<double>(sy, from);
                sum += part * coverage[static_cast<size_t>(sy) * width + x];
            }
            double v = sum / step;
            if (look == Look::Bit8) v = v >= 110 ? 255 : 0;
            out[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::lround(std::min(255.0, v)));
        }
    }
    coverage = std::move(out);
    return newHeight;
}

}  // namespace datagen
