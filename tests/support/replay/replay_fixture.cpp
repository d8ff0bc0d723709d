// Fixture for the recorded games: set-up, the scripted players and the values a game leaves.
#include "support/replay/replay_fixture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <sstream>
#include <utility>

#include "fight/bonus_objects.h"
#include "fight/match.h"
#include "fight/match_world.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "frontend/menus.h"
#include "input/input.h"
#include "settings/highscores.h"
#include "support/match_fixture.h"

namespace {

// Plays recorded input through the front end and turns what the game leaves into name and value
// lines, or makes such a recording afresh. When recording, the scripted player reads the game's
// globals to choose the next frame, the recorder plays and keeps it, and the watch reads the same
// globals afterwards. Playback feeds stored frames to a player under the same watch, so both ways
// build their results with the same code. Both start with resetGame, because the match and the
// highscores live in globals that outlast a run.
constexpr long FRAME_LIMIT = 60L * 60 * 30;  // half an hour of play ends a recording that hangs
constexpr int CONFIRM_X = 580;               // the highscore screen's confirm button
constexpr int CONFIRM_Y = 360;

// The words for balls and bombs must stay those readScenario accepts, because sawBonus looks for
// the wanted word in the bout rows.
const char* bonusName(BonusKind kind) {
    switch (kind) {
        case BonusBalls:
            return "balls";
        case BonusBombs:
            return "bombs";
        default:
            return "normal";
    }
}

// A space goes in only once something has been written, so {3, 5} gives "3 5" and a single value
// has no space. Flags come out as 0 or 1.
std::string joined(std::initializer_list<long> values) {
    std::string s;
    for (long v : values) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

// Watches the game after every frame and writes down what it leaves: one row per bout as it
// fades out (the fighters still stand), then the match result and the highscore table.
class GameWatch {
public:
    // The row is written on the one frame where the fight state goes from running to fading out,
    // which last_ detects. Call it after every played frame, or that step can be missed.
    void afterFrame() {
        const bool fighting = gGameState == STATE_FIGHT;
        if (fighting && last_ == FightRunning && gMatch.fightState == FightFadingOut && gMatch.fighters[0] &&
            gMatch.fighters[1]) {
            const Karateka& a = *gMatch.fighters[0];
            const Karateka& b = *gMatch.fighters[1];
            char timer[32];
            // A fixed three decimals keeps the timer comparable as text: 12.3456 becomes "12.346".
            std::snprintf(timer, sizeof timer, "%.3f", gMatch.boutTimer);
            results_.emplace_back(
                "bout", joined({gMatch.boutCount}) + " " + bonusName(gMatch.bonusKind) + " points " +
                            joined({a.points, b.points}) + " score " + joined({a.score, b.score}) + " won " +
                            joined({a.boutsWon, b.boutsWon}) + " belts " + joined({a.belt, b.belt}) +
                            " balls " + joined({static_cast<long>(gMatch.balls.size())}) + " bombs " +
                            joined({static_cast<long>(gMatch.bombs.size())}) + " timer " + timer);
        }
        // Outside a fight the remembered state falls back to fading in, so a running state left
        // from one match cannot count towards the next.
        last_ = fighting ? gMatch.fightState : FightFadingIn;
    }
    std::vector<std::pair<std::string, std::string>> finish() {
        // Works on a copy, so the bout rows are not mixed with the closing values and a second
        // call does not double them.
        auto out = results_;
        out.emplace_back("state", joined({gGameState}));
        out.emplace_back("match-over", joined({gMatch.matchOver}));
        out.emplace_back("bouts", joined({gMatch.boutCount}));
        out.emplace_back("belts", joined({gMatch.belts[0], gMatch.belts[1]}));
        out.emplace_back("final-score", joined({gMatch.finalScore}));
        out.emplace_back("final-belt", joined({gMatch.finalBelt}));
        out.emplace_back("highscore-pending", joined({gMatch.highscorePending}));
        out.emplace_back("highscore-rank", joined({gMatch.highscoreRank}));
        out.emplace_back("name-entry", joined({gNameEntryActive}));
        // Rows are numbered from 0, followed by name, diff and score; the first row of the reset
        // table reads "0 --- 0 3000".
        for (size_t i = 0; i < gHighscores.size(); ++i) {
            const HighscoreEntry& e = gHighscores[i];
            out.emplace_back("highscore",
                             joined({static_cast<long>(i)}) + " " + e.name + " " + joined({e.diff, e.score}));
        }
        return out;
    }
    // True once a bout of the kind has been seen.
    bool sawBonus(const std::string& kind) const {
        // A bout row starts with the bout count and then the kind, as in "2 balls points ...". The
        // comparison starts after the first space and includes the space behind the kind, so only
        // the whole word matches.
        for (const auto& r : results_)
            if (r.first == "bout" &&
                r.second.compare(r.second.find(' ') + 1, kind.size() + 1, kind + " ") == 0)
                return true;
        return false;
    }

private:
    FightState last_ = FightFadingIn;
    std::vector<std::pair<std::string, std::string>> results_;
};

// The scripted player: starts the match from the main menu, fights, types a name into the
// table when asked, confirms, and stops a little after the main menu is back.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(bool vsComputer) : vsComputer_(vsComputer) {}

    bool finished() const { return menuFramesAfterMatch_ >= 30; }

    ReplayFrame next() {
        // A new screen restarts the click cycle, so its first press again comes after two frames
        // of resting on the target.
        if (gGameState != lastState_) {
            clickTick_ = 0;
            lastState_ = gGameState;
        }
        // Keeps the pointer where the last click left it; a default frame would send it to 0, 0.
        ReplayFrame f;
        f.mouseX = mouseX_;
        f.mouseY = mouseY_;
        if (gGameState == STATE_FIGHT) {
            matchStarted_ = true;
            fightKeys(f);
        } else if (gGameState == STATE_MAIN_MENU && !matchStarted_) {
            const SDL_Rect& b = vsComputer_ ? MAIN_START_COMPUTER : MAIN_START_TWO_PLAYERS;
            click(f, b.x + b.w / 2, b.y + b.h / 2);
        } else if (gGameState == STATE_HIGHSCORE && gNameEntryActive) {
            // Must be tested before the plain highscore branch, which would click confirm while
            // the name is still being entered.
            typeName(f);
        } else if (gGameState == STATE_HIGHSCORE) {
            click(f, CONFIRM_X, CONFIRM_Y);
        } else {
            ++menuFramesAfterMatch_;
        }
        // Counts menu frames too, so the attack rhythm in a fight depends on how many frames came
        // before it.
        ++frame_;
        return f;
    }

private:
    // Move there, wait two frames for the position to be sampled, press, release; again if missed.
    void click(ReplayFrame& f, int x, int y) {
        mouseX_ = f.mouseX = x;
        mouseY_ = f.mouseY = y;
        // In each cycle of four, ticks 0 and 1 only point, 2 presses and 3 releases. Presses
        // therefore fall on ticks 2, 6, 10 and so on until the screen changes.
        f.buttons = clickTick_ % 4 == 2 ? SDL_BUTTON_LMASK : 0;
        ++clickTick_;
    }

    // Player 1 walks in and attacks with a changing direction; in a two-player match player 2
    // does the same on the arrow keys at its own pace.
    void fightKeys(ReplayFrame& f) {
        if (!gMatch.fighters[0] || !gMatch.fighters[1]) return;
        // With periods of 24 and 31 frames, the two players begin a fire press on the same frame
        // only once in 744 frames.
        attack(f, 0, 24, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_LCTRL);
        if (!vsComputer_)
            attack(f, 1, 31, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
                   SDL_SCANCODE_RCTRL);
    }

    void attack(ReplayFrame& f, int p, int period, int left, int right, int up, int down, int fire) {
        const Karateka& self = *gMatch.fighters[p];
        const Karateka& other = *gMatch.fighters[1 - p];
        const int forward = other.x > self.x ? right : left;
        // With a period of 24, frame 50 has phase 2 and round 2: fire is still held, and at close
        // range no direction goes with it.
        const long phase = frame_ % period;
        const long round = frame_ / period;
        // Beyond this distance the fighter only walks forward, whatever the round; the fire key
        // below is pressed at either distance.
        if (std::fabs(other.x - self.x) > 110.0) {
            f.keys.push_back(forward);
        } else {
            switch (round % 4) {
                case 0:
                    f.keys.push_back(forward);
                    break;
                case 1:
                    f.keys.push_back(forward);
                    f.keys.push_back(down);
                    break;
                case 2:
                    break;
                case 3:
                    f.keys.push_back(forward);
                    f.keys.push_back(up);
                    break;
            }
        }
        // Fire is held for three frames and then let go for the rest of the period. Without that
        // gap there would be no new key press in the next round.
        if (phase < 3) f.keys.push_back(fire);
    }

    // Clears the offered name and types "Ace" + left Shift capitals, then Return: each key down
    // one frame and up the next (the table takes a key on its release).
    void typeName(ReplayFrame& f) {
        // The whole key sequence is queued once. typed_ stays set after the queue runs dry, so the
        // name is not typed a second time.
        if (typing_.empty() && !typed_) {
            auto tap = [this](std::vector<int> held, int key) {
                std::vector<int> down = held;
                down.push_back(key);
                typing_.push_back(down);
                typing_.push_back(held);
            };
            // As many backspaces as a name can have characters, so the length of the offered name
            // does not matter.
            for (std::size_t i = 0; i < PLAYER_NAME_MAX; ++i) tap({}, SDL_SCANCODE_BACKSPACE);
            // Shift goes down one frame before A and comes up one frame after A is released, so it
            // is still held when the table takes the key.
            typing_.push_back({SDL_SCANCODE_LSHIFT});
            tap({SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_A);
            typing_.push_back({});
            tap({}, SDL_SCANCODE_C);
            tap({}, SDL_SCANCODE_E);
            tap({}, SDL_SCANCODE_RETURN);
            typed_ = true;
        }
        if (!typing_.empty()) {
            f.keys = typing_.front();
            typing_.pop_front();
        }
    }

    bool vsComputer_;
    long frame_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int clickTick_ = 0;
    GameState lastState_ = STATE_MAIN_MENU;
    bool matchStarted_ = false;
    int menuFramesAfterMatch_ = 0;
    std::deque<std::vector<int>> typing_;
    bool typed_ = false;
};

}  // namespace

std::vector<std::string> replayFiles() {
    std::vector<std::string> files;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. The sort is needed because directory order is unspecified.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SENVARO_SOURCE_DIR) + "/tests/replay/data", error))
        if (entry.path().extension() == ".replay") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string replayName(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    // "two-players" becomes "two_players". The cast matters because isalnum is undefined for
    // negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

bool readScenario(const std::string& path, const std::string& text, ReplayScenario& scenario,
                  std::string& error) {
    // Starts from the defaults, so nothing remains of an earlier scenario and a text without a
    // seed line keeps seed 1. If several seed or script lines occur, the last one counts.
    scenario = ReplayScenario();
    scenario.name = std::filesystem::path(path).stem().string();
    bool scripted = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first, second, player, bonus, extra;
        words >> first >> second;
        if (first == "seed") {
            scenario.seed = static_cast<unsigned>(std::strtoul(second.c_str(), nullptr, 10));
        } else if (first == "#" && second == "script") {
            // Missing words stay empty, which is how an absent bonus is accepted; extra is there
            // to catch a word too many.
            words >> player >> bonus >> extra;
            const bool knownPlayer = player == "computer" || player == "two-players";
            const bool knownBonus = bonus.empty() || bonus == "balls" || bonus == "bombs";
            if (!knownPlayer || !knownBonus || !extra.empty()) {
                error = path + ": \"" + line + "\" is not \"# script computer|two-players [balls|bombs]\"";
                return false;
            }
            scenario.vsComputer = player == "computer";
            scenario.wantedBonus = bonus;
            scripted = true;
        }
    }
    if (!scripted) error = path + ": no \"# script computer|two-players [balls|bombs]\" line to record it by";
    return scripted;
}

// Both lines start with '#', so the replay reader skips them, while readScenario gets the player
// and bonus back from the second.
std::string scenarioHeader(const ReplayScenario& scenario) {
    std::string script = scenario.vsComputer ? "computer" : "two-players";
    if (!scenario.wantedBonus.empty()) script += " " + scenario.wantedBonus;
    return "# Senvaro replay \"" + scenario.name + "\": re-record with scripts/record-replays.sh\n# script " +
           script + "\n";
}

void ReplayTest::SetUp() {
    // The base fixture goes first, since resetGame needs its window.
    FrontEndTest::SetUp();
    loadFrontEnd();
    installCodeMadeRecords();
    resetGame();
}

void ReplayTest::TearDown() {
    clearMatchWorld();
    FrontEndTest::TearDown();
}

void ReplayTest::resetGame() {
    endMatch();
    resetMatchWorld();
    gQuitRequested = false;
    initFrontEnd();
    gHighscores.clear();
    // A fixed table in falling order makes the rank a score reaches the same in every run.
    for (int s : {3000, 2500, 2000, 1500, 1000, 800, 600, 400}) gHighscores.push_back({"---", 0, s});
    // Replay mouse positions are pixels of this window size; at another size the clicks would land
    // elsewhere.
    SDL_SetWindowSize(window_, 640, 400);
}

std::vector<std::string> ReplayTest::play(const Replay& replay) {
    resetGame();
    GameWatch watch;
    ReplayPlayer player(window_, gRenderer);
    player.start(replay.seed);
    for (const ReplayFrame& f : replay.frames) {
        player.play(f);
        watch.afterFrame();
    }
    return resultLines(watch.finish());
}

Replay ReplayTest::record(const ReplayScenario& scenario, unsigned seed) {
    resetGame();
    GameWatch watch;
    ScriptedPlayer script(scenario.vsComputer);
    ReplayRecorder recorder(window_, gRenderer);
    recorder.start(seed);
    // The limit is 108000 frames, half of what a replay file may hold, so a recording that hangs
    // stays within the format.
    for (long n = 0; n < FRAME_LIMIT && !script.finished(); ++n) {
        recorder.record(script.next());
        watch.afterFrame();
    }
    Replay replay = recorder.replay();
    if (!script.finished()) return replay;  // no results: the caller sees it did not end
    // The frames are returned without results here as well. finish() gives rows even for an empty
    // table, so empty results can only mean a failed recording.
    if (!scenario.wantedBonus.empty() && !watch.sawBonus(scenario.wantedBonus)) return replay;
    replay.results = watch.finish();
    return replay;
}
