// The checksum of the whole match state: every value that changes during a match, by value (the
// pointers only as present or not), so two machines with equal states agree.
#include "fight/bonus_objects.h"
#include "fight/fight_state.h"
#include "fight/online_match.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "media/backgrounds.h"
#include "platform/random.h"

#include <cstring>

namespace {

// FNV-1a over 32 bits, fed value by value.
class Hash {
public:
    // Feeds eight bytes for each value, lowest first, taken by shifts so the machine's byte order
    // plays no part. The xor comes before the multiply, as FNV-1a demands, and the unsigned
    // product wraps at 32 bits. A value of 0 still multiplies eight times, so it changes the
    // checksum too.
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= static_cast<std::uint32_t>((v >> (8 * i)) & 0xffu);
            value_ *= 16777619u;
        }
    }
    // Sign-extended first, so -1 goes in as eight 0xff bytes.
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(bool v) { add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    // Hashes the bit pattern, not the rounded number: a difference in the last bit shows, and 0.0
    // and -0.0 count as different.
    void add(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(const SDL_Rect& r) {
        add(r.x);
        add(r.y);
        add(r.w);
        add(r.h);
    }
    // One int holds the four channels: {1, 2, 3, 4} becomes 0x01020304, or 16909060.
    void add(const SDL_Color& c) { add(static_cast<int>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a); }
    // Without this overload an array would decay to a pointer and convert to bool, hashing the
    // same for whatever it holds. The length is not fed, since the type fixes it.
    template <typename T, std::size_t N>
    void add(const T (&values)[N]) {
        for (const T& v : values) add(v);
    }
    [[nodiscard]] std::uint32_t value() const { return value_; }

private:
    // The start value FNV-1a prescribes; from 0, leading zero bytes would leave no trace.
    std::uint32_t value_ = 2166136261u;
};

// What changes in a fighter during a bout, and what tells fighters apart; the move tables and the
// computer's tuning are fixed when it is made, and the walk channel is the sound's, not the match's
// (a match without sound goes the same way).
void addFighter(Hash& h, const FighterState& f) {
    // The order of these calls is part of the result, so machines that compare checksums must feed
    // the same fields in the same sequence.
    h.add(f.aiInput);
    h.add(f.prevInput);
    h.add(f.holdTime);
    h.add(f.prevHoldTime);
    h.add(f.hitCooldown);
    h.add(f.knockbackLeft);
    h.add(f.knockbackDir);
    h.add(f.hitFlashTime);
    h.add(f.hitPointX);
    h.add(f.hitPointY);
    h.add(f.hitFacing);
    h.add(f.downTime);
    h.add(f.attacksDone);
    h.add(f.holdStill);
    h.add(f.holdStillTimer);
    h.add(f.holdBack);
    h.add(f.holdBackTimer);
    h.add(f.turnTimer);
    h.add(f.sideFlag);
    h.add(f.sideTimer);
    h.add(f.distanceFraction);
    h.add(f.distanceTimer);
    h.add(f.attackPauseLeft);
    h.add(f.opponentAttacksSeen);
    h.add(f.guarding);
    h.add(f.attacking);
    h.add(static_cast<int>(f.bonusKind));
    h.add(f.shieldHeight);
    h.add(f.playerIndex);
    h.add(f.isComputer);
    h.add(f.animTime);
    h.add(f.prevAnimTime);
    h.add(f.move);
    h.add(f.nextMove);
    h.add(f.prevMove);
    h.add(f.x);
    h.add(f.y);
    h.add(f.startX);
    h.add(f.startY);
    h.add(f.facingRight);
    h.add(f.belt);
    h.add(f.points);
    h.add(f.score);
    h.add(f.colourIndex);
    h.add(f.active);
    h.add(f.colour);
    h.add(f.beltColour);
    h.add(f.openingBowStarted);
    h.add(f.openingBowDone);
    h.add(f.closingBowStarted);
    h.add(f.closingBowDone);
    h.add(f.bowHoldTime);
    h.add(f.boutOver);
    h.add(f.atMark);
    h.add(f.drawRect);
    h.add(f.sheetRect);
    // An address differs from run to run and would make equal states disagree.
    h.add(f.pickSurface != nullptr);
    h.add(f.boutsWon);
    h.add(f.input);
}

void addReferee(Hash& h, const Referee& r) {
    // The count goes in ahead of the messages, so the end of the list cannot be mistaken for the
    // values that follow it.
    h.add(static_cast<int>(r.messages.size()));
    for (const RefereeMessage& m : r.messages) {
        h.add(m.kind);
        h.add(m.colourIndex);
        h.add(m.param);
        h.add(m.colour);
        h.add(m.duration);
        h.add(m.side);
    }
    h.add(r.currentSide);
    h.add(r.elapsed);
    h.add(r.refereeX);
    h.add(r.refereeY);
    h.add(r.openingAnnounced);
    h.add(r.resultAnnounced);
}

void addBonusObjects(Hash& h) {
    // Each list starts with its size. A ball feeds six values and a bomb nine, so without sizes
    // three balls and no bombs would feed as many values as two bombs and no balls.
    h.add(static_cast<int>(gBalls.size()));
    for (const Ball& b : gBalls) {
        h.add(b.x);
        h.add(b.y);
        h.add(b.dir);
        h.add(b.height);
        h.add(b.t);
        h.add(b.deflected);
    }
    h.add(static_cast<int>(gBombs.size()));
    for (const Bomb& b : gBombs) {
        h.add(b.delay);
        h.add(b.fuse);
        h.add(b.explodeTime);
        h.add(b.x);
        h.add(b.y);
        h.add(b.vx);
        h.add(b.kicked);
        h.add(b.bounceHeight);
        h.add(b.kickTime);
    }
    h.add(static_cast<int>(gSparks.size()));
    for (const Spark& s : gSparks) {
        h.add(s.x);
        h.add(s.y);
        h.add(s.vx);
        h.add(s.height);
        h.add(s.t);
        h.add(s.frame);
        h.add(s.angle);
        h.add(s.spin);
    }
    h.add(gBonusEndTimer);
}

}  // namespace

// Passes one Hash through the helpers and changes no match state itself. It reads the globals as
// they stand, so two machines agree only when both call it after the same step.
std::uint32_t matchStateChecksum() {
    Hash h;
    h.add(static_cast<int>(gFightState));
    h.add(gFade);
    h.add(gPauseTime);
    h.add(gBoutTimer);
    h.add(gBoutCount);
    h.add(gBelts);
    h.add(static_cast<int>(gBonusKind));
    h.add(gBonusEndRequested);
    h.add(gMatchOver);
    h.add(gLeaveFight);
    h.add(gHighscorePending);
    h.add(gFinalScore);
    h.add(gFinalBelt);
    h.add(gHighscoreRank);
    h.add(static_cast<int>(gScorePopups.size()));
    for (const ScorePopup& p : gScorePopups) {
        h.add(p.x);
        h.add(p.y);
        h.add(p.value);
        h.add(p.colour);
        h.add(p.life);
    }
    for (const Karateka* f : gFighters) {
        // The flag keeps the slots apart: a fighter missing from the first slot hashes differently
        // from one missing from the second.
        h.add(f != nullptr);
        if (f) addFighter(h, *f);
    }
    h.add(gReferee != nullptr);
    if (gReferee) addReferee(h, *gReferee);
    addBonusObjects(h);
    // Tells apart two matches that look alike now but would draw different random numbers next.
    h.add(static_cast<std::uint64_t>(randomState().value));
    h.add(gBackgroundIndex);
    return h.value();
}
