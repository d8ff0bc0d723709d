// The online match's sounds: a step simulated again plays only what it did not play before, a
// sound its new history lacks is cut, and the walk loop follows the present state.
#include "fight/match_world.h"
#include "support/fight/online_fixture.h"

#include "fight/match_rollback_game.h"

namespace {

Mix_Chunk gA, gB, gC;

}  // namespace

// The log alone, step by step: what is played, kept and cut.
TEST(OnlineSoundLog, AStepSimulatedAgainRepeatsNothingAndCutsWhatItLost) {
    LoggingSoundOutput out;
    OnlineSoundLog log(out);
    log.beginStep(5, false);
    EXPECT_GE(log.play(&gA, 0), 0);
    EXPECT_GE(log.play(&gB, 0), 0);
    EXPECT_GE(log.play(&gA, 0), 0);
    log.endStep();
    log.beginStep(6, false);
    log.play(&gC, 0);
    log.endStep();

    // Step 5 again: one A of the two and a new C; step 6 again: its C too.
    log.beginStep(5, true);
    EXPECT_EQ(log.play(&gA, 0), -1) << "played already: nothing to set on it";
    EXPECT_GE(log.play(&gC, 0), 0) << "new in this history: played now";
    log.endStep();
    log.beginStep(6, true);
    EXPECT_EQ(log.play(&gC, 0), -1);
    log.endStep();
    ASSERT_EQ(out.playedOnce(), (std::vector<Mix_Chunk*>{&gA, &gB, &gA, &gC, &gC}));

    out.channels[2] = &gB;  // the second A is over and its channel plays something else
    log.finishRollback();
    std::vector<int> halted;
    for (const LoggingSoundOutput::Event& e : out.events)
        if (!e.play) halted.push_back(e.channel);
    EXPECT_EQ(halted, std::vector<int>{1}) << "B is cut; the channel that moved on is left alone";

    // Steps simulated a third time keep what the second history played.
    log.beginStep(5, true);
    log.play(&gA, 0);
    log.play(&gC, 0);
    log.endStep();
    log.finishRollback();
    EXPECT_EQ(out.playedOnce().size(), 5u);
}

TEST(OnlineSoundLog, LoopsGetATokenAndFollowWhatTheStateWants) {
    LoggingSoundOutput out;
    OnlineSoundLog log(out);
    log.beginStep(0, false);
    EXPECT_EQ(log.play(&gA, -1), ONLINE_LOOP_TOKEN);
    log.halt(ONLINE_LOOP_TOKEN);
    log.endStep();
    EXPECT_TRUE(out.events.empty()) << "the simulation's loop calls reach no channel";

    const bool first[2] = {true, false}, both[2] = {true, true}, none[2] = {false, false};
    log.followWalkLoops(first, &gA);
    log.followWalkLoops(both, &gA);
    log.followWalkLoops(both, &gA);
    EXPECT_EQ(out.loopsSounding(), 2);
    EXPECT_EQ(out.events.size(), 2u) << "a running loop is not started again";
    log.followWalkLoops(none, &gA);
    EXPECT_EQ(out.loopsSounding(), 0);
    log.followWalkLoops(first, &gA);
    log.clear();
    EXPECT_EQ(out.loopsSounding(), 0);
}

// In a match: rollbacks that simulate again with the same inputs play exactly the straight run's
// sounds, once each.
TEST_F(OnlineMatchTest, RollbacksWithTheSameInputsPlayEachSoundOnce) {
    const InputScript script = randomInputs(31, 2400);
    LoggingSoundOutput straight;
    std::size_t straightEvents = 0;
    {
        MatchRollbackGame game(1, RandomState{41}, straight);
        for (int s = 0; s < 2400; ++s) game.advance(s, script[s][0], script[s][1], false);
        straightEvents = straight.events.size();  // before the game stops its loops
    }
    LoggingSoundOutput rolled;
    MatchRollbackGame game(1, RandomState{41}, rolled);
    for (int s = 0; s < 2400; ++s) {
        game.saveState(s);
        game.advance(s, script[s][0], script[s][1], false);
        if (s % 7 == 6) {
            game.loadState(s - 6);
            for (int t = s - 6; t <= s; ++t) game.advance(t, script[t][0], script[t][1], true);
            game.rollbackFinished();
        }
    }
    ASSERT_GT(straight.playedOnce().size(), 50u);
    EXPECT_EQ(rolled.playedOnce(), straight.playedOnce());
    EXPECT_EQ(rolled.events.size(), straightEvents) << "a loop or a cut too many";
}

// A rollback to before a walk: the restored fighter stands, and its loop stops.
TEST_F(OnlineMatchTest, ARollbackBeforeAWalkStopsItsLoop) {
    LoggingSoundOutput out;
    MatchRollbackGame game(1, RandomState{3}, out);
    const InputMask right = 1u << InputRight;
    int s = 0;
    for (; gMatch.fightState != FightRunning || !gMatch.fighters[0]->openingBowDone; ++s) {
        game.saveState(s);
        game.advance(s, 0, 0, false);
    }
    const int standing = s;
    for (; s < standing + 12; ++s) {
        game.saveState(s);
        game.advance(s, right, 0, false);
    }
    ASSERT_NE(gMatch.fighters[0]->walkChannel, -1);
    ASSERT_EQ(out.loopsSounding(), 1);

    // The right input was a misprediction: simulated again without it, nobody walks.
    game.loadState(standing);
    for (int t = standing; t < s; ++t) game.advance(t, 0, 0, true);
    EXPECT_EQ(out.loopsSounding(), 1) << "the loop waits for the present";
    game.rollbackFinished();
    EXPECT_EQ(gMatch.fighters[0]->walkChannel, -1);
    EXPECT_EQ(out.loopsSounding(), 0);
}
