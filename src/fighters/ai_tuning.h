// The computer opponent's tuning by belt.
#pragma once

// Times in seconds, chances 0..1; one row per belt.
struct AiTuning {
    double holdStillMin, holdStillMax;
    double holdBackMin, holdBackMax;
    double turnMin, turnMax;
    double sideMin, sideMax;
    double distanceMin, distanceMax;
    double attackPause;
    double ignoreDefenceChance;
    double ignoreAttackChance;
    double preferAttackChance;
    double distanceJitter;
    double blunderChance;
};

// The row of a belt; belts outside 0..7 take the nearest row.
[[nodiscard]] const AiTuning& aiTuningForBelt(int belt);
