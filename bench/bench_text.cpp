// Text: measuring and drawing the longest referee message in the speech bubble's layout.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/shell.h"
#include "fight/fight_resources.h"
#include "fight/referee_texts.h"
#include "support/render_recorder.h"
#include "text/text_layout.h"

namespace {

// The bubble's layout: centred both ways, wrapped at words, in the font's own line height.
constexpr int kBubbleFlags = TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS;
const SDL_Rect kBubble = {360, 190, 200, 150};

// The longest text the referee says, in either language.
std::wstring longestRefereeMessage() {
    std::wstring longest;
    for (int german = 0; german < 2; ++german)
        for (int kind = MsgStart; kind <= MsgBombRules; ++kind)
            for (int colour = 0; colour < 4; ++colour)
                for (int param = 0; param < 3; ++param) {
                    const std::wstring text = refereeText(kind, colour, param, german != 0);
                    if (text.size() > longest.size()) longest = text;
                }
    return longest;
}

void RefereeMessageMeasure(benchmark::State& state) {
    const std::wstring text = longestRefereeMessage();
    const BitmapFont* font = gFightResources.font18[1];
    if (!font) state.SkipWithError("arial_18 not loaded");
    for (auto _ : state) {
        TextBox box = measureText(font, text, kBubble, kBubbleFlags, -1, nullptr, true);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(RefereeMessageMeasure)->Name("text: measure longest referee message");

// Drawing, beside replaying the glyph copies it made.
void RefereeMessageDraw(benchmark::State& state) {
    const std::wstring text = longestRefereeMessage();
    const BitmapFont* font = gFightResources.font18[1];
    if (!font) state.SkipWithError("arial_18 not loaded");
    std::vector<bench::DrawCall> calls;
    calls.reserve(4096);
    double floorSeconds = 0;
    for (auto _ : state) {
        bench::startRecording(calls);
        const auto t0 = std::chrono::steady_clock::now();
        drawText(font, text, kBubble, kBubbleFlags, -1, TextColour{0, 0, 0, 255});
        SDL_RenderFlush(gRenderer);
        const auto t1 = std::chrono::steady_clock::now();
        bench::stopRecording();
        bench::replay(calls);
        SDL_RenderFlush(gRenderer);
        const auto t2 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["floor"] = benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(RefereeMessageDraw)->Name("text: draw longest referee message")->UseManualTime();

}  // namespace
