// The colour-safe deal: the gi colours as the game draws them (the built colour layer's lit
// cloth tinted by each colour, in both looks), seen through deuteranopia and protanopia
// (Machado, Oliveira and Fernandes 2009, severity 1.0), are at least CIEDE2000 20 apart in every
// pair the deal allows; the pairs it rules out are listed here.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "fighters/colours.h"
#include "platform/random.h"

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
const Matrix DEUTERANOPIA = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// Rows give the output channels, columns the input channels. Each row sums to about 1, so greys
// and white pass through nearly unchanged. The negative entries can push a result outside 0 to 1.
const Matrix PROTANOPIA = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

// The pairs the deal rules out, by colour index (0 white, 1 blue, 2 green, 3 red).
const std::set<std::pair<int, int>> RULED_OUT = {{3, 2}};  // red and green

// Takes a channel from 0 to 255 and returns linear light from 0 to 1, using the sRGB curve with
// its straight segment near black.
double toLinear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of toLinear. It clamps first, since the matrices can yield values below 0 or above
// 1, and it does not round to whole channel values.
double toGamma(double c) {
    c = std::fmin(std::fmax(c, 0.0), 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// The matrices hold for linear light only, so the colour is linearised, multiplied and encoded
// again. The result is back on the 0 to 255 scale that toLab expects.
Rgb simulate(const Rgb& rgb, const Matrix& m) {
    const Rgb lin = {toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = toGamma(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

// Goes from sRGB through XYZ to CIELAB. Dividing x and z by the D65 white point makes white come
// out at a lightness of 100 with a and b close to 0.
Rgb toLab(const Rgb& rgb) {
    const double r = toLinear(rgb[0]), g = toLinear(rgb[1]), b = toLinear(rgb[2]);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        // The cube root becomes too steep near zero, so small values use a straight line that
        // meets it at the threshold.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double radians(double deg) { return deg * M_PI / 180.0; }

// CIEDE2000 (Sharma, Wu and Dalal's formulation).
double ciede2000(const Rgb& lab1, const Rgb& lab2) {
    const double c1 = std::hypot(lab1[1], lab1[2]), c2 = std::hypot(lab2[1], lab2[2]);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis for dull colours: the factor 1 + g is 1.5 for a pair of greys and
    // approaches 1 as chroma grows. The constant in the denominator keeps it above zero even when
    // both chromas are 0.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double c1p = std::hypot(a1, lab1[2]), c2p = std::hypot(a2, lab2[2]);
    // Returns degrees from 0 up to 360. A pure grey has no hue and gets 0, which the mean below
    // relies on.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = std::atan2(b, a) * 180.0 / M_PI;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(lab1[2], a1), h2 = hue(lab2[2], a2);
    const double dL = lab2[0] - lab1[0], dC = c2p - c1p;
    double dh = 0;
    // If either colour is grey, the hue difference stays 0. Otherwise it is taken the short way
    // round: hues 350 and 10 give -340, which becomes 20.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    // Turns the hue angle into a distance, scaled by both chromas, so that it can be combined with
    // the lightness and chroma differences.
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lMean = (lab1[0] + lab2[0]) / 2, cpMean = (c1p + c2p) / 2;
    // The plain sum is right when one colour is grey: its hue is 0, so the sum is the other
    // colour's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        // Averages along the shorter arc. Hues 350 and 20 are 330 apart and sum to 370, so the
        // mean is (370 - 360) / 2 = 5, not 185.
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    // A bell curve around hue 275, so the rotation term rt mainly affects blues. There it couples
    // the chroma and hue differences in the final sum.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// The grey of the lit cloth in a look's colour layer: its most common opaque grey.
int litGiGrey(const char* lookFolder) {
    const std::string path =
        std::string(SENVARO_BINARY_DIR) + "/data/character/karateka/" + lookFolder + "/coloring1/abwehr.png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // -1 stands for a picture that could not be loaded; the test that calls this skips on it.
    if (!loaded) return -1;
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha, whatever format the file
    // had, so the loop can index the bytes directly.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::map<int, int> counts;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, because a surface row may be longer than four bytes times its
        // width.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + 4 * x;
            if (p[3] == 255 && p[0] == p[1] && p[1] == p[2]) ++counts[p[0]];
        }
    }
    SDL_FreeSurface(s);
    int best = -1, most = 0;
    // The map is walked from dark to light and only a strictly larger count replaces the best, so
    // the darker grey wins a tie. Without any opaque grey the result stays -1.
    for (const auto& [grey, n] : counts)
        if (n > most) best = grey, most = n;
    return best;
}

TEST(ColourSafeDeal, EveryAllowedPairStaysApartUnderRedGreenBlindnessInBothLooks) {
    fillColourTables();
    setColourSafeDeal(true);
    for (const char* look : {"8bit", "16bit"}) {
        const int grey = litGiGrey(look);
        if (grey < 0) GTEST_SKIP() << "the data is not built";
        for (int pair = 0; pair < COLOUR_PAIR_COUNT; ++pair) {
            const int a = pairColourIndex(pair, 0), b = pairColourIndex(pair, 1);
            // The colour modulation of the lit cloth, as the renderer applies it.
            auto drawn = [&](int colour) {
                const SDL_Color& c = gFighterColours[0][colour];
                // Modulation multiplies and divides by 255: a grey of 200 under a channel of 156
                // gives about 122.4. The fraction is kept.
                return Rgb{grey * c.r / 255.0, grey * c.g / 255.0, grey * c.b / 255.0};
            };
            double worst = 1e9;
            for (const Matrix* m : {&DEUTERANOPIA, &PROTANOPIA})
                worst =
                    std::fmin(worst, ciede2000(toLab(simulate(drawn(a), *m)), toLab(simulate(drawn(b), *m))));
            // The list holds each pair in one order only, so both orders are looked up; (2, 3) is
            // ruled out as much as (3, 2).
            const bool ruledOut = RULED_OUT.count({a, b}) + RULED_OUT.count({b, a}) > 0;
            EXPECT_EQ(colourPairAllowed(pair), !ruledOut) << "pair " << pair;
            if (colourPairAllowed(pair)) {
                EXPECT_GE(worst, 20.0) << look << " pair " << a << "-" << b;
            } else {
                // The opposite check keeps the list tight: a ruled-out pair must fall below 20 in
                // both looks under at least one of the two simulations.
                EXPECT_LT(worst, 20.0) << look << " pair " << a << "-" << b << " is ruled out needlessly";
            }
        }
    }
    // The switch is global, so it is turned off again for the tests that follow.
    setColourSafeDeal(false);
}

TEST(ColourSafeDeal, DealsOnlyAllowedPairsWithOneDrawEachAndAllPairsWhenOff) {
    fillColourTables();
    for (bool safe : {false, true}) {
        setColourSafeDeal(safe);
        // Both passes start from the same seed, so the run is repeatable.
        seedRandom(7);
        std::set<int> seen;
        for (int i = 0; i < 600; ++i) seen.insert(dealMatchPair());
        // Four colours form six unordered pairs, and the safe deal drops one. With 600 draws, a
        // pair that can be dealt is all but certain to turn up.
        EXPECT_EQ(seen.size(), safe ? 5u : 6u);
        EXPECT_EQ(seen.count(4), safe ? 0u : 1u) << "red against green";
        // The computer's next colour against a red player is never green.
        const SDL_Color red = gFighterColours[0][3];
        for (int i = 0; i < 200; ++i) {
            const SDL_Color next = nextBoutComputerColour(red, red);
            if (safe) {
                EXPECT_NE(colourIndex(next), 2);
            }
        }
    }
    // One draw per deal either way: the random stream after a deal is the same.
    setColourSafeDeal(false);
    seedRandom(11);
    (void)dealMatchPair();
    // The first number after a deal shows how far the stream has moved. If the safe deal redrew
    // until it found an allowed pair, extra draws would shift the stream and could change the
    // number compared below.
    const int plainNext = randomInt();
    setColourSafeDeal(true);
    seedRandom(11);
    (void)dealMatchPair();
    EXPECT_EQ(randomInt(), plainNext);
    setColourSafeDeal(false);
}

}  // namespace
