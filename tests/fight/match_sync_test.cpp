// The sync test over random inputs in a normal bout, a ball round and a bomb round; a field kept
// outside the world shows at the step where it first matters; and every Live field of the world's
// list reaches the checksum.
#include "fight/match_world.h"
#include "fight/online_match.h"
#include "fight/sync_test.h"
#include "support/online_fixture.h"

#include <functional>
#include <string>
#include <type_traits>

namespace {

constexpr long RANDOM_STEPS = 10000;

// The script's inputs at 1/60 s a step.
std::function<RecordedFrame(long)> scripted(const InputScript& script) {
    return [&script](long step) {
        RecordedFrame frame;
        frame.dt = ONLINE_STEP_SECONDS;
        frame.inputs[0] = script[static_cast<std::size_t>(step)][0];
        frame.inputs[1] = script[static_cast<std::size_t>(step)][1];
        return frame;
    };
}

std::string describe(const SyncTestReport& report) {
    std::string text;
    for (const SyncMismatch& m : report.mismatches) {
        text += "step " + std::to_string(m.step) + " (back " + std::to_string(m.back) + "):";
        for (const std::string& f : m.fields) text += " " + f;
        text += "\n";
    }
    return text;
}

class MatchSyncTest : public OnlineMatchTest {};

TEST_F(MatchSyncTest, RandomInputsGoTheSameWayFromEveryStepBack) {
    const struct {
        const char* what;
        BonusKind kind;
    } scenes[] = {{"normal bout", BonusNone}, {"ball round", BonusBalls}, {"bomb round", BonusBombs}};
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.what);
        const InputScript script = randomInputs(77 + scene.kind, RANDOM_STEPS);
        startOnlineMatch(1, RandomState{9001});
        if (scene.kind != BonusNone) forceBonusRound(scene.kind);
        const BonusKind started = gMatch.bonusKind;
        const SyncTestReport report = runSyncTest(1, RANDOM_STEPS, scripted(script));
        EXPECT_EQ(started, scene.kind);
        EXPECT_EQ(report.steps, RANDOM_STEPS);
        long again = 0;  // 1..8 steps back in turn
        for (long t = 0; t < RANDOM_STEPS; ++t) again += 1 + t % SYNC_TEST_MAX_BACK;
        EXPECT_EQ(report.resimulated, again);
        EXPECT_TRUE(report.mismatches.empty()) << describe(report);
        closeOnlineMatch();
    }
}

TEST_F(MatchSyncTest, AFieldKeptOutsideTheWorldFailsAtTheStepWhereItMatters) {
    const InputScript script = randomInputs(5, 4000);
    startOnlineMatch(1, RandomState{4242});
    // A planted omission: a count of the points seen, kept outside the world, that gives the bout a
    // second more when a point is scored. Simulated again, the count already has the point.
    int pointsSeen = 0;
    long plantedAt = -1;
    const SyncTestReport report = runSyncTest(1, 4000, scripted(script), SYNC_TEST_MAX_BACK, [&](long step) {
        if (!gMatch.hasFighters()) return;
        const int points = gMatch.fighters[0]->points + gMatch.fighters[1]->points;
        if (points <= pointsSeen) return;
        pointsSeen = points;
        gMatch.boutTimer += 1.0;
        if (plantedAt < 0) plantedAt = step;
    });
    ASSERT_GE(plantedAt, 0) << "no point was scored";
    ASSERT_FALSE(report.mismatches.empty());
    const SyncMismatch& first = report.mismatches.front();
    EXPECT_EQ(first.step, plantedAt);
    EXPECT_NE(first.first, first.again);
    EXPECT_EQ(first.fields, std::vector<std::string>{"boutTimer"});
    closeOnlineMatch();
}

// Every Live value below a record, as a way to change it in a world: numbers, flags, enums and
// pointers (as present or not), the first element of each array, each list's length and its first
// element, and an optional's presence and its value.
using Change = std::function<void(MatchWorld&)>;

// sample is the value in the world the changes are made for: it says which optionals are present
// and which lists hold an element.
template <class T>
void collectChanges(const std::string& path, const std::function<T&(MatchWorld&)>& at, const T& sample,
                    std::vector<std::pair<std::string, Change>>& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out.emplace_back(path, [at](MatchWorld& w) { at(w) = !at(w); });
    } else if constexpr (std::is_enum_v<T>) {
        // The lowest bit flipped keeps the value within the enum's range.
        out.emplace_back(path, [at](MatchWorld& w) { at(w) = static_cast<T>(static_cast<int>(at(w)) ^ 1); });
    } else if constexpr (std::is_arithmetic_v<T>) {
        out.emplace_back(path, [at](MatchWorld& w) { at(w) = static_cast<T>(at(w) + 1); });
    } else if constexpr (std::is_pointer_v<T>) {
        // Only its presence counts; the changed world is never drawn or stepped.
        out.emplace_back(path, [at](MatchWorld& w) { at(w) = at(w) ? nullptr : reinterpret_cast<T>(&w); });
    } else if constexpr (std::is_array_v<T>) {
        using E = std::remove_reference_t<decltype(std::declval<T&>()[0])>;
        collectChanges<E>(
            path + "[0]", [at](MatchWorld& w) -> E& { return at(w)[0]; }, sample[0], out);
    } else if constexpr (IsFieldOptional<T>::value) {
        ASSERT_TRUE(sample.has_value()) << path;
        out.emplace_back(path + "?", [at](MatchWorld& w) { at(w).reset(); });
        using E = typename T::value_type;
        collectChanges<E>(
            path, [at](MatchWorld& w) -> E& { return *at(w); }, *sample, out);
    } else if constexpr (IsFieldSequence<T>::value) {
        ASSERT_FALSE(sample.empty()) << path;
        out.emplace_back(path + ".size", [at](MatchWorld& w) { at(w).emplace_back(); });
        using E = typename T::value_type;
        collectChanges<E>(
            path + "[0]", [at](MatchWorld& w) -> E& { return at(w).front(); }, sample.front(), out);
    } else {
        static_assert(HasFieldList<T>::value, "a Live field of a type the test cannot change");
        forEachField(sample, [&](const char* name, const auto& field, auto role) {
            if constexpr (decltype(role)::value == FieldRole::Live) {
                using F = std::remove_const_t<std::remove_reference_t<decltype(field)>>;
                const std::ptrdiff_t offset =
                    reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&sample);
                collectChanges<F>(
                    path.empty() ? name : path + "." + name,
                    [at, offset](MatchWorld& w) -> F& {
                        return *reinterpret_cast<F*>(reinterpret_cast<char*>(&at(w)) + offset);
                    },
                    field, out);
            }
        });
    }
}

TEST_F(MatchSyncTest, EveryLiveFieldOfTheWorldMovesTheChecksum) {
    startMatch(false);
    gMatch.balls.emplace_back();
    gMatch.bombs.emplace_back();
    gMatch.sparks.emplace_back();
    addScorePopup(10, 20, 100, {1, 2, 3, 4});
    gMatch.referee->sayStart();
    const MatchWorld base = gMatch;
    const std::uint32_t baseSum = matchWorldChecksum(base);

    std::vector<std::pair<std::string, Change>> changes;
    collectChanges<MatchWorld>(
        "", [](MatchWorld& w) -> MatchWorld& { return w; }, base, changes);
    EXPECT_GT(changes.size(), 120u);
    for (const auto& [path, change] : changes) {
        MatchWorld changed = base;
        change(changed);
        EXPECT_NE(matchWorldChecksum(changed), baseSum) << path << " is not in the checksum";
        EXPECT_FALSE(differingFields(base, changed).empty()) << path;
    }
    endMatch();
}

}  // namespace
