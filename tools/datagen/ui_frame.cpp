#include "ui_frame.h"

#include <cmath>

#include "canvas.h"
#include "ui_draw.h"

namespace datagen {

namespace {

const Rgb kLacquer = {30, 8, 12};
const Rgb kGold = {214, 168, 70};

void gold(cairo_t* cr) {
    setRgba(cr, kGold.r, kGold.g, kGold.b);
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
    setRgba(cr, kLacquer.r, kLacquer.g, kLacquer.b);
    cairo_fill(cr);
    // The frame's line turns up at the tab's sides and runs over its top.
    cairo_new_path(cr);
    cairo_move_to(cr, x + 1, kFrameBottom + 1);
    cairo_arc(cr, x + r, y + r, r - 1, M_PI, 1.5 * M_PI);
    cairo_arc(cr, x + w - r, y + r, r - 1, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w - 1, kFrameBottom + 1);
    gold(cr);
    cairo_stroke(cr);
}

void framePage(cairo_t* cr, double top, bool innerLine, bool bay) {
    // A lacquer band across the top of the page, joining the frame's sides.
    setRgba(cr, kLacquer.r, kLacquer.g, kLacquer.b);
    cairo_rectangle(cr, 0, top - 8, 640, 8);
    cairo_fill(cr);
    // The paper, inside the frame's gold line.
    fillVertical(cr, kFrameLeft + 1, top, kFrameRight - kFrameLeft - 2, kFrameBottom - 1 - top,
                 {250, 242, 222}, {240, 230, 202});
    // The bay: frame lacquer from its edge to the screen's edge, its corner rounded. A page
    // without a confirm button keeps its corner: its lines run as if the bay were a point there.
    const double r = 6;
    const double bayY = bay ? kBayY : kFrameBottom;
    if (bay) {
        cairo_new_path(cr);
        cairo_move_to(cr, 640, kBayY);
        cairo_arc_negative(cr, kBayX + r, kBayY + r, r, 1.5 * M_PI, M_PI);
        cairo_line_to(cr, kBayX, 400);
        cairo_line_to(cr, 640, 400);
        cairo_close_path(cr);
        setRgba(cr, kLacquer.r, kLacquer.g, kLacquer.b);
        cairo_fill(cr);
    }
    // The gold line: over the page's top, down both sides, round the bay and along the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, kFrameRight, bayY + 1);
    cairo_line_to(cr, kFrameRight, top - 1);
    cairo_line_to(cr, kFrameLeft, top - 1);
    cairo_line_to(cr, kFrameLeft, kFrameBottom);
    if (bay) {
        cairo_line_to(cr, kBayX + 1, kFrameBottom);
        cairo_arc(cr, kBayX + r, kBayY + r, r - 1, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, kFrameRight, kBayY + 1);
    } else {
        cairo_line_to(cr, kFrameRight, kFrameBottom);
        cairo_close_path(cr);
    }
    gold(cr);
    cairo_stroke(cr);
    if (!innerLine) return;
    // A second, thin line inside the paper's edge.
    setRgba(cr, 200, 150, 60);
    cairo_set_line_width(cr, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, kFrameLeft + 6.5, top + 5.5);
    cairo_line_to(cr, kFrameRight - 6.5, top + 5.5);
    cairo_line_to(cr, kFrameRight - 6.5, bay ? kBayY - 5.5 : kFrameBottom - 6.5);
    if (bay) {
        cairo_line_to(cr, kBayX - 5.5, kBayY - 5.5);
        cairo_line_to(cr, kBayX - 5.5, kFrameBottom - 6.5);
    }
    cairo_line_to(cr, kFrameLeft + 6.5, kFrameBottom - 6.5);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void pageRule(cairo_t* cr, double x, double y0, double y1) {
    setRgba(cr, 200, 150, 60);
    cairo_rectangle(cr, x, y0, 2, y1 - y0);
    cairo_fill(cr);
}

}  // namespace datagen
