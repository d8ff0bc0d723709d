// Start-up pictures: publisher splash, loading background, progress bar, window icon; and the
// desktop icons, drawn from the window icon's design.
#include <cmath>
#include <string>

#include "canvas.h"
#include "files.h"
#include "interface_parts.h"
#include "scene_props.h"
#include "text_render.h"
#include "ui_draw.h"
#include "ui_frame.h"

namespace datagen {

namespace {

// A stylised quill: the publisher's mark.
void quill(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, s, s);
    setRgba(cr, 240, 236, 224);
    cairo_move_to(cr, 0, 60);
    cairo_curve_to(cr, -26, 20, -22, -30, 0, -70);
    cairo_curve_to(cr, 22, -30, 26, 20, 0, 60);
    cairo_fill(cr);
    setRgba(cr, 40, 60, 90);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 0, 80);
    cairo_line_to(cr, 0, -62);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {  // barbs
        cairo_move_to(cr, 0, 40 - i * 18);
        cairo_line_to(cr, -14 + i, 30 - i * 18);
        cairo_move_to(cr, 0, 46 - i * 18);
        cairo_line_to(cr, 14 - i, 36 - i * 18);
    }
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void publisher(const GenContext& ctx) {
    LookCanvas c(640, 400, Look::Bit16);
    cairo_t* cr = c.cr();
    fillVertical(cr, 0, 0, 640, 400, {18, 30, 52}, {6, 10, 20});
    setRgba(cr, 60, 96, 140, 90);
    cairo_arc(cr, 320, 170, 90, 0, 2 * M_PI);
    cairo_fill(cr);
    quill(cr, 320, 170, 1.0);
    setRgba(cr, 200, 170, 90);
    cairo_rectangle(cr, 200, 296, 240, 2);
    cairo_fill(cr);
    writeWithOverlay(c, joinPath(ctx.dataDir, data_files::PICTURE_PUBLISHER), [&](cairo_t* o) {
        TextStyle s;
        s.size = 40;
        s.bold = true;
        s.align = TextAlign::Center;
        s.r = 236, s.g = 230, s.b = 214;
        drawTextLine(o, Look::Bit16, "QUILLMARK", 320, 276, s);
        TextStyle sub;
        sub.size = 13;
        sub.align = TextAlign::Center;
        sub.r = 200, sub.g = 170, sub.b = 90;
        drawTextLine(o, Look::Bit16, "G  A  M  E  S", 320, 314, sub);
    });
}

// The loading background; the game draws the bar at x 160 to 480, y 376 to 388, on a lacquer tab
// that rises from the frame's bottom edge, so the bar leaves the frame's gold line whole.
void loadingBackground(const GenContext& ctx) {
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        drawToriiGate(cr, 320, 330, 1.5);
        frameTab(cr, 150, 366, 340);
        writeWithOverlay(c, joinPath(ctx.dataDir, lookFile(data_files::PICTURE_SPLASH, look)),
                         [&](cairo_t* o) { drawGameTitle(o, look); });
    }
}

// 320 x 24: the empty bar above, the full bar below (the game shows 12 rows at x 160, y 376).
void progressBar(const GenContext& ctx) {
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(320, 24, look);
        cairo_t* cr = c.cr();
        roundRect(cr, 0, 0, 320, 12, 4);
        setRgba(cr, 70, 40, 30);
        cairo_fill(cr);
        roundRect(cr, 2, 2, 316, 8, 3);
        setRgba(cr, 40, 20, 16);
        cairo_fill(cr);
        roundRect(cr, 0, 12, 320, 12, 4);
        setRgba(cr, 90, 20, 10);
        cairo_fill(cr);
        roundRect(cr, 2, 14, 316, 8, 3);
        fillVertical(cr, 2, 14, 316, 8, {255, 230, 130}, {230, 120, 30});
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_LOADING_BAR, look)));
    }
}

// The game's mark, designed on a 32 by 32 grid and drawn at size by size pixels: a red sun
// crossed by a black belt. The window icon and the desktop icons are all this one drawing.
void drawIcon(LookCanvas& c, int size) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, size / 32.0, size / 32.0);
    setRgba(cr, 255, 244, 220);
    roundRect(cr, 0, 0, 32, 32, 6);
    cairo_fill(cr);
    setRgba(cr, 200, 24, 20);
    cairo_arc(cr, 16, 16, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    setRgba(cr, 20, 16, 16);
    cairo_rectangle(cr, 0, 14, 32, 5);
    cairo_fill(cr);
    cairo_move_to(cr, 14, 17);
    cairo_line_to(cr, 9, 29);
    cairo_line_to(cr, 13, 29);
    cairo_line_to(cr, 17, 18);
    cairo_close_path(cr);
    cairo_move_to(cr, 18, 17);
    cairo_line_to(cr, 23, 29);
    cairo_line_to(cr, 19, 29);
    cairo_line_to(cr, 15, 18);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The window icon, inside the archive.
void icon(const GenContext& ctx) {
    LookCanvas c(32, 32, Look::Bit16);
    drawIcon(c, 32);
    c.writePng(joinPath(ctx.dataDir, data_files::PICTURE_ICON));
}

}  // namespace

void generateDesktopIcons(const GenContext& ctx) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        LookCanvas c(size, size, Look::Bit16);
        drawIcon(c, size);
        c.writePng(joinPath(ctx.runDir, "icons/senvaro-" + std::to_string(size) + ".png"));
    }
}

void generateSplash(const GenContext& ctx) {
    publisher(ctx);
    loadingBackground(ctx);
    progressBar(ctx);
    icon(ctx);
}

}  // namespace datagen
