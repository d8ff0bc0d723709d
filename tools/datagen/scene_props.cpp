/*
 * Draws scenery into a cairo context that the caller supplies, as filled shapes scaled by one
 * factor. Most props stand on a ground line and measure their heights upwards from it, which means
 * subtracting, since y grows downwards; the paper lantern is placed by its centre instead. Parts
 * painted later cover earlier ones, so the order of the fills is part of the picture. Fills use up
 * their path, but the source colour is left changed for whatever the caller draws next.
 */
#include "scene_props.h"

#include <cmath>

#include "canvas.h"

namespace datagen {

void drawToriiGate(cairo_t* cr, double x, double g, double s) {
    const double h = 150 * s, w = 150 * s;
    setRgba(cr, 176, 30, 24);
    // Two pillars, slightly leaning in.
    for (int side : {-1, 1}) {
        // At scale 1 the pillar is 14 px wide at the ground and 12 at the top, and its centre
        // moves in from 54 to 49.5 px beside the middle.
        cairo_move_to(cr, x + side * w * 0.36 - 7 * s, g);
        cairo_line_to(cr, x + side * w * 0.33 - 6 * s, g - h * 0.88);
        cairo_line_to(cr, x + side * w * 0.33 + 6 * s, g - h * 0.88);
        cairo_line_to(cr, x + side * w * 0.36 + 7 * s, g);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The lower beam and the curved top beam.
    cairo_rectangle(cr, x - w * 0.45, g - h * 0.72, w * 0.9, 9 * s);
    cairo_fill(cr);
    setRgba(cr, 30, 14, 14);
    cairo_move_to(cr, x - w * 0.6, g - h * 0.95);
    // The control points lie lower than the ends, so the beam sags in the middle and its tips
    // point up: 142.5 px high at the ends against about 137 in the centre at scale 1.
    cairo_curve_to(cr, x - w * 0.3, g - h * 0.90, x + w * 0.3, g - h * 0.90, x + w * 0.6, g - h * 0.95);
    cairo_line_to(cr, x + w * 0.55, g - h * 0.86);
    cairo_curve_to(cr, x + w * 0.3, g - h * 0.83, x - w * 0.3, g - h * 0.83, x - w * 0.55, g - h * 0.86);
    cairo_close_path(cr);
    cairo_fill(cr);
    setRgba(cr, 176, 30, 24);
    // Painted after the dark beam, this straight red one covers its curved lower edge.
    cairo_rectangle(cr, x - w * 0.5, g - h * 0.86, w, 8 * s);
    cairo_fill(cr);
    // Feet of the pillars.
    setRgba(cr, 30, 14, 14);
    for (int side : {-1, 1}) {
        // The blocks are wider than the pillars, 18 against 14 px, and come last so that they hide
        // the pillars' lower ends.
        cairo_rectangle(cr, x + side * w * 0.36 - 9 * s, g - 10 * s, 18 * s, 10 * s);
        cairo_fill(cr);
    }
}

void drawPineTree(cairo_t* cr, double x, double g, double s) {
    setRgba(cr, 52, 30, 22);
    cairo_move_to(cr, x - 6 * s, g);
    // The outline climbs the left side and returns down the right with the same bends, so the
    // trunk stays curved but nearly even in width.
    cairo_curve_to(cr, x - 2 * s, g - 60 * s, x - 20 * s, g - 110 * s, x - 8 * s, g - 160 * s);
    cairo_line_to(cr, x + 2 * s, g - 160 * s);
    cairo_curve_to(cr, x - 8 * s, g - 110 * s, x + 10 * s, g - 60 * s, x + 8 * s, g);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Flat layered foliage pads, typical of a garden pine.
    const double pads[][4] = {
        {-30, 150, 46, 14}, {10, 120, 52, 15}, {-40, 95, 42, 13}, {16, 70, 38, 12}, {-8, 168, 30, 11}};
    // The four numbers of a pad are its sideways offset, its height above the ground, and half its
    // width and height, before scaling.
    for (const auto& p : pads) {
        setRgba(cr, 26, 62, 40);
        cairo_save(cr);
        cairo_translate(cr, x + p[0] * s, g - p[1] * s);
        cairo_scale(cr, p[2] * s, p[3] * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the fill keeps the ellipse, because the path is already transformed,
        // and gives the next shape the unscaled coordinates.
        cairo_restore(cr);
        cairo_fill(cr);
        setRgba(cr, 46, 92, 58);
        cairo_save(cr);
        // The lighter ellipse is smaller and moved up, yet stays within the dark one: for the
        // first pad its top is 11.9 px above the centre, the pad's own 14.
        cairo_translate(cr, x + p[0] * s, g - p[1] * s - p[3] * s * 0.35);
        cairo_scale(cr, p[2] * s * 0.8, p[3] * s * 0.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void drawStoneLantern(cairo_t* cr, double x, double g, double s) {
    // Takes a width and two heights above the ground. The blue channel is 6 lower, which warms the
    // grey.
    auto box = [&](double w, double y0, double y1, int c) {
        setRgba(cr, c, c, c - 6);
        cairo_rectangle(cr, x - w * s / 2, g - y1 * s, w * s, (y1 - y0) * s);
        cairo_fill(cr);
    };
    // Each box starts at the height where the one before ends, 8, 34 and 40, so changing one
    // height means moving the parts above it, window and roof included.
    box(30, 0, 8, 110);
    box(12, 8, 34, 126);
    box(28, 34, 40, 110);
    box(22, 40, 56, 140);
    setRgba(cr, 255, 210, 120);  // the light window
    cairo_rectangle(cr, x - 6 * s, g - 53 * s, 12 * s, 10 * s);
    cairo_fill(cr);
    setRgba(cr, 96, 96, 90);  // roof
    cairo_move_to(cr, x - 22 * s, g - 56 * s);
    cairo_line_to(cr, x + 22 * s, g - 56 * s);
    cairo_line_to(cr, x + 6 * s, g - 66 * s);
    cairo_line_to(cr, x - 6 * s, g - 66 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, x, g - 69 * s, 4 * s, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawPaperLantern(cairo_t* cr, double x, double y, double s) {
    // The glow fades to full transparency exactly at the radius of the circle filled with it, so
    // no rim shows.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 2 * s, x, y, 40 * s);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.8, 0.4, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.2, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, 40 * s, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this gives up the one from creation,
    // which would otherwise leak.
    cairo_pattern_destroy(glow);
    setRgba(cr, 30, 20, 16);
    cairo_rectangle(cr, x - 0.5 * s, y - 40 * s, 1.5 * s, 26 * s);
    cairo_fill(cr);
    // The two caps reach 1 px into the body at scale 1, and the ellipse painted over them closes
    // the joint.
    cairo_rectangle(cr, x - 6 * s, y - 16 * s, 12 * s, 4 * s);
    cairo_rectangle(cr, x - 6 * s, y + 12 * s, 12 * s, 4 * s);
    cairo_fill(cr);
    setRgba(cr, 230, 70, 40);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 11 * s, 13 * s);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    setRgba(cr, 255, 170, 90);
    cairo_save(cr);
    cairo_translate(cr, x - 2 * s, y - 2 * s);
    cairo_scale(cr, 5 * s, 8 * s);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
}

void drawPagoda(cairo_t* cr, double x, double g, double s, int r, int gr, int b) {
    setRgba(cr, r, gr, b);
    double y = g;
    double w = 60 * s;
    // Each pass adds 18 px of wall and 10 of roof at scale 1 and narrows the next storey to 82 %:
    // widths 60, 49.2, 40.3 and 33.1. With the 24 px spire the tower is 136 px high.
    for (int level = 0; level < 4; ++level) {
        const double bodyH = 18 * s;
        cairo_rectangle(cr, x - w * 0.32, y - bodyH, w * 0.64, bodyH);
        cairo_fill(cr);
        y -= bodyH;
        // Upswept roof.
        cairo_move_to(cr, x - w * 0.62, y - 2 * s);
        cairo_curve_to(cr, x - w * 0.4, y, x - w * 0.3, y - 8 * s, x - w * 0.2, y - 10 * s);
        cairo_line_to(cr, x + w * 0.2, y - 10 * s);
        cairo_curve_to(cr, x + w * 0.3, y - 8 * s, x + w * 0.4, y, x + w * 0.62, y - 2 * s);
        // The eaves hang 3 px below the top of the wall, so roof and wall overlap without a gap.
        cairo_line_to(cr, x + w * 0.5, y + 3 * s);
        cairo_line_to(cr, x - w * 0.5, y + 3 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
        y -= 10 * s;
        w *= 0.82;
    }
    cairo_rectangle(cr, x - 1.5 * s, y - 24 * s, 3 * s, 24 * s);
    cairo_fill(cr);
}

}  // namespace datagen
