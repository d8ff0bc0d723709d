// Fixture for the recorded games: the front end's fixture with fighters whose pick images are
// made in code, a known highscore table, the scripted players and what a game leaves behind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/front_end_fixture.h"
#include "support/replay.h"

// A recorded game: its file, seed, the scripted player and when the recording stops.
struct ReplayScenario {
    const char* name;                           // file name without .replay
    unsigned seed;                              // first seed tried when recording
    bool vsComputer;                            // which main-menu button starts it
    const char* wantedBonus;                    // a bout of this kind must occur ("" for none)
};

// The four recordings.
extern const ReplayScenario kReplayScenarios[4];

class ReplayTest : public FrontEndTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game as a fresh start leaves it: main menu, known table, no match.
    void resetGame();
    // Plays the replay from a fresh start; the results the game gives.
    std::vector<std::string> play(const Replay& replay);
    // Records the scenario with its scripted player from a fresh start at the seed.
    Replay record(const ReplayScenario& scenario, unsigned seed);

    // Path of a scenario's file in the source tree.
    static std::string replayPath(const ReplayScenario& scenario);
};
