// The guard rule and the strikes that do not count.
#include "fight/hits.h"

#include "support/fighter_fixture.h"

namespace {

// Adds nothing to FighterTest; it only gives these tests a suite name of their own.
class GuardTest : public FighterTest {};

// The rows are filled by position, so the order of the fields must not change. stopped is also
// true when the attack could not land in the first place, because it points away or the move has
// no attack zone.
struct GuardCase {
    const char* what;
    double attackerX;
    // The moves are plain ints so that rows can pass numbers that are no move, such as 99 and -1.
    int attackMove;
    bool attackerRight;
    int defendMove;
    bool defenderRight;
    int look;
    bool stopped;
};

}  // namespace

// At 200 the attacker stands left of the defender, so it faces them with attackerRight true and at
// 320 with false. A defender attacked from 200 looks at the attacker when defenderRight is false.
// An example: MoveBlock covers high and middle, so it stops a high kick but lets MoveKickLow
// through, and turned away it stops neither.
TEST_F(GuardTest, GuardRuleTable) {
    // The defender stands at x 260.
    const GuardCase cases[] = {
        {"kick high facing the defender", 200, MoveKickHigh, true, MoveStand, false, 0, false},
        {"kick high turned away", 200, MoveKickHigh, false, MoveStand, false, 0, true},
        {"from the right facing left", 320, MoveKickHigh, false, MoveStand, true, 0, false},
        {"from the right facing right", 320, MoveKickHigh, true, MoveStand, true, 0, true},
        {"double kick turned away strikes all round", 200, MoveDoubleKick, false, MoveStand, false, 0, false},
        {"a move without attack zone", 200, MoveStand, true, MoveStand, false, 0, true},
        {"block stops kick high", 200, MoveKickHigh, true, MoveBlock, false, 0, true},
        {"block stops punch mid (high and middle)", 200, MovePunchMid, true, MoveBlock, false, 0, true},
        {"block does not stop kick low", 200, MoveKickLow, true, MoveBlock, false, 0, false},
        {"block turned away stops nothing", 200, MoveKickHigh, true, MoveBlock, true, 0, false},
        {"kick low 2 guards high and middle", 200, MoveKickMidHigh, true, MoveKickLow2, false, 0, true},
        {"backflip guards everything", 200, MoveKickLow, true, MoveBackflip, false, 1, true},
        {"backflip turned away guards nothing", 200, MoveKickLow, true, MoveBackflip, true, 1, false},
        {"double kick guards low from behind", 200, MoveKickLow, true, MoveDoubleKick, true, 0, true},
        {"double kick guards middle in the 8-bit look", 200, MovePunchLow, true, MoveDoubleKick, true, 0,
         true},
        {"but not in the 16-bit look", 200, MovePunchLow, true, MoveDoubleKick, true, 1, false},
        {"any look other than 0 is the 16-bit look", 200, MovePunchLow, true, MoveDoubleKick, true, 7, false},
        {"jump kick guards low in the 8-bit look", 200, MoveKickLow, true, MoveJumpKick, false, 0, true},
        {"jump kick guards nothing in the 16-bit look", 200, MoveKickLow, true, MoveJumpKick, false, 1,
         false},
        {"a move number out of range strikes nothing", 200, 99, true, MoveStand, false, 0, true},
        {"an out-of-range guard protects nothing", 200, MoveKickHigh, true, -1, false, 0, false},
    };
    // One defender serves all rows, since its move and facing are passed as arguments and only its
    // place at 260 matters.
    auto defender = makeFighter(260, false, 1);
    for (const GuardCase& c : cases) {
        auto attacker = makeFighter(c.attackerX, c.attackerRight, 0);
        EXPECT_EQ(isAttackStopped(*attacker, c.attackMove, c.attackerRight, *defender, c.defendMove,
                                  c.defenderRight, c.look),
                  c.stopped)
            << c.what;
    }
}

// Both fighters are built facing away from each other, against the facings passed in. If the
// attacker's own facing counted, the kick would be turned away and the first check would fail. If
// the defender's counted, the block would cover nothing and the second would fail.
TEST_F(GuardTest, FacingsAreTheGivenOnesNotTheFightersOwn) {
    // The computer opponent asks about a turn it has not made yet.
    auto attacker = makeFighter(200, false, 0);
    auto defender = makeFighter(260, true, 1);
    EXPECT_FALSE(isAttackStopped(*attacker, MoveKickHigh, true, *defender, MoveBlock, true, 0));
    EXPECT_TRUE(isAttackStopped(*attacker, MoveKickHigh, true, *defender, MoveBlock, false, 0));
}

// Each refused row breaks one condition and keeps the rest valid: a gap of more than 20 px, no
// running cooldown, a defender who is neither hit, down nor recovering, and no guard in the way.
// 260 - 239 = 21 passes, 260 - 240 = 20 does not.
TEST_F(GuardTest, StrikesThatDoNotCount) {
    struct Case {
        const char* what;
        double attackerX;
        int defenderMove;
        double cooldown;
        bool counts;
    };
    const Case cases[] = {
        {"a clean kick", 200, MoveStand, 0, true},
        {"21 px apart still counts", 239, MoveStand, 0, true},
        {"20 px apart never counts", 240, MoveStand, 0, false},
        {"standing on each other", 260, MoveStand, 0, false},
        {"during the hit cooldown", 200, MoveStand, 0.01, false},
        {"while recovering", 200, MoveRecover, 0, false},
        {"while getting up", 200, MoveGetUpRight, 0, false},
        {"while hit", 200, MoveHit, 0, false},
        {"while knocked down", 200, MoveKoRight, 0, false},
        {"while bowing it counts", 200, MoveBow, 0, true},
        {"against a block", 200, MoveBlock, 0, false},
    };
    // Both fighters are built anew for each row, because a strike that counts changes the
    // defender's move and cooldown and would spoil the next row.
    for (const Case& c : cases) {
        auto attacker = makeFighter(c.attackerX, true, 0);
        attacker->move = MoveKickHigh;
        auto defender = makeFighter(260, false, 1);
        defender->move = c.defenderMove;
        defender->hitCooldown = c.cooldown;
        EXPECT_EQ(takeHit(*defender, SDL_Point{250, 300}, *attacker, 0), c.counts) << c.what;
        // A refused strike must leave no trace. If it restarted the cooldown, the 0.01 s left in
        // that row would grow and a defender could be shielded by blows that did not count.
        if (!c.counts) {
            EXPECT_EQ(defender->move, c.defenderMove) << c.what;
            EXPECT_EQ(defender->hitCooldown, c.cooldown) << c.what;
        }
    }
}
