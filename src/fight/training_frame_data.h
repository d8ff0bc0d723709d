// Frame data for training: a move's start-up, active and recovery steps from the animation
// catalogue (frames, rate) and the hit rule (a strike needs red pick pixels), and the advantage
// after a hit or a guard. A step is 1/60 s; frames are counted from 1, the move's first step.
#pragma once

#include "platform/look.h"

struct Karateka;

constexpr double TRAINING_STEP_SECONDS = 1.0 / 60.0;  // training runs in fixed steps, as online play

// What a move's clock gives in steps.
struct MoveFrames {
    int startup = 0;   // the step of the first frame a strike can land on (counted from 1)
    int active = 0;    // steps on which a strike can land
    int recovery = 0;  // steps after the last active one until the fighter can act again
    int total = 0;     // steps from the move's first until the fighter can act again
};

// The frames of an attacking move in a look; all 0 for a move without a strike or without its
// record. The clock is the fighter's (time added step by step), and a hit test reads the frame
// placed at the end of the step before, so a strike frame is active one step after it shows.
[[nodiscard]] MoveFrames moveFrames(int move, int look);
// Steps a fighter's clock needs to play `frames` frames at `fps` from the step it starts in
// (clock 0 in that step, one step's time added in each later step when startsNow is false, in
// that step too when true): the step in which the move ends, counted from 0.
[[nodiscard]] int stepsToPlay(int frames, double fps, bool startsNow);
// True when frame `frame` of the move's pick image in a look holds a striking (red) pixel.
[[nodiscard]] bool frameStrikes(int move, int look, int frame);

// What training shows after a hit or a guard.
struct FrameReport {
    int move = -1;         // the attacker's move
    MoveFrames frames;     // of that move
    int advantage = 0;     // the attacker's steps ahead of the defender (negative: behind)
    bool guarded = false;  // the strike was guarded, else it hit
};

// The report for an attacker whose move was struck `activeStep` steps after it began (0 the first
// step), against a defender as the hit or the guard leaves it in that step: a hit defender is down
// for its down time, then rises; a guarding one may act on the next step.
[[nodiscard]] FrameReport frameReport(const Karateka& attacker, int moveStep, const Karateka& defender,
                                      bool guarded, int look);
