#include "font_finish.h"

#include <algorithm>
#include <cmath>

namespace datagen {

EdgedGlyph edgeGlyph(const std::vector<uint8_t>& coverage, int width, int height, Look look) {
    EdgedGlyph out;
    out.width = width + 2;
    out.height = height + 2;
    const int w = out.width, h = out.height;
    const size_t n = static_cast<size_t>(w) * h;
    out.white.assign(n, 0);
    out.alpha.assign(n, 0);
    auto cover = [&](int x, int y) -> double {  // in the grown box
        x -= 1;
        y -= 1;
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return coverage[static_cast<size_t>(y) * width + x] / 255.0;
    };
    // The outside of the glyph: what the grown box's border reaches without crossing ink. Small
    // holes (the counters of e, a, 8) get no edge, so they stay open and a black text stays
    // legible, only bolder; a hole of 4 pixels or more each way (O, D, 0) is edged like the outside.
    auto ink = [&](int i) { return cover(i % w, i / w) >= 0.5; };
    std::vector<char> edged(n, 0);
    std::vector<int> todo;
    for (int x = 0; x < w; ++x) todo.push_back(x), todo.push_back((h - 1) * w + x);
    for (int y = 0; y < h; ++y) todo.push_back(y * w), todo.push_back(y * w + w - 1);
    auto flood = [&](std::vector<int>& seeds, std::vector<char>& mark, std::vector<int>* members) {
        while (!seeds.empty()) {
            const int i = seeds.back();
            seeds.pop_back();
            if (mark[static_cast<size_t>(i)] || ink(i)) continue;
            mark[static_cast<size_t>(i)] = 1;
            if (members) members->push_back(i);
            const int x = i % w, y = i / w;
            if (x > 0) seeds.push_back(i - 1);
            if (x < w - 1) seeds.push_back(i + 1);
            if (y > 0) seeds.push_back(i - w);
            if (y < h - 1) seeds.push_back(i + w);
        }
    };
    flood(todo, edged, nullptr);
    std::vector<char> seen = edged;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        if (seen[static_cast<size_t>(i)] || ink(i)) continue;
        std::vector<int> hole, seeds{i};
        flood(seeds, seen, &hole);
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int j : hole)
            x0 = std::min(x0, j % w), x1 = std::max(x1, j % w), y0 = std::min(y0, j / w),
            y1 = std::max(y1, j / w);
        if (x1 - x0 + 1 >= 4 && y1 - y0 + 1 >= 4)
            for (int j : hole) edged[static_cast<size_t>(j)] = 1;
    }
    const std::vector<char>& outside = edged;
    // The edge reaches one pixel out: straight neighbours fully, diagonal ones fully in the
    // hard look and by their overlap with a round pen in the soft one.
    const double diagonal = look == Look::Bit8 ? 1.0 : 0.85;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const double fill = cover(x, y);
            double edge = fill;
            if (outside[i] || fill >= 0.5) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const double k = (dx != 0 && dy != 0) ? diagonal : 1.0;
                        edge = std::max(edge, cover(x + dx, y + dy) * k);
                    }
            }
            const double a = fill + edge * (1 - fill);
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
            coverage.erase(coverage.begin() + static_cast<long>(y) * width,
                           coverage.begin() + static_cast<long>(y + 1) * width);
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
