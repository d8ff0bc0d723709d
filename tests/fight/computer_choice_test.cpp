// The computer's choice of a defence or an attack, its per-belt tuning, and a bout against a statue.
#include "fight/hits.h"
#include "platform/random.h"
#include "support/fight/computer_fixture.h"

#include <map>
#include <set>
#include <vector>

namespace {

// What the computer does over many seeded frames in the same situation, each from a fresh stand.
struct Tally {
    int frames = 0;
    int attacks = 0;           // frames on which it chose an attack
    int defences = 0;          // frames on which it chose a guard
    int backwards = 0;         // attacks struck after a turn
    std::map<int, int> moves;  // started move (the queued one behind a turn) -> frames
};

class ComputerChoiceTest : public ComputerTest {
protected:
    // Runs the decision and the update that acts on it, for frames seeds from a first seed.
    static Tally tally(Karateka& k, Karateka& other, unsigned firstSeed, int frames) {
        Tally t;
        const double x = k.x;
        const bool right = k.facingRight;
        for (int i = 0; i < frames; ++i) {
            seedRandom(firstSeed + i);
            k.x = k.startX = x;
            k.facingRight = right;
            k.enterMove(MoveStand, MoveStand);
            for (bool& p : k.prevInput) p = false;
            k.attacking = k.guarding = false;
            updateComputerOpponent(k, other, 0);
            const bool attacked = k.attacking, guarded = k.guarding;
            k.update(1.0 / 60, 0, other);
            ++t.frames;
            if (attacked) ++t.attacks;
            if (guarded) ++t.defences;
            if (attacked && k.move == MoveTurn) ++t.backwards;
            if (attacked || guarded) ++t.moves[struck(k)];
        }
        return t;
    }
};

// Attacked within reach, with every chance set to defend and no blunders, it takes only guards
// that stop the attack: block, double kick, kick low 2 or (rarely) the backflip.
TEST_F(ComputerChoiceTest, DefendsWithGuardsThatStopTheAttack) {
    auto k = makeComputer(430, false), other = makeFighter(380);
    other->enterMove(MoveKickMid, MoveStand);
    other->attacksDone = 3;
    k->tuning.ignoreDefenceChance = -1;
    k->tuning.blunderChance = -1;
    const Tally t = tally(*k, *other, 100, 400);
    EXPECT_EQ(t.defences, t.frames);
    const std::set<int> stopping = {MoveBlock, MoveDoubleKick, MoveKickLow2, MoveBackflip};
    for (const auto& [move, n] : t.moves) EXPECT_TRUE(stopping.count(move)) << move;
    EXPECT_GT(t.moves.count(MoveBlock), 0u);
    EXPECT_GT(t.moves.count(MoveKickLow2), 0u);
    EXPECT_LT(t.moves.count(MoveBackflip) ? t.moves.at(MoveBackflip) : 0, t.frames / 10);  // redrawn
    EXPECT_EQ(k->opponentAttacksSeen, 3);

    // Blunders add guards that do not stop it.
    k->tuning.blunderChance = 2;
    const Tally blunders = tally(*k, *other, 100, 400);
    EXPECT_GT(blunders.moves.count(MovePunchLow) + blunders.moves.count(MoveJumpKick), 0u);
}

// Against a standing opponent in reach it attacks with moves whose reach covers the distance.
TEST_F(ComputerChoiceTest, AttacksInRange) {
    auto k = makeComputer(430, false), other = makeFighter(380);
    k->tuning.ignoreAttackChance = -1;
    const Tally t = tally(*k, *other, 1, 400);
    EXPECT_EQ(t.attacks, t.frames);
    for (const auto& [move, n] : t.moves) {
        SCOPED_TRACE(move);
        EXPECT_NE(k->attackZone[move][0], 0);
        const double jitter = (k->reachFar[0] - k->reachNear[0]) * k->tuning.distanceJitter;
        EXPECT_LE(k->attackReach[move].near[0] - jitter, 50);
        EXPECT_GE(k->attackReach[move].far[0] + jitter, 50);
    }
    EXPECT_GE(t.moves.size(), 6u);
    EXPECT_EQ(t.moves.count(MoveHeadbutt), 0u);  // 20..35: out of reach at 50
}

TEST_F(ComputerChoiceTest, NoAttackDuringThePause) {
    auto k = makeComputer(430, false), other = makeFighter(380);
    k->tuning.ignoreAttackChance = -1;
    k->attackPauseLeft = 0.5;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        seedRandom(seed);
        k->attacking = false;
        updateComputerOpponent(*k, *other, 0);
        ASSERT_FALSE(k->attacking) << seed;
    }
}

// The belt's ignore chances: belt 0 lets about 95 % of its chances pass, belt 7 about 25 %. A guard
// also needs the opponent's reach to hold with the belt's jitter: at belt 0 (44 px) each end holds
// at 50 px on half the draws, at belt 7 (5.5 px) always.
TEST_F(ComputerChoiceTest, BeltTuningSetsHowOftenItActs) {
    struct BeltCase {
        int belt;
        double attackRate, defenceRate;
    };
    for (const BeltCase& c : {BeltCase{0, 0.05, 0.05 * 0.25}, BeltCase{7, 0.75, 0.75}}) {
        SCOPED_TRACE(c.belt);
        auto k = makeComputer(430, false, c.belt), standing = makeFighter(380);
        const Tally attacks = tally(*k, *standing, 1000, 4000);
        EXPECT_NEAR(attacks.attacks / 4000.0, c.attackRate, 0.03);

        auto kicking = makeFighter(380);
        kicking->enterMove(MoveKickMid, MoveStand);
        k->attackPauseLeft = 0;
        const Tally defences = tally(*k, *kicking, 1000, 4000);
        EXPECT_NEAR(defences.defences / 4000.0, c.defenceRate, c.defenceRate * 0.4);
    }
}

// Strikes after a turn are stopped while the computer faces its opponent (it would turn away), so
// they enter the list only as blunders: rarely at belt 7, often at belt 0.
TEST_F(ComputerChoiceTest, BlunderChanceDecidesStoppedAttacks) {
    std::map<int, double> share;
    for (int belt : {0, 7}) {
        auto k = makeComputer(430, false, belt), other = makeFighter(380);
        k->tuning.ignoreAttackChance = -1;
        const Tally t = tally(*k, *other, 1, 4000);
        share[belt] = t.backwards / static_cast<double>(t.attacks);
    }
    // Eight attacks in reach at 50 px; at belt 7 each of the three turn strikes joins with 5 %.
    EXPECT_LT(share[7], 0.04);
    EXPECT_GT(share[0], 2 * share[7]);
    EXPECT_GT(share[0], 0.08);
}

// A whole bout against an opponent who never moves: the computer closes in and attacks, the
// same way every time for the same seed.
TEST_F(ComputerChoiceTest, SeededBoutAgainstAStatue) {
    auto run = [this](unsigned seed) {
        seedRandom(seed);
        auto k = makeComputer(430, false, 7), other = makeFighter(220);
        k->holdStillTimer = k->holdBackTimer = 1;
        k->sideTimer = k->turnTimer = 1;
        double closest = 1e9;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            other->update(1.0 / 60, 0, *k);
            k->update(1.0 / 60, 0, *other);
            updateComputerOpponent(*k, *other, 0);
            closest = std::min(closest, std::fabs(k->x - other->x));
        }
        return std::make_tuple(k->attacksDone, k->x, closest);
    };
    const auto first = run(42);
    EXPECT_GT(std::get<0>(first), 3);
    EXPECT_LE(std::get<2>(first), 130);
    EXPECT_EQ(run(42), first);
}

}  // namespace
