// Shared set-up for the online match tests: the match fixture, scripted random inputs, a sound
// output that logs instead of playing, and stand-in chunks in every sound slot of the fight.
#pragma once

#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "fight/fight_resources.h"
#include "fight/match_world.h"
#include "fight/online_match.h"
#include "fight/online_sounds.h"
#include "fighters/animation_catalogue.h"
#include "support/match_fixture.h"

#include <array>
#include <cstdint>
#include <vector>

// Both players' inputs of every step.
using InputScript = std::vector<std::array<InputMask, 2>>;

// A small generator of the test's own, so the script does not move the game's random source.
class ScriptRandom {
public:
    explicit ScriptRandom(std::uint32_t seed) : value_(seed) {}
    std::uint32_t next() {
        value_ = value_ * 1664525u + 1013904223u;
        return value_ >> 8;
    }

private:
    std::uint32_t value_;
};

// Inputs as players give them: a direction or none, fire now and then, each held 1 to 20 steps.
inline InputScript randomInputs(std::uint32_t seed, int steps) {
    ScriptRandom r(seed);
    InputScript script(static_cast<std::size_t>(steps));
    for (int p = 0; p < 2; ++p) {
        for (int s = 0; s < steps;) {
            const std::uint32_t direction = r.next() % 10;  // 8 and 9: no direction
            InputMask mask = direction < 8 ? static_cast<InputMask>(1u << direction) : 0;
            if (r.next() % 3 == 0) mask = static_cast<InputMask>(mask | (1u << InputFire));
            const int hold = 1 + static_cast<int>(r.next() % 20);
            for (int i = 0; i < hold && s < steps; ++i, ++s) script[static_cast<std::size_t>(s)][p] = mask;
        }
    }
    return script;
}

// Makes the running match's bout a bonus round of the kind at the black belt (240 balls, 8
// bombs), as startNextBout would.
inline void forceBonusRound(BonusKind kind) {
    gMatch.belts[0] = gMatch.belts[1] = 7;
    gMatch.bonusKind = kind;
    setupBonusRound();
    gMatch.referee.reset();
    createFighters(false);
    createBoutReferee();
}

// Notes every play and halt; a sound plays on a channel of its own until it is halted.
class LoggingSoundOutput : public SoundOutput {
public:
    struct Event {
        bool play;  // else a halt
        Mix_Chunk* chunk;
        int channel;
        int loops;
    };
    int play(Mix_Chunk* chunk, int loops) override {
        const int channel = static_cast<int>(channels.size());
        channels.push_back(chunk);
        looping.push_back(loops != 0);
        events.push_back({true, chunk, channel, loops});
        return channel;
    }
    void halt(int channel) override {
        Mix_Chunk* chunk =
            channel >= 0 && channel < static_cast<int>(channels.size()) ? channels[channel] : nullptr;
        events.push_back({false, chunk, channel, 0});
        if (chunk) channels[static_cast<std::size_t>(channel)] = nullptr;
    }
    void volume(int, double) override {}
    Mix_Chunk* playing(int channel) const override {
        return channel >= 0 && channel < static_cast<int>(channels.size()) ? channels[channel] : nullptr;
    }
    // The chunks played once (not loops), in order.
    std::vector<Mix_Chunk*> playedOnce() const {
        std::vector<Mix_Chunk*> chunks;
        for (const Event& e : events)
            if (e.play && e.loops == 0) chunks.push_back(e.chunk);
        return chunks;
    }
    // Loops still sounding.
    int loopsSounding() const {
        int n = 0;
        for (std::size_t i = 0; i < channels.size(); ++i) n += channels[i] != nullptr && looping[i];
        return n;
    }

    std::vector<Event> events;
    std::vector<Mix_Chunk*> channels;  // what each channel plays, null once halted
    std::vector<bool> looping;
};

class OnlineMatchTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Stand-ins: never played by a mixer, only told apart by their addresses.
        std::size_t next = 0;
        auto fill = [&](Mix_Chunk*& slot) { slot = &standIns_[next++]; };
        FighterSounds& f = gFighterSounds;
        for (Mix_Chunk** slot : {&f.headbutt, &f.kick, &f.softPunch, &f.ko, &f.fallWind, &f.jump, &f.endJump,
                                 &f.walk, &gFightResources.gong, &gFightResources.explosion,
                                 &gFightResources.bounce, &gFightResources.sparkler, &gFightResources.kick})
            fill(*slot);
        for (Mix_Chunk*& c : f.hitGround) fill(c);
        for (Mix_Chunk*& c : f.hitReact) fill(c);
        for (Mix_Chunk*& c : f.whoosh) fill(c);
        for (Mix_Chunk*& c : f.hah) fill(c);
        for (Mix_Chunk*& c : gFightResources.ballBounce) fill(c);
    }
    void TearDown() override {
        MatchTest::TearDown();
        gFighterSounds = FighterSounds{};
        FightResources& r = gFightResources;
        r.gong = r.explosion = r.bounce = r.sparkler = r.kick = nullptr;
        for (Mix_Chunk*& c : r.ballBounce) c = nullptr;
    }

    // The checksum after every step of a straight run of the script from a new online match, up
    // to the step that leaves the match (when stopAtEnd).
    static std::vector<std::uint32_t> straightRun(int look, RandomState start, const InputScript& script,
                                                  bool stopAtEnd, BonusKind kind = BonusNone) {
        startOnlineMatch(look, start);
        if (kind != BonusNone) forceBonusRound(kind);
        std::vector<std::uint32_t> sums;
        for (std::size_t s = 0; s < script.size(); ++s) {
            stepOnlineMatch(static_cast<int>(s), script[s][0], script[s][1], false);
            sums.push_back(matchStateChecksum());
            if (stopAtEnd && gMatch.leaveFight) break;
        }
        return sums;
    }

    std::array<Mix_Chunk, 48> standIns_{};
};
