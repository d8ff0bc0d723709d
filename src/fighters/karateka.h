// The fighter on the mat: its record, per-move tables, queries and knock-downs.
#pragma once

#include "fighters/ai_tuning.h"
#include "fighters/animation_catalogue.h"
#include "fighters/bonus_kind.h"
#include "fighters/moves.h"
#include "input/input.h"
#include "platform/field_list.h"
#include "platform/sdl_field_lists.h"

#include <SDL.h>

constexpr int NO_ATTACK_NEAR = 10000;  // near reach of a move without attack
constexpr int NO_ATTACK_FAR = -10000;  // far reach of a move without attack
constexpr double FLOOR_Y = 360.0;      // the fighters' floor line
constexpr double MIN_X = 60.0;         // left limit of a fighter's x
constexpr double MAX_X = 580.0;        // right limit of a fighter's x

// Zone bits of attackZone and guardZone.
enum Zone { ZoneHigh = 1, ZoneMiddle = 2, ZoneLow = 4 };

// One of the fighter's animations: the catalogue record and its key.
struct AnimSlot {
    AnimationRecord* record = nullptr;
    int key = 0;
};

// The distance range in which a move's attack connects, per look.
struct AttackReach {
    int near[LOOK_COUNT];
    int far[LOOK_COUNT];
};

// The catalogue slot a move plays; moves outside 0..26 play slot 5.
[[nodiscard]] int animSlotForMove(int move);

// Everything a fighter holds, as plain values: the match world copies it whole. The pointers in
// it (animation records, the pick image) point into the catalogue, which stays put while a match
// runs. A field added here goes into FIGHTER_STATE_FIELDS below as well (the build fails until it
// does), Live when it changes during a bout.
struct FighterState {
    bool aiInput[INPUT_COUNT] = {};                     // inputs the computer opponent asks for
    bool prevInput[INPUT_COUNT] = {};                   // input flags of the previous update
    bool input[INPUT_COUNT] = {};                       // this update's input flags (set by the control step)
    double holdTime[INPUT_COUNT] = {};                  // seconds each input has been held
    double prevHoldTime[INPUT_COUNT] = {};              // holdTime of the previous update
    AnimSlot animSlots[FIGHTER_ANIM_COUNT] = {};        // entry k holds catalogue key k
    double hitCooldown = 0;                             // no new hit lands while > 0
    double knockbackLeft = 0;                           // pixels of knock-back slide still to travel
    int knockbackDir = -1;                              // +1 or -1, screen direction of the slide
    double hitFlashTime = 0;                            // seconds the hit spark is still shown
    int hitPointX = 0, hitPointY = 0;                   // screen point of the last hit
    bool hitFacing = true;                              // facingRight when last hit (mirrors the spark)
    double downTime = 0;                                // seconds left lying before getting up
    SDL_Point starsPoint[MOVE_COUNT][LOOK_COUNT] = {};  // KO stars, frame coordinates
    AttackReach attackReach[MOVE_COUNT] = {};           // where each move's attack connects
    int reachNear[LOOK_COUNT] = {};                     // smallest near over attacking moves
    int reachFar[LOOK_COUNT] = {};                      // largest far over attacking moves
    int reachMid[LOOK_COUNT] = {};                      // mean of the two

    // Computer opponent: tuning, then its counters and timers (used only when isComputer).
    AiTuning tuning = {};          // the row of this fighter's belt
    int attacksDone = 0;           // attacking moves played to their end
    bool holdStill = false;        // do not position while set
    double holdStillTimer = 0;     // toggles holdStill when run out
    bool holdBack = false;         // do not close in or back off while set
    double holdBackTimer = 0;      // toggles holdBack when run out
    double turnTimer = 0;          // may attack backwards once run out
    bool sideFlag = false;         // wanted side of the opponent: false right, true left
    double sideTimer = 0;          // toggles sideFlag when run out
    double distanceFraction = 0;   // wanted place between near and far reach, 0..1
    double distanceTimer = 0;      // redraws distanceFraction when run out
    double attackPauseLeft = 0;    // no new attack while > 0
    int opponentAttacksSeen = -1;  // opponent's attacksDone when the guard was chosen
    bool guarding = false;         // the current move was chosen as a defence
    bool attacking = false;        // the current move was chosen as an attack

    int walkChannel = -1;                   // channel of the looping walk sound, -1 none (online: a token)
    BonusKind bonusKind = BonusNone;        // the kind of the bout the fighter was made for
    double shieldHeight = 0;                // shield height in ball rounds
    int playerIndex = 0;                    // 0 or 1
    bool isComputer = false;                // steered by the computer opponent
    double animTime = 0;                    // seconds since the current move began
    double prevAnimTime = 0;                // animTime at the end of the previous update
    int move = MoveBow;                     // current move
    int nextMove = MoveStand;               // move entered when the current one ends
    int prevMove = MoveBow;                 // the move before the last change
    double x = 0, y = FLOOR_Y;              // foot point on the logical screen
    double startX = 0, startY = FLOOR_Y;    // x and y when the current move began
    bool facingRight = true;                // unmirrored sprite
    int belt = 0;                           // rank 0 (white) .. 7 (black)
    int points = 0;                         // half points of the current bout
    int score = 0;                          // score of the match
    int boutsWon = 0;                       // bouts won in the match
    int colourIndex = 0;                    // 0 white, 1 blue, 2 green, 3 red
    bool active = false;                    // the fight lets this fighter act
    SDL_Color colour[LOOK_COUNT] = {};      // tint of colourLayer1
    SDL_Color beltColour[LOOK_COUNT] = {};  // tint of colourLayer2
    bool openingBowStarted = false, openingBowDone = false;
    bool closingBowStarted = false, closingBowDone = false;
    double bowHoldTime = 0;                        // the bow does not advance while > 0
    bool boutOver = false;                         // walking back to the start mark
    bool atMark = false;                           // arrived at the start mark
    int attackZone[MOVE_COUNT][LOOK_COUNT] = {};   // zones the move strikes
    int guardZone[MOVE_COUNT][LOOK_COUNT] = {};    // zones the move protects
    bool omniAttack[MOVE_COUNT][LOOK_COUNT] = {};  // strikes in front and behind
    bool aiPick[MOVE_COUNT][LOOK_COUNT] = {};      // may be performed backwards after a turn
    SDL_Rect drawRect = {};                        // screen rectangle of the frame shown (set by place)
    SDL_Rect sheetRect = {};                       // sheet rectangle of the frame shown
    SDL_Surface* pickSurface = nullptr;            // pick image of the sheet shown, or null
};

// The fighter's fields for the match world's checksum and comparisons. The walk channel is the
// sound's, not the match's (a match without sound goes the same way); the tables are filled when
// the fighter is made.
#define FIGHTER_STATE_FIELDS(X)                \
    X(FighterState, aiInput, Live)             \
    X(FighterState, prevInput, Live)           \
    X(FighterState, input, Live)               \
    X(FighterState, holdTime, Live)            \
    X(FighterState, prevHoldTime, Live)        \
    X(FighterState, animSlots, Fixed)          \
    X(FighterState, hitCooldown, Live)         \
    X(FighterState, knockbackLeft, Live)       \
    X(FighterState, knockbackDir, Live)        \
    X(FighterState, hitFlashTime, Live)        \
    X(FighterState, hitPointX, Live)           \
    X(FighterState, hitPointY, Live)           \
    X(FighterState, hitFacing, Live)           \
    X(FighterState, downTime, Live)            \
    X(FighterState, starsPoint, Fixed)         \
    X(FighterState, attackReach, Fixed)        \
    X(FighterState, reachNear, Fixed)          \
    X(FighterState, reachFar, Fixed)           \
    X(FighterState, reachMid, Fixed)           \
    X(FighterState, tuning, Fixed)             \
    X(FighterState, attacksDone, Live)         \
    X(FighterState, holdStill, Live)           \
    X(FighterState, holdStillTimer, Live)      \
    X(FighterState, holdBack, Live)            \
    X(FighterState, holdBackTimer, Live)       \
    X(FighterState, turnTimer, Live)           \
    X(FighterState, sideFlag, Live)            \
    X(FighterState, sideTimer, Live)           \
    X(FighterState, distanceFraction, Live)    \
    X(FighterState, distanceTimer, Live)       \
    X(FighterState, attackPauseLeft, Live)     \
    X(FighterState, opponentAttacksSeen, Live) \
    X(FighterState, guarding, Live)            \
    X(FighterState, attacking, Live)           \
    X(FighterState, walkChannel, Fixed)        \
    X(FighterState, bonusKind, Live)           \
    X(FighterState, shieldHeight, Live)        \
    X(FighterState, playerIndex, Live)         \
    X(FighterState, isComputer, Live)          \
    X(FighterState, animTime, Live)            \
    X(FighterState, prevAnimTime, Live)        \
    X(FighterState, move, Live)                \
    X(FighterState, nextMove, Live)            \
    X(FighterState, prevMove, Live)            \
    X(FighterState, x, Live)                   \
    X(FighterState, y, Live)                   \
    X(FighterState, startX, Live)              \
    X(FighterState, startY, Live)              \
    X(FighterState, facingRight, Live)         \
    X(FighterState, belt, Live)                \
    X(FighterState, points, Live)              \
    X(FighterState, score, Live)               \
    X(FighterState, boutsWon, Live)            \
    X(FighterState, colourIndex, Live)         \
    X(FighterState, active, Live)              \
    X(FighterState, colour, Live)              \
    X(FighterState, beltColour, Live)          \
    X(FighterState, openingBowStarted, Live)   \
    X(FighterState, openingBowDone, Live)      \
    X(FighterState, closingBowStarted, Live)   \
    X(FighterState, closingBowDone, Live)      \
    X(FighterState, bowHoldTime, Live)         \
    X(FighterState, boutOver, Live)            \
    X(FighterState, atMark, Live)              \
    X(FighterState, attackZone, Fixed)         \
    X(FighterState, guardZone, Fixed)          \
    X(FighterState, omniAttack, Fixed)         \
    X(FighterState, aiPick, Fixed)             \
    X(FighterState, drawRect, Live)            \
    X(FighterState, sheetRect, Live)           \
    X(FighterState, pickSurface, Live)
FIELD_LIST(FighterState, FIGHTER_STATE_FIELDS)

// The fighter on the mat: its state and what it does with it.
struct Karateka : FighterState {
    // A new fighter for a bout of the given kind.
    Karateka(int playerIndex, bool isComputer, int belt, SDL_Color colourLook0, SDL_Color colourLook1,
             SDL_Color beltColourLook0, SDL_Color beltColourLook1, bool centred, BonusKind kind);
    // A fighter made of its state (a copy of the match world holds its fighters by value).
    explicit Karateka(const FighterState& state) : FighterState(state) {}

    // Catalogue slot of the current move.
    [[nodiscard]] int animSlot() const;
    // The current move's animation record, or null before the catalogue is loaded.
    [[nodiscard]] const AnimationRecord* animRecord() const;
    // Frame index of the current move (a finished move gives its frame count).
    [[nodiscard]] int frameIndex(int look) const;
    // frameIndex clamped to the record's frames, for table lookups.
    [[nodiscard]] int shownFrame(int look) const;
    // The move ends by itself and the frame index has reached its frame count.
    [[nodiscard]] bool moveFinished(int frame, int look) const;
    // Seconds the current move plays: frame count / fps (0 without a record).
    [[nodiscard]] double moveDuration(int look) const;
    // Rectangle of the held shield.
    [[nodiscard]] SDL_Rect shieldRect() const;
    // Hit cooldown running or the move is getting up, hit or knocked out.
    [[nodiscard]] bool isDisabled() const;
    // Hit or knocked out, and the fall has finished.
    [[nodiscard]] bool isLying(int look) const;
    // Hit or knocked out, and still falling.
    [[nodiscard]] bool isFalling(int look) const;
    // Knock-down from the point, only while holding a shield.
    void knockDownInShield(SDL_Point p);
    // Knock-down from the point, unless already hit or knocked out.
    void knockDown(SDL_Point p, int look);

    // One frame: timers, control step, move clock, motion, moment sounds, end of a move.
    void update(double dt, int look, Karateka& opponent);
    // Starts a move with a queued next move, from the current position.
    void enterMove(int newMove, int queuedMove);
    // Draws sheet, colour layers, shield, shadow (as long as the floor reflects, 0..1), hit spark
    // and KO stars where place puts the frame; changes nothing.
    void draw(SDL_Renderer* renderer, int look, double floorReflects) const;
    // Records drawRect, sheetRect and pickSurface of the frame shown now, as draw places it: the
    // match's step calls it after each step, and the next step's hit tests read it (nothing when
    // no frame is shown).
    void place(int look);

    // Counts down the computer opponent's timers.
    void updateAiTimers(double dt);
    // Stops the looping walk sound, if any.
    void stopWalkSound();

private:
    void fillMoveTables();
    void fillAiBlock();
    void runMoveClock(double dt, int look, bool advance);
    void endMove(int look);
    void knockDownFrom(SDL_Point p);
};
