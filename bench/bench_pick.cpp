// pickTest on a full 146 x 138 overlap, beside a plain loop over the same two RGBA buffers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fight/pick_test.h"

namespace {

constexpr int PICK_W = 146;
constexpr int PICK_H = 138;

// A pick frame as the data has them: RGBA pixels, a blue body, a red fist, transparent around.
SDL_Surface* makePickFrame(int fistX, int fistY) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, PICK_W, PICK_H, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < PICK_H; ++y) {
        // The pitch is in bytes and may be wider than the pixels of a row, so rows are stepped
        // through a byte pointer.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < PICK_W; ++x) {
            // The body is an ellipse around (73, 69), 30 pixels to each side and 60 up and down,
            // covering columns 44 to 102 and rows 10 to 128. The fist is drawn after it and wins
            // where they overlap.
            const int dx = x - PICK_W / 2;
            const int dy = y - PICK_H / 2;
            Uint32 value = 0;
            if (dx * dx * 4 + dy * dy < 60 * 60) value = SDL_MapRGBA(s->format, 0, 0, 255, 255);
            if (x >= fistX && x < fistX + 30 && y >= fistY && y < fistY + 16)
                value = SDL_MapRGBA(s->format, 255, 0, 0, 255);
            // About one empty pixel in 16 becomes a faint grey that is neither red nor blue, so
            // the test also meets visible pixels that must not count.
            if (value == 0 && (std::rand() & 15) == 0) value = SDL_MapRGBA(s->format, 40, 40, 40, 80);
            row[x] = value;
        }
    }
    return s;
}

// The least the test can cost: both buffers read once, the same three comparisons and sums.
struct PlainResult {
    // Index 0 is the first frame's fist on the second's body, 1 the reverse, and 2 fist on fist.
    long long sx[3] = {}, sy[3] = {};
    int count[3] = {};
};
PlainResult plainLoop(const SDL_Surface* a, const SDL_Surface* b, Uint32 red, Uint32 blue) {
    PlainResult r;
    for (int y = 0; y < PICK_H; ++y) {
        const auto* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < PICK_W; ++x) {
            const Uint32 va = pa[x];
            const Uint32 vb = pb[PICK_W - 1 - x];  // the second frame mirrored, as fighters face each other
            const int k = (va == red && vb == blue)   ? 0
                          : (va == blue && vb == red) ? 1
                          : (va == red && vb == red)  ? 2
                                                      : -1;
            if (k >= 0) {
                r.sx[k] += x;
                r.sy[k] += y;
                ++r.count[k];
            }
        }
    }
    return r;
}

void PickTestFullOverlap(benchmark::State& state) {
    // Fixes the grey specks, so each run compares the same two frames.
    std::srand(7);
    // Mirrored, the second fist covers columns 96 to 125 in rows 60 to 75, clear of the first in
    // rows 40 to 55, so there is no clash. The first fist touches only ten body pixels; starting
    // it at column 102 would leave none and trip the check below.
    SDL_Surface* a = makePickFrame(100, 40);
    SDL_Surface* b = makePickFrame(20, 60);
    // Both surfaces have the same pixel format, so the values mapped for one hold for the other.
    const Uint32 red = SDL_MapRGBA(a->format, 255, 0, 0, 255);
    const Uint32 blue = SDL_MapRGBA(a->format, 0, 0, 255, 255);
    const SDL_Rect sheet = {0, 0, PICK_W, PICK_H};
    // Equal rectangles for both frames make the overlap complete, the pickTest case that matches
    // plainLoop's walk over the whole frame.
    const SDL_Rect drawn = {200, 222, PICK_W, PICK_H};
    double floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PickResult result = pickTest(a, b, sheet, sheet, drawn, drawn, false, true);
        benchmark::DoNotOptimize(result);
        const auto t1 = std::chrono::steady_clock::now();
        PlainResult plain = plainLoop(a, b, red, blue);
        benchmark::DoNotOptimize(plain);
        const auto t2 = std::chrono::steady_clock::now();
        // Only pickTest's time is reported as the iteration; the plain loop's is summed apart and
        // averaged into the floor counter.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // Repeated outside the timed loop to prove that both count the same pixels. Hits of zero are
    // refused too, since equal counts would then show nothing.
    const PickResult result = pickTest(a, b, sheet, sheet, drawn, drawn, false, true);
    const PlainResult plain = plainLoop(a, b, red, blue);
    if (result.secondHitCount != plain.count[0] || result.firstHitCount != plain.count[1] ||
        result.clashCount != plain.count[2] || result.secondHitCount == 0 || result.firstHitCount == 0)
        state.SkipWithError("the plain loop does not count what pickTest counts");
    state.counters["floor"] = benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["goal"] = 2.0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
BENCHMARK(PickTestFullOverlap)->Name("pickTest 146x138 overlap")->UseManualTime();

}  // namespace
