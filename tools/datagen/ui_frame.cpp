#include "ui_frame.h"

#include <cmath>

#include "canvas.h"
#include "ui_draw.h"

namespace datagen {

namespace {

const Rgb LACQUER = {30, 8, 12};
const Rgb GOLD = {214, 168, 70};

void gold(cairo_t* cr) {
    setRgba(cr, GOLD.r, GOLD.g, GOLD.b);
    cairo_set_line_width(cr, 2);
}

}  // namespace

void frameTab(cairo_t* cr, double x, double y, double w) {
    const double r = 8;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 400);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, x + w - r, y + r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, 400);
    cairo_close_path(cr);
    setRgba(cr, LACQUER.r, LACQUER.g, LACQUER.b);
    cairo_fill(cr);
    // The frame's line turns up at the tab's sides and runs over its top.
    cairo_new_path(cr);
    cairo_move_to(cr, x + 1, FRAME_BOTTOM + 1);
    cairo_arc(cr, x + r, y + r, r - 1, M_PI, 1.5 * M_PI);
    cairo_arc(cr, x + w - r, y + r, r - 1, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w - 1, FRAME_BOTTOM + 1);
    gold(cr);
    cairo_stroke(cr);
}

void framePage(cairo_t* cr, double top, bool innerLine, bool bay) {
    // A lacquer band across the top of the page, joining the frame's sides.
    setRgba(cr, LACQUER.r, LACQUER.g, LACQUER.b);
    cairo_rectangle(cr, 0, top - 8, 640, 8);
    cairo_fill(cr);
    // The paper, inside the frame's gold line.
    fillVertical(cr, FRAME_LEFT + 1, top, FRAME_RIGHT - FRAME_LEFT - 2, FRAME_BOTTOM - 1 - top,
                 {250, 242, 222}, {240, 230, 202});
    // The bay: frame lacquer from its edge to the screen's edge, its corner rounded. A page
    // without a confirm button keeps its corner: its lines run as if the bay were a point there.
    const double r = 6;
    const double bayY = bay ? BAY_Y : FRAME_BOTTOM;
    if (bay) {
        cairo_new_path(cr);
        cairo_move_to(cr, 640, BAY_Y);
        cairo_arc_negative(cr, BAY_X + r, BAY_Y + r, r, 1.5 * M_PI, M_PI);
        cairo_line_to(cr, BAY_X, 400);
        cairo_line_to(cr, 640, 400);
        cairo_close_path(cr);
        setRgba(cr, LACQUER.r, LACQUER.g, LACQUER.b);
        cairo_fill(cr);
    }
    // The gold line: over the page's top, down both sides, round the bay and along the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, FRAME_RIGHT, bayY + 1);
    cairo_line_to(cr, FRAME_RIGHT, top - 1);
    cairo_line_to(cr, FRAME_LEFT, top - 1);
    cairo_line_to(cr, FRAME_LEFT, FRAME_BOTTOM);
    if (bay) {
        cairo_line_to(cr, BAY_X + 1, FRAME_BOTTOM);
        cairo_arc(cr, BAY_X + r, BAY_Y + r, r - 1, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, FRAME_RIGHT, BAY_Y + 1);
    } else {
        cairo_line_to(cr, FRAME_RIGHT, FRAME_BOTTOM);
        cairo_close_path(cr);
    }
    gold(cr);
    cairo_stroke(cr);
    if (!innerLine) return;
    // A second, thin line inside the paper's edge.
    setRgba(cr, 200, 150, 60);
    cairo_set_line_width(cr, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, FRAME_LEFT + 6.5, top + 5.5);
    cairo_line_to(cr, FRAME_RIGHT - 6.5, top + 5.5);
    cairo_line_to(cr, FRAME_RIGHT - 6.5, bay ? BAY_Y - 5.5 : FRAME_BOTTOM - 6.5);
    if (bay) {
        cairo_line_to(cr, BAY_X - 5.5, BAY_Y - 5.5);
        cairo_line_to(cr, BAY_X - 5.5, FRAME_BOTTOM - 6.5);
    }
    cairo_line_to(cr, FRAME_LEFT + 6.5, FRAME_BOTTOM - 6.5);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void pageRule(cairo_t* cr, double x, double y0, double y1) {
    setRgba(cr, 200, 150, 60);
    cairo_rectangle(cr, x, y0, 2, y1 - y0);
    cairo_fill(cr);
}

}  // namespace datagen
