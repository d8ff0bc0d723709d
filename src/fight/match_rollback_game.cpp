// The ring of snapshots over the online match, and the swap between games sharing the process.
#include "fight/match_rollback_game.h"
#include "fight/match_world.h"

#include "fight/online_match.h"

#include <cstdio>

namespace {

// The game whose match is in the globals now, null when none of them.
const MatchRollbackGame* gLiveGame = nullptr;

}  // namespace

MatchRollbackGame::MatchRollbackGame() : ownSounds_(mixerSoundOutput()) {
    // A game made before it played another match, which startOnlineMatch has replaced.
    gLiveGame = this;
}

MatchRollbackGame::MatchRollbackGame(int look, RandomState state, SoundOutput& output) : ownSounds_(output) {
    if (gLiveGame) {
        gLiveGame->parked_ = gMatch;
        gLiveGame->context_ = gOnlineMatch;
    }
    // The running match's fighters and sounds are the parked game's now: starting this one must
    // neither stop its loops nor take its walk tokens for channels.
    for (auto& fighter : gMatch.fighters)
        if (fighter) fighter->walkChannel = -1;
    gOnlineMatch = OnlineMatchContext{false, 0, &ownSounds_};
    startOnlineMatch(look, state);
    gLiveGame = this;
}

MatchRollbackGame::~MatchRollbackGame() {
    if (gLiveGame == this) {
        gLiveGame = nullptr;
        if (gOnlineMatch.sounds == &ownSounds_) {
            ownSounds_.clear();
            gOnlineMatch.sounds = &processSoundLog();
        }
    }
}

void MatchRollbackGame::makeLive() const {
    if (gLiveGame == this) return;
    if (gLiveGame) {
        std::swap(gLiveGame->parked_, gMatch);
        gLiveGame->context_ = gOnlineMatch;
    }
    std::swap(gMatch, parked_);
    gOnlineMatch = context_;
    gLiveGame = this;
}

void MatchRollbackGame::saveState(int step) {
    makeLive();
    Slot& slot = ring_[static_cast<std::size_t>(((step % ROLLBACK_RING) + ROLLBACK_RING) % ROLLBACK_RING)];
    slot.step = step;
    slot.state = gMatch;
}

bool MatchRollbackGame::leftFightBefore(int step) const {
    const Slot& slot = ring_[static_cast<std::size_t>(((step % ROLLBACK_RING) + ROLLBACK_RING) % ROLLBACK_RING)];
    return slot.step == step && slot.state.leaveFight;
}

void MatchRollbackGame::loadState(int step) {
    makeLive();
    const Slot& slot =
        ring_[static_cast<std::size_t>(((step % ROLLBACK_RING) + ROLLBACK_RING) % ROLLBACK_RING)];
    if (slot.step != step) {
        // Restoring another step's state would go apart from the other side without a word.
        std::printf(
            "[WARN] : No saved match state for step %d (the ring holds step %d); it stays as it is.\n", step,
            slot.step);
        return;
    }
    gMatch = slot.state;
}

void MatchRollbackGame::advance(int step, StepInput left, StepInput right, bool resimulating) {
    makeLive();
    stepOnlineMatch(step, left, right, resimulating);
}

void MatchRollbackGame::rollbackFinished() {
    makeLive();
    finishOnlineRollback();
}

std::uint32_t MatchRollbackGame::checksum() const {
    makeLive();
    return matchStateChecksum();
}
