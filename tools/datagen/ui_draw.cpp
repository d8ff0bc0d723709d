/*
 * Paints the shared pieces of the interface pictures straight onto a Cairo context. roundRect only
 * builds a path, which the panels, boards and buttons then fill, clip to or stroke, layering from
 * the outer rim inwards; fillVertical supplies the gradients. The backdrop and the titles use
 * fixed coordinates for a 640-wide screen, while the other shapes take their position from the
 * caller. writeWithOverlay comes last for a picture: it finishes the canvas, runs the caller's
 * drawing on the result and hands the surface over to be written.
 */
#include "ui_draw.h"

#include <cmath>

#include "text_render.h"

namespace datagen {

// Four quarter arcs run clockwise from the top right, and Cairo joins them with the straight
// edges. The new sub-path keeps a line from being drawn from an earlier current point.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // The gradient is fixed to y and y + h in the caller's coordinates, so a clip trims it without
    // shifting its colours.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(p);
}

void menuBackdrop(cairo_t* cr) {
    fillVertical(cr, 0, 0, 640, 400, {58, 16, 30}, {196, 84, 44});
    // The setting sun behind the mountains.
    setRgba(cr, 250, 206, 120, 255);
    cairo_arc(cr, 320, 250, 120, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);  // bands of sky across the sun's lower half
    cairo_arc(cr, 320, 250, 120, 0, 2 * M_PI);
    // The bands reach from x 180 to 460, wider than the disc's 200 to 440, so the clip cuts them
    // to the sun's outline.
    cairo_clip(cr);
    setRgba(cr, 150, 60, 44);
    for (int i = 0; i < 4; ++i) {
        // The tops lie at 196, 216, 236 and 256 with heights 3, 5, 7 and 9, so the bands thicken
        // downwards.
        cairo_rectangle(cr, 180, 196 + i * 20, 280, 3 + i * 2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Far and near mountain ranges.
    setRgba(cr, 120, 40, 52);
    cairo_move_to(cr, 0, 300);
    // Points at multiples of 80 are raised by 14 pixels, which makes the sine curve jagged: x 0
    // gives y 256.
    for (int x = 0; x <= 640; x += 40)
        cairo_line_to(cr, x, 270 - 40 * std::fabs(std::sin(x * 0.013)) - (x % 80 ? 0 : 14));
    cairo_line_to(cr, 640, 400);
    cairo_line_to(cr, 0, 400);
    cairo_fill(cr);
    setRgba(cr, 64, 20, 34);
    cairo_move_to(cr, 0, 330);
    cairo_line_to(cr, 90, 280);
    cairo_line_to(cr, 140, 300);
    cairo_line_to(cr, 210, 250);
    cairo_line_to(cr, 300, 330);
    cairo_line_to(cr, 420, 310);
    cairo_line_to(cr, 500, 260);
    cairo_line_to(cr, 560, 290);
    cairo_line_to(cr, 640, 270);
    cairo_line_to(cr, 640, 400);
    cairo_line_to(cr, 0, 400);
    cairo_fill(cr);
    // Lacquered frame round the screen.
    setRgba(cr, 30, 8, 12);
    // Strokes are centred on their path: 12 wide at inset 6 covers pixels 0 to 12, and the gold
    // line at inset 13 covers 12 to 14, so the two meet without a gap.
    cairo_set_line_width(cr, 12);
    cairo_rectangle(cr, 6, 6, 628, 388);
    cairo_stroke(cr);
    setRgba(cr, 214, 168, 70);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 13, 13, 614, 374);
    cairo_stroke(cr);
}

void paperPanel(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, 8);
    setRgba(cr, 60, 30, 16);
    cairo_fill(cr);
    roundRect(cr, x + 4, y + 4, w - 8, h - 8, 5);
    // The path is not part of the saved state, so the clip can use the one built above; the
    // restore then lifts the clip for the gold line.
    cairo_save(cr);
    cairo_clip(cr);
    fillVertical(cr, x + 4, y + 4, w - 8, h - 8, {250, 242, 222}, {240, 232, 204});
    cairo_restore(cr);
    setRgba(cr, 200, 150, 60);
    cairo_set_line_width(cr, 2);
    roundRect(cr, x + 8, y + 8, w - 16, h - 16, 4);
    cairo_stroke(cr);
}

// The alpha applies to the board's fill only, not to the gold line. The inner corner is r - 2, so
// r must not be below 2.
void lacquerBoard(cairo_t* cr, double x, double y, double w, double h, double r, int alpha,
                  double lineWidth) {
    roundRect(cr, x, y, w, h, r);
    setRgba(cr, 30, 8, 12, alpha);
    cairo_fill(cr);
    setRgba(cr, 214, 168, 70);
    cairo_set_line_width(cr, lineWidth);
    roundRect(cr, x + 4, y + 4, w - 8, h - 8, r - 2);
    cairo_stroke(cr);
}

void lacquerButton(cairo_t* cr, double x, double y, double w, double h, bool lit) {
    roundRect(cr, x, y, w, h, 5);
    setRgba(cr, 24, 6, 8);
    cairo_fill(cr);
    // This clip leaves a 2 pixel dark rim and rounds off the gradient and the sheen, which are
    // plain rectangles.
    roundRect(cr, x + 2, y + 2, w - 4, h - 4, 4);
    cairo_save(cr);
    cairo_clip(cr);
    if (lit)
        fillVertical(cr, x, y, w, h, {255, 226, 120}, {222, 150, 40});
    else
        fillVertical(cr, x, y, w, h, {170, 40, 36}, {100, 18, 20});
    // A sheen across the upper half.
    setRgba(cr, 255, 255, 255, lit ? 90 : 40);
    // On a button 48 high the sheen starts 2 pixels down and is 17.6 high.
    cairo_rectangle(cr, x, y + 2, w, (h - 4) * 0.4);
    cairo_fill(cr);
    cairo_restore(cr);
    setRgba(cr, lit ? 255 : 214, lit ? 250 : 168, lit ? 220 : 70);
    cairo_set_line_width(cr, lit ? 2 : 1);
    roundRect(cr, x + 3, y + 3, w - 6, h - 6, 3);
    cairo_stroke(cr);
}

void drawGameTitle(cairo_t* cr, Look look) {
    TextStyle s;
    s.size = 64;
    s.bold = true;
    s.align = TextAlign::Center;
    s.r = 255, s.g = 214, s.b = 102;
    s.outline = 4;
    s.outR = 40, s.outG = 8, s.outB = 8;
    drawTextLine(cr, look, "SENVARO", 320, 70, s);
}

void writeWithOverlay(LookCanvas& canvas, const std::string& path,
                      const std::function<void(cairo_t*)>& overlay) {
    // The overlay draws on the finished surface, so its texts do not pass through the canvas's own
    // finishing step.
    cairo_surface_t* s = canvas.finish();
    cairo_t* cr = cairo_create(s);
    // This governs shapes; text drawn through setTextFont brings its own antialiasing in the font
    // options.
    cairo_set_antialias(cr, canvas.look() == Look::Bit8 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GOOD);
    overlay(cr);
    // The context goes before the surface is handed over, and the writer takes over the surface's
    // release.
    cairo_destroy(cr);
    writeSurfacePngAndDestroy(s, path);
}

void drawScreenTitle(cairo_t* cr, Look look, const std::string& text, double y) {
    TextStyle s;
    s.size = 34;
    s.bold = true;
    s.r = 255, s.g = 214, s.b = 102;
    s.align = TextAlign::Center;
    s.outline = 3;
    s.outR = 40, s.outG = 10, s.outB = 10;
    drawTextLine(cr, look, text, 320, y, s);
}

}  // namespace datagen
