// Colour tables, the colour index and the colour deals of a match.
#include "fight/bout_fighters.h"
#include "fight/match_world.h"
#include "support/fighter_fixture.h"

#include "platform/random.h"

namespace {
bool same(SDL_Color a, SDL_Color b) { return sameColour(a, b); }
const SDL_Color WHITE_COLOUR = {218, 218, 218, 255}, BLUE_COLOUR = {0, 55, 97, 255}, GREEN_COLOUR = {27, 93, 27, 255},
                RED_COLOUR = {156, 16, 6, 255};
}  // namespace

using Colours = FighterTest;

TEST_F(Colours, TablesHoldTheValuesInBothLooks) {
    const SDL_Color belts[8] = {{218, 218, 218, 255}, {255, 237, 0, 255}, {237, 121, 49, 255},
                                {59, 158, 55, 255},   {0, 105, 180, 255}, {49, 39, 131, 255},
                                {127, 81, 34, 255},   {0, 0, 0, 255}};
    // These are the six ways to pick two of the four colours. The order inside a pair matters,
    // because the first entry goes to fighter 0 and the second to fighter 1: white leads three
    // pairs, red two, blue one and green none.
    const SDL_Color pairs[6][2] = {{WHITE_COLOUR, RED_COLOUR}, {WHITE_COLOUR, BLUE_COLOUR}, {WHITE_COLOUR, GREEN_COLOUR},
                                   {RED_COLOUR, BLUE_COLOUR},  {RED_COLOUR, GREEN_COLOUR},  {BLUE_COLOUR, GREEN_COLOUR}};
    for (int look = 0; look < LOOK_COUNT; ++look) {
        for (int b = 0; b < 8; ++b) EXPECT_TRUE(same(gBeltColours[look][b], belts[b])) << b;
        for (int p = 0; p < 6; ++p)
            for (int s = 0; s < 2; ++s) EXPECT_TRUE(same(gColourPairs[look][p][s], pairs[p][s])) << p;
    }
}

TEST_F(Colours, ColourIndexComparesRgbOnlyAndFallsBackToWhite) {
    EXPECT_EQ(colourIndex(WHITE_COLOUR), 0);
    EXPECT_EQ(colourIndex(BLUE_COLOUR), 1);
    EXPECT_EQ(colourIndex(GREEN_COLOUR), 2);
    EXPECT_EQ(colourIndex({156, 16, 6, 3}), 3);  // alpha is not compared
    EXPECT_EQ(colourIndex({1, 2, 3, 255}), 0);   // no match
    // Red for look 0 would give index 3 and blue for look 1 would give 1, so the result shows
    // which argument was used.
    Karateka k(0, false, 0, RED_COLOUR, BLUE_COLOUR, WHITE_COLOUR, WHITE_COLOUR, false, BonusNone);
    EXPECT_EQ(k.colourIndex, 3);  // from the look-0 argument
}

// The pair each seed deals at the start of a match, and the computer's colours bout after bout.
TEST_F(Colours, DealsFollowTheRandomDrawsForEachSeed) {
    for (unsigned seed : {1u, 2u, 3u, 7u, 42u, 1234u, 99999u}) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        // Reseeding makes createFighters see this same value as its first draw, so the pair can be
        // predicted here. A remainder of 3, for instance, deals red to fighter 0 and blue to
        // fighter 1. An extra draw taken before the pair is picked would break this.
        const int pair = randomInt() % 6;
        seedRandom(seed);
        createFighters(true);
        ASSERT_TRUE(gMatch.fighters[0] && gMatch.fighters[1]);
        for (int look = 0; look < LOOK_COUNT; ++look) {
            EXPECT_TRUE(same(gMatch.fighters[0]->colour[look], gColourPairs[0][pair][0]));
            EXPECT_TRUE(same(gMatch.fighters[1]->colour[look], gColourPairs[0][pair][1]));
        }
        const SDL_Color first = gMatch.fighters[0]->colour[0];
        // With fighters already present, createFighters deals a following bout: fighter 0 keeps
        // its colour and the computer gets the second colour of a pair that fighter 0's colour
        // leads. Blue leads one pair, so green is certain; red leaves blue or green; white leaves
        // three choices, so there the check is just that the two differ.
        for (int bout = 0; bout < 6; ++bout) {
            createFighters(true);
            EXPECT_TRUE(same(gMatch.fighters[0]->colour[0], first));
            const SDL_Color c = gMatch.fighters[1]->colour[0];
            EXPECT_TRUE(same(gMatch.fighters[1]->colour[1], c));
            EXPECT_FALSE(same(c, first));
            if (same(first, BLUE_COLOUR)) {
                EXPECT_TRUE(same(c, GREEN_COLOUR));
            }
            if (same(first, RED_COLOUR)) {
                EXPECT_TRUE(same(c, BLUE_COLOUR) || same(c, GREEN_COLOUR));
            }
            EXPECT_EQ(gMatch.fighters[1]->colourIndex, colourIndex(c));
        }
        // Without this the next seed would begin with the old fighters, and fighter 0 would keep
        // its colour instead of taking one from the newly dealt pair.
        destroyFighters();
    }
}

TEST_F(Colours, TwoPlayersKeepTheirColoursAndScores) {
    seedRandom(5);
    createFighters(false);
    const SDL_Color c0 = gMatch.fighters[0]->colour[0], c1 = gMatch.fighters[1]->colour[0];
    gMatch.fighters[0]->score = 300;
    gMatch.fighters[1]->score = 700;
    gMatch.fighters[1]->boutsWon = 1;
    // The belt is set on the match, not on the fighter, and shows up when the second
    // createFighters call builds the fighters again.
    gMatch.belts[0] = 3;
    createFighters(false);
    EXPECT_TRUE(same(gMatch.fighters[0]->colour[0], c0));
    EXPECT_TRUE(same(gMatch.fighters[1]->colour[0], c1));
    EXPECT_EQ(gMatch.fighters[0]->score, 300);
    EXPECT_EQ(gMatch.fighters[1]->score, 700);
    EXPECT_EQ(gMatch.fighters[1]->boutsWon, 1);
    EXPECT_FALSE(gMatch.fighters[1]->isComputer);
    EXPECT_EQ(gMatch.fighters[0]->belt, 3);
    EXPECT_TRUE(same(gMatch.fighters[0]->beltColour[1], gBeltColours[1][3]));
}

TEST_F(Colours, AgainstTheComputerOnlyThePlayerKeepsItsScore) {
    createFighters(true);
    gMatch.fighters[0]->score = 1200;
    gMatch.fighters[0]->boutsWon = 2;
    gMatch.fighters[1]->score = 500;
    gMatch.fighters[1]->boutsWon = 1;
    createFighters(false);  // whether the match is against the computer comes from the old fighter 1
    EXPECT_TRUE(gMatch.fighters[1]->isComputer);
    EXPECT_EQ(gMatch.fighters[0]->score, 1200);
    // Bouts won start again at 0 here even for the player, while between two players fighter 1's
    // count is carried over.
    EXPECT_EQ(gMatch.fighters[0]->boutsWon, 0);
    EXPECT_EQ(gMatch.fighters[1]->score, 0);
    EXPECT_EQ(gMatch.fighters[1]->boutsWon, 0);
}

TEST_F(Colours, NextBoutKeepsTheOldColourWhenNoPairMatchesWithoutADraw) {
    const SDL_Color odd = {1, 2, 3, 255};
    seedRandom(9);
    EXPECT_TRUE(same(nextBoutComputerColour(GREEN_COLOUR, odd), odd));  // green is never a first colour
    // This is the first value drawn after the call. If it equals the first value after a plain
    // reseed with 9, the call took nothing from the random sequence.
    const int next = randomInt();
    seedRandom(9);
    EXPECT_EQ(randomInt(), next);
}
