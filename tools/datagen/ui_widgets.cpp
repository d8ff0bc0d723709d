// Small interface pictures: confirm button, arrows, dots, flags, point markers, status bar.
#include <cmath>
#include <string>

#include "canvas.h"
#include "files.h"
#include "interface_parts.h"
#include "ui_draw.h"

namespace datagen {

namespace {

const Look LOOKS[] = {Look::Bit8, Look::Bit16};

// A shaded ball-shaped dot of diameter d at (x, y) in the colour c.
void orb(cairo_t* cr, double x, double y, double d, Rgb c, Rgb rim) {
    const double r = d / 2;
    setRgba(cr, rim.r, rim.g, rim.b);
    cairo_arc(cr, x + r, y + r, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x + r * 0.7, y + r * 0.6, r * 0.1, x + r, y + r, r);
    cairo_pattern_add_color_stop_rgb(p, 0, std::fmin(1, c.r / 255.0 + 0.45), std::fmin(1, c.g / 255.0 + 0.45),
                                     std::fmin(1, c.b / 255.0 + 0.45));
    cairo_pattern_add_color_stop_rgb(p, 1, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x + r, y + r, r - 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void confirmButton(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(104, 52, look);
        cairo_t* cr = c.cr();
        for (int f = 0; f < 2; ++f) {
            const double x = f * 52;
            lacquerButton(cr, x + 2, 2, 48, 48, f == 1);
            // A brush-stroke tick.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 7);
            setRgba(cr, 30, 8, 8);
            cairo_move_to(cr, x + 14, 27);
            cairo_line_to(cr, x + 23, 37);
            cairo_line_to(cr, x + 39, 15);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 4);
            if (f == 1)
                setRgba(cr, 255, 255, 255);
            else
                setRgba(cr, 255, 222, 130);
            cairo_move_to(cr, x + 14, 26);
            cairo_line_to(cr, x + 23, 36);
            cairo_line_to(cr, x + 39, 14);
            cairo_stroke(cr);
        }
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_CONFIRM_BUTTON, look)));
    }
}

void arrows(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(32, 18, look);
        cairo_t* cr = c.cr();
        for (int side = 0; side < 2; ++side) {
            const double x0 = side * 16;
            auto tri = [&](double inset) {
                if (side == 0) {
                    cairo_move_to(cr, x0 + 1 + inset * 1.6, 9);
                    cairo_line_to(cr, x0 + 15 - inset, 1 + inset);
                    cairo_line_to(cr, x0 + 15 - inset, 17 - inset);
                } else {
                    cairo_move_to(cr, x0 + 15 - inset * 1.6, 9);
                    cairo_line_to(cr, x0 + 1 + inset, 1 + inset);
                    cairo_line_to(cr, x0 + 1 + inset, 17 - inset);
                }
                cairo_close_path(cr);
            };
            tri(0);
            setRgba(cr, 40, 10, 8);
            cairo_fill(cr);
            tri(2);
            setRgba(cr, 232, 170, 50);
            cairo_fill(cr);
        }
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_ARROWS, look)));
    }
}

void dots(const GenContext& ctx) {
    for (Look look : LOOKS) {
        {
            LookCanvas c(18, 18, look);
            orb(c.cr(), 0, 0, 18, {30, 90, 210}, {14, 24, 60});
            c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_LIT_DOT, look)));
        }
        {
            // Empty socket: drawn 18x18 on the options screen and 16x16 on the status bar.
            LookCanvas c(16, 16, look);
            orb(c.cr(), 0, 0, 16, {150, 140, 130}, {70, 60, 56});
            c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_UNLIT_DOT, look)));
        }
        {
            LookCanvas c(16, 16, look);
            orb(c.cr(), 0, 0, 16, {220, 30, 24}, {80, 10, 8});
            c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_RED_DOT, look)));
        }
        {
            // Half point: the upper half red, the lower half empty, so it reads the same mirrored.
            LookCanvas c(16, 16, look);
            cairo_t* cr = c.cr();
            orb(cr, 0, 0, 16, {150, 140, 130}, {70, 60, 56});
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, 16, 8);
            cairo_clip(cr);
            orb(cr, 0, 0, 16, {220, 30, 24}, {80, 10, 8});
            cairo_restore(cr);
            c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_HALF_RED_DOT, look)));
        }
    }
}

void ukFlag(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setRgba(cr, 1, 33, 105);
    cairo_paint(cr);
    cairo_set_line_width(cr, h * 0.2);
    setRgba(cr, 255, 255, 255);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
    cairo_stroke(cr);
    cairo_set_line_width(cr, h * 0.07);
    setRgba(cr, 200, 16, 46);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
    cairo_stroke(cr);
    setRgba(cr, 255, 255, 255);
    cairo_rectangle(cr, x + w / 2 - h * 0.17, y, h * 0.34, h);
    cairo_rectangle(cr, x, y + h / 2 - h * 0.17, w, h * 0.34);
    cairo_fill(cr);
    setRgba(cr, 200, 16, 46);
    cairo_rectangle(cr, x + w / 2 - h * 0.1, y, h * 0.2, h);
    cairo_rectangle(cr, x, y + h / 2 - h * 0.1, w, h * 0.2);
    cairo_fill(cr);
    cairo_restore(cr);
}

void germanFlag(cairo_t* cr, double x, double y, double w, double h) {
    setRgba(cr, 0, 0, 0);
    cairo_rectangle(cr, x, y, w, h / 3 + 0.5);
    cairo_fill(cr);
    setRgba(cr, 221, 0, 0);
    cairo_rectangle(cr, x, y + h / 3, w, h / 3 + 0.5);
    cairo_fill(cr);
    setRgba(cr, 255, 206, 0);
    cairo_rectangle(cr, x, y + 2 * h / 3, w, h / 3);
    cairo_fill(cr);
}

// The flags' frames: dark wood for a plain flag, and for the chosen language a wide light gold
// frame with a dark line between it and the flag, so it stands out from the German flag's gold
// stripe as from the British flag's white.
void flags(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(156, 88, look);
        cairo_t* cr = c.cr();
        for (int row = 0; row < 2; ++row) {
            for (int chosen = 0; chosen < 2; ++chosen) {
                const double x = chosen * 78, y = row * 44;
                roundRect(cr, x + 1, y + 1, 76, 42, 4);
                if (chosen)
                    setRgba(cr, 255, 240, 170);
                else
                    setRgba(cr, 60, 30, 16);
                cairo_fill(cr);
                if (chosen) {  // the dark line round the flag, inside the light frame
                    setRgba(cr, 40, 16, 10);
                    cairo_rectangle(cr, x + 4, y + 4, 70, 36);
                    cairo_fill(cr);
                }
                const double fx = x + 6, fy = y + 6, fw = 66, fh = 32;
                if (row == 0)
                    ukFlag(cr, fx, fy, fw, fh);
                else
                    germanFlag(cr, fx, fy, fw, fh);
                if (!chosen) {  // a plain flag is shown a little dimmed
                    setRgba(cr, 40, 30, 20, 90);
                    cairo_rectangle(cr, fx, fy, fw, fh);
                    cairo_fill(cr);
                }
            }
        }
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_FLAGS, look)));
    }
}

// The fight's status bar, one lacquer board in the menus' panel style: paper fields hang from
// its top edge where the black texts stand, mirrored about the middle (x 320): each fighter's
// name and score (x 131 to 203 and 437 to 509, the point markers on the lacquer outside them),
// TIME and LEVEL (216 to 314 and 326 to 424), joined below by a sash from x 64 to 576 that holds
// the belt texts (centred at 320, or at 170 and 470), their colours kept readable by the fonts'
// dark edge. The sash and the gold lines carry the board when a bonus round leaves TIME and the
// belts out; below the trim it is transparent, so the scene shows instead of an empty band.
void statusBarPaper(cairo_t* cr, bool fields, bool sash) {
    const double columns[][2] = {{131, 203}, {216, 314}, {326, 424}, {437, 509}};
    cairo_new_path(cr);
    for (const auto& f : columns) {
        if (!fields) break;  // open at the top: they hang from the board's edge
        cairo_move_to(cr, f[0], -2);
        cairo_line_to(cr, f[0], 17);
        cairo_arc_negative(cr, f[0] + 4, 17, 4, M_PI, M_PI / 2);
        cairo_line_to(cr, f[1] - 4, 21);
        cairo_arc_negative(cr, f[1] - 4, 17, 4, M_PI / 2, 0);
        cairo_line_to(cr, f[1], -2);
        cairo_close_path(cr);
    }
    if (sash) roundRect(cr, 64, 20, 512, 15, 7);
}

void statusBar(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(640, 54, look);
        cairo_t* cr = c.cr();
        fillVertical(cr, 0, 0, 640, 38, {58, 16, 20}, {30, 8, 12});
        // A faint grain across the lacquer, lighter to the top.
        setRgba(cr, 255, 220, 180, 14);
        for (double y = 3; y < 36; y += 5) {
            cairo_rectangle(cr, 0, y, 640, 1);
            cairo_fill(cr);
        }
        // The paper: its gold rim first, then the paper inside it.
        statusBarPaper(cr, true, true);
        setRgba(cr, 214, 168, 70);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int part = 0; part < 2; ++part) {  // one at a time: their outlines run opposite ways
            cairo_pattern_t* paper = cairo_pattern_create_linear(0, 0, 0, 36);
            cairo_pattern_add_color_stop_rgb(paper, 0, 252 / 255.0, 246 / 255.0, 230 / 255.0);
            cairo_pattern_add_color_stop_rgb(paper, 1, 238 / 255.0, 228 / 255.0, 200 / 255.0);
            statusBarPaper(cr, part == 0, part == 1);
            cairo_set_source(cr, paper);
            cairo_fill(cr);
            cairo_pattern_destroy(paper);
        }
        // The sash's stitching, broken where the fields meet it.
        setRgba(cr, 214, 190, 150);
        cairo_rectangle(cr, 72, 32, 496, 1);
        cairo_fill(cr);
        // Gold studs on the lacquer between the fields, and at the sash's ends.
        for (double x : {209.5, 320.0, 430.5}) {
            setRgba(cr, 214, 168, 70);
            cairo_arc(cr, x, 9, 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        for (double x : {28.0, 612.0}) {  // a small diamond beyond each sash end, under the markers
            cairo_move_to(cr, x, 24);
            cairo_line_to(cr, x + 5, 28);
            cairo_line_to(cr, x, 32);
            cairo_line_to(cr, x - 5, 28);
            cairo_close_path(cr);
            setRgba(cr, 214, 168, 70);
            cairo_fill(cr);
        }
        // The trim: a gold line, then a soft shadow on the scene.
        setRgba(cr, 200, 150, 60);
        cairo_rectangle(cr, 0, 38, 640, 2);
        cairo_fill(cr);
        setRgba(cr, 84, 14, 12);
        cairo_rectangle(cr, 0, 40, 640, 2);
        cairo_fill(cr);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 42, 0, 48);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
        cairo_rectangle(cr, 0, 42, 640, 6);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_BAR_FRAME, look)));
    }
}

}  // namespace

void generateWidgets(const GenContext& ctx) {
    confirmButton(ctx);
    arrows(ctx);
    dots(ctx);
    flags(ctx);
    statusBar(ctx);
}

}  // namespace datagen
