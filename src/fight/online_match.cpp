// The online match's fixed step: given inputs, no clock, mouse or pause, sounds through the log.
#include "fight/online_match.h"

#include "fighters/colours.h"

#include "fight/match.h"
#include "fight/match_recording.h"
#include "fight/match_steps.h"
#include "fight/match_world.h"
#include "fight/online_match_context.h"
#include "fighters/fighter_sounds.h"
#include "fighters/karateka.h"
#include "input/game_controllers.h"
#include "platform/look.h"

OnlineMatchContext gOnlineMatch = {false, 0, &processSoundLog()};

namespace {

// The walk loop of each fighter as the present state has it.
void followWalkLoops() {
    bool wanted[2];
    for (int i = 0; i < 2; ++i) wanted[i] = gMatch.fighters[i] && gMatch.fighters[i]->walkChannel != -1;
    gOnlineMatch.sounds->followWalkLoops(wanted, gFighterSounds.walk);
}

}  // namespace

OnlineSoundLog& processSoundLog() {
    static OnlineSoundLog log(mixerSoundOutput());
    return log;
}

void startOnlineMatch(int look, RandomState state) {
    setRandomState(state);
    setColourSafeDeal(false);  // both peers deal alike, whatever each one's setting
    startMatch(false);         // closes any online match before
    gOnlineMatch.running = true;
    gOnlineMatch.look = normalLook(look);
    noteMatchRecordingLook(gOnlineMatch.look);
    noteMatchRecordingOnline();
}

void stepOnlineMatch(int step, InputMask left, InputMask right, bool resimulating) {
    const int look = gOnlineMatch.look;
    setPlaybackInputs(left, right);
    gOnlineMatch.sounds->beginStep(step, resimulating);
    setSoundSink(gOnlineMatch.sounds);
    setRumbleMuted(resimulating);
    stepFight(look, ONLINE_STEP_SECONDS);
    setRumbleMuted(false);
    setSoundSink(nullptr);
    gOnlineMatch.sounds->endStep();
    if (!resimulating) followWalkLoops();
}

void finishOnlineRollback() {
    gOnlineMatch.sounds->finishRollback();
    followWalkLoops();
}

void recordOnlineStep(InputMask left, InputMask right) {
    recordMatchInputs(ONLINE_STEP_SECONDS, left, right);
}

void closeOnlineMatch() {
    if (!gOnlineMatch.running) return;
    gOnlineMatch.running = false;
    // The fighters hold tokens, not channels: the loops are the log's to stop.
    for (auto& fighter : gMatch.fighters)
        if (fighter) fighter->walkChannel = -1;
    gOnlineMatch.sounds->clear();
    clearPlaybackInputs();
}
