// The highscore table: rank rule, insertion, row access and its keys in the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/highscores.h"
#include "settings/settings_store.h"

namespace {

class HighscoreTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSettings.clearSettings();
        gHighscores.clear();
    }
    void TearDown() override {
        gSettings.clearSettings();
        gHighscores.clear();
    }
    // Sets the scores of the rows directly, best first as given.
    static void setScores(const std::vector<int>& scores) {
        gHighscores.clear();
        for (int s : scores) gHighscores.push_back({"x", 0, s});
    }
    static std::vector<int> scores() {
        std::vector<int> out;
        for (const HighscoreEntry& e : gHighscores) out.push_back(e.score);
        return out;
    }
    static std::vector<std::string> highscoreKeys() {
        std::vector<std::string> keys;
        auto it = gSettings.sections().find("Highscore");
        if (it == gSettings.sections().end()) return keys;
        for (const auto& entry : it->second.entries) keys.push_back(entry.first);
        return keys;
    }
};

TEST_F(HighscoreTableTest, FreshTableFillsFromTheTopAndTiesRankBelow) {
    loadHighscores();
    ASSERT_EQ(gHighscores.size(), 8u);
    for (const HighscoreEntry& e : gHighscores) {
        EXPECT_EQ(e.name, "---");
        EXPECT_EQ(e.diff, 0);
        EXPECT_EQ(e.score, 0);
    }
    EXPECT_FALSE(qualifiesForHighscore(0));
    EXPECT_EQ(highscoreRankFor(0), HIGHSCORE_NO_RANK);
    EXPECT_FALSE(qualifiesForHighscore(-5));

    EXPECT_EQ(highscoreRankFor(100), 0);
    insertHighscore("ann", 3, 100);
    EXPECT_EQ(highscoreRankFor(50), 1);
    insertHighscore("bob", 1, 50);
    EXPECT_EQ(highscoreRankFor(100), 1);
    insertHighscore("cid", 2, 100);

    ASSERT_EQ(gHighscores.size(), 8u);
    EXPECT_EQ(scores(), (std::vector<int>{100, 100, 50, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gHighscores[0].name, "ann");
    EXPECT_EQ(gHighscores[1].name, "cid");
    EXPECT_EQ(gHighscores[1].diff, 2);
    EXPECT_EQ(gHighscores[2].name, "bob");
    EXPECT_EQ(gHighscores[3].name, "---");
}

TEST_F(HighscoreTableTest, LastRowIsTheThresholdAndDropsOut) {
    setScores({80, 70, 60, 50, 40, 30, 20, 10});
    gHighscores[7].name = "last";
    EXPECT_FALSE(qualifiesForHighscore(10));
    EXPECT_EQ(highscoreRankFor(11), 7);
    EXPECT_EQ(highscoreRankFor(35), 5);
    EXPECT_EQ(highscoreRankFor(80), 1);
    EXPECT_EQ(highscoreRankFor(81), 0);

    insertHighscore("low", 0, 10);  // does not enter: nothing changes, nothing is saved
    EXPECT_EQ(gHighscores[7].name, "last");
    EXPECT_TRUE(highscoreKeys().empty());

    insertHighscore("new", 4, 11);
    ASSERT_EQ(gHighscores.size(), 8u);
    EXPECT_EQ(gHighscores[7].name, "new");
    EXPECT_EQ(scores(), (std::vector<int>{80, 70, 60, 50, 40, 30, 20, 11}));

    insertHighscore("top", 7, 1000);
    EXPECT_EQ(scores(), (std::vector<int>{1000, 80, 70, 60, 50, 40, 30, 20}));
}

TEST_F(HighscoreTableTest, UnsortedRowsAreWalkedAsStored) {
    setScores({10, 50, 40, 0, 0, 0, 0, 0});
    EXPECT_EQ(highscoreRankFor(45), 0);  // above row 0
    EXPECT_EQ(highscoreRankFor(5), 3);   // first row i with row i-1 >= 5 > row i
    EXPECT_EQ(highscoreRankFor(10), 3);
    setScores({0, 50, 40, 30, 20, 10, 5, 1});
    EXPECT_EQ(highscoreRankFor(0), HIGHSCORE_NO_RANK);
}

TEST_F(HighscoreTableTest, RowAccessIsInPlaceAndBoundedOnBothSides) {
    loadHighscores();
    for (int index : {-1, -100, 8, 9}) EXPECT_EQ(highscoreAt(index), nullptr) << index;
    HighscoreEntry* row = highscoreAt(7);
    ASSERT_NE(row, nullptr);
    row->name = "typed";
    EXPECT_EQ(gHighscores[7].name, "typed");
    EXPECT_EQ(highscoreAt(0), &gHighscores[0]);
}

TEST_F(HighscoreTableTest, SavedKeysComeInRowOrder) {
    loadHighscores();
    insertHighscore("ann", 5, 300);
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) {
        for (const char* prefix : {"HS_Score", "HS_Name", "HS_Diff"})
            expected.push_back(prefix + std::to_string(i));
    }
    EXPECT_EQ(highscoreKeys(), expected);
    EXPECT_EQ(gSettings.getInt("Highscore", "HS_Score0", -1), 300);
    EXPECT_EQ(gSettings.getString("Highscore", "HS_Name0", ""), "ann");
    EXPECT_EQ(gSettings.getInt("Highscore", "HS_Diff0", -1), 5);
    EXPECT_EQ(gSettings.getString("Highscore", "HS_Name1", ""), "---");

    // A later save replaces the values in place.
    gHighscores[0].name = "zoe";
    saveHighscores();
    EXPECT_EQ(highscoreKeys(), expected);
    EXPECT_EQ(gSettings.getString("Highscore", "HS_Name0", ""), "zoe");
}

TEST_F(HighscoreTableTest, LoadTakesStoredValuesWithTheirFallbacks) {
    gSettings.setInt("Highscore", "HS_Score0", 900);
    gSettings.setString("Highscore", "HS_Name1", "two words");
    gSettings.setString("Highscore", "HS_Score1", "lots");         // unreadable: 0
    gSettings.setString("Highscore", "HS_Score2", "99999999999");  // out of range: 0
    gSettings.setString("Highscore", "HS_Name2", "");              // empty stays empty
    gSettings.setInt("Highscore", "HS_Diff3", 12);                 // kept as stored
    gSettings.setInt("Highscore", "HS_Score5", 1000);              // out of order stays so
    gSettings.setInt("Highscore", "HS_Score8", 5);                 // beyond the table
    loadHighscores();
    ASSERT_EQ(gHighscores.size(), 8u);
    EXPECT_EQ(gHighscores[0].score, 900);
    EXPECT_EQ(gHighscores[0].name, "---");
    EXPECT_EQ(gHighscores[0].diff, 0);
    EXPECT_EQ(gHighscores[1].name, "two");
    EXPECT_EQ(gHighscores[1].score, 0);
    EXPECT_EQ(gHighscores[2].score, 0);
    EXPECT_EQ(gHighscores[2].name, "");
    EXPECT_EQ(gHighscores[3].diff, 12);
    EXPECT_EQ(scores(), (std::vector<int>{900, 0, 0, 0, 0, 1000, 0, 0}));

    // Loading again replaces the table rather than appending.
    loadHighscores();
    EXPECT_EQ(gHighscores.size(), 8u);
}

}  // namespace
