// The recorded games paused for a while at a fade, while pop-ups and the referee's call show,
// and with balls or bombs on the mat: the match goes on exactly where the recording without the
// pause was, frame for frame, and ends with the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fight/bonus_objects.h"
#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "settings/highscores.h"
#include "support/replay/replay_fixture.h"

namespace {

// Plays each recorded game once straight through and again with a pause put in, comparing a text
// snapshot taken after every frame. The plain run also notes the frames where a fade, a pop-up
// with the referee's call or bonus objects were under way, and the test picks its pause points
// from those notes. A paused run gives PAUSED_FRAMES more snapshots than the plain one, so
// everything after the pause sits that much further along. The match lives in globals, so each run
// begins with a reset and the recording's own seed.
constexpr int PAUSED_FRAMES = 45;

// Everything that moves in a match, and what the game leaves behind it.
std::string snapshot() {
    // Runs are compared by this text alone, so a new piece of match state is checked only once it
    // is written here. gMatchPaused must stay out, because a paused frame has to give the same
    // text as the frame before the pause.
    std::ostringstream s;
    // Seventeen significant digits tell any two different doubles apart; the default of six would
    // hide a small drift.
    s.precision(17);
    // With the random state in the text, a number drawn during the pause shows at once, even
    // before it changes anything on the mat.
    s << "state " << gGameState << ' ' << gMatch.fightState << ' ' << gMatch.fade << ' ' << gMatch.pauseTime
      << ' ' << gMatch.boutTimer << ' ' << gMatch.boutCount << ' ' << gMatch.bonusKind << ' '
      << gMatch.bonusEndTimer << ' ' << gMatch.matchOver << " random " << randomState().value << '\n';
    for (const auto& k : gMatch.fighters) {
        if (!k) continue;
        s << "fighter " << k->move << ' ' << k->nextMove << ' ' << k->prevMove << ' ' << k->x << ' ' << k->y
          << ' ' << k->animTime << ' ' << k->prevAnimTime << ' ' << k->points << ' ' << k->score << ' '
          << k->hitCooldown << ' ' << k->knockbackLeft << ' ' << k->downTime << ' ' << k->hitFlashTime << ' '
          << k->bowHoldTime << ' ' << k->facingRight << k->active << k->boutOver << k->atMark << ' '
          << k->holdStillTimer << ' ' << k->holdBackTimer << ' ' << k->turnTimer << ' ' << k->sideTimer << ' '
          << k->distanceTimer << ' ' << k->attackPauseLeft << ' ' << k->shieldHeight << " inputs";
        for (int d = 0; d < INPUT_COUNT; ++d)
            s << ' ' << k->input[d] << k->aiInput[d] << '/' << k->holdTime[d];
        s << '\n';
    }
    if (gMatch.referee) {
        s << "referee " << gMatch.referee->messages.size() << ' ' << gMatch.referee->elapsed << ' '
          << gMatch.referee->currentSide;
        if (!gMatch.referee->messages.empty()) s << ' ' << gMatch.referee->messages.front().kind;
        s << '\n';
    }
    for (const ScorePopup& p : gMatch.scorePopups)
        s << "popup " << p.x << ' ' << p.y << ' ' << p.life << '\n';
    for (const Ball& b : gMatch.balls)
        s << "ball " << b.x << ' ' << b.y << ' ' << b.t << ' ' << b.deflected << '\n';
    for (const Bomb& b : gMatch.bombs)
        s << "bomb " << b.delay << ' ' << b.fuse << ' ' << b.explodeTime << ' ' << b.x << ' ' << b.y << ' '
          << b.vx << ' ' << b.kickTime << '\n';
    for (const Spark& p : gMatch.sparks)
        s << "spark " << p.x << ' ' << p.y << ' ' << p.t << ' ' << p.angle << '\n';
    s << "table " << gNameEntryActive << ' ' << gPlayerName;
    for (const HighscoreEntry& e : gHighscores) s << ' ' << e.name << ':' << e.score;
    return s.str();
}

class ReplayPause : public ReplayTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Plays the frames, P pressed before frame `pauseAt` and again PAUSED_FRAMES frames later
    // (-1: no pause); the snapshot after every frame. Notes, for the unpaused frames, where a
    // fade, a pop-up with the referee's call, or bonus objects were under way.
    std::vector<std::string> run(const Replay& replay, long pauseAt) {
        fading.clear();
        popups.clear();
        objects.clear();
        resetGame();
        ReplayPlayer player(window_, gRenderer);
        player.start(replay.seed);
        std::vector<std::string> states;
        for (long i = 0; i < static_cast<long>(replay.frames.size()); ++i) {
            // The pause goes in before frame i, with the keys of frame i - 1 still held, so
            // pauseAt must be at least 1. The value -1 matches no i and leaves the game unpaused.
            if (i == pauseAt) {
                ReplayFrame held = replay.frames[i - 1];
                ReplayFrame withP = held;
                withP.keys.push_back(SDL_SCANCODE_P);
                std::sort(withP.keys.begin(), withP.keys.end());
                player.play(withP);
                states.push_back(snapshot());
                // EXPECT rather than ASSERT, since a fatal assertion needs a function returning
                // void.
                EXPECT_TRUE(gMatchPaused) << "frame " << i;
                // The frame with P was the first of the 45, so 44 follow. P is not added to them,
                // which makes the later P a new press and not a key held down.
                for (int n = 1; n < PAUSED_FRAMES; ++n) {
                    player.play(held);
                    states.push_back(snapshot());
                }
                // The resuming frame is frame i itself with P added, so no recorded input is lost.
                // Its snapshot is taken below with the ordinary ones.
                ReplayFrame resume = replay.frames[i];
                resume.keys.push_back(SDL_SCANCODE_P);
                std::sort(resume.keys.begin(), resume.keys.end());
                player.play(resume);
                EXPECT_FALSE(gMatchPaused) << "frame " << i;
            } else {
                player.play(replay.frames[i]);
            }
            states.push_back(snapshot());
            // One mark per recorded frame and none for the inserted ones, so the marks share their
            // index with replay.frames.
            fading.push_back(gGameState == STATE_FIGHT && gMatch.fightState == FightFadingIn &&
                             gMatch.fade > 0.3);
            popups.push_back(gGameState == STATE_FIGHT && !gMatch.scorePopups.empty() && gMatch.referee &&
                             !gMatch.referee->messages.empty());
            objects.push_back(gGameState == STATE_FIGHT &&
                              (!gMatch.balls.empty() || !gMatch.sparks.empty() || !gMatch.bombs.empty()));
        }
        return states;
    }
    std::vector<bool> fading, popups, objects;
};

TEST_P(ReplayPause, APausedMatchGoesOnExactlyWhereItStood) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(readFile(GetParam()), replay, error)) << error;
    const std::vector<std::string> plain = run(replay, -1);
    // Each run clears these members, so the plain run's marks are copied before the paused runs
    // begin.
    const std::vector<bool> fadeMarks = fading, popupMarks = popups, objectMarks = objects;

    std::vector<long> pauses;
    for (const std::vector<bool>* m : {&fadeMarks, &popupMarks, &objectMarks}) {
        // The pause comes right after the first marked frame: a first mark at frame 10 gives a
        // pause at 11. A mark on the last frame alone gives none, as no frame is left to resume
        // on.
        for (size_t i = 1; i < m->size(); ++i) {
            if ((*m)[i - 1]) {
                pauses.push_back(static_cast<long>(i));
                break;
            }
        }
    }
    // Two of the three kinds are enough, so a recording without bonus objects can still pass.
    ASSERT_GE(pauses.size(), 2u) << "no fade or pop-up to pause at";

    for (long at : pauses) {
        const std::vector<std::string> paused = run(replay, at);
        // With a pause at 11, paused[11] to paused[55] must repeat plain[10], and paused[56] must
        // equal plain[11]. Checking the sizes first keeps those indexes in range.
        ASSERT_EQ(paused.size(), plain.size() + PAUSED_FRAMES);
        // Standing still while paused: the state of the frame before.
        for (int n = 0; n < PAUSED_FRAMES; ++n)
            ASSERT_EQ(paused[at + n], plain[at - 1]) << "paused frame " << n << " of the pause at " << at;
        // Then frame for frame as without the pause.
        for (size_t i = at; i < plain.size(); ++i)
            ASSERT_EQ(paused[i + PAUSED_FRAMES], plain[i]) << "frame " << i << " after the pause at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, ReplayPause, ::testing::ValuesIn(replayFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return replayName(info.param);
                         });

}  // namespace
