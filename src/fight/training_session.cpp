// Training's session: the start, the fixed steps with the dummy and the delay line, the resets,
// the input history and the frame reports.
#include "fight/training_session.h"

#include "fight/bout_fighters.h"
#include "fight/hits.h"
#include "fight/match_pause.h"
#include "fight/match_steps.h"
#include "fight/online_match.h"
#include "fight/pick_test.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "fighters/moves.h"
#include "input/input.h"
#include "media/backgrounds.h"
#include "platform/look.h"
#include "settings/game_settings.h"

#include <algorithm>
#include <cmath>

// Runs a training fight in gMatch in fixed steps of 1/60 s and keeps everything around it in
// gTraining. Frame time gathers in updateTraining, which calls stepTraining for each whole step;
// that chooses both input masks, hands them to runStep and afterwards notes the history and the
// move starts. Hits are judged inside runStep, so a report reads move starts noted by earlier
// steps. startTraining must come first, as stepping, resetting, saving and recording do nothing
// while running is false. A reset copies a stored world over gMatch, and clearStepNotes then
// restarts the notes kept outside it.
TrainingSession gTraining;

namespace {

constexpr double EDGE_GAP = 110.0;    // between the fighters at an edge
constexpr double MIDDLE_GAP = 120.0;  // between the fighters in the middle

// Input d sets bit d, so inputs 0 and 2 held together give 5.
InputMask devicesMask(int player) {
    InputMask mask = 0;
    for (int d = 0; d < INPUT_COUNT; ++d)
        if (isInputPressed(static_cast<InputDirection>(d), player))
            mask = static_cast<InputMask>(mask | (1u << d));
    return mask;
}

// Both fighters standing ready, facing each other, at x0 and x1.
void standFighters(MatchWorld& world, double x0, double x1) {
    for (int i = 0; i < 2; ++i) {
        Karateka& k = *world.fighters[i];
        k.x = k.startX = i == 0 ? x0 : x1;
        k.y = k.startY = FLOOR_Y;
        k.facingRight = i == 0;
        k.move = k.prevMove = MoveStand;
        k.nextMove = MoveStand;
        k.animTime = k.prevAnimTime = 0;
        k.openingBowStarted = k.openingBowDone = true;
        k.walkChannel = -1;
    }
}

void stopWalkSounds() {
    for (auto& fighter : gMatch.fighters)
        if (fighter) fighter->stopWalkSound();
}

// Equal masks in a row share one entry: 5, 5, 0 leaves {0, 1} in front of {5, 2}.
void noteHistory(std::deque<HistoryEntry>& history, InputMask inputs) {
    if (!history.empty() && history.front().inputs == inputs) {
        ++history.front().steps;
        return;
    }
    history.push_front({inputs, 1});
    while (history.size() > TRAINING_HISTORY_LENGTH) history.pop_back();
}

void clearStepNotes() {
    gTraining.step = 0;
    gTraining.history[0].clear();
    gTraining.history[1].clear();
    for (int i = 0; i < 2; ++i) {
        gTraining.moveStart[i] = 0;
        // No move equals -1, so the next step notes both fighters' moves as begun in step 0.
        gTraining.lastMove[i] = -1;
        gTraining.lastAnimTime[i] = 0;
        // Move starts are never negative, so -1 lets an attack begun in step 0 still get its
        // report.
        gTraining.reportedMoveStart[i] = -1;
    }
    gTraining.hasReport = false;
    // Refills the line with empty masks: inputs pressed before a reset must not reach the fighter
    // after it.
    setTrainingDelay(gTraining.settings.inputDelay);
}

// The step's hits, as resolveHits judges them, with a report for the first hit or guard of each
// attack: a strike on a body that the guard stopped is a guard, one that took is a hit.
void resolveTrainingHits(int look) {
    Karateka* fighters[2] = {&*gMatch.fighters[0], &*gMatch.fighters[1]};
    const PickResult r = fightersPickTest();  // once: the hits below are judged on the same test
    bool guardable[2] = {false, false};
    double cooldown[2];
    for (int side = 0; side < 2; ++side) {
        const Karateka& attacker = *fighters[side];
        const Karateka& defender = *fighters[1 - side];
        // Cooldown and guard are noted before resolveHits, which changes the fighters they are
        // read from.
        cooldown[side] = defender.hitCooldown;
        const int count = side == 0 ? r.secondHitCount : r.firstHitCount;
        guardable[side] = count > 0 && isAttackMove(attacker.move) && defender.hitCooldown <= 0 &&
                          !isDownOrRisingMove(defender.move) && std::fabs(attacker.x - defender.x) > 20 &&
                          isAttackStopped(attacker, attacker.move, attacker.facingRight, defender,
                                          defender.move, defender.facingRight, look);
    }
    resolveHits(look, r);
    for (int side = 0; side < 2; ++side) {
        const Karateka& attacker = *fighters[side];
        const Karateka& defender = *fighters[1 - side];
        // A hit is read from the traces resolveHits leaves: a cooldown that rose and a defender
        // now in a down move.
        const bool hit =
            isAttackMove(attacker.move) && defender.hitCooldown > cooldown[side] && isDownMove(defender.move);
        if (!hit && !guardable[side]) continue;
        // A strike can touch on several steps. The step its move began identifies the attack, so
        // later touches are passed over.
        if (gTraining.reportedMoveStart[side] == gTraining.moveStart[side]) continue;
        gTraining.reportedMoveStart[side] = gTraining.moveStart[side];
        // A move first noted in step 10 that strikes in step 16 gives 6 here. If both sides report
        // in the same step, side 1's report replaces side 0's.
        gTraining.report = frameReport(attacker, static_cast<int>(gTraining.step - gTraining.moveStart[side]),
                                       defender, !hit, look);
        gTraining.reportSide = side;
        gTraining.hasReport = true;
    }
}

void runStep(int look) {
    const double dt = TRAINING_STEP_SECONDS;
    // Needs both fighters; stepTraining checks for them before it calls this.
    for (auto& fighter : gMatch.fighters) fighter->active = gMatch.fightState == FightRunning;
    if (gMatch.fightState != FightRunning) {
        stepFightState(dt);  // the fade in; training never fades out
    } else {
        Karateka& a = *gMatch.fighters[0];
        Karateka& b = *gMatch.fighters[1];
        if (gMatch.referee) gMatch.referee->updateMessages(dt);
        // The player updates first, so the dummy's update is given the player's new state.
        a.update(dt, look, b);
        b.update(dt, look, a);
        if (attackUnderway(look)) resolveTrainingHits(look);
        // No bout end: the points only count the hits.
        a.points = std::min(a.points, 99);
        b.points = std::min(b.points, 99);
    }
    updateScorePopups(dt);
    // Placing comes last: the next step's hit test reads what is placed here, the lag of one step
    // that moveFrames counts with.
    placeFighters(look);
}

}  // namespace

void setTrainingDelay(int steps) {
    gTraining.settings.inputDelay = std::clamp(steps, 0, TRAINING_DELAY_MAX);
    // One empty mask per step of delay. With a delay of 2, the first two steps put out 0 and the
    // third puts out the input of the first.
    gTraining.delayLine.assign(static_cast<std::size_t>(gTraining.settings.inputDelay), 0);
}

void makeTrainingPlaces() {
    // Both fighters must exist in gMatch. The fight state and fade set below let a reset go
    // straight on without the fade in.
    MatchWorld base = gMatch;
    base.fightState = FightRunning;
    base.fade = 1.0;
    base.scorePopups.clear();
    const double middle = (MIN_X + MAX_X) / 2.0;
    // The player's and the dummy's x, in the order of ResetPlace, which indexes the places.
    const double places[3][2] = {{middle - MIDDLE_GAP / 2, middle + MIDDLE_GAP / 2},
                                 {MIN_X, MIN_X + EDGE_GAP},
                                 {MAX_X - EDGE_GAP, MAX_X}};
    for (int p = 0; p < 3; ++p) {
        gTraining.places[p].world = base;
        standFighters(gTraining.places[p].world, places[p][0], places[p][1]);
        for (auto& fighter : gTraining.places[p].world.fighters) fighter->place(normalLook(lookSetting()));
        gTraining.places[p].dummy = TrainingDummyState{};
    }
    // A place the player saved survives a rebuild of the fixed ones.
    if (!gTraining.placeSaved) gTraining.places[static_cast<int>(ResetPlace::Saved)] = gTraining.places[0];
}

void startTraining(const TrainingSettings& settings, const std::string& saveFolder) {
    closeOnlineMatch();
    destroyFighters();
    resetMatchWorld();
    setMatchPaused(false);
    // A fresh session also drops the last one's saved place, reports and recorded steps.
    gTraining = TrainingSession{};
    gTraining.running = true;
    gTraining.settings = settings;
    for (int s = 0; s < TRAINING_SLOT_COUNT; ++s) gTraining.slots[s] = loadTrainingSlot(saveFolder, s);
    createFighters(false);
    createBoutReferee();
    // Set before makeTrainingPlaces, whose places are copies of gMatch and bring this background
    // back on a reset.
    gMatch.backgroundIndex = std::clamp(settings.background, 0, BACKGROUND_COUNT - 1);
    gMatch.boutTimer = 0.0;
    makeTrainingPlaces();
    gMatch = gTraining.places[0].world;
    gMatch.fightState = FightFadingIn;  // the first start fades in as a match does
    gMatch.fade = 0.0;
    clearStepNotes();
}

void endTraining() {
    if (!gTraining.running) return;
    gTraining.running = false;
    // A recording still under way is dropped, since toggleTrainingRecording alone puts one into a
    // slot.
    gTraining.recording = false;
    setMatchPaused(false);
    gMatch.scorePopups.clear();
    destroyFighters();
    gMatch.referee.reset();
}

void stepTraining(int look, InputMask playerInputs, InputMask secondInputs) {
    if (!gTraining.running || !gMatch.hasFighters()) return;
    look = normalLook(look);
    // The player's inputs reach the fighter after the delay line.
    InputMask player = playerInputs;
    // One mask leaves for each that enters, so the length stays equal to the delay. An empty line
    // passes the input straight on.
    if (!gTraining.delayLine.empty()) {
        player = gTraining.delayLine.front();
        gTraining.delayLine.pop_front();
        gTraining.delayLine.push_back(playerInputs);
    }
    InputMask dummy = 0;
    if (gTraining.recording) {
        dummy = secondInputs;
        // Player 2's inputs skip the delay line. Past 3600 steps the dummy can still be steered,
        // but nothing more is kept.
        if (gTraining.recorded.size() < TRAINING_SEQUENCE_MAX_STEPS) gTraining.recorded.push_back(dummy);
    } else {
        dummy = dummyInputs(gTraining.settings, gTraining.dummy, *gMatch.fighters[1], *gMatch.fighters[0],
                            look, gTraining.slots);
    }
    setPlaybackInputs(player, dummy);
    runStep(look);
    clearPlaybackInputs();
    // The history gets the delayed mask, the one the fighter acted on, not the one pressed in this
    // step.
    noteHistory(gTraining.history[0], player);
    noteHistory(gTraining.history[1], dummy);
    for (int i = 0; i < 2; ++i) {
        const Karateka& k = *gMatch.fighters[i];
        // A move repeated at once keeps its number, so its restart shows only in the clock going
        // back, say from 0.40 to 0.
        if (k.move != gTraining.lastMove[i] || k.animTime < gTraining.lastAnimTime[i])
            gTraining.moveStart[i] = gTraining.step;
        gTraining.lastMove[i] = k.move;
        gTraining.lastAnimTime[i] = k.animTime;
    }
    // Counted up last, so the move starts above carry the number of the step just run.
    ++gTraining.step;
}

void updateTraining(int look, double frameTime) {
    if (!gTraining.running) return;
    // The remainder carries over: a frame of 0.04 s runs two steps and leaves about 0.0067 s for
    // the next.
    gTraining.pendingTime += std::clamp(frameTime, 0.0, 1.0);
    int steps = 0;
    while (gTraining.pendingTime >= TRAINING_STEP_SECONDS && steps < TRAINING_MAX_STEPS_PER_FRAME) {
        gTraining.pendingTime -= TRAINING_STEP_SECONDS;
        stepTraining(look, devicesMask(0), devicesMask(1));
        ++steps;
    }
    // At the limit the rest is dropped. A frame of 0.5 s holds about 30 steps but runs 8, and the
    // fight slows instead of catching up later.
    if (steps == TRAINING_MAX_STEPS_PER_FRAME) gTraining.pendingTime = 0;
}

void resetTraining() {
    if (!gTraining.running) return;
    // Must come before gMatch is replaced, as the live fighters hold the channels of their sounds
    // and the stored ones hold -1.
    stopWalkSounds();
    const int place = static_cast<int>(gTraining.settings.resetPlace);
    const TrainingSnapshot& snapshot = gTraining.places[std::clamp(place, 0, RESET_PLACE_COUNT - 1)];
    gMatch = snapshot.world;
    gTraining.dummy = snapshot.dummy;
    gTraining.pendingTime = 0;
    clearStepNotes();
}

void saveTrainingPlace() {
    if (!gTraining.running) return;
    TrainingSnapshot& saved = gTraining.places[static_cast<int>(ResetPlace::Saved)];
    saved.world = gMatch;
    for (auto& fighter : saved.world.fighters)
        if (fighter) fighter->walkChannel = -1;  // the sound is this moment's, not the place's
    saved.dummy = gTraining.dummy;
    // From now on makeTrainingPlaces leaves this place alone.
    gTraining.placeSaved = true;
}

void toggleTrainingRecording(const std::string& saveFolder) {
    if (!gTraining.running) return;
    if (!gTraining.recording) {
        gTraining.recording = true;
        gTraining.recorded.clear();
        return;
    }
    gTraining.recording = false;
    // The slot is read when recording ends, so a change of the setting meanwhile decides where the
    // steps go.
    const int slot = std::clamp(gTraining.settings.slot, 0, TRAINING_SLOT_COUNT - 1);
    gTraining.slots[slot] = gTraining.recorded;
    // The slot in memory is already set, so a failed write loses the file but not the sequence for
    // this session.
    if (!saveFolder.empty()) (void)saveTrainingSlot(saveFolder, slot, gTraining.recorded);
    // Playback forgets its slot and its finished mark, which belonged to the sequence just
    // replaced.
    gTraining.dummy.slotPlayed = -1;
    gTraining.dummy.slotFinished = false;
}
