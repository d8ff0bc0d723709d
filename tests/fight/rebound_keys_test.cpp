// A bout steered through the real input test by rebound keys: the new keys walk and kick as the
// old ones did, and the old keys steer nothing any more.
#include "fight/match_world.h"
#include "input/key_bindings.h"
#include "platform/random.h"
#include "support/match_fixture.h"

namespace {

class ReboundKeys : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        gKeyBindings = defaultKeyBindings();
    }
    void TearDown() override {
        gKeyBindings = defaultKeyBindings();
        MatchTest::TearDown();
    }
    // Runs a two-player match with seed 11 while player 1 holds `forward` and taps `fire`:
    // the winner's bouts and score.
    std::pair<int, int> attackerMatch(SDL_Scancode forward, SDL_Scancode fire) {
        seedRandom(11);
        startMatch(false);
        script = [this, forward, fire](int n) {
            key(forward, true);
            key(fire, n % 24 < 3);
        };
        for (int i = 0; i < 60 * 60 * 20 && !gMatch.leaveFight; ++i) {
            frame();
            if (gMatch.fighters[0]) lastScore = gMatch.fighters[0]->score;
        }
        return {gMatch.leaveFight ? 1 : 0, lastScore};
    }
    // Frames of the running bout until the opening call, then `frames` more while the key is held:
    // how far player 1's fighter went.
    double walkWhileHolding(SDL_Scancode code, int frames) {
        seedRandom(5);
        startMatch(false);
        EXPECT_TRUE(runUntil(
            [] {
                return gMatch.referee && gMatch.referee->openingAnnounced &&
                       gMatch.fightState == FightRunning;
            },
            60 * 30));
        runUntil([] { return false; }, 60);  // the call is said
        const double start = gMatch.fighters[0]->x;
        key(code, true);
        runUntil([] { return false; }, frames);
        key(code, false);
        return gMatch.fighters[0]->x - start;
    }
    int lastScore = 0;
};

TEST_F(ReboundKeys, ABoutWithReboundKeysIsTheBoutOfTheDefaultKeys) {
    const std::pair<int, int> defaults = attackerMatch(SDL_SCANCODE_D, SDL_SCANCODE_LCTRL);
    ASSERT_EQ(defaults.first, 1) << "the match with the default keys ends";
    ASSERT_GT(defaults.second, 0);
    endMatch();
    resetMatchWorld();
    keys.fill(0);
    frameNo = 0;
    ASSERT_TRUE(bindKey(gKeyBindings, 0, ControlRight, SDL_SCANCODE_L));
    ASSERT_TRUE(bindKey(gKeyBindings, 0, ControlFire, SDL_SCANCODE_K));
    EXPECT_EQ(attackerMatch(SDL_SCANCODE_L, SDL_SCANCODE_K), defaults);
}

TEST_F(ReboundKeys, TheNewKeyWalksAndTheOldOneNoLonger) {
    ASSERT_TRUE(bindKey(gKeyBindings, 0, ControlRight, SDL_SCANCODE_L));
    EXPECT_GT(walkWhileHolding(SDL_SCANCODE_L, 30), 10.0);
    endMatch();
    resetMatchWorld();
    EXPECT_EQ(walkWhileHolding(SDL_SCANCODE_D, 30), 0.0);
}

}  // namespace
