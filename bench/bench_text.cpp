// Text: measuring and drawing the longest referee message in the speech bubble's layout, and the
// highscore table with every row full.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/shell.h"
#include "fight/fight_resources.h"
#include "fight/referee_texts.h"
#include "frontend/highscore_screen.h"
#include "frontend/menu_resources.h"
#include "settings/highscores.h"
#include "support/render_recorder.h"
#include "text/text_layout.h"
#include "text/words.h"

namespace {

// The bubble's layout: centred both ways, wrapped at words, in the font's own line height.
constexpr int BUBBLE_FLAGS = TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS;
const SDL_Rect BUBBLE = {360, 190, 200, 150};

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
        TextBox box = measureText(font, text, BUBBLE, BUBBLE_FLAGS, -1, nullptr, true);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(RefereeMessageMeasure)->Name("text: measure longest referee message");

// Times `draw` as the iteration and, beside it, the replay of the calls it made as the "floor".
template <typename Draw>
void timeDrawBesideReplay(benchmark::State& state, Draw draw) {
    std::vector<bench::DrawCall> calls;
    calls.reserve(4096);
    double floorSeconds = 0;
    for (auto _ : state) {
        bench::startRecording(calls);
        const auto t0 = std::chrono::steady_clock::now();
        draw();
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

// Drawing, beside replaying the glyph copies it made.
void RefereeMessageDraw(benchmark::State& state) {
    const std::wstring text = longestRefereeMessage();
    const BitmapFont* font = gFightResources.font18[1];
    if (!font) state.SkipWithError("arial_18 not loaded");
    timeDrawBesideReplay(state, [&] {
        drawText(font, text, BUBBLE, BUBBLE_FLAGS, -1, TextColour{0, 0, 0, 255});
    });
}
BENCHMARK(RefereeMessageDraw)->Name("text: draw longest referee message")->UseManualTime();

// Every row with a name of the longest length, a belt and a score of many digits.
void fillHighscores() {
    gHighscores.clear();
    for (int row = 0; row < HIGHSCORE_COUNT; ++row)
        gHighscores.push_back(
            HighscoreEntry{"WWWWWWWWW" + std::to_string(row), 7 - row, 987654321 - row * 1111});
}

// The table's texts laid out as the screen lays them out: a header and four cells per row.
void HighscoreTableMeasure(benchmark::State& state) {
    fillHighscores();
    const BitmapFont* font = gMenuResources.font[1];
    if (!font) state.SkipWithError("menu font not loaded");
    std::vector<std::wstring> cells = {L"P.", L"NAME", L"BELT", L" SCORE"};
    for (int row = 0; row < HIGHSCORE_COUNT; ++row) {
        wchar_t buffer[FORMAT_WIDE_CAPACITY] = {};
        formatWide(buffer, L"%i.", row + 1);
        cells.push_back(buffer);
        formatWide(buffer, L"%S", gHighscores[row].name.c_str());
        cells.push_back(buffer);
        formatWide(buffer, L"%S", beltName(gHighscores[row].diff, "eng").c_str());
        cells.push_back(buffer);
        formatWide(buffer, L"%10i", gHighscores[row].score);
        cells.push_back(buffer);
    }
    const SDL_Rect cell = {200, 180, 100, HIGHSCORE_ROW_HEIGHT};
    for (auto _ : state) {
        for (const std::wstring& text : cells) {
            TextBox box = measureText(font, text, cell, TEXT_LEFT | TEXT_VCENTER, -1, nullptr, true);
            benchmark::DoNotOptimize(box);
        }
    }
}
BENCHMARK(HighscoreTableMeasure)->Name("text: measure highscore table");

// The whole highscore screen (picture, button, table with shadows), beside replaying its calls.
void HighscoreTableDraw(benchmark::State& state) {
    fillHighscores();
    timeDrawBesideReplay(state, [] { drawHighscoreScreen(gRenderer, 1, "eng"); });
}
BENCHMARK(HighscoreTableDraw)->Name("text: draw highscore screen")->UseManualTime();

}  // namespace
