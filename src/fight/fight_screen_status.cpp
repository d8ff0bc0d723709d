// The status bar's contents: point markers and the texts of the bout, in two languages.
#include "fight/fight_resources.h"
#include "fight/fight_screen_parts.h"
#include "fight/match_world.h"
#include "fight/referee_texts.h"
#include "fight/training_session.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"
#include "text/text_layout.h"
#include "text/words.h"

#include <algorithm>

namespace {

constexpr TextColour BLACK = {0, 0, 0, 255};
constexpr TextColour SHADOW = {0, 0, 0, 80};
constexpr TextColour MODE_LINE_GREY = {176, 176, 176, 255};

// Points count in half points, and marker i stands for the half points 2i + 1 and 2i + 2.
void drawMarker(SDL_Renderer* renderer, int look, int points, int i, int x, bool mirrored) {
    SDL_Texture* marker = gFightResources.inactiveDot[look];
    // The integer division counts the full markers, and the comparison with points * 0.5 catches
    // an odd half point. With 5 points, markers 0 and 1 are full, marker 2 is half because 2 <
    // 2.5, and the rest are empty.
    if (i < points / 2) {
        marker = gFightResources.redDot[look];
    } else if (i < points * 0.5) {
        marker = gFightResources.halfRedDot[look];
    }
    if (!marker) return;
    const SDL_Rect dst = {x, 4, 16, 16};
    SDL_RenderCopyEx(renderer, marker, nullptr, &dst, 0.0, nullptr,
                     mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Nothing when only fighter 1 is a player.
std::wstring modeLine(bool computer0, bool computer1, const Words& words) {
    if (!computer0 && computer1) return words.playerVsComputer;
    if (!computer0 && !computer1) return words.playerVsPlayer;
    if (computer0 && computer1) return words.computerVsComputer;
    return L"";
}

std::wstring beltLabel(int belt, const Words& words) {
    // A belt outside the table gives an empty adjective, so the status bar then shows the bare
    // belt word instead of reading past the array.
    if (belt < 0 || belt >= WORDS_BELT_COUNT) return L"";
    return words.beltAdjectives[belt];
}

}  // namespace

void drawPointMarkers(SDL_Renderer* renderer, int look) {
    const bool vsComputer = gMatch.fighters[1]->isComputer;
    // Two markers hold the 4 half points that end a bout against the computer, six hold the 12 of
    // a two-player bout. These counts must follow the POINTS_TARGET constants; points beyond the
    // target simply leave the row full.
    const int n = vsComputer ? 2 : 6;
    const int p0 = gMatch.fighters[0]->points;
    const int p1 = gMatch.fighters[1]->points;
    for (int i = 0; i < n; ++i) {
        // Both rows fill from the outside inwards: in a two-player bout fighter 0 goes from x 10
        // to 110 and fighter 1 from 610 down to 510.
        drawMarker(renderer, look, p0, i, (vsComputer ? 90 : 10) + 20 * i, true);
        drawMarker(renderer, look, p1, i, (vsComputer ? 530 : 610) - 20 * i, false);
    }
}

// Only builds the list and draws nothing, so drawStatusTexts can go over the same texts twice.
// Both fighters are dereferenced without a check.
std::vector<StatusText> statusTexts(int look, const std::string& language) {
    const Karateka& f0 = *gMatch.fighters[0];
    const Karateka& f1 = *gMatch.fighters[1];
    const bool vsComputer = f1.isComputer;
    const bool bonus = gMatch.bonusKind != BonusNone;
    const bool german = language == "ger";
    const Words& words = wordsFor(language);
    const FightResources& res = gFightResources;
    std::vector<StatusText> texts;
    texts.reserve(9);  // built every frame: at most nine texts, so one allocation

    if (!bonus && !gTraining.running) {  // training writes its keys there
        const std::wstring mode = modeLine(f0.isComputer, f1.isComputer, wordsEnglishOnlyFor(language));
        if (!mode.empty())
            texts.push_back(
                {res.font12[look], mode, {281, 385, 77, 12}, TEXT_HCENTER | TEXT_TOP, 12, MODE_LINE_GREY});
    }
    // The bout count is shown one higher than it is stored, so a count of 0 reads as level 1.
    texts.push_back({res.font16[look],
                     words.levelWord + std::to_wstring(gMatch.boutCount + 1),
                     {330, 1, 100, 16},
                     TEXT_LEFT | TEXT_TOP,
                     16,
                     BLACK});
    const std::wstring beltWord = words.beltWord;
    if (!bonus) {
        // Against the computer a single label is centred on x 320, since startNextBout gives the
        // computer the player's belt anyway. Two players get a label each, centred on 170 and 470.
        const SDL_Rect rect0 = vsComputer ? SDL_Rect{220, 19, 200, 16} : SDL_Rect{70, 19, 200, 16};
        texts.push_back({res.font11[look], beltLabel(gMatch.belts[0], words) + beltWord, rect0,
                         TEXT_HCENTER | TEXT_TOP, 11, beltTextColour(gMatch.belts[0], look)});
        if (!vsComputer)
            texts.push_back({res.font11[look],
                             beltLabel(gMatch.belts[1], words) + beltWord,
                             {370, 19, 200, 16},
                             TEXT_HCENTER | TEXT_TOP,
                             11,
                             beltTextColour(gMatch.belts[1], look)});
        // The fraction is cut off, not rounded: 29.9 seconds read as 29, and 0 already shows
        // during the last second before the bout ends.
        const std::wstring time = words.timeWord + std::to_wstring(truncToPixel(gMatch.boutTimer));
        // Training has no bout timer.
        if (!gTraining.running)
            texts.push_back({res.font16[look], time, {210, 1, 100, 16}, TEXT_HCENTER | TEXT_TOP, 16, BLACK});
    }
    // In a bonus round against the computer only the player's name and score appear.
    const bool showFighter1 = !(bonus && vsComputer);
    // Bouts won are shown only in normal two-player bouts; decideBout does not count wins against
    // the computer.
    const bool withBouts = !bonus && !vsComputer;
    auto nameOf = [&](const Karateka& f) {
        std::wstring name = refereeText(MsgColour, f.colourIndex, 0, german);  // the names the referee calls
        if (withBouts) name += L" (" + std::to_wstring(f.boutsWon) + L")";
        return name;
    };
    // Right-aligned to x 197, while fighter 1's name starts at 443, so both names keep the same
    // distance from x 320. The scores below use the same edges.
    texts.push_back({res.font12[look], nameOf(f0), {120, 1, 77, 8}, TEXT_RIGHT | TEXT_TOP, 12, BLACK});
    if (showFighter1)
        texts.push_back({res.font12[look], nameOf(f1), {443, 1, 77, 8}, TEXT_LEFT | TEXT_TOP, 12, BLACK});
    texts.push_back(
        {res.font8[look], std::to_wstring(f0.score), {120, 12, 77, 8}, TEXT_RIGHT | TEXT_TOP, 8, BLACK});
    if (showFighter1)
        texts.push_back(
            {res.font8[look], std::to_wstring(f1.score), {443, 12, 77, 8}, TEXT_LEFT | TEXT_TOP, 8, BLACK});

    return texts;
}

// One list serves both passes. Were each text drawn right after its own shadow, a later shadow
// could darken a neighbouring text already drawn.
void drawStatusTexts(int look, const std::string& language) {
    const std::vector<StatusText> texts = statusTexts(look, language);
    for (const StatusText& t : texts) {
        const SDL_Rect shadow = {t.rect.x + 1, t.rect.y + 1, t.rect.w, t.rect.h};
        drawText(t.font, t.text, shadow, t.flags, t.size, SHADOW);
    }
    for (const StatusText& t : texts) drawText(t.font, t.text, t.rect, t.flags, t.size, t.colour);
}
