// The recorded games replayed through the front end and compared with the values recorded with
// them; with SENVARO_RECORD_REPLAYS=1 the scripted players record them afresh instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/replay/replay_fixture.h"

namespace {

bool recordingRequested() {
    const char* value = std::getenv("SENVARO_RECORD_REPLAYS");
    return value != nullptr && std::string(value) == "1";
}

// Seeds tried after the scenario's own when a wanted bonus round does not come up.
constexpr unsigned SEEDS_TRIED = 400;

// Same lines, else the first line that differs: a changed rule shows where the game went apart.
::testing::AssertionResult sameResults(const std::vector<std::string>& played,
                                       const std::vector<std::string>& recorded) {
    for (size_t i = 0; i < played.size() && i < recorded.size(); ++i) {
        if (played[i] != recorded[i])
            return ::testing::AssertionFailure()
                   << "result " << i << " is \"" << played[i] << "\", recorded \"" << recorded[i] << "\"";
    }
    if (played.size() != recorded.size())
        return ::testing::AssertionFailure() << played.size() << " results, recorded " << recorded.size();
    return ::testing::AssertionSuccess();
}

}  // namespace

// One case per file in tests/replay/data: a new recording is a new file there.
class ReplayGames : public ReplayTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReplayGames, ReplayEndsWithTheRecordedValuesEveryTime) {
    const std::string path = GetParam();

    if (recordingRequested()) {
        ReplayScenario scenario;
        std::string error;
        ASSERT_TRUE(readScenario(path, readFile(path), scenario, error)) << error;
        Replay made;
        for (unsigned seed = scenario.seed; seed < scenario.seed + SEEDS_TRIED && made.results.empty();
             ++seed)
            made = record(scenario, seed);
        ASSERT_FALSE(made.results.empty())
            << scenario.name << ": the scripted player never finished the game";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << scenarioHeader(scenario) << formatReplay(made);
        ASSERT_TRUE(out.good()) << "cannot write " << path;
    }

    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(readFile(path), replay, error)) << path << ": " << error;
    ASSERT_FALSE(replay.results.empty()) << path << " holds no results";
    const std::vector<std::string> expected = resultLines(replay.results);
    // Twice in one process: nothing of the first game may carry into the second.
    EXPECT_TRUE(sameResults(play(replay), expected)) << path << ": first play";
    EXPECT_TRUE(sameResults(play(replay), expected)) << path << ": second play";
}

INSTANTIATE_TEST_SUITE_P(Recordings, ReplayGames, ::testing::ValuesIn(replayFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return replayName(info.param);
                         });
