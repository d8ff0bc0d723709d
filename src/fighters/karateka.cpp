// The fighter record: construction, per-move tables, queries, knock-downs, creation per bout.
#include "fighters/karateka.h"

#include "fighters/colours.h"
#include "fighters/fighter_sounds.h"
#include "input/game_controllers.h"
#include "media/audio.h"
#include "platform/random.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Sets up a fighter for a bout and answers questions about its current move. The constructor
// caches the animation records, then fills the attack tables and the computer's timers. Afterwards
// move and animTime drive the rest: the move selects a slot here and a frame rule, and the time
// selects the frame, from which the end of a move or a finished fall is derived. The knock-down
// methods overwrite that state and start the fall. Animations must be loaded before a fighter is
// built, because the records are looked up only in the constructor.
constexpr int SLOT_OF_MOVE[MOVE_COUNT] = {5,  0,  1,  2,  3,  4,  5,  5,  6,  7,  8,  9,  10, 11,
                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 22, 22};

// Once runs through and then reports its end, Loop wraps round, Hold stays on the last frame, and
// Fixed ignores the time.
enum class FrameRule { Once, Loop, Hold, Fixed };

FrameRule frameRule(int move) {
    switch (move) {
        case MoveStand:
        case MoveBlock:
        case MoveShieldHigh:
        case MoveShieldMid:
        case MoveShieldLow:
            return FrameRule::Fixed;
        case MoveWalkForward:
        case MoveWalkBackward:
            return FrameRule::Loop;
        case MoveHit:
        case MoveKoLeft:
        case MoveKoRight:
        case MoveTrousers:
            return FrameRule::Hold;
        default:
            return isValidMove(move) ? FrameRule::Once : FrameRule::Hold;
    }
}

// The shield poses are single frames of one move each, so changing the pose needs no clock
// restart.
int fixedFrame(int move) {
    switch (move) {
        case MoveStand:
            return 5;
        case MoveShieldHigh:
            return 2;
        case MoveShieldMid:
            return 1;
        default:
            return 0;  // block, shield low
    }
}

// Attack table: move, attack zone, guard zone per look, omni, aiPick, near, far.
struct MoveRow {
    int move;
    int attack;
    int guard[LOOK_COUNT];
    bool omni;
    bool pick;
    int near;
    int far;
};
// Moves without a row keep the values set before the rows are applied. An attack zone of 0 means
// the move is no attack: the opponent's walk backward does not turn into a block for it.
constexpr MoveRow MOVE_ROWS[] = {
    {MoveBlock, 0, {3, 3}, false, false, NO_ATTACK_NEAR, NO_ATTACK_FAR},
    {MoveDoubleKick, 3, {6, 4}, true, false, 33, 84},
    {MoveJumpKick, 1, {4, 0}, false, false, 57, 130},
    {MovePunchMid, 3, {0, 0}, false, true, 20, 55},
    {MovePunchLow, 2, {1, 1}, false, false, 20, 57},
    {MoveKickLow2, 4, {3, 3}, false, true, 20, 119},
    {MoveKickLow, 4, {0, 0}, false, false, 32, 80},
    {MoveKickMid, 2, {0, 0}, false, false, 30, 75},
    {MoveKickHigh, 1, {0, 0}, false, true, 32, 72},
    {MoveKickMidHigh, 3, {0, 0}, false, false, 30, 75},
    {MoveHeadbutt, 1, {0, 0}, false, false, 20, 35},
    {MoveBackflip, 0, {7, 7}, false, false, NO_ATTACK_NEAR, NO_ATTACK_FAR},
};

}  // namespace

// An invalid move falls back to slot 5, the walking strip, so the index stays inside the table.
int animSlotForMove(int move) { return isValidMove(move) ? SLOT_OF_MOVE[move] : 5; }

Karateka::Karateka(int playerIndex_, bool isComputer_, int belt_, SDL_Color colourLook0,
                   SDL_Color colourLook1, SDL_Color beltColourLook0, SDL_Color beltColourLook1, bool centred,
                   BonusKind kind) {
    playerIndex = std::clamp(playerIndex_, 0, 1);
    isComputer = isComputer_;
    belt = belt_;
    // The scope operator is needed because the member of the same name hides the function.
    colourIndex = ::colourIndex(colourLook0);

    // A key that is not loaded yet leaves a null record here for the fighter's whole life; the
    // queries below handle that null.
    for (int key = 0; key < FIGHTER_ANIM_COUNT; ++key) animSlots[key] = {gAnimationCatalogue.find(key), key};

    move = MoveBow;
    nextMove = MoveStand;
    prevMove = MoveBow;
    facingRight = (playerIndex == 0);
    // In a normal bout the fighters start at 220 and 430, the middles of the start marks 210..230
    // and 420..440. Bonus rounds use 250 and 400, or 320 for a centred fighter.
    if (kind != BonusNone)
        x = centred ? 320.0 : (playerIndex == 0 ? 250.0 : 400.0);
    else
        x = playerIndex == 0 ? 220.0 : 430.0;
    y = FLOOR_Y;
    startX = x;
    startY = FLOOR_Y;
    animTime = prevAnimTime = 0;

    colour[0] = colourLook0;
    colour[1] = colourLook1;
    beltColour[0] = beltColourLook0;
    beltColour[1] = beltColourLook1;

    // Everything step 5 clears already starts cleared by the member initialisers.
    fillMoveTables();
    fillAiBlock();

    bonusKind = kind;
    // Higher belts get a smaller shield: 68 pixels high for belt 0 and 40 for belt 7.
    shieldHeight = (17 - belt) * 4.0;
    if (kind != BonusNone) {
        // Bonus rounds skip the opening bow, so it is marked as done and the bow set above is
        // replaced by the shield or the stand.
        openingBowStarted = openingBowDone = true;
        move = kind == BonusBalls ? MoveShieldMid : MoveStand;
    }
}

// Fills the sentinels for all moves first and the rows second; the other order would wipe the real
// reaches. The summary loop has to come last because it reads the finished reaches.
void Karateka::fillMoveTables() {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        starsPoint[MoveHit][look] = {47, 55};
        starsPoint[MoveKoLeft][look] = {8, 95};
        starsPoint[MoveKoRight][look] = {112, 105};
    }
    for (AttackReach& reach : attackReach)
        for (int look = 0; look < LOOK_COUNT; ++look) {
            reach.near[look] = NO_ATTACK_NEAR;
            reach.far[look] = NO_ATTACK_FAR;
        }
    for (const MoveRow& row : MOVE_ROWS)
        for (int look = 0; look < LOOK_COUNT; ++look) {
            attackReach[row.move].near[look] = row.near;
            attackReach[row.move].far[look] = row.far;
            attackZone[row.move][look] = row.attack;
            guardZone[row.move][look] = row.guard[look];
            omniAttack[row.move][look] = row.omni;
            aiPick[row.move][look] = row.pick;
        }
    for (int look = 0; look < LOOK_COUNT; ++look) {
        int nearest = INT_MAX, farthest = INT_MIN;
        for (const AttackReach& reach : attackReach) {
            // Skipping the sentinels keeps moves without a reach out of the extremes. With the
            // present rows this gives near 20, far 130 and middle (20 + 130) / 2 = 75.
            if (reach.near[look] != NO_ATTACK_NEAR) nearest = std::min(nearest, reach.near[look]);
            if (reach.far[look] != NO_ATTACK_FAR) farthest = std::max(farthest, reach.far[look]);
        }
        reachNear[look] = nearest;
        reachFar[look] = farthest;
        reachMid[look] = (nearest + farthest) / 2;
    }
}

// Runs for human fighters as well, so every construction uses the same eight random draws whoever
// plays.
void Karateka::fillAiBlock() {
    tuning = aiTuningForBelt(belt);
    // The draws in this order keep a seeded match reproducible.
    holdStillTimer = randRange(tuning.holdStillMin, tuning.holdStillMax);
    holdBackTimer = randRange(tuning.holdBackMin, tuning.holdBackMax);
    holdStill = randomInt() % 2 == 0;
    holdBack = randomInt() % 2 == 0;
    turnTimer = randRange(tuning.turnMin, tuning.turnMax);
    sideTimer = randRange(tuning.sideMin, tuning.sideMax);
    distanceFraction = rand01();
    distanceTimer = randRange(tuning.distanceMin, tuning.distanceMax);
    attackPauseLeft = 0;
    sideFlag = (playerIndex == 0);
    opponentAttacksSeen = -1;
    guarding = attacking = false;
}

int Karateka::animSlot() const { return animSlotForMove(move); }

const AnimationRecord* Karateka::animRecord() const { return animSlots[animSlot()].record; }

// For a Once move the result may equal the frame count, one past the last frame, which is how
// moveFinished sees the end. Six frames at 12 per second give index 6 at 0.5 seconds. Use
// shownFrame for anything that indexes frame arrays.
int Karateka::frameIndex(int look) const {
    const AnimationRecord* record = animRecord();
    const int n = record ? record->frameCount[look] : 0;
    const double f = record ? record->fps[look] : 0.0;
    const FrameRule rule = frameRule(move);
    if (rule == FrameRule::Fixed) return fixedFrame(move);
    // Clamped before narrowing: a fighter lying for a whole round accumulates a large time.
    const double scaled = std::clamp(f * animTime, 0.0, 1e9);
    const int t = static_cast<int>(scaled);
    switch (rule) {
        case FrameRule::Once:
            return std::min(n, t);
        case FrameRule::Loop:
            return n > 0 ? t % n : 0;
        default:
            return std::max(0, std::min(n - 1, t));
    }
}

// Limits the index to a frame that exists. Without a record, or with no frames, it gives 0.
int Karateka::shownFrame(int look) const {
    const AnimationRecord* record = animRecord();
    const int n = record ? std::min(record->frameCount[look], ANIM_MAX_FRAMES) : 1;
    return std::clamp(frameIndex(look), 0, std::max(n - 1, 0));
}

// Expects the unclamped value of frameIndex; the one from shownFrame stays below the frame count
// and would never end the move. Without a record the count is 0, so a Once move ends at once.
bool Karateka::moveFinished(int frame, int look) const {
    if (frameRule(move) != FrameRule::Once) return false;
    const AnimationRecord* record = animRecord();
    const int n = record ? record->frameCount[look] : 0;
    return frame >= n;
}

// A missing record or a rate of 0 counts as no duration, which also avoids the division. Four
// frames at 11 per second last about 0.36 seconds.
double Karateka::moveDuration(int look) const {
    const AnimationRecord* record = animRecord();
    if (!record || record->fps[look] <= 0) return 0.0;
    return (1.0 / record->fps[look]) * record->frameCount[look];
}

// The shield stands 40 pixels in front of x, 44 in the middle and high poses. With belt 0 (height
// 68) the middle pose spans y - 101 to y - 33, as 34 for half the height and 67 for the pose are
// taken off.
SDL_Rect Karateka::shieldRect() const {
    const int d = facingRight ? 1 : -1;
    SDL_Rect r;
    r.x = static_cast<int>((x - 2) + 40 * d);
    r.y = static_cast<int>(y - shieldHeight * 0.5);
    r.w = 4;
    r.h = static_cast<int>(shieldHeight);
    if (move == MoveShieldLow) {
        r.y -= 25;
    } else if (move == MoveShieldMid) {
        r.y -= 67;
        r.x += 4 * d;
    } else if (move == MoveShieldHigh) {
        r.y -= 102;
        r.x += 4 * d;
    }
    return r;
}

bool Karateka::isDisabled() const { return hitCooldown > 0 || isDownOrRisingMove(move); }

// Complements isFalling: a fighter in a down move is in exactly one of the two states, and the
// switch comes when animTime reaches the move's duration.
bool Karateka::isLying(int look) const { return isDownMove(move) && animTime >= moveDuration(look); }

bool Karateka::isFalling(int look) const { return isDownMove(move) && animTime < moveDuration(look); }

void Karateka::knockDownInShield(SDL_Point p) {
    if (isShieldMove(move)) knockDownFrom(p);
}

// A fighter already down is left alone, so a second hit does not restart the fall or its sounds.
void Karateka::knockDown(SDL_Point p, int) {
    if (!isDownMove(move)) knockDownFrom(p);
}

// Compares the side of the hit with the facing to choose the fall. A fighter at x 220 facing right
// and hit at 240 is struck from the front, takes MoveKoLeft and is pushed left. A point exactly at
// x counts as left.
void Karateka::knockDownFrom(SDL_Point p) {
    const bool right = p.x > x;
    const bool inFront = right == facingRight;
    startY = y;
    startX = x;
    // The old move has to be saved before move is overwritten below.
    prevMove = move;
    nextMove = MoveStand;
    move = inFront ? MoveKoLeft : MoveKoRight;
    animTime = prevAnimTime = 0;
    knockbackLeft = 70;
    knockbackDir = right ? -1 : 1;  // away from the point
    hitFlashTime = 0.6;
    hitPointX = p.x;
    hitPointY = p.y;
    hitFacing = facingRight;
    // A downTime other than 0 also keeps readFighterInputs from walking this fighter back to its
    // mark after the bout.
    downTime = 1000000.0;  // down for the rest of the round
    if (!isComputer) rumblePlayerPad(playerIndex);
    playFighterSound(gFighterSounds.fallWind);
    // One fall in ten plays the KO sound; the others use a second draw to pick one of the nine
    // reaction sounds.
    if (randomInt() % 10 == 0)
        playFighterSound(gFighterSounds.ko);
    else
        playFighterSound(gFighterSounds.hitReact[randomInt() % 9]);
}

void Karateka::stopWalkSound() {
    haltSound(walkChannel);
    // The walking code starts its loop only while the channel is -1, so without this reset the
    // next walk would be silent.
    walkChannel = -1;
}
