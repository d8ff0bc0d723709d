// The sync test: every step simulated again from 1 to 8 steps back, checksums compared.
#include "fight/sync_test.h"

#include "fight/match_steps.h"
#include "fight/match_world.h"
#include "input/game_controllers.h"
#include "input/player_inputs.h"
#include "media/audio.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// Plays nothing: a sync test is a check, and its second passes would play everything again.
class SilentSink : public SoundSink {
public:
    int play(Mix_Chunk*, int) override { return -1; }
    void halt(int) override {}
    void volume(int, double) override {}
};

// What the test keeps of a step of the first pass: the world before it, its frame, its checksum.
struct KeptStep {
    MatchWorld before;
    RecordedFrame frame;
    std::uint32_t sum = 0;
};

void simulate(int look, long step, const RecordedFrame& frame, const std::function<void(long)>& beforeStep) {
    if (beforeStep) beforeStep(step);
    setPlaybackInputs(frame.inputs[0], frame.inputs[1]);
    stepFight(look, frame.dt);
}

}  // namespace

SyncTestReport runSyncTest(int look, long steps, const std::function<RecordedFrame(long)>& input, int maxBack,
                           const std::function<void(long)>& beforeStep) {
    maxBack = std::clamp(maxBack, 1, SYNC_TEST_MAX_BACK);
    SilentSink silent;
    setSoundSink(&silent);
    setRumbleMuted(true);
    std::array<KeptStep, SYNC_TEST_MAX_BACK> ring;
    auto kept = [&ring](long step) -> KeptStep& {
        return ring[static_cast<std::size_t>(step % SYNC_TEST_MAX_BACK)];
    };

    SyncTestReport report;
    std::set<long> reported;
    for (long t = 0; t < steps; ++t) {
        KeptStep& now = kept(t);
        now.before = gMatch;
        now.frame = input(t);
        simulate(look, t, now.frame, beforeStep);
        now.sum = matchWorldChecksum(gMatch);
        ++report.steps;

        const long back = std::min<long>(1 + t % maxBack, t + 1);
        const MatchWorld firstPass = gMatch;
        gMatch = kept(t + 1 - back).before;
        bool mismatched = false;
        for (long u = t + 1 - back; u <= t; ++u) {
            const KeptStep& again = kept(u);
            simulate(look, u, again.frame, beforeStep);
            ++report.resimulated;
            const std::uint32_t sum = matchWorldChecksum(gMatch);
            if (sum == again.sum || mismatched) continue;
            mismatched = true;  // the steps after it only follow it
            if (!reported.insert(u).second) continue;
            SyncMismatch m;
            m.step = u;
            m.back = static_cast<int>(back);
            m.first = again.sum;
            m.again = sum;
            if (u == t) m.fields = differingFields(firstPass, gMatch);
            report.mismatches.push_back(m);
        }
    }
    clearPlaybackInputs();
    setRumbleMuted(false);
    setSoundSink(nullptr);
    return report;
}
