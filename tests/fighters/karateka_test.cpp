// The fighter record: construction, frame index, per-move tables, shield and knock-downs.
#include "support/fighter_fixture.h"

using KaratekaTest = FighterTest;

// Each row builds a fighter from scratch. A normal bout begins in the bow with both bow flags
// clear, while the bonus kinds begin in another pose with both flags already set, so no opening
// bow is due there. The centred flag alone does not move a fighter: the first row sets it and
// still expects 220, while the BonusBalls row expects 320.
TEST_F(KaratekaTest, ConstructionPlacesEachFighterForTheBoutKind) {
    struct Case {
        BonusKind kind;
        int player;
        bool centred;
        double x;
        int move;
        bool bowDone;
    };
    const Case cases[] = {
        {BonusNone, 0, true, 220, MoveBow, false},       {BonusNone, 1, false, 430, MoveBow, false},
        {BonusBalls, 0, true, 320, MoveShieldMid, true}, {BonusBombs, 0, false, 250, MoveStand, true},
        {BonusBombs, 1, false, 400, MoveStand, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Karateka k(c.player, false, 2, gFighterColours[0][1], gFighterColours[1][1], gBeltColours[0][2],
                   gBeltColours[1][2], c.centred, c.kind);
        EXPECT_EQ(k.x, c.x);
        EXPECT_EQ(k.startX, c.x);
        EXPECT_EQ(k.y, 360);
        EXPECT_EQ(k.move, c.move);
        EXPECT_EQ(k.nextMove, MoveStand);
        EXPECT_EQ(k.facingRight, c.player == 0);
        EXPECT_EQ(k.openingBowStarted, c.bowDone);
        EXPECT_EQ(k.openingBowDone, c.bowDone);
        EXPECT_EQ(k.bonusKind, c.kind);
        EXPECT_FALSE(k.active);
        EXPECT_EQ(k.walkChannel, -1);
        EXPECT_EQ(k.knockbackDir, -1);
        EXPECT_EQ(k.colourIndex, 1);
        EXPECT_EQ(k.pickSurface, nullptr);
        EXPECT_EQ(k.drawRect.w, 0);
        EXPECT_EQ(k.animSlots[7].key, 7);
        EXPECT_EQ(k.animSlots[7].record, gAnimationCatalogue.find(7));
        EXPECT_EQ(k.opponentAttacksSeen, -1);
        EXPECT_EQ(k.sideFlag, c.player == 0);
        EXPECT_EQ(k.tuning.attackPause, 0.6);
    }
    EXPECT_EQ(Karateka(5, false, 0, {}, {}, {}, {}, false, BonusNone).playerIndex, 1);  // clamped
}

// Walking wraps around, each shield height has its own fixed frame, and a knocked-down fighter
// stays on a held frame without reporting the move as finished. Punches and kicks run out instead:
// their index ends one past the last frame and moveFinished turns true.
TEST_F(KaratekaTest, FrameIndexAtAndPastTheEndOfAMove) {
    struct Case {
        int move;
        double time;
        int frame;
        bool finished;
    };
    const Case cases[] = {
        {MoveStand, 3.0, 5, false},
        {MoveBlock, 1.0, 0, false},
        {MoveShieldHigh, 1.0, 2, false},
        {MoveShieldMid, 0.0, 1, false},
        {MoveShieldLow, 9.0, 0, false},
        {MoveWalkForward, 0.65, 0, false},  // 6 mod 6
        {MoveWalkBackward, 0.25, 2, false},
        {MovePunchMid, 0.3, 3, false},  // 3.3 frames at 11 fps
        {MovePunchMid, 4.0 / 11 + 1e-9, 4, true},
        {MoveKickMidHigh, 5.0, 10, true},
        {MoveKoLeft, 10.0, 3, false},
        {MoveHit, 0.5, 5, false},
        {MoveTrousers, 100.0, 3, false},
    };
    auto k = makeFighter(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        k->move = c.move;
        k->animTime = c.time;
        const int frame = k->frameIndex(0);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(k->moveFinished(frame, 0), c.finished);
        // A finished punch has index 4 although its frames are 0 to 3, so shownFrame has to bring
        // the index back below the frame count.
        EXPECT_LT(k->shownFrame(0), gAnimationCatalogue.find(k->animSlot())->frameCount[0]);
    }
    // An unknown move number falls back to slot 5.
    k->move = 99;
    EXPECT_EQ(k->animSlot(), 5);
}

TEST_F(KaratekaTest, ReachesComeFromTheMoveTable) {
    auto k = makeFighter(300);
    for (int look = 0; look < LOOK_COUNT; ++look) {
        EXPECT_EQ(k->reachNear[look], 20);
        EXPECT_EQ(k->reachFar[look], 130);
        // Halfway between near and far: (20 + 130) / 2 = 75.
        EXPECT_EQ(k->reachMid[look], 75);
        // A near of 10000 and a far of -10000 are extremes that a minimum over near or a maximum
        // over far passes over.
        EXPECT_EQ(k->attackReach[MoveStand].near[look], 10000);
        EXPECT_EQ(k->attackReach[MoveBackflip].far[look], -10000);
        EXPECT_EQ(k->attackReach[MoveKickLow2].far[look], 119);
    }
    // Changing a move's reach changes the summary the same way the constructor computes it.
    EXPECT_EQ(k->guardZone[MoveDoubleKick][0], 6);
    EXPECT_EQ(k->guardZone[MoveDoubleKick][1], 4);
    EXPECT_EQ(k->guardZone[MoveJumpKick][1], 0);
    EXPECT_TRUE(k->omniAttack[MoveDoubleKick][1]);
    // With 0 or 1 per move, a sum of 3 together with the three moves named below proves that no
    // other move is picked for look 0.
    int picks = 0;
    for (int m = 0; m < MOVE_COUNT; ++m) picks += k->aiPick[m][0];
    EXPECT_EQ(picks, 3);
    EXPECT_TRUE(k->aiPick[MovePunchMid][0] && k->aiPick[MoveKickLow2][0] && k->aiPick[MoveKickHigh][0]);
    EXPECT_EQ(k->starsPoint[MoveKoRight][1].x, 112);
    EXPECT_EQ(k->starsPoint[MoveStand][0].y, 0);
}

// The height follows (17 - belt) * 4, so belt 7 gives 40. Half of that, 20, is taken off y because
// the rectangle is centred on a point 25 above the fighter's y for the low shield and 102 above it
// for the high one.
TEST_F(KaratekaTest, ShieldRectanglePerPoseAndBelt) {
    auto k = makeFighter(300);
    k->belt = 7;
    k->shieldHeight = (17 - 7) * 4.0;
    k->move = MoveShieldLow;
    SDL_Rect r = k->shieldRect();
    EXPECT_EQ(r.h, 40);
    EXPECT_EQ(r.x, 338);
    EXPECT_EQ(r.y, 360 - 20 - 25);
    k->move = MoveShieldHigh;
    k->facingRight = false;
    r = k->shieldRect();
    EXPECT_EQ(r.x, 298 - 40 - 4);
    EXPECT_EQ(r.y, 360 - 20 - 102);
    // The constructor works out the height itself: belt 0 gives 17 * 4 = 68.
    EXPECT_EQ(Karateka(0, false, 0, {}, {}, {}, {}, false, BonusNone).shieldRect().h, 68);
}

// The push depends only on which side the point lies, away from it. The move also depends on the
// facing: a point in front gives MoveKoLeft, one behind gives MoveKoRight. Facing left with the
// point at 250 is a hit from the front, so MoveKoLeft goes with a push to the right.
TEST_F(KaratekaTest, KnockDownFallsAwayFromThePoint) {
    struct Case {
        bool facingRight;
        int pointX;
        int move;
        int dir;
    };
    const Case cases[] = {
        {true, 350, MoveKoLeft, -1},  // hit from the front: falls backwards
        {true, 250, MoveKoRight, 1},
        {false, 250, MoveKoLeft, 1},
        {false, 350, MoveKoRight, -1},
    };
    for (const Case& c : cases) {
        auto k = makeFighter(300, c.facingRight);
        // A fighter hit in the air must fall from that height, so startY has to take over 330 and
        // not the ground's 360.
        k->y = 330;
        k->animTime = 0.4;
        k->knockDown({c.pointX, 300}, 0);
        EXPECT_EQ(k->move, c.move);
        EXPECT_EQ(k->prevMove, MoveStand);
        EXPECT_EQ(k->knockbackDir, c.dir);
        EXPECT_EQ(k->knockbackLeft, 70);
        EXPECT_EQ(k->startY, 330);
        EXPECT_EQ(k->animTime, 0);
        EXPECT_EQ(k->hitFlashTime, 0.6);
        EXPECT_EQ(k->hitPointX, c.pointX);
        EXPECT_EQ(k->hitFacing, c.facingRight);
        // The fighter gets up when downTime runs out, so a million seconds, over eleven days,
        // keeps him down until a shorter time is set.
        EXPECT_EQ(k->downTime, 1000000.0);
        EXPECT_TRUE(k->isDisabled());
        EXPECT_TRUE(k->isFalling(0));
    }
}

// A fighter already in MoveHit ignores a further knock-down, and neither his clock nor the flash
// restarts.
TEST_F(KaratekaTest, KnockDownsThatChangeNothing) {
    auto k = makeFighter(300);
    k->move = MoveHit;
    k->animTime = 0.2;
    k->knockDown({350, 300}, 0);
    EXPECT_EQ(k->move, MoveHit);
    EXPECT_EQ(k->animTime, 0.2);
    EXPECT_EQ(k->hitFlashTime, 0);

    // knockDownInShield has no effect on a standing fighter but fells one who holds the shield.
    k->move = MoveStand;
    k->knockDownInShield({350, 300});
    EXPECT_EQ(k->move, MoveStand);
    k->move = MoveShieldMid;
    k->knockDownInShield({350, 300});
    EXPECT_EQ(k->move, MoveKoLeft);
}

// The fall lasts 4 / 11 s, about 0.364. At exactly that time the fighter counts as lying, so the
// two states never overlap at the boundary.
TEST_F(KaratekaTest, LyingAfterTheFall) {
    auto k = makeFighter(300);
    k->move = MoveKoRight;  // 4 frames at 11 fps
    k->animTime = 4.0 / 11 - 0.01;
    EXPECT_TRUE(k->isFalling(0));
    EXPECT_FALSE(k->isLying(0));
    k->animTime = 4.0 / 11;
    EXPECT_TRUE(k->isLying(1));
    EXPECT_FALSE(k->isFalling(1));
    k->move = MoveStand;
    EXPECT_FALSE(k->isLying(0) || k->isFalling(0) || k->isDisabled());
    // A running hit cooldown disables even a standing fighter.
    k->hitCooldown = 0.1;
    EXPECT_TRUE(k->isDisabled());
}
