// The colour tables and the colour deals of a match.
#include "fighters/colours.h"

#include "platform/look.h"
#include "platform/random.h"

// Holds the fixed belt and fighter colours and deals the two fighters' colours. fillColourTables
// copies the constants into the per-look globals, which stay zero until then. A pair number links
// the steps: dealMatchPair draws one, pairColourIndex translates it to colour indices, and
// nextBoutComputerColour searches the pairs by colour. One file-wide switch, tested in
// colourPairAllowed, limits both deals.
SDL_Color gBeltColours[LOOK_COUNT][BELT_COUNT] = {};
SDL_Color gFighterColours[LOOK_COUNT][FIGHTER_COLOUR_COUNT] = {};
SDL_Color gColourPairs[LOOK_COUNT][COLOUR_PAIR_COUNT][2] = {};

namespace {
constexpr SDL_Color FIGHTER_COLOURS[FIGHTER_COLOUR_COUNT] = {
    {218, 218, 218, 255}, {0, 55, 97, 255}, {27, 93, 27, 255}, {156, 16, 6, 255}};
enum { White, Blue, Green, Red };
// Each combination appears once, and the order within it matters: side 0 belongs to fighter 0.
// Green never comes first. CONFUSED_PAIRS runs parallel to this list, with its one true entry at
// index 4, red and green.
constexpr int PAIRS[COLOUR_PAIR_COUNT][2] = {{White, Red}, {White, Blue}, {White, Green},
                                              {Red, Blue},  {Red, Green},  {Blue, Green}};
// Pairs the colour-safe deal never gives: red and green look alike to deuteranopes and
// protanopes (CIEDE2000 about 7 and 9 between the simulated gis; every other pair is above 38).
constexpr bool CONFUSED_PAIRS[COLOUR_PAIR_COUNT] = {false, false, false, false, true, false};
bool gColourSafe = false;
}  // namespace

// A bad pair or side yields 0, which is also the index of white, so callers cannot tell the two
// apart.
int pairColourIndex(int pair, int side) {
    if (pair < 0 || pair >= COLOUR_PAIR_COUNT || side < 0 || side > 1) return 0;
    return PAIRS[pair][side];
}

void setColourSafeDeal(bool on) { gColourSafe = on; }

bool colourPairAllowed(int pair) {
    return pair >= 0 && pair < COLOUR_PAIR_COUNT && !(gColourSafe && CONFUSED_PAIRS[pair]);
}

// The default covers belt 7 and also any number outside the range, so both come out black.
SDL_Color beltColourFor(int belt) {
    switch (belt) {
        case 0:
            return {218, 218, 218, 255};
        case 1:
            return {255, 237, 0, 255};
        case 2:
            return {237, 121, 49, 255};
        case 3:
            return {59, 158, 55, 255};
        case 4:
            return {0, 105, 180, 255};
        case 5:
            return {49, 39, 131, 255};
        case 6:
            return {127, 81, 34, 255};
        default:
            return {0, 0, 0, 255};
    }
}

void fillColourTables() {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        for (int i = 0; i < FIGHTER_COLOUR_COUNT; ++i) gFighterColours[look][i] = FIGHTER_COLOURS[i];
        for (int p = 0; p < COLOUR_PAIR_COUNT; ++p)
            for (int side = 0; side < 2; ++side)
                gColourPairs[look][p][side] = FIGHTER_COLOURS[PAIRS[p][side]];
        for (int belt = 0; belt < BELT_COUNT; ++belt) gBeltColours[look][belt] = beltColourFor(belt);
    }
}

// The range test comes before the table access, since the belt may be out of bounds. Only the look
// is normalised.
TextColour beltTextColour(int belt, int look) {
    if (belt < 0 || belt >= BELT_COUNT) return TextColour{0, 0, 0, 0};
    const SDL_Color c = gBeltColours[normalLook(look)][belt];
    return TextColour{c.r, c.g, c.b, c.a};
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

int colourIndex(const SDL_Color& colour) {
    // The fixed values, not the table, so a fighter made before loading still gets its index.
    for (int i = 0; i < FIGHTER_COLOUR_COUNT; ++i) {
        const SDL_Color& c = FIGHTER_COLOURS[i];
        if (c.r == colour.r && c.g == colour.g && c.b == colour.b) return i;
    }
    return 0;
}

// Both branches use exactly one draw. With the safe deal, the allowed list is 0, 1, 2, 3, 5, so a
// draw of 9 gives 9 % 5 = 4 and thus pair 5, blue and green.
int dealMatchPair() {
    if (!gColourSafe) return randomInt() % COLOUR_PAIR_COUNT;
    int allowed[COLOUR_PAIR_COUNT];
    int count = 0;
    for (int p = 0; p < COLOUR_PAIR_COUNT; ++p)
        if (colourPairAllowed(p)) allowed[count++] = p;
    return allowed[randomInt() % count];
}

// Compares against the look 0 table, alpha included, so it needs filled tables and the look 0
// colour. White can meet red, blue or green; blue meets only green; a red fighter 0 loses green
// while the safe deal is on.
SDL_Color nextBoutComputerColour(const SDL_Color& fighter0Colour, const SDL_Color& oldColour) {
    int matching[COLOUR_PAIR_COUNT];
    unsigned count = 0;
    for (int p = 0; p < COLOUR_PAIR_COUNT; ++p)
        if (colourPairAllowed(p) && sameColour(gColourPairs[0][p][0], fighter0Colour)) matching[count++] = p;
    // Leaves before the modulo, which would divide by zero, and without using a draw. A green
    // fighter 0 ends here, as no pair starts with green.
    if (count == 0) return oldColour;
    // The cast keeps the remainder within 0..count-1 even for a negative draw.
    unsigned pick = static_cast<unsigned>(randomInt()) % count;
    return gColourPairs[0][matching[pick]][1];
}
