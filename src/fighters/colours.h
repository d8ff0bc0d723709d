// Fighter and belt colours and how the two fighters are dealt their colours.
#pragma once

#include "fighters/animation_catalogue.h"
#include "text/text_layout.h"

#include <SDL.h>

constexpr int BELT_COUNT = 8;
constexpr int FIGHTER_COLOUR_COUNT = 4;
constexpr int COLOUR_PAIR_COUNT = 6;

// Belt colours by belt 0..7 (white up to black), per look.
extern SDL_Color gBeltColours[LOOK_COUNT][BELT_COUNT];
// Fighter colours by colour index: white, blue, green, red; per look.
extern SDL_Color gFighterColours[LOOK_COUNT][FIGHTER_COLOUR_COUNT];
// Six pairs of different fighter colours, first for fighter 0, second for fighter 1; per look.
extern SDL_Color gColourPairs[LOOK_COUNT][COLOUR_PAIR_COUNT][2];

// The colour of a belt 0..7.
[[nodiscard]] SDL_Color beltColourFor(int belt);
// Fills the three tables for both looks.
void fillColourTables();
// The belt's colour in the look as text is tinted; a belt outside 0..7 (a highscore file's) is
// fully transparent.
[[nodiscard]] TextColour beltTextColour(int belt, int look);
// All four bytes equal.
[[nodiscard]] bool sameColour(const SDL_Color& a, const SDL_Color& b);
// The first fighter colour with the same r, g, b (alpha ignored); 0 when none matches.
[[nodiscard]] int colourIndex(const SDL_Color& colour);
// The fighter colour index (0 white, 1 blue, 2 green, 3 red) of a pair's side.
[[nodiscard]] int pairColourIndex(int pair, int side);
// The colour-safe deal: while on, no bout pairs two colours that red-green colour blindness
// confuses (red and green; the test of the colours measures why). Off by default.
void setColourSafeDeal(bool on);
// True when the deal may give the pair (every pair while the colour-safe deal is off).
[[nodiscard]] bool colourPairAllowed(int pair);
// The pair of a new match: randomInt() mod 6 (one draw); with the colour-safe deal, the same
// draw chooses among the allowed pairs.
[[nodiscard]] int dealMatchPair();
// The computer's colour for the next bout: the second colour of a random allowed pair whose
// first is fighter 0's (one draw); the old colour when no pair matches.
[[nodiscard]] SDL_Color nextBoutComputerColour(const SDL_Color& fighter0Colour, const SDL_Color& oldColour);
