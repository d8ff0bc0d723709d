// Training: frame data against a table of the test's own, the dummy's guard settings, exact
// resets, the recorded sequences' file and their playback.
#include "fight/training_session.h"

#include "fight/training_dummy.h"
#include "fight/training_frame_data.h"
#include "fight/training_slots.h"
#include "support/online_fixture.h"
#include "support/temp_dir.h"

#include <physfs.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int STEPS_PER_SECOND = 60;
constexpr double ATTACK_DISTANCE = 50.0;  // the code-made strike reaches 20 to 73 px, bodies 15 px wide

// Whether frame `frame` of a move's pick image strikes in a look, by the test's own reading.
using StrikeTest = std::function<bool(int move, int look, int frame)>;

class TrainingTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        startTraining(TrainingSettings{}, std::string());
        runToFight();
    }
    void TearDown() override {
        endTraining();
        MatchTest::TearDown();
    }
    // Past the fade in.
    void runToFight() {
        for (int i = 0; i < 200 && gMatch.fightState != FightRunning; ++i) stepTraining(look, 0, 0);
    }
    Karateka& player() { return *gMatch.fighters[0]; }
    Karateka& dummy() { return *gMatch.fighters[1]; }
    // Both standing at the given distance, the player on the left facing right.
    void standApart(double distance) {
        for (int i = 0; i < 2; ++i) {
            Karateka& k = *gMatch.fighters[i];
            k.x = k.startX = 250.0 + i * distance;
            k.facingRight = i == 0;
            k.knockbackLeft = 0;
        }
    }
    // The player does the move from standing; true when it began. Keeps stepping with no input
    // for `after` steps.
    bool attack(int move, int after) {
        const InputMask wanted = attackInputs(move, player().facingRight);
        bool began = false;
        for (int i = 0; i < 12 && !began; ++i) {
            stepTraining(look, wanted, 0);
            began = player().move == move;
        }
        for (int i = 0; i < after; ++i) stepTraining(look, 0, 0);
        return began;
    }
    // Steps with no input until both fighters stand (or walk or block) again.
    void settle() {
        for (int i = 0; i < 20 * STEPS_PER_SECOND; ++i) {
            if (canAct(player()) && canAct(dummy()) && player().hitCooldown <= 0 && dummy().hitCooldown <= 0)
                return;
            stepTraining(look, 0, 0);
        }
    }
    void checkFrameTable(const StrikeTest& strikes);
    void checkReports(const StrikeTest& strikes,
                      const std::function<std::vector<double>(int move)>& distances);
    static bool canAct(const Karateka& k) {
        return k.move == MoveStand || k.move == MoveBlock || isWalkMove(k.move);
    }

    int look = 1;
};

// Whether a frame of a move strikes in the code-made pick images: the second half of the frames
// draws a strike into its cell, and frames that share a cell of the sheet share it.
bool codeMadeFrameStrikes(int move, int look, int frame) {
    const CatalogueEntry& entry = FIGHTER_CATALOGUE[animSlotForMove(move)];
    auto cellX = [&](int f) { return look == 1 && f == entry.look1Frame ? entry.look1X : entry.x[f]; };
    for (int f = entry.frames / 2; f < entry.frames; ++f)
        if (cellX(f) == cellX(frame)) return true;
    return false;
}

// The test's own table of a move's frames: a lone fighter plays the move step by step with the
// fighters' update, the frame it shows after each step is noted, and a strike frame counts as
// active one step after it shows (the hit test reads the frame placed at the end of the step
// before). The move ends in the step in which it is left.
MoveFrames tableFrames(int move, int look, const Karateka& standing, const Karateka& opponent,
                       const StrikeTest& strikes = codeMadeFrameStrikes) {
    Karateka k = standing;
    k.active = true;
    Karateka other = opponent;
    k.enterMove(move, MoveStand);
    std::vector<int> shown = {k.shownFrame(look)};
    int end = 0;
    for (int s = 1; s < 10 * STEPS_PER_SECOND; ++s) {
        k.update(FRAME_TIME, look, other);
        if (k.move != move) {
            end = s;
            break;
        }
        shown.push_back(k.shownFrame(look));
    }
    MoveFrames f;
    int first = -1, last = -1;
    for (int s = 1; s <= end; ++s) {
        if (!strikes(move, look, shown[static_cast<std::size_t>(s - 1)])) continue;
        if (first < 0) first = s;
        last = s;
        ++f.active;
    }
    f.startup = first + 1;
    f.recovery = end - last;
    f.total = end + 1;
    return f;
}

}  // namespace

// Every attack's frames in both looks against the table.
void TrainingTest::checkFrameTable(const StrikeTest& strikes) {
    for (int l = 0; l < LOOK_COUNT; ++l)
        for (int move : ATTACK_MOVES) {
            const MoveFrames want = tableFrames(move, l, player(), dummy(), strikes);
            const MoveFrames got = moveFrames(move, l);
            EXPECT_EQ(got.startup, want.startup) << "move " << move << " look " << l;
            EXPECT_EQ(got.active, want.active) << "move " << move << " look " << l;
            EXPECT_EQ(got.recovery, want.recovery) << "move " << move << " look " << l;
            EXPECT_EQ(got.total, want.total) << "move " << move << " look " << l;
        }
    EXPECT_EQ(moveFrames(MoveStand, 0).total, 0);
    EXPECT_EQ(moveFrames(MoveBackflip, 0).total, 0);
}

// For every attack, without a guard and with one: the report after the first hit or guard, and
// the steps until each fighter can act again, counted as the fighters then go.
void TrainingTest::checkReports(const StrikeTest& strikes,
                                const std::function<std::vector<double>(int move)>& distances) {
    for (const GuardMode guard : {GuardMode::None, GuardMode::All}) {
        gTraining.settings.guard = guard;
        for (int move : ATTACK_MOVES) {
            if (distances(move).empty()) continue;
            SCOPED_TRACE(testing::Message() << "move " << move << " guard " << static_cast<int>(guard));
            // From the first of the distances at which the strike meets the body.
            long began = -1, reportedAt = -1;
            for (double distance : distances(move)) {
                settle();
                standApart(distance);
                gTraining.hasReport = false;
                const InputMask wanted = attackInputs(move, true);
                began = -1;
                for (int i = 0; i < 12 && began < 0; ++i) {
                    stepTraining(look, wanted, 0);
                    if (player().move == move) began = gTraining.step - 1;
                }
                ASSERT_GE(began, 0);
                // Step until the report comes, then count the steps until each can act again.
                for (int i = 0; i < 120 && reportedAt < 0; ++i) {
                    stepTraining(look, 0, 0);
                    if (gTraining.hasReport) reportedAt = gTraining.step - 1;
                }
                if (reportedAt >= 0) break;
            }
            const bool lowOnly = player().attackZone[move][look] == ZoneLow;
            if (reportedAt < 0) {
                ADD_FAILURE() << "no hit and no guard";
                continue;
            }
            const FrameReport report = gTraining.report;
            EXPECT_EQ(report.move, move);
            EXPECT_EQ(report.guarded, guard == GuardMode::All && !lowOnly);
            const MoveFrames want = tableFrames(move, look, player(), dummy(), strikes);
            EXPECT_EQ(report.frames.startup, want.startup);
            EXPECT_EQ(report.frames.total, want.total);
            // The strike landed on an active step of the move.
            const long moveStep = reportedAt - began;
            EXPECT_GE(moveStep + 1, want.startup);
            EXPECT_LT(moveStep + 1, want.total);
            long free[2] = {-1, -1};
            for (int i = 0; i < 10 * STEPS_PER_SECOND && (free[0] < 0 || free[1] < 0); ++i) {
                for (int side = 0; side < 2; ++side)
                    if (free[side] < 0 && canAct(*gMatch.fighters[side])) free[side] = gTraining.step;
                stepTraining(look, 0, 0);
            }
            EXPECT_EQ(free[0] - reportedAt, want.total - moveStep);
            EXPECT_EQ(report.advantage, free[1] - free[0]);
        }
    }
}

TEST_F(TrainingTest, FrameDataOfEveryMoveMatchesTheTableInBothLooks) {
    checkFrameTable(codeMadeFrameStrikes);
}

TEST_F(TrainingTest, TheReportAfterEachHitAndGuardIsWhatTheFightersThenDo) {
    checkReports(codeMadeFrameStrikes, [](int) { return std::vector<double>{ATTACK_DISTANCE}; });
}

// The same with the built data's pick images, where each move strikes where its picture does
// (skipped before the data target ran).
class TrainingWithDataTest : public TrainingTest {
protected:
    void SetUp() override {
        const std::string archive = std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs";
        TrainingTest::SetUp();
        if (!PHYSFS_init(nullptr) || !PHYSFS_mount(archive.c_str(), nullptr, 1)) {
            PHYSFS_deinit();
            GTEST_SKIP() << "no " << archive << " (build the data target first)";
        }
        endTraining();
        gAnimationCatalogue.clear();
        gRefereeCatalogue.clear();
        loadFighterResources();
        startTraining(TrainingSettings{}, std::string());
        runToFight();
        mounted_ = true;
    }
    void TearDown() override {
        TrainingTest::TearDown();
        if (mounted_) {
            releaseFighterResources();
            PHYSFS_deinit();
        }
    }
    // The test's own reading of a frame's cell: any pixel exactly the strike's red.
    static bool pictureStrikes(int move, int look, int frame) {
        const AnimationRecord* r = gAnimationCatalogue.find(animSlotForMove(move));
        if (!r || !r->pickSurface[look]) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(r->pickSurface[look], SDL_PIXELFORMAT_RGBA32, 0);
        const SDL_Rect cell = r->frameRect[frame][look];
        bool found = false;
        for (int y = cell.y; y < cell.y + cell.h && y < s->h && !found; ++y)
            for (int x = cell.x; x < cell.x + cell.w && x < s->w && !found; ++x) {
                const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                found = p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 255;
            }
        SDL_FreeSurface(s);
        return found;
    }
    bool mounted_ = false;
};

TEST_F(TrainingWithDataTest, FrameDataOfEveryMoveMatchesTheTableInBothLooks) {
    checkFrameTable(pictureStrikes);
}

TEST_F(TrainingWithDataTest, TheReportAfterEachHitAndGuardIsWhatTheFightersThenDo) {
    // Each move from the middle of its reach, else from the nearest distance in its reach at
    // which its strike meets the body. The double kick's strike passes over a standing body at
    // every distance in the built pictures: it never hits the dummy, so it has no report.
    checkReports(pictureStrikes, [this](int move) {
        if (move == MoveDoubleKick) return std::vector<double>{};
        const AttackReach& reach = player().attackReach[move];
        std::vector<double> distances = {(reach.near[look] + reach.far[look]) / 2.0};
        for (int d = 21; d <= reach.far[look]; d += 3) distances.push_back(d);
        return distances;
    });
}

TEST_F(TrainingTest, GuardSettingsDecideWhichOfTheScriptedAttacksLand) {
    const int script[] = {MoveKickHigh, MovePunchMid, MoveKickLow, MoveKickMid, MoveKickHigh};
    struct Row {
        GuardMode guard;
        std::vector<bool> landed;
    };
    // The block covers the high and middle zones; a low kick lands whatever the guard.
    const Row rows[] = {
        {GuardMode::None, {true, true, true, true, true}},
        {GuardMode::All, {false, false, true, false, false}},
        {GuardMode::AfterFirstHit, {true, false, true, false, false}},
    };
    const MatchWorld start = gMatch;
    auto run = [&](GuardMode guard, const int* attacks, int count) {
        gMatch = start;
        gTraining.dummy = TrainingDummyState{};
        gTraining.settings.guard = guard;
        std::vector<bool> landed;
        for (int i = 0; i < count; ++i) {
            settle();
            standApart(ATTACK_DISTANCE);
            const int pointsBefore = player().points;
            EXPECT_TRUE(attack(attacks[i], 60)) << "attack " << i;
            landed.push_back(player().points > pointsBefore);
        }
        return landed;
    };
    for (const Row& row : rows)
        EXPECT_EQ(run(row.guard, script, 5), row.landed) << "guard " << static_cast<int>(row.guard);
    // At random each guardable attack lands as without a guard or is stopped as with it, and
    // over a dozen both happen.
    const int highs[12] = {MoveKickHigh, MoveKickHigh, MoveKickHigh, MoveKickHigh,
                           MoveKickHigh, MoveKickHigh, MoveKickHigh, MoveKickHigh,
                           MoveKickHigh, MoveKickHigh, MoveKickHigh, MoveKickHigh};
    const std::vector<bool> random = run(GuardMode::Random, highs, 12);
    int landedCount = 0;
    for (bool l : random) landedCount += l ? 1 : 0;
    EXPECT_GT(landedCount, 0);
    EXPECT_LT(landedCount, 12);
}

TEST_F(TrainingTest, AResetGivesBackTheSavedWorldInABoutAndAfterAKnockDown) {
    const InputScript script = randomInputs(31, 900);
    // Saved in the middle of a bout, then played on, knock-downs included.
    for (int s = 0; s < 300; ++s) stepTraining(look, script[s][0], 0);
    saveTrainingPlace();
    const MatchWorld saved = gMatch;
    std::vector<std::uint32_t> first;
    for (int s = 300; s < 900; ++s) {
        stepTraining(look, script[s][0], 0);
        first.push_back(matchWorldChecksum(gMatch));
    }
    gTraining.settings.resetPlace = ResetPlace::Saved;
    resetTraining();
    EXPECT_TRUE(differingFields(gMatch, saved).empty());
    std::vector<std::uint32_t> again;
    for (int s = 300; s < 900; ++s) {
        stepTraining(look, script[s][0], 0);
        again.push_back(matchWorldChecksum(gMatch));
    }
    EXPECT_EQ(first, again);

    // Saved while the dummy lies after a knock-down.
    settle();
    standApart(ATTACK_DISTANCE);
    ASSERT_TRUE(attack(MoveKickHigh, 20));
    ASSERT_TRUE(isDownMove(dummy().move));
    saveTrainingPlace();
    const MatchWorld down = gMatch;
    settle();
    resetTraining();
    EXPECT_TRUE(differingFields(gMatch, down).empty());
    EXPECT_TRUE(isDownMove(dummy().move));

    // The fixed places: the middle and both edges, the fighters standing and facing each other.
    for (const ResetPlace place : {ResetPlace::Middle, ResetPlace::LeftEdge, ResetPlace::RightEdge}) {
        gTraining.settings.resetPlace = place;
        resetTraining();
        EXPECT_TRUE(differingFields(gMatch, gTraining.places[static_cast<int>(place)].world).empty());
        EXPECT_EQ(player().move, MoveStand);
        EXPECT_LT(player().x, dummy().x);
        EXPECT_TRUE(player().facingRight);
        EXPECT_FALSE(dummy().facingRight);
    }
    gTraining.settings.resetPlace = ResetPlace::LeftEdge;
    resetTraining();
    EXPECT_EQ(player().x, MIN_X);
    gTraining.settings.resetPlace = ResetPlace::RightEdge;
    resetTraining();
    EXPECT_EQ(dummy().x, MAX_X);
}

TEST_F(TrainingTest, NoBoutEndsAndNoHighscoreWaits) {
    gTraining.settings.guard = GuardMode::None;
    for (int i = 0; i < 8; ++i) {
        settle();
        standApart(ATTACK_DISTANCE);
        ASSERT_TRUE(attack(MoveKickHigh, 30));
    }
    EXPECT_GE(player().points, POINTS_TARGET_COMPUTER * 2);
    for (int i = 0; i < 70 * STEPS_PER_SECOND; ++i) stepTraining(look, 0, 0);
    EXPECT_EQ(gMatch.fightState, FightRunning);
    EXPECT_FALSE(player().boutOver);
    EXPECT_FALSE(gMatch.matchOver);
    EXPECT_FALSE(gMatch.highscorePending);
}

TEST_F(TrainingTest, TheInputDelayHoldsThePlayersInputsBackByItsSteps) {
    for (int delay = 0; delay <= TRAINING_DELAY_MAX; ++delay) {
        resetTraining();
        setTrainingDelay(delay);
        const InputMask right = 1u << InputRight;
        const double x = player().x;
        int moved = -1;
        for (int s = 0; s < 10 && moved < 0; ++s) {
            stepTraining(look, right, 0);
            if (player().x != x) moved = s;
        }
        EXPECT_EQ(moved, delay);
        EXPECT_EQ(gTraining.history[0].front().inputs, right);
    }
}

TEST_F(TrainingTest, TheHistoryKeepsTheLastTwentyInputsOfBothSidesWithTheirSteps) {
    gTraining.settings.stance = DummyStance::WalkAway;
    for (int i = 0; i < 30; ++i)
        for (int s = 0; s < 3; ++s) stepTraining(look, i % 2 ? 1u << InputLeft : 1u << InputRight, 0);
    ASSERT_EQ(gTraining.history[0].size(), static_cast<std::size_t>(TRAINING_HISTORY_LENGTH));
    EXPECT_EQ(gTraining.history[0].front().steps, 3);
    EXPECT_EQ(gTraining.history[0].front().inputs, 1u << InputLeft);
    ASSERT_FALSE(gTraining.history[1].empty());
    EXPECT_EQ(gTraining.history[1].front().inputs, 1u << InputRight);  // away from the player
}

TEST_F(TrainingTest, ARecordedSequenceIsKeptInItsSlotAndPlayedOnceLoopedOrAtRandom) {
    TempDir folder;
    gTraining.settings.slot = 2;
    toggleTrainingRecording(folder.path().string());
    for (int s = 0; s < 30; ++s) stepTraining(look, 0, s < 20 ? 1u << InputLeft : 0);
    toggleTrainingRecording(folder.path().string());
    ASSERT_EQ(gTraining.slots[2].size(), 30u);
    EXPECT_EQ(loadTrainingSlot(folder.path().string(), 2), gTraining.slots[2]);
    EXPECT_TRUE(loadTrainingSlot(folder.path().string(), 0).empty());

    for (const SlotPlayback playback : {SlotPlayback::Once, SlotPlayback::Looped, SlotPlayback::Random}) {
        resetTraining();
        gTraining.settings.playSlot = true;
        gTraining.settings.playback = playback;
        std::vector<InputMask> played;
        for (int s = 0; s < 75; ++s) {
            stepTraining(look, 0, 0);
            played.push_back(gTraining.history[1].front().inputs);
        }
        for (int s = 0; s < 30; ++s) EXPECT_EQ(played[s], gTraining.slots[2][s]) << s;
        // Once stops at the end; looped and random (one filled slot) start it again.
        const InputMask later = played[30 + 5];
        EXPECT_EQ(later, playback == SlotPlayback::Once ? 0 : 1u << InputLeft);
    }
}

TEST(TrainingSequenceFile, TheReaderTakesWhatTheWriterWritesAndRefusesTheRest) {
    const TrainingSequence steps = {0, 0, 3, 3, 3, 256, 511};
    TrainingSequence read;
    std::string error;
    ASSERT_TRUE(readTrainingSequence(writeTrainingSequence(steps), read, error)) << error;
    EXPECT_EQ(read, steps);
    ASSERT_TRUE(readTrainingSequence(writeTrainingSequence({}), read, error)) << error;
    EXPECT_TRUE(read.empty());
    const std::string head = "senvaro-training-sequence 1\nframes\n";
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"another magic", "senvaro-recording 1\nframes\nend\n"},
        {"another format", "senvaro-training-sequence 2\nframes\nend\n"},
        {"no frames line", "senvaro-training-sequence 1\nend\n"},
        {"a mask past nine inputs", head + "1 512\nend\n"},
        {"a negative mask", head + "1 -1\nend\n"},
        {"a count of 0", head + "0 1\nend\n"},
        {"a hexadecimal count", head + "0x3 1\nend\n"},
        {"too many steps", head + "3000 1\n1000 1\nend\n"},
        {"a run of three words", head + "1 1 1\nend\n"},
        {"no end", head + "1 1\n"},
        {"words after the end", head + "end\n1 1\n"},
        {"larger than the limit", head + std::string(TRAINING_SEQUENCE_MAX_BYTES, '#')},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(readTrainingSequence(c.text, read, error)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
    }
}

TEST(TrainingSequenceFile, ARefusedSlotFileWarnsAndIsAnEmptySlot) {
    TempDir folder;
    const std::string path = trainingSlotPath(folder.path().string(), 0);
    ASSERT_TRUE(saveTrainingSlot(folder.path().string(), 0, {1, 2, 3}));
    { std::ofstream(path, std::ios::trunc) << "senvaro-training-sequence 1\nframes\n5 9999\nend\n"; }
    EXPECT_TRUE(loadTrainingSlot(folder.path().string(), 0).empty());
    EXPECT_TRUE(trainingSlotPath(folder.path().string(), 5).empty());
    EXPECT_TRUE(trainingSlotPath("", 0).empty());
}
