// The online match's sound log and the mixer it plays on.
#include "fight/online_sounds.h"

#include <algorithm>

namespace {

class MixerOutput : public SoundOutput {
public:
    int play(Mix_Chunk* chunk, int loops) override { return playSoundOnMixer(chunk, loops); }
    void halt(int channel) override {
        if (!gSoundDisabled && channel >= 0) Mix_HaltChannel(channel);
    }
    Mix_Chunk* playing(int channel) const override {
        if (gSoundDisabled || channel < 0 || Mix_Playing(channel) == 0) return nullptr;
        return Mix_GetChunk(channel);
    }
};

}  // namespace

SoundOutput& mixerSoundOutput() {
    static MixerOutput output;
    return output;
}

void OnlineSoundLog::beginStep(int step, bool resimulating) {
    step_ = step;
    resimulating_ = resimulating;
    old_.clear();
    current_.clear();
    // The step's earlier sounds leave the history: met again they return, else they are cancelled.
    for (const Played& p : history_)
        if (p.step == step) old_.push_back(p);
    history_.erase(std::remove_if(history_.begin(), history_.end(),
                                  [step](const Played& p) {
                                      return p.step == step || p.step < step - ONLINE_SOUND_STEPS_KEPT;
                                  }),
                   history_.end());
    // A step simulated for the first time has nothing to repeat (a stale entry is of another run).
    if (!resimulating) old_.clear();
}

void OnlineSoundLog::endStep() {
    history_.insert(history_.end(), current_.begin(), current_.end());
    cancelled_.insert(cancelled_.end(), old_.begin(), old_.end());
    current_.clear();
    old_.clear();
}

void OnlineSoundLog::finishRollback() {
    for (const Played& p : cancelled_)
        if (p.channel >= 0 && output_.playing(p.channel) == p.chunk) output_.halt(p.channel);
    cancelled_.clear();
}

void OnlineSoundLog::followWalkLoops(const bool wanted[2], Mix_Chunk* walk) {
    for (int i = 0; i < 2; ++i) {
        if (wanted[i] && walk_[i] == -1) {
            walk_[i] = output_.play(walk, -1);
        } else if (!wanted[i] && walk_[i] != -1) {
            output_.halt(walk_[i]);
            walk_[i] = -1;
        }
    }
}

void OnlineSoundLog::clear() {
    const bool none[2] = {false, false};
    followWalkLoops(none, nullptr);
    history_.clear();
    old_.clear();
    current_.clear();
    cancelled_.clear();
}

int OnlineSoundLog::play(Mix_Chunk* chunk, int loops) {
    // The token whatever the mixer could do: the simulation must not depend on the local sound.
    if (loops != 0) return ONLINE_LOOP_TOKEN;
    if (!chunk) return -1;
    if (resimulating_) {
        const auto again =
            std::find_if(old_.begin(), old_.end(), [chunk](const Played& p) { return p.chunk == chunk; });
        if (again != old_.end()) {
            current_.push_back(*again);
            old_.erase(again);
            return -1;  // playing already: nothing to set on it
        }
    }
    const int channel = output_.play(chunk, 0);
    current_.push_back({step_, chunk, channel});
    return channel;
}

void OnlineSoundLog::halt(int channel) {
    // The simulation halts only its loops, which follow the state instead.
    if (channel != ONLINE_LOOP_TOKEN) output_.halt(channel);
}
