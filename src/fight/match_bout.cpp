// One running bout: its steps each frame, the verdict, and the set-up of the next bout.
#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "fight/computer_opponent.h"
#include "fight/fight_resources.h"
#include "fight/hits.h"
#include "fight/match_steps.h"
#include "fight/match_world.h"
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
    if (gMatch.bonusKind == BonusBalls)
        referee.sayBallRules();
    else if (gMatch.bonusKind == BonusBombs)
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
    if (champion) gMatch.matchOver = true;
}

// The player lost to the computer: the match is over and the score may enter the table.
void loseToComputer(Referee& referee, const Karateka& player, const Karateka& computer, int look) {
    announceWinner(referee, computer, 2, false, look);
    gMatch.matchOver = true;
    if (!qualifiesForHighscore(player.score)) return;
    gMatch.finalBelt = player.belt;
    gMatch.finalScore = player.score;
    gMatch.highscorePending = true;
    gMatch.highscoreRank = highscoreRankFor(gMatch.finalScore);
}

}  // namespace

int beltForScore(int score) { return std::clamp(score / SCORE_PER_BELT, 0, BELT_COUNT - 1); }

void runBoutSteps(int look, double dt) {
    Karateka& a = *gMatch.fighters[0];
    Karateka& b = *gMatch.fighters[1];
    Referee& referee = *gMatch.referee;
    const bool vsComputer = b.isComputer;

    if (gMatch.bonusKind == BonusNone && gMatch.boutTimer >= 0.0) {
        gMatch.boutTimer -= dt;
        if (gMatch.boutTimer <= 0.0) gMatch.boutTimer = 0.0;
    }

    if (a.openingBowDone && b.openingBowDone && !referee.openingAnnounced) openBout(referee);
    referee.updateMessages(dt);

    a.update(dt, look, b);
    b.update(dt, look, a);

    if (a.isComputer) updateComputerOpponent(a, b, look);
    if (b.isComputer) updateComputerOpponent(b, a, look);

    if (gMatch.bonusKind == BonusNone && attackUnderway(look)) resolveHits(look);

    const int target = vsComputer ? POINTS_TARGET_COMPUTER : POINTS_TARGET_TWO_PLAYERS;
    if (gMatch.boutTimer <= 0.0 || a.points >= target || b.points >= target) a.boutOver = b.boutOver = true;

    if (a.atMark && b.atMark && !a.closingBowStarted && !b.closingBowStarted) {
        startClosingBow(a);
        startClosingBow(b);
    }

    if (a.closingBowDone && b.closingBowDone) {
        if (referee.resultAnnounced) {
            if (referee.messages.empty()) gMatch.fightState = FightFadingOut;
        } else {
            decideBout(look);
            referee.resultAnnounced = true;
        }
    }
}

void decideBout(int look) {
    Karateka& a = *gMatch.fighters[0];
    Karateka& b = *gMatch.fighters[1];
    Referee& referee = *gMatch.referee;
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
    const bool wasNormalBout = gMatch.bonusKind == BonusNone;

    gMatch.scorePopups.clear();
    gMatch.boutCount += 1;
    const bool vsComputer = gMatch.fighters[1] && gMatch.fighters[1]->isComputer;
    gMatch.boutTimer = boutTimeFor(vsComputer);

    for (int i = 0; i < 2; ++i)
        gMatch.belts[i] = gMatch.fighters[i] ? beltForScore(gMatch.fighters[i]->score) : 0;
    if (vsComputer) gMatch.belts[1] = gMatch.belts[0];  // the computer plays at the player's level

    // Draws: randomInt() % 5 for a bonus round at all, then randomInt() for its kind.
    gMatch.bonusKind = BonusNone;
    if (wasNormalBout && gMatch.boutCount > 2 && randomInt() % 5 == 0)
        gMatch.bonusKind = randomInt() % 2 != 0 ? BonusBombs : BonusBalls;
    setupBonusRound();

    // The referee holds nothing of the fighters, so it goes first; createFighters remembers
    // what carries over, then replaces both fighters.
    gMatch.referee.reset();
    createFighters(vsComputer);
    createBoutReferee();
}
