// One running bout: its steps each frame, the verdict, and the set-up of the next bout.
#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "fight/computer_opponent.h"
#include "fight/fight_resources.h"
#include "fight/fight_state.h"
#include "fight/hits.h"
#include "fight/match_steps.h"
#include "fight/referee.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"
#include "media/audio.h"
#include "platform/random.h"
#include "settings/highscores.h"

#include <algorithm>

namespace {

constexpr double WINNER_COLOUR_TIME = 2.0;  // seconds the winner's colour is shown
constexpr double CLOSING_BOW_HOLD = 1.0;    // seconds the closing bow waits at its first frame

void openBout(Referee& referee) {
    if (gBonusKind == BonusBalls)
        referee.sayBallRules();
    else if (gBonusKind == BonusBombs)
        referee.sayBombRules();
    else
        referee.sayStart();
    referee.openingAnnounced = true;
    playSound(gFightResources.gong, 0);
}

void startClosingBow(Karateka& fighter) {
    fighter.prevMove = fighter.move;
    fighter.move = fighter.nextMove = MoveBow;  // bows again and again once done: it stays down
    fighter.animTime = fighter.prevAnimTime = 0.0;
    fighter.bowHoldTime = CLOSING_BOW_HOLD;
    fighter.closingBowStarted = true;
}

// side 1 turns the referee to fighter 0, side 2 to fighter 1.
void announceWinner(Referee& referee, const Karateka& winner, int side, bool champion, int look) {
    if (champion)
        referee.sayChampion();
    else
        referee.sayBoutWinner();
    referee.sayColour(winner.colourIndex, look, side, WINNER_COLOUR_TIME);
}

// A two-player bout won: one more bout won, the champion at two.
void winTwoPlayerBout(Referee& referee, Karateka& winner, int side, int look) {
    winner.boutsWon += 1;
    const bool champion = winner.boutsWon >= CHAMPION_BOUTS;
    announceWinner(referee, winner, side, champion, look);
    if (champion) gMatchOver = true;
}

// The player lost to the computer: the match is over and the score may enter the table.
void loseToComputer(Referee& referee, const Karateka& player, const Karateka& computer, int look) {
    announceWinner(referee, computer, 2, false, look);
    gMatchOver = true;
    if (!qualifiesForHighscore(player.score)) return;
    gFinalBelt = player.belt;
    gFinalScore = player.score;
    gHighscorePending = true;
    gHighscoreRank = highscoreRankFor(gFinalScore);
}

}  // namespace

int beltForScore(int score) { return std::clamp(score / SCORE_PER_BELT, 0, BELT_COUNT - 1); }

void runBoutSteps(int look, double dt) {
    Karateka& a = *gFighters[0];
    Karateka& b = *gFighters[1];
    Referee& referee = *gReferee;
    const bool vsComputer = b.isComputer;

    if (gBonusKind == BonusNone && gBoutTimer >= 0.0) {
        gBoutTimer -= dt;
        if (gBoutTimer <= 0.0) gBoutTimer = 0.0;
    }

    if (a.openingBowDone && b.openingBowDone && !referee.openingAnnounced) openBout(referee);
    referee.updateMessages(dt);

    a.update(dt, look, b);
    b.update(dt, look, a);

    if (a.isComputer) updateComputerOpponent(a, b, look);
    if (b.isComputer) updateComputerOpponent(b, a, look);

    if (gBonusKind == BonusNone && attackUnderway(look)) resolveHits(look);

    const int target = vsComputer ? POINTS_TARGET_COMPUTER : POINTS_TARGET_TWO_PLAYERS;
    if (gBoutTimer <= 0.0 || a.points >= target || b.points >= target) a.boutOver = b.boutOver = true;

    if (a.atMark && b.atMark && !a.closingBowStarted && !b.closingBowStarted) {
        startClosingBow(a);
        startClosingBow(b);
    }

    if (a.closingBowDone && b.closingBowDone) {
        if (referee.resultAnnounced) {
            if (referee.messages.empty()) gFightState = FightFadingOut;
        } else {
            decideBout(look);
            referee.resultAnnounced = true;
        }
    }
}

void decideBout(int look) {
    Karateka& a = *gFighters[0];
    Karateka& b = *gFighters[1];
    Referee& referee = *gReferee;
    const bool vsComputer = b.isComputer;

    if (b.points < a.points) {
        // Bouts won against the computer are not counted: only a lost bout ends that match.
        if (vsComputer)
            announceWinner(referee, a, 1, false, look);
        else
            winTwoPlayerBout(referee, a, 1, look);
    } else if (a.points < b.points) {
        if (vsComputer)
            loseToComputer(referee, a, b, look);
        else
            winTwoPlayerBout(referee, b, 2, look);
    } else {
        referee.sayDraw();
    }
}

void startNextBout() {
    const bool wasNormalBout = gBonusKind == BonusNone;

    gScorePopups.clear();
    gBoutCount += 1;
    const bool vsComputer = gFighters[1] && gFighters[1]->isComputer;
    gBoutTimer = boutTimeFor(vsComputer);

    for (int i = 0; i < 2; ++i) gBelts[i] = gFighters[i] ? beltForScore(gFighters[i]->score) : 0;
    if (vsComputer) gBelts[1] = gBelts[0];  // the computer plays at the player's level

    // Draws: randomInt() % 5 for a bonus round at all, then randomInt() for its kind.
    gBonusKind = BonusNone;
    if (wasNormalBout && gBoutCount > 2 && randomInt() % 5 == 0)
        gBonusKind = randomInt() % 2 != 0 ? BonusBombs : BonusBalls;
    setupBonusRound();

    // The referee holds nothing of the fighters, so it goes first; createFighters remembers
    // what carries over, then replaces both fighters.
    destroyReferee(gReferee);
    createFighters(vsComputer);
    createBoutReferee();
}
