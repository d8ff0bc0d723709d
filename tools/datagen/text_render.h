// Text baked into pictures: Liberation Sans drawn through Cairo in either look's manner.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "canvas.h"

namespace datagen {

enum class TextAlign { Left, Center, Right };

// How one line of text is drawn.
struct TextStyle {
    double size = 16;                   // pixel size of the em
    bool bold = false;                  // Liberation Sans Bold instead of Regular
    int r = 0, g = 0, b = 0, a = 255;   // main colour
    TextAlign align = TextAlign::Left;  // x is the left edge, the centre or the right edge
    int shadowA = 0;                    // > 0: a black shadow 1 px right and down at this alpha
    double outline = 0;                 // > 0: a dark outline of this width under the text
    int outR = 0, outG = 0, outB = 0;   // outline colour
};

// Liberation Sans Regular or Bold, loaded once and kept for the generator's run.
cairo_font_face_t* textFace(bool bold);
// Sets the text face and size on the context: hard pixels for the 8-bit look, greyscale
// antialiasing for the 16-bit look.
void setTextFont(cairo_t* cr, Look look, double size, bool bold);
// Width in pixels of a UTF-8 line in the style.
double textWidth(cairo_t* cr, Look look, const std::string& utf8, const TextStyle& style);
// Draws a UTF-8 line; centreY is the middle of the capital letters.
void drawTextLine(cairo_t* cr, Look look, const std::string& utf8, double x, double centreY,
                  const TextStyle& style);
// Draws lines one under the other, lineGap pixels apart, the first centred at centreY.
void drawTextLines(cairo_t* cr, Look look, const std::vector<std::string>& lines, double x, double centreY,
                   double lineGap, const TextStyle& style);

}  // namespace datagen
