// What a strike that counts does to the defender: move, time down, slide, spark and sounds.
#include "fight/hits.h"

#include <cstdlib>
#include "platform/random.h"
#include "support/fighter_fixture.h"

namespace {

// Adds nothing to the mixer fixture; it only gives these tests a suite name of their own.
class ReactionTest : public MixerTest {};

}  // namespace

TEST_F(ReactionTest, KnockDownsByMoveAndSide) {
    struct Case {
        const char* what;
        int attackMove;
        bool defenderFacesAttacker;
        int expectedMove;
        double minDown, maxDown;
    };
    const Case cases[] = {
        {"punch low from the front", MovePunchLow, true, MoveHit, 1.0, 2.0},
        {"kick mid from the front", MoveKickMid, true, MoveHit, 1.0, 2.0},
        {"kick high from the front", MoveKickHigh, true, MoveKoLeft, 2.5, 3.5},
        {"headbutt from the front", MoveHeadbutt, true, MoveKoLeft, 2.5, 3.5},
        {"punch low from behind", MovePunchLow, false, MoveKoRight, 2.5, 3.5},
        {"kick high from behind", MoveKickHigh, false, MoveKoRight, 2.5, 3.5},
    };
    for (const Case& c : cases) {
        // Each case runs with the attacker on either side. The expected move must stay the same,
        // while the direction of the slide must turn round.
        for (bool attackerOnLeft : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << c.what << (attackerOnLeft ? ", attacker left" : ", attacker right"));
            const double ax = attackerOnLeft ? 200 : 320;
            auto attacker = makeFighter(ax, attackerOnLeft, 0);
            attacker->move = c.attackMove;
            // A defender facing an attacker on his left looks left, so the flag is inverted for
            // that side. For example, with the attacker at 200 and the defender at 260, facing him
            // means defenderRight is false.
            const bool defenderRight = attackerOnLeft ? !c.defenderFacesAttacker : c.defenderFacesAttacker;
            auto defender = makeFighter(260, defenderRight, 1);
            defender->y = 330;  // struck in the air: the fall starts here
            // Not zero, so that the restart of the animation can be seen below.
            defender->animTime = 0.3;
            ASSERT_TRUE(takeHit(*defender, SDL_Point{255, 290}, *attacker, 0));
            EXPECT_EQ(defender->move, c.expectedMove);
            EXPECT_EQ(defender->nextMove, c.expectedMove);
            EXPECT_EQ(defender->prevMove, MoveStand);
            // The time down varies within a range, so only its limits are checked.
            EXPECT_GE(defender->downTime, c.minDown);
            EXPECT_LE(defender->downTime, c.maxDown);
            EXPECT_EQ(defender->hitCooldown, 0.5);
            EXPECT_EQ(defender->knockbackLeft, 70);
            EXPECT_EQ(defender->knockbackDir, attackerOnLeft ? 1 : -1);  // away from the attacker
            EXPECT_EQ(defender->startX, 260);
            EXPECT_EQ(defender->startY, 330);
            EXPECT_EQ(defender->animTime, 0);
            EXPECT_EQ(defender->hitFlashTime, 0.6);
            EXPECT_EQ(defender->hitPointX, 255);
            EXPECT_EQ(defender->hitPointY, 290);
            EXPECT_EQ(defender->hitFacing, defenderRight);
            // The sounds are not examined here, but they are taken so that they do not pile up
            // from case to case.
            takePlaying();
        }
    }
}

TEST_F(ReactionTest, SoundsOfAStrike) {
    struct Case {
        int attackMove;
        // Each row names a field of the sound set, not a loaded chunk; the chunk is looked up
        // through gFighterSounds when the case runs.
        Mix_Chunk* FighterSounds::*strike;
    };
    const Case cases[] = {
        {MoveDoubleKick, &FighterSounds::kick},    {MoveJumpKick, &FighterSounds::kick},
        {MovePunchMid, &FighterSounds::softPunch}, {MovePunchLow, &FighterSounds::softPunch},
        {MoveKickLow2, &FighterSounds::softPunch}, {MoveKickLow, &FighterSounds::kick},
        {MoveKickMid, &FighterSounds::kick},       {MoveKickHigh, &FighterSounds::kick},
        {MoveKickMidHigh, &FighterSounds::kick},   {MoveHeadbutt, &FighterSounds::headbutt},
    };
    // A fixed seed makes the random choices the same on each run.
    seedRandom(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attackMove);
        auto attacker = makeFighter(200, true, 0);
        attacker->move = c.attackMove;
        auto defender = makeFighter(260, false, 1);
        ASSERT_TRUE(takeHit(*defender, SDL_Point{250, 300}, *attacker, 0));
        const auto playing = takePlaying();
        // Exactly three sounds: the rush of the fall, the strike itself and one reaction of the
        // defender.
        EXPECT_EQ(playing.size(), 3u);
        EXPECT_EQ(playing.count(gFighterSounds.fallWind), 1u);
        EXPECT_EQ(playing.count(gFighterSounds.*c.strike), 1u);
        // The reaction may be the knock-out sound or one of the hit reactions. Which one is left
        // open, so the counts of all candidates are added up and the sum must be 1.
        int reactions = static_cast<int>(playing.count(gFighterSounds.ko));
        for (Mix_Chunk* r : gFighterSounds.hitReact) reactions += static_cast<int>(playing.count(r));
        EXPECT_EQ(reactions, 1);
    }
}
