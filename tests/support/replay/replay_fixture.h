// Fixture for the recorded games: the front end's fixture with fighters whose pick images are
// made in code, a known highscore table, the scripted players and what a game leaves behind.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/front_end_fixture.h"
#include "support/replay.h"

// A file's bytes (empty when it cannot be read).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A recorded game: its file and how its scripted player plays it afresh.
struct ReplayScenario {
    std::string name;         // file name without .replay
    unsigned seed = 1;        // first seed tried when recording: the file's own
    bool vsComputer = true;   // which main-menu button starts it
    std::string wantedBonus;  // a bout of this kind must occur ("" for none)
};

// The recordings: every tests/replay/data/*.replay, in name order.
[[nodiscard]] std::vector<std::string> replayFiles();
// A file's name without folder and .replay, with anything but letters and digits as '_'.
[[nodiscard]] std::string replayName(const std::string& path);
// How the file at path is recorded again: its line "# script computer|two-players [balls|bombs]"
// and its seed. False with a message when the script line is missing or broken.
[[nodiscard]] bool readScenario(const std::string& path, const std::string& text, ReplayScenario& scenario,
                                std::string& error);
// The comment lines a recording starts with: its name and its script line.
[[nodiscard]] std::string scenarioHeader(const ReplayScenario& scenario);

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
};
