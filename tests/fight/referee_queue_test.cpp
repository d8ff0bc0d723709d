// The referee's message queue, its say operations and its texts in both languages.
#include "fight/referee.h"

#include "settings/settings_store.h"
#include "support/fighter_fixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Exercises the referee as plain state, with no drawing: say calls append messages, updateMessages
// ages the front one and turns the referee to its side, and messageText turns a message into
// words. Each test starts with a fresh Referee built from two null pointers. The language comes
// from the global gSettings, which is cleared before and after each test so that a choice made in
// one cannot reach the next. The referee is released before the base fixture's teardown because
// its animation slot points at a record of the global gRefereeCatalogue.
class RefereeTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        gSettings.clearSettings();
        referee = std::make_unique<Referee>(nullptr, nullptr);
    }
    void TearDown() override {
        referee.reset();
        gSettings.clearSettings();
        FighterTest::TearDown();
    }
    std::unique_ptr<Referee> referee;
};

}  // namespace

TEST_F(RefereeTest, ANewRefereeStandsReadyWithTheScoreTable) {
    EXPECT_TRUE(referee->messages.empty());
    EXPECT_EQ(referee->animSlot.record, gRefereeCatalogue.find(0));
    // Rules out a match of two nulls in the comparison above, which would also pass if the
    // catalogue had no entry 0.
    EXPECT_NE(referee->animSlot.record, nullptr);
    EXPECT_EQ(referee->refereeX, 320);
    EXPECT_EQ(referee->refereeY, 320);
    EXPECT_EQ(referee->currentSide, 0);
    EXPECT_FALSE(referee->openingAnnounced);
    EXPECT_FALSE(referee->resultAnnounced);
    EXPECT_EQ(referee->scoreTable[MoveKickHigh][ScoreFullAfterTurn], 1000);
    EXPECT_EQ(referee->scoreTable[MoveKickHigh][ScoreHalf], 400);
    EXPECT_EQ(referee->scoreTable[MoveStand][ScoreFull], 0);
}

TEST_F(RefereeTest, FrontMessageLeavesOnTheFrameItsTimeIsUp) {
    referee->sayColour(2, 0, 1, 1.0);
    referee->sayPoint(2);
    // A step of zero seconds ages nothing but still turns the referee, so the side follows the
    // front message from the first update on.
    referee->updateMessages(0.0);
    EXPECT_EQ(referee->currentSide, 1);  // turned to fighter 0 while its colour is shown
    // Quarter seconds are exact in binary, so three steps give exactly 0.75 and the fourth exactly
    // 1.0, and the doubles can be compared with EXPECT_EQ.
    for (int i = 0; i < 3; ++i) referee->updateMessages(0.25);
    ASSERT_EQ(referee->messages.size(), 2u);
    EXPECT_EQ(referee->elapsed, 0.75);
    referee->updateMessages(0.25);  // shown for exactly 1.0 s
    ASSERT_EQ(referee->messages.size(), 1u);
    EXPECT_EQ(referee->messages.front().kind, MsgPoint);
    // The update that removes the colour message also turns the referee back to side 0 and
    // restarts the clock for the next message.
    EXPECT_EQ(referee->currentSide, 0);
    EXPECT_EQ(referee->elapsed, 0);
    // Four steps make 1.0 s, still short of the 1.25 s a point call lasts; the fifth step below
    // reaches it.
    for (int i = 0; i < 4; ++i) referee->updateMessages(0.25);
    EXPECT_EQ(referee->messages.size(), 1u);
    referee->updateMessages(0.25);  // 1.25 s
    EXPECT_TRUE(referee->messages.empty());
    referee->updateMessages(5.0);  // an empty queue stays as it is
    EXPECT_EQ(referee->elapsed, 0);
}

TEST_F(RefereeTest, OneMessageLeavesPerFrameAndClearingStartsAfresh) {
    referee->sayStart();
    referee->sayDraw();
    // Ten seconds outlast both messages together (1.5 s and 2.0 s), yet one call removes just the
    // front one and the surplus is not charged to the next.
    referee->updateMessages(10.0);
    EXPECT_EQ(referee->messages.size(), 1u);
    referee->sayColour(1, 0, 2, 2.0);
    // Brings the clock to 0.5 within the draw call, so the zero expected after clearing is a real
    // reset.
    referee->updateMessages(0.5);
    referee->clearMessages();
    EXPECT_TRUE(referee->messages.empty());
    EXPECT_EQ(referee->currentSide, 0);
    EXPECT_EQ(referee->elapsed, 0);
}

TEST_F(RefereeTest, SayOperations) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own call.
        void (*say)(Referee&);
        int kind, param;
        double duration;
        int side;
        SDL_Color colour;
    };
    const SDL_Color black = {0, 0, 0, 255};
    // The colour rows show the argument order colour, look, side, duration: (1, 1, 2, 2.0) gives
    // side 2 and gFighterColours[1][1]. Look 9 falls back to look 1, so colour 2 gives
    // gFighterColours[1][2], while colour 7 gives black.
    const Case cases[] = {
        {"start", [](Referee& r) { r.sayStart(); }, MsgStart, 0, 1.5, 0, black},
        {"ball rules", [](Referee& r) { r.sayBallRules(); }, MsgBallRules, 0, 6.0, 0, black},
        {"bomb rules", [](Referee& r) { r.sayBombRules(); }, MsgBombRules, 0, 6.0, 0, black},
        {"half point", [](Referee& r) { r.sayPoint(1); }, MsgPoint, 1, 1.25, 0, black},
        {"full point", [](Referee& r) { r.sayPoint(2); }, MsgPoint, 2, 1.25, 0, black},
        {"champion", [](Referee& r) { r.sayChampion(); }, MsgChampion, 0, 3.0, 0, black},
        {"bout winner", [](Referee& r) { r.sayBoutWinner(); }, MsgBoutWinner, 0, 2.0, 0, black},
        {"draw", [](Referee& r) { r.sayDraw(); }, MsgDraw, 0, 2.0, 0, black},
        {"winner's colour", [](Referee& r) { r.sayColour(1, 1, 2, 2.0); }, MsgColour, 0, 2.0, 2,
         gFighterColours[1][1]},
        {"colour in a wild look", [](Referee& r) { r.sayColour(2, 9, 0, 1.0); }, MsgColour, 0, 1.0, 0,
         gFighterColours[1][2]},
        {"unknown colour", [](Referee& r) { r.sayColour(7, 0, 0, 1.0); }, MsgColour, 0, 1.0, 0, black},
    };
    for (const Case& c : cases) {
        referee->clearMessages();
        // A message already waiting lets the size and back() checks tell appending from replacing
        // or inserting in front.
        referee->sayStart();
        c.say(*referee);
        ASSERT_EQ(referee->messages.size(), 2u) << c.what;  // appended at the back
        const RefereeMessage& m = referee->messages.back();
        EXPECT_EQ(m.kind, c.kind) << c.what;
        EXPECT_EQ(m.param, c.param) << c.what;
        EXPECT_EQ(m.duration, c.duration) << c.what;
        EXPECT_EQ(m.side, c.side) << c.what;
        // SDL_Color is a C struct without an equality operator, hence the helper.
        EXPECT_TRUE(sameColour(m.colour, c.colour)) << c.what;
    }
}

TEST_F(RefereeTest, TextsInBothLanguages) {
    struct Case {
        int kind, colourIndex, param;
        const wchar_t* german;
        const wchar_t* english;
    };
    // Kinds, colours and point values outside the known ones give an empty text in both languages.
    const Case cases[] = {
        {MsgStart, 0, 0, L"START", L"BEGIN"},
        {MsgColour, 0, 0, L"WEISS", L"WHITE"},
        {MsgColour, 1, 0, L"BLAU", L"BLUE"},
        {MsgColour, 2, 0, L"GR\u00DCN", L"GREEN"},
        {MsgColour, 3, 0, L"ROT", L"RED"},
        {MsgColour, 4, 0, L"", L""},
        {MsgColour, -1, 0, L"", L""},
        {MsgPoint, 0, 1, L"HALBER PUNKT", L"HALF POINT"},
        {MsgPoint, 0, 2, L"VOLLER PUNKT", L"FULL POINT"},
        {MsgPoint, 0, 3, L"", L""},
        {MsgChampion, 0, 0, L"DER GEWINNER DES TURNIERS IST", L"THE WINNER OF THE CHAMPIONCHIP IS"},
        {MsgBoutWinner, 0, 0, L"DEN KAMPF GEWINNT", L"THIS FIGHT WINS"},
        {MsgDraw, 0, 0, L"UNENTSCHIEDEN", L"DRAW"},
        {MsgBallRules, 0, 0, L"WEHRE JEDEN BALL F\u00DCR 50 PUNKTE MIT DEM SCHILD AB. ",
         L"FEND OFF EACH BALL FOR 50 POINTS WITH THE SHIELD."},
        {MsgBombRules, 0, 0, L"TRETE JEDE BOMBE F\u00DCR 100 PUNKTE WEG, BEVOR SIE EXPLODIEREN.",
         L"KICK OFF EACH BOMB FOR 100 POINTS BEFORE THEY EXPLODE."},
        {8, 0, 0, L"", L""},
        {-1, 0, 0, L"", L""},
    };
    // Only exactly "ger" is German; the setting is read anew for every text.
    const struct {
        // Null leaves the setting unset, which reads as English.
        const char* value;
        bool german;
    } languages[] = {{nullptr, false}, {"ger", true},  {"eng", false},
                     {"", false},      {"GER", false}, {"deu", false}};
    for (const auto& language : languages) {
        gSettings.clearSettings();
        if (language.value) gSettings.setString("Text", "Language", language.value);
        for (const Case& c : cases) {
            // Filled by hand rather than through a say call, so that a row can hold any kind,
            // colour index or param.
            RefereeMessage m;
            m.kind = c.kind;
            m.colourIndex = c.colourIndex;
            m.param = c.param;
            EXPECT_EQ(referee->messageText(m), language.german ? c.german : c.english)
                << (language.value ? language.value : "(unset)") << " kind " << c.kind;
        }
    }
    // The narrow texts are Latin-1: one byte for the umlaut.
    EXPECT_STREQ(refereeTextLatin1(MsgColour, 2, 0, true), "GR\xDCN");
    // In UTF-8 the umlaut would take two bytes and the length would be 5.
    EXPECT_EQ(std::strlen(refereeTextLatin1(MsgColour, 2, 0, true)), 4u);
}
