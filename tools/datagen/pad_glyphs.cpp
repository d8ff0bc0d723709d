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

constexpr double kCell = 24;

struct GlyphRgb {
    int r, g, b;
};

void setColour(cairo_t* cr, const GlyphRgb& c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// A dark round button face with a rim, in the cell at column x, row y.
void buttonFace(cairo_t* cr, int col, int row, const GlyphRgb& rim) {
    const double cx = col * kCell + kCell / 2, cy = row * kCell + kCell / 2;
    cairo_arc(cr, cx, cy, kCell / 2 - 1, 0, 2 * M_PI);
    setColour(cr, rim);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, kCell / 2 - 3, 0, 2 * M_PI);
    setColour(cr, GlyphRgb{34, 30, 36});
    cairo_fill(cr);
}

// A PlayStation shape centred in the cell.
void shape(cairo_t* cr, int col, int row, int which, const GlyphRgb& colour) {
    const double cx = col * kCell + kCell / 2, cy = row * kCell + kCell / 2, r = 5.5;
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
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            break;
        case 2:  // square
            cairo_rectangle(cr, cx - r + 0.5, cy - r + 0.5, 2 * r - 1, 2 * r - 1);
            break;
        default:  // triangle
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r, cy + r * 0.75);
            cairo_line_to(cr, cx - r, cy + r * 0.75);
            cairo_close_path(cr);
            break;
    }
    cairo_stroke(cr);
}

}  // namespace

void generatePadGlyphs(const GenContext& ctx) {
    // South, east, west, north.
    const GlyphRgb xbox[4] = {{96, 180, 60}, {214, 50, 40}, {40, 110, 214}, {240, 190, 40}};
    const char* const xboxLetters[4] = {"A", "B", "X", "Y"};
    const GlyphRgb playStation[4] = {{110, 150, 230}, {230, 80, 80}, {220, 120, 200}, {70, 200, 170}};
    const char* const nintendoLetters[4] = {"B", "A", "Y", "X"};
    const GlyphRgb grey = {170, 170, 178};
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(4 * static_cast<int>(kCell), 3 * static_cast<int>(kCell), look);
        cairo_t* cr = c.cr();
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int i = 0; i < 4; ++i) {
            buttonFace(cr, i, 0, xbox[i]);
            buttonFace(cr, i, 1, grey);
            shape(cr, i, 1, i, playStation[i]);
            buttonFace(cr, i, 2, grey);
        }
        const std::string path =
            joinPath(ctx.dataDir, std::string("menu/pad_buttons") + lookSuffixPlain(look) + ".png");
        writeWithOverlay(c, path, [&](cairo_t* o) {
            for (int i = 0; i < 4; ++i) {
                TextStyle s;
                s.size = 14;
                s.bold = true;
                s.align = TextAlign::Center;
                s.r = xbox[i].r, s.g = xbox[i].g, s.b = xbox[i].b;
                drawTextLine(o, look, xboxLetters[i], i * kCell + kCell / 2, kCell / 2, s);
                s.r = s.g = s.b = 235;
                drawTextLine(o, look, nintendoLetters[i], i * kCell + kCell / 2, 2 * kCell + kCell / 2, s);
            }
        });
    }
}

}  // namespace datagen
