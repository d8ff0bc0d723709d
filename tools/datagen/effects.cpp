/*
 * Draws the small pictures that accompany a fight and writes them as PNG files for one look.
 * writeEffects opens a canvas per picture, hands its cairo context to a drawing routine and saves
 * the result, so the routines share no state beyond the path and pen settings of that context. The
 * spark and the stars are strips of equal cells, while the bubble is one box meant to be
 * stretched. A detail flag, set for the 16-bit look, adds fine touches and otherwise selects
 * bolder shapes.
 */
#include "effects.h"

#include <cmath>

#include "files.h"

namespace datagen {

namespace {

constexpr double PI = 3.14159265358979323846;

// A star polygon of n points between the radii, turned by `turn` radians.
void starPath(cairo_t* cr, double cx, double cy, int n, double outer, double inner, double turn) {
    // Even steps land on the outer radius and odd ones on the inner. With n = 8 that gives 16
    // corners, 22.5 degrees apart.
    for (int i = 0; i < 2 * n; ++i) {
        const double a = turn + i * PI / n, r = i % 2 ? inner : outer;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Five frames of a burst that flashes, opens and scatters into sparks.
void drawHitSpark(cairo_t* cr, bool detail) {
    // A zero in outer, core or sparks leaves that part out of the frame. alpha fades the star and
    // the sparks, but not the core.
    struct Frame {
        double outer, inner, core, alpha;
        int sparks;
    };
    const Frame frames[5] = {{8, 3.5, 3, 1.0, 0},
                             {15, 6, 5, 1.0, 0},
                             {15.5, 5, 3.5, 1.0, 6},
                             {12, 3, 0, 0.8, 8},
                             {0, 0, 0, 0.6, 8}};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int f = 0; f < 5; ++f) {
        const double cx = f * 32 + 16, cy = 16;
        const Frame& fr = frames[f];
        cairo_save(cr);
        cairo_rectangle(cr, f * 32, 0, 32, 32);  // each frame stays in its own cell
        cairo_clip(cr);
        if (fr.outer > 0) {
            // Each frame turns the star another 0.2 radians so that the burst does not look merely
            // scaled.
            starPath(cr, cx, cy, 8, fr.outer, fr.inner, f * 0.2);
            setRgba(cr, 160, 40, 10, static_cast<int>(255 * fr.alpha));
            cairo_set_line_width(cr, 2.5);
            // The stroke keeps the path, and the fill then paints over its inner half, which
            // leaves a rim about 1.25 pixels wide outside the star.
            cairo_stroke_preserve(cr);
            setRgba(cr, 255, 150, 30, static_cast<int>(255 * fr.alpha));
            cairo_fill(cr);
            starPath(cr, cx, cy, 8, fr.outer * 0.7, fr.inner * 0.8, f * 0.2 + 0.2);
            setRgba(cr, 255, 232, 90, static_cast<int>(255 * fr.alpha));
            cairo_fill(cr);
        }
        if (fr.core > 0) {
            cairo_arc(cr, cx, cy, fr.core, 0, 2 * PI);
            setRgba(cr, 255, 255, 240);
            cairo_fill(cr);
        }
        // Flying sparks: short streaks outwards.
        for (int i = 0; i < fr.sparks; ++i) {
            // The streaks move outwards with the frame number. In frame 4 they run from 4 + 2.2 *
            // 4 = 12.8 to 16.3 or 17.3, past the 16 pixel half cell, so the clip trims some of
            // them.
            const double a = i * 2 * PI / fr.sparks + 0.3 * f, r0 = 4 + 2.2 * f,
                         r1 = r0 + (detail ? 3.5 : 4.5);
            cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
            cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        }
        if (fr.sparks > 0) {
            setRgba(cr, 255, 210, 60, static_cast<int>(255 * fr.alpha));
            cairo_set_line_width(cr, 2.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

// Three frames of three stars circling on a flat ellipse, the near ones larger.
void drawKoStars(cairo_t* cr, bool detail) {
    for (int f = 0; f < 3; ++f) {
        const double cx = f * 50 + 25, cy = 19;
        if (detail) {  // a faint orbit
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 18, 7);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            cairo_restore(cr);
            setRgba(cr, 255, 240, 160, 70);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        // Far stars first.
        double angles[3];
        // The stars stand 120 degrees apart and advance 40 degrees per frame. A fourth frame would
        // equal the first, so the strip loops without a jump.
        for (int k = 0; k < 3; ++k) angles[k] = f * (2 * PI / 9) + k * 2 * PI / 3;
        for (int pass = 0; pass < 2; ++pass) {
            for (double a : angles) {
                const double depth = std::sin(a);  // +1 in front
                // The first pass takes the stars with negative depth and the second the rest, so
                // near stars cover far ones.
                if ((depth >= 0) != (pass == 1)) continue;
                const double size = detail ? 5.5 : 7.5;  // the chunky look needs bigger stars to read
                // The orbit shrinks as the stars grow. At the sides, where depth is 0, a star
                // reaches 23.5 from the centre and its outline 24.5, just inside the 25 pixel half
                // cell.
                const double x = cx + (25 - size - 1.5) * std::cos(a), y = cy + 7 * depth,
                             r = size + 1.2 * depth;
                starPath(cr, x, y, 5, r, r * (detail ? 0.45 : 0.5), -PI / 2 + (detail ? a * 0.5 : 0));
                setRgba(cr, 90, 56, 0);
                cairo_set_line_width(cr, 2);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
                depth >= 0 ? setRgba(cr, 255, 224, 20) : setRgba(cr, 214, 160, 10);
                cairo_fill(cr);
                if (detail) {
                    cairo_arc(cr, x - r * 0.2, y - r * 0.25, r * 0.22, 0, 2 * PI);
                    setRgba(cr, 255, 255, 220);
                    cairo_fill(cr);
                }
            }
        }
    }
}

// A rounded white box whose corners fit the 20 px corner cells, so edges stretch cleanly.
void drawBubble(cairo_t* cr, bool detail) {
    // Cairo joins the four arcs with straight edges by itself. The new sub-path keeps the first
    // arc from being linked to an earlier point.
    auto box = [cr](double x0, double y0, double x1, double y1, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x1 - r, y0 + r, r, -PI / 2, 0);
        cairo_arc(cr, x1 - r, y1 - r, r, 0, PI / 2);
        cairo_arc(cr, x0 + r, y1 - r, r, PI / 2, PI);
        cairo_arc(cr, x0 + r, y0 + r, r, PI, 1.5 * PI);
        cairo_close_path(cr);
    };
    if (detail) {  // soft drop shadow to the lower right
        box(5, 5, 59, 59, 13);
        setRgba(cr, 0, 0, 0, 60);
        cairo_fill(cr);
    }
    // The corner curves end at 2 + 13 = 15 and 56 - 13 = 43, outside the middle cell from 20 to
    // 40, so the stretched part holds straight edges only.
    box(2, 2, 56, 56, 13);
    setRgba(cr, 24, 24, 30);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setRgba(cr, 255, 255, 250);
    cairo_fill(cr);
}

}  // namespace

// The canvas sizes must match the cells the routines assume: 5 by 32 = 160 for the spark and 3 by
// 50 = 150 for the stars. A failed write throws, and the pictures after it are not written.
void writeEffects(const std::string& dataDir, Look look) {
    const std::string d = look == Look::Bit8 ? "8bit" : "16bit";
    const bool detail = look == Look::Bit16;
    {
        LookCanvas c(160, 32, look);
        drawHitSpark(c.cr(), detail);
        c.writePng(joinPath(dataDir, "character/karateka/" + d + "/hit.png"));
    }
    {
        LookCanvas c(150, 38, look);
        drawKoStars(c.cr(), detail);
        c.writePng(joinPath(dataDir, "character/karateka/" + d + "/ko_sterne.png"));
    }
    {
        LookCanvas c(60, 60, look);
        drawBubble(c.cr(), detail);
        c.writePng(joinPath(dataDir, "character/referee/" + d + "/sprechblase_3x3_60px_x_60px.png"));
    }
}

}  // namespace datagen
