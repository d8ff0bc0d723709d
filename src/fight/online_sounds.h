// The sounds of an online match: each is noted with the step that played it, so that a step
// simulated again after a rollback plays only what it did not play before, and a sound the new
// history lacks is cut. Loops are not played by the simulation at all: it gets a token, and the
// loop itself follows the present state after each step (a restored fighter owns no channel).
#pragma once

#include "media/audio.h"

#include <vector>

// What the log plays on: the mixer in the game, a fake in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the chunk (loops as the mixer counts them); the channel, or -1.
    virtual int play(Mix_Chunk* chunk, int loops) = 0;
    // Stops the channel.
    virtual void halt(int channel) = 0;
    // The chunk the channel plays now, null when it is silent.
    [[nodiscard]] virtual Mix_Chunk* playing(int channel) const = 0;
};

// The mixer as a SoundOutput (nothing plays while sound is disabled).
[[nodiscard]] SoundOutput& mixerSoundOutput();

// What the simulation keeps instead of a loop's channel: the same on every machine and no channel.
constexpr int ONLINE_LOOP_TOKEN = 1 << 20;

// Steps whose sounds are remembered behind the newest: more than any rollback reaches.
constexpr int ONLINE_SOUND_STEPS_KEPT = 32;

// The sink an online match's steps play into.
class OnlineSoundLog : public SoundSink {
public:
    explicit OnlineSoundLog(SoundOutput& output) : output_(output) {}

    // Sounds from now on belong to this step; resimulating: it was simulated before, and what it
    // played then is not played again.
    void beginStep(int step, bool resimulating);
    // The step is over: its old sounds that it did not play again are cancelled.
    void endStep();
    // Back at the present after a rollback: the cancelled sounds still playing are cut.
    void finishRollback();
    // Starts or stops fighter i's walk loop (the chunk) as wanted[i] says.
    void followWalkLoops(const bool wanted[2], Mix_Chunk* walk);
    // Stops the loops and forgets every step.
    void clear();

    int play(Mix_Chunk* chunk, int loops) override;
    void halt(int channel) override;

private:
    struct Played {
        int step;
        Mix_Chunk* chunk;
        int channel;  // -1 when nothing could play
    };

    SoundOutput& output_;
    std::vector<Played> history_;    // the sounds of recent steps
    std::vector<Played> old_;        // the step's sounds of the old history, not yet played again
    std::vector<Played> current_;    // the step's sounds in this history
    std::vector<Played> cancelled_;  // old sounds no step played again, to be cut
    int step_ = 0;
    bool resimulating_ = false;
    int walk_[2] = {-1, -1};  // the walk loops' channels
};
