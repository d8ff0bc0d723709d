// The pad buttons' pictures: round buttons with a letter or a PlayStation shape.
#include "pad_glyphs.h"

#include <cmath>
#include <string>

#include "canvas.h"
#include "files.h"
#include "text_render.h"
#include "ui_draw.h"

namespace datagen {

namespace {

// Draws a sheet of pad buttons for each look, four buttons across and one make per row.
// `generatePadGlyphs` moves the origin to a cell and calls `drawPadGlyphFace` for the button, then
// does the same in the overlay callback with `drawPadGlyphLetter`. Both draw in the cell at the
// origin, so a caller places them by translating first. Make and button are the row and column
// numbers, and button must be 0 to 3 because it indexes the tables unchecked.
constexpr double CELL = 24;

struct GlyphRgb {
    int r, g, b;
};

void setColour(cairo_t* cr, const GlyphRgb& c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// A dark round button face with a rim, in the cell at column x, row y.
void buttonFace(cairo_t* cr, int col, int row, const GlyphRgb& rim) {
    // The rim is what the smaller dark disc leaves of the larger one: radius 11 under radius 9
    // shows a ring 2 pixels wide, with 1 pixel free to the cell's edge.
    const double cx = col * CELL + CELL / 2, cy = row * CELL + CELL / 2;
    cairo_arc(cr, cx, cy, CELL / 2 - 1, 0, 2 * M_PI);
    setColour(cr, rim);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, CELL / 2 - 3, 0, 2 * M_PI);
    setColour(cr, GlyphRgb{34, 30, 36});
    cairo_fill(cr);
}

// A PlayStation shape centred in the cell.
void shape(cairo_t* cr, int col, int row, int which, const GlyphRgb& colour) {
    const double cx = col * CELL + CELL / 2, cy = row * CELL + CELL / 2, r = 5.5;
    setColour(cr, colour);
    cairo_set_line_width(cr, 2);
    switch (which) {
        case 0:  // cross
            cairo_move_to(cr, cx - r, cy - r);
            cairo_line_to(cr, cx + r, cy + r);
            cairo_move_to(cr, cx + r, cy - r);
            cairo_line_to(cr, cx - r, cy + r);
            break;
        case 1:  // circle
            // An arc is joined by a line to any current point; there is none here, because the
            // fills in `buttonFace` emptied the path.
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            break;
        case 2:  // square
            // The half-pixel inset makes the square 10 wide, from 7 to 17 in a cell at the origin,
            // so that the 2-pixel line covers whole pixels.
            cairo_rectangle(cr, cx - r + 0.5, cy - r + 0.5, 2 * r - 1, 2 * r - 1);
            break;
        default:  // triangle
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r, cy + r * 0.75);
            cairo_line_to(cr, cx - r, cy + r * 0.75);
            // Closing the path gives the top corner a proper join instead of two loose line ends.
            cairo_close_path(cr);
            break;
    }
    cairo_stroke(cr);
}

}  // namespace

void drawPadGlyphFace(cairo_t* cr, int make, int button) {
    const GlyphRgb xbox[4] = {{96, 180, 60}, {214, 50, 40}, {40, 110, 214}, {240, 190, 40}};
    const GlyphRgb playStation[4] = {{110, 150, 230}, {230, 80, 80}, {220, 120, 200}, {70, 200, 170}};
    const GlyphRgb grey = {170, 170, 178};
    // Only make 0 has coloured rims; make 1 carries its colour in the shape, and other makes stay
    // grey.
    buttonFace(cr, 0, 0, make == 0 ? xbox[button] : grey);
    if (make == 1) shape(cr, 0, 0, button, playStation[button]);
}

void drawPadGlyphLetter(cairo_t* cr, Look look, int make, int button) {
    // This make's faces already bear their shapes.
    if (make == 1) return;
    // Must match the table in `drawPadGlyphFace`, or letter and rim differ in colour.
    const GlyphRgb xbox[4] = {{96, 180, 60}, {214, 50, 40}, {40, 110, 214}, {240, 190, 40}};
    const char* const xboxLetters[4] = {"A", "B", "X", "Y"};
    const char* const nintendoLetters[4] = {"B", "A", "Y", "X"};
    TextStyle s;
    s.size = 14;
    s.bold = true;
    s.align = TextAlign::Center;
    if (make == 0) {
        s.r = xbox[button].r, s.g = xbox[button].g, s.b = xbox[button].b;
    } else {
        s.r = s.g = s.b = 235;
    }
    // The same position bears different letters: button 0 is "A" for make 0 and "B" for make 2.
    drawTextLine(cr, look, make == 0 ? xboxLetters[button] : nintendoLetters[button], CELL / 2, CELL / 2, s);
}

void generatePadGlyphs(const GenContext& ctx) {
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(4 * static_cast<int>(CELL), 3 * static_cast<int>(CELL), look);
        cairo_t* cr = c.cr();
        // Empties the canvas to full transparency, so the corners around the round buttons stay
        // see-through. The operator must go back to OVER before drawing, or the faces would erase
        // too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 4; ++i) {
                // Saving and restoring keeps the translations from adding up: row 2, column 3
                // starts at (72, 48).
                cairo_save(cr);
                cairo_translate(cr, i * CELL, row * CELL);
                drawPadGlyphFace(cr, row, i);
                cairo_restore(cr);
            }
        }
        const std::string path =
            joinPath(ctx.dataDir, std::string("menu/pad_buttons") + lookSuffixPlain(look) + ".png");
        writeWithOverlay(c, path, [&](cairo_t* o) {
            // The step of 2 skips row 1, which has no letters.
            for (int row = 0; row < 3; row += 2) {
                for (int i = 0; i < 4; ++i) {
                    cairo_save(o);
                    cairo_translate(o, i * CELL, row * CELL);
                    drawPadGlyphLetter(o, look, row, i);
                    cairo_restore(o);
                }
            }
        });
    }
}

}  // namespace datagen
