// Every shown string inside its box, measured with the built data's fonts in both looks and both
// languages: a table of screens, each listing its texts as drawn, with the worst cases filled in
// (ten-character names, typed or stored, the highest belt, the longest lines). Skipped before the
// data target has made Senvaro.physfs.
#include <gtest/gtest.h>
#include <physfs.h>
#include "fight/training_session.h"
#include "frontend/training_screen.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/fight_resources.h"
#include "fight/fight_screen_parts.h"
#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "frontend/highscore_screen.h"
#include "frontend/menu_resources.h"
#include "frontend/name_entry.h"
#include "frontend/online_menu_rooms.h"
#include "frontend/recordings_screen.h"
#include "media/audio.h"
#include "settings/highscores.h"
#include "support/software_renderer.h"

namespace {

const char* const LANGUAGES[] = {"eng", "ger"};

// One screen's texts with what their box is: a box narrower than the text's own rectangle
// where the layout gives it less room (a column up to the next one, a panel inside its border).
struct Screen {
    const char* name;
    std::function<void()> arrange;  // puts the worst case in place
    std::function<std::vector<ShownText>(int look, const std::string& language)> texts;
};

// Ten wide characters, the most a typed name has.
const std::string WIDE_NAME = "WWWWWWWWWW";

class TextFit : public SoftwareRendererTest {
protected:
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        const std::string archive = std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs";
        if (!PHYSFS_init(nullptr) || !PHYSFS_mount(archive.c_str(), nullptr, 1)) {
            PHYSFS_deinit();
            GTEST_SKIP() << "no " << archive << " (build the data target first)";
        }
        mounted_ = true;
        fillColourTables();
        soundWas_ = gSoundDisabled;
        gSoundDisabled = true;  // no mixer here: the sounds are not what is measured
        loadFightResources();   // the game's own loading: its fonts, from the built data
        loadMenuResources();
        saved_ = gHighscores;
    }
    void TearDown() override {
        if (mounted_) {
            for (auto& f : gMatch.fighters) f.reset();
            releaseFightResources();
            releaseMenuResources();
            gSoundDisabled = soundWas_;
            gHighscores = saved_;
            gNameEntryActive = false;
            gMatch.bonusKind = BonusNone;
            gTraining = TrainingSession{};
            PHYSFS_deinit();
        }
        SoftwareRendererTest::TearDown();
    }

    void makeFighters(bool vsComputer) {
        for (int i = 0; i < 2; ++i) {
            gMatch.fighters[i].emplace(i, vsComputer && i == 1, 0, gFighterColours[0][i],
                                       gFighterColours[1][i], gBeltColours[0][0], gBeltColours[1][0], false,
                                       gMatch.bonusKind);
        }
    }

    // Stored names of ten wide letters on every row, the highest belts and scores.
    static void fullTable(const std::string& name) {
        gHighscores.assign(HIGHSCORE_COUNT, {});
        for (int row = 0; row < HIGHSCORE_COUNT; ++row)
            gHighscores[row] = {name, BELT_COUNT - 1 - row % BELT_COUNT, 999999 - row};
    }

    // The browser's widest rows: a kept two-player match of three hours left half-way at a
    // score of bouts no match reaches, with the longest colour names, and the longest reasons.
    static void widestRecordings() {
        std::vector<RecordingEntry> entries;
        for (int i = 0; i < 12; ++i) {
            RecordingEntry e;
            e.name = "2099-12-31_23-59-59_two-players-999.kept.recording";
            e.bytes = 64u << 20;
            e.status = i < 8 ? RecordingStatus::Playable : static_cast<RecordingStatus>(1 + i % 3);
            e.why = "line 123456: expected \"<count> <frame time> <inputs 1> <inputs 2>\", got a line of 30 words";
            e.recordedAt = i == 9 ? "" : "2099-12-31 23:59:59";
            e.vsComputer = i % 2 == 0;
            e.colours[0] = i % 4;
            e.colours[1] = (i + 1) % 4;
            e.result.end = i % 3 == 0 ? MatchEnd::Escape : MatchEnd::Decided;
            e.result.scores[0] = 9999999;
            e.result.boutsWon[0] = e.result.boutsWon[1] = 99;
            e.seconds = 3 * 3600.0;
            e.kept = true;
            entries.push_back(e);
        }
        showRecordingsForTests(entries, 11);
    }

    std::vector<Screen> screens() {
        return {
            {"recordings browser", widestRecordings, recordingsTexts},
            {"recordings, none yet", [] { showRecordingsForTests({}, 0); }, recordingsTexts},
            {"recordings, the question before a delete", widestRecordings, recordingsQuestionTexts},
            {"highscores, stored names", [] { fullTable(WIDE_NAME); }, highscoreTexts},
            {"highscores, an edited file's long name and score",
             [] {
                 fullTable(std::string(40, 'M'));
                 gHighscores[0].score = 2147483647;
             },
             highscoreTexts},
            {"highscores, a name being typed",
             [] {
                 fullTable("---");
                 gNameEntryActive = true;
                 gNameEntryRow = 3;
                 gPlayerName = WIDE_NAME;
                 gCursorBlink = 0;
             },
             highscoreTexts},
            {"pause", [] {}, pauseTexts},
            {"status bar, two players",
             [this] {
                 makeFighters(false);
                 for (int i = 0; i < 2; ++i) {
                     gMatch.fighters[i]->colourIndex = 2 + i;
                     gMatch.fighters[i]->boutsWon = 9;
                     gMatch.fighters[i]->score = 9999999;
                     gMatch.belts[i] = BELT_COUNT - 1 - i;
                 }
                 gMatch.boutCount = 98;
                 gMatch.boutTimer = 99.9;
             },
             statusTexts},
            {"training: its menu with every value, the lines over the fight at their longest",
             [] {
                 gTraining = TrainingSession{};
                 for (TrainingSequence& slot : gTraining.slots) slot.assign(TRAINING_SEQUENCE_MAX_STEPS, 0);
                 for (auto& history : gTraining.history)
                     history.assign(TRAINING_HISTORY_LENGTH, HistoryEntry{INPUT_MASK_ALL, 99999});
                 gTraining.settings.inputHistory = true;
             },
             trainingTexts},
            {"online page, the lobby's room items", [] {}, onlineRoomItemTexts},
            {"room code entry, to join", [] { openOnlineRoomCode(false); }, onlineRoomCodeTexts},
            {"room code entry, to watch, a whole code",
             [] {
                 openOnlineRoomCode(true);
                 SDL_Event typed = {};
                 typed.type = SDL_TEXTINPUT;
                 std::strcpy(typed.text.text, "WWWMMM");
                 (void)handleOnlineRoomCodeEvent(typed);
                 SDL_StopTextInput();
                 gGameState = STATE_MAIN_MENU;
             },
             onlineRoomCodeTexts},
            {"the lobby's screens",
             [] {},
             [](int look, const std::string& language) {
                 std::vector<ShownText> all;
                 RoomScreenView view;
                 view.code = "WWWMMM";
                 view.lobby = "lobby.senvaro.example.org:65535";
                 for (RoomPhase phase : {RoomPhase::AskingLobby, RoomPhase::WaitingForFriend, RoomPhase::Joining,
                                         RoomPhase::LookingForPlayer, RoomPhase::OpeningPath,
                                         RoomPhase::WaitingForMatch}) {
                     view.phase = phase;
                     for (ShownText& t : roomScreenTexts(look, language, view)) all.push_back(std::move(t));
                 }
                 for (bool catchingUp : {false, true})
                     for (ShownText& t : spectatorTexts(look, language, catchingUp)) all.push_back(std::move(t));
                 for (ShownText& t : connectionPathTexts(look, language, true, 9999)) all.push_back(std::move(t));
                 for (ShownText& t : connectionPathTexts(look, language, false, 0)) all.push_back(std::move(t));
                 return all;
             }},
            {"status bar, against the computer",
             [this] {
                 makeFighters(true);
                 gMatch.fighters[0]->colourIndex = 2;
                 gMatch.fighters[0]->score = 9999999;
                 gMatch.belts[0] = 0;
             },
             statusTexts},
        };
    }

    bool mounted_ = false;
    bool soundWas_ = false;
    HighscoreTable saved_;
};

double spaceRun(const ShownText& t, const std::wstring& spaces) {
    if (spaces.empty()) return 0;
    const SDL_Rect wide = {0, 0, 1 << 20, 1 << 10};
    return measureText(t.font, spaces, wide, TEXT_LEFT | TEXT_SINGLE_LINE, t.size, nullptr, true).w;
}

// Where a text's letters run (its leading and trailing spaces show nothing) against the room it
// has across: its rectangle, or the room given for a text whose rectangle is only an anchor.
bool fits(const ShownText& t, const TextBox& box, const SDL_Rect& room, std::string& why) {
    const size_t first = t.text.find_first_not_of(L' ');
    const size_t last = t.text.find_last_not_of(L' ');
    if (first == std::wstring::npos) return true;
    const double left = box.x + spaceRun(t, t.text.substr(0, first));
    const double right = box.x + box.w - spaceRun(t, t.text.substr(last + 1));
    if (left < room.x - 0.01 || right > room.x + room.w + 0.01) {
        why = "runs from x " + std::to_string(left) + " to " + std::to_string(right) + ", its room " +
              std::to_string(room.x) + " to " + std::to_string(room.x + room.w);
        return false;
    }
    return true;
}

// The mode line's rectangle is where it is centred: its room is the scene's bottom edge left of
// the fight's menu button.
SDL_Rect roomOf(const ShownText& t) {
    if (t.rect.y == 385 && t.rect.x == 281) return {0, 385, 554, 15};
    return t.rect;
}

std::string narrow(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

TEST_F(TextFit, EveryShownStringStaysInItsBox) {
    int measured = 0;
    for (const Screen& screen : screens()) {
        for (int look = 0; look < 2; ++look) {
            for (const char* language : LANGUAGES) {
                screen.arrange();
                for (const ShownText& t : screen.texts(look, language)) {
                    ASSERT_NE(t.font, nullptr) << screen.name;
                    const TextBox box = measureText(t.font, t.text, t.rect, t.flags, t.size, nullptr, true);
                    std::string why;
                    EXPECT_TRUE(fits(t, box, roomOf(t), why))
                        << screen.name << ", look " << look << ", " << language << ": \"" << narrow(t.text)
                        << "\" " << why;
                    ++measured;
                }
            }
        }
    }
    EXPECT_GT(measured, 100);
}

// The names shrink only when they must: a short name keeps the table's font.
// A row a real match writes is shown whole: the browser cuts with "..." only what no match
// reaches (the widest-rows case above).
TEST_F(TextFit, TheBrowserShowsARealRowWhole) {
    std::vector<RecordingEntry> entries;
    for (int kind = 0; kind < 3; ++kind) {
        for (int colour = 0; colour < 4; ++colour) {
            RecordingEntry e;
            e.name = "2026-12-31_23-59-59_two-players.kept.recording";
            e.recordedAt = "2026-12-31 23:59:59";
            e.vsComputer = kind == 0;
            e.online = kind == 2;
            e.colours[0] = colour;
            e.colours[1] = (colour + 1) % 4;
            e.result.end = colour % 2 == 0 ? MatchEnd::Escape : MatchEnd::Decided;
            e.result.scores[0] = 999900;
            e.result.boutsWon[0] = e.result.boutsWon[1] = 9;
            e.seconds = 59 * 60 + 59;
            e.kept = true;
            entries.push_back(e);
        }
    }
    for (int look = 0; look < 2; ++look) {
        for (const char* language : LANGUAGES) {
            showRecordingsForTests(entries, 0);
            bool sawDate = false;
            for (const ShownText& t : recordingsTexts(look, language)) {
                sawDate = sawDate || t.text == L"2026-12-31 23:59";
                EXPECT_FALSE(t.text.size() >= 3 && t.text.compare(t.text.size() - 3, 3, L"...") == 0)
                    << "look " << look << ", " << language << ": \"" << narrow(t.text) << "\" is cut";
            }
            EXPECT_TRUE(sawDate) << "look " << look << ", " << language;
        }
    }
}

TEST_F(TextFit, ShortNamesKeepTheMenuFont) {
    fullTable("---");
    for (int look = 0; look < 2; ++look) {
        for (const ShownText& t : highscoreTexts(look, "eng")) EXPECT_EQ(t.font, gMenuResources.font[look]);
        fullTable(WIDE_NAME);
        bool smaller = false;
        for (const ShownText& t : highscoreTexts(look, "eng")) smaller |= t.font != gMenuResources.font[look];
        EXPECT_TRUE(smaller) << "look " << look;
        fullTable("---");
    }
}

}  // namespace
