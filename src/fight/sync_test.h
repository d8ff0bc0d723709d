// The sync test: a match run step by step that, after every step, goes back 1 to 8 steps (in turn)
// to the world saved there, simulates forward again and compares each step's checksum with the
// first pass. State the step reads or writes outside the match world shows as a mismatch at the
// step where it first matters.
#pragma once

#include "fight/match_recording.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Farthest a sync test goes back (an online match's rollbacks reach as far, and the ring's size).
constexpr int SYNC_TEST_MAX_BACK = 8;

// A step whose second pass went another way than its first.
struct SyncMismatch {
    long step = 0;                    // the step simulated again, counted from 0
    int back = 0;                     // how far the test had gone back
    std::uint32_t first = 0;          // checksum after the first pass of the step
    std::uint32_t again = 0;          // checksum after the second
    std::vector<std::string> fields;  // the world's fields that differ (differingFields)
};

// What a sync test saw.
struct SyncTestReport {
    long steps = 0;        // steps of the first pass
    long resimulated = 0;  // steps simulated again
    std::vector<SyncMismatch> mismatches;
};

// Runs `steps` steps of the running match (startMatch or startOnlineMatch was called; the world is
// where it starts) in the look, frame i with the inputs and time input(i), each step going back
// 1 + i % maxBack steps (at most to the first). beforeStep, when given, runs before every pass of a
// step with its number (tests plant state outside the world there). Sounds go to a silent sink and
// rumble is muted. The match is left as the last second pass left it; the mismatches are listed
// in the order found, each step once (in each going back only the first step that differs: the
// later ones follow from it).
[[nodiscard]] SyncTestReport runSyncTest(int look, long steps,
                                         const std::function<RecordedFrame(long)>& input,
                                         int maxBack = SYNC_TEST_MAX_BACK,
                                         const std::function<void(long)>& beforeStep = {});
