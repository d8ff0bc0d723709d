// Making the bout's fighters: what carries over from the last bout, and the colour deal.
#include "fight/bout_fighters.h"

#include "fight/match_world.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"

#include <algorithm>

namespace {

// What the fighters of the bout just ended hand on to the next bout's.
struct CarriedOver {
    bool afterBout = false;
    bool againstComputer = false;
    int score[2] = {0, 0};
    int boutsWon[2] = {0, 0};
    SDL_Color colour[2][LOOK_COUNT] = {};
};

CarriedOver rememberCarriedOver(bool againstComputer) {
    CarriedOver kept;
    kept.afterBout = gMatch.fighters[0] && gMatch.fighters[1];
    kept.againstComputer = againstComputer;
    if (!kept.afterBout) return kept;
    for (int i = 0; i < 2; ++i) {
        kept.score[i] = gMatch.fighters[i]->score;
        kept.boutsWon[i] = gMatch.fighters[i]->boutsWon;
        for (int look = 0; look < LOOK_COUNT; ++look) kept.colour[i][look] = gMatch.fighters[i]->colour[look];
    }
    kept.againstComputer = gMatch.fighters[1]->isComputer;
    return kept;
}

// A new match deals a pair; after a bout the colours stay, except that the computer may change.
void dealColours(const CarriedOver& kept, SDL_Color colours[2][LOOK_COUNT]) {
    if (!kept.afterBout) {
        const int pair = dealMatchPair();
        for (int i = 0; i < 2; ++i)
            for (int look = 0; look < LOOK_COUNT; ++look) colours[i][look] = gColourPairs[look][pair][i];
        return;
    }
    for (int i = 0; i < 2; ++i)
        for (int look = 0; look < LOOK_COUNT; ++look) colours[i][look] = kept.colour[i][look];
    if (kept.againstComputer) {
        const SDL_Color next = nextBoutComputerColour(kept.colour[0][0], kept.colour[1][0]);
        // A kept colour keeps both looks; a new one is the same in both.
        if (!sameColour(next, kept.colour[1][0])) colours[1][0] = colours[1][1] = next;
    }
}

// Against the computer only the player's score goes on; two players keep scores and bouts won.
void restoreCarriedOver(const CarriedOver& kept) {
    if (!kept.afterBout) return;
    gMatch.fighters[0]->score = kept.score[0];
    if (kept.againstComputer) return;
    gMatch.fighters[1]->score = kept.score[1];
    gMatch.fighters[0]->boutsWon = kept.boutsWon[0];
    gMatch.fighters[1]->boutsWon = kept.boutsWon[1];
}

}  // namespace

void destroyFighters() {
    for (auto& fighter : gMatch.fighters) {
        if (!fighter) continue;
        fighter->stopWalkSound();
        fighter.reset();
    }
}

void createFighters(bool againstComputer) {
    const CarriedOver kept = rememberCarriedOver(againstComputer);
    destroyFighters();

    SDL_Color colours[2][LOOK_COUNT];
    dealColours(kept, colours);

    for (int i = 0; i < 2; ++i) {
        const int belt = std::clamp(gMatch.belts[i], 0, BELT_COUNT - 1);
        gMatch.fighters[i].emplace(i, kept.againstComputer && i == 1, belt, colours[i][0], colours[i][1],
                                   gBeltColours[0][belt], gBeltColours[1][belt], kept.againstComputer,
                                   gMatch.bonusKind);
    }
    restoreCarriedOver(kept);
}
