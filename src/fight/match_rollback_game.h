// The online match as a RollbackGame: a ring of whole-match snapshots, the fixed step, its sounds
// and its checksum. Two games may live in one process (two peers in a test): each call makes its
// own match the running one first, parking the other's in its snapshot.
#pragma once

#include "fight/match_world.h"
#include "fight/online_match_context.h"
#include "fight/online_sounds.h"
#include "net/rollback_game.h"

#include <array>

class MatchRollbackGame : public RollbackGame {
public:
    // Takes on the online match startOnlineMatch started, with the process's sound log; a game made
    // before it is done with.
    MatchRollbackGame();
    // Starts an online match of its own (parking the running game's), with its own sound log on
    // the output.
    MatchRollbackGame(int look, RandomState state, SoundOutput& output);
    ~MatchRollbackGame() override;
    MatchRollbackGame(const MatchRollbackGame&) = delete;
    MatchRollbackGame& operator=(const MatchRollbackGame&) = delete;

    void saveState(int step) override;
    void loadState(int step) override;
    void advance(int step, StepInput left, StepInput right, bool resimulating) override;
    void rollbackFinished() override;
    [[nodiscard]] std::uint32_t checksum() const override;

    // Makes this game's match the running one (for reading it, drawing it or ending it).
    void makeLive() const;
    // Whether the state kept from before `step` has left the fight (false when it is not kept).
    [[nodiscard]] bool leftFightBefore(int step) const;

private:
    struct Slot {
        int step = -1;  // the step it was saved before, -1 none
        MatchWorld state;
    };

    std::array<Slot, ROLLBACK_RING> ring_;
    OnlineSoundLog ownSounds_;
    mutable MatchWorld parked_;           // the match while another game's runs
    mutable OnlineMatchContext context_;  // its online side, likewise
};
