// The screen frame round every menu picture and what joins it: the tabs that rise from its
// bottom edge (behind the main menu's buttons, the loading bar) and the paper page that fills
// it below a title, with a bay at its bottom right for the confirm button.
#pragma once

#include <cairo.h>

namespace datagen {

// Where the frame's inner gold line runs (1 pixel wide on each side of these lines).
constexpr double FRAME_LEFT = 13, FRAME_RIGHT = 627, FRAME_BOTTOM = 387;
// The confirm button's bay: the page keeps clear of x >= BAY_X where y >= BAY_Y. The button is
// drawn at (556, 338, 52, 52); the highscore's scores end at x 551.
constexpr double BAY_X = 552, BAY_Y = 332;
// The page's paper starts here on every panel screen, under the title.
constexpr double PAGE_TOP = 96;

// A lacquer tab from the frame's bottom edge up to y, x to x + w: the frame's gold line runs
// round it, so whatever the game draws on it sits in dark lacquer with an even margin.
void frameTab(cairo_t* cr, double x, double y, double w);

// The paper page filling the frame from `top` down to the frame's bottom line, edged by the
// frame's gold line, with the confirm button's bay cut out of its bottom right corner. A thin
// second line runs inside the edge unless controls stand close to it (innerLine false). A page
// without a confirm button (bay false) keeps its corner.
void framePage(cairo_t* cr, double top, bool innerLine = true, bool bay = true);

// A vertical rule on the page from y0 to y1 at x (a column's edge).
void pageRule(cairo_t* cr, double x, double y0, double y1);

}  // namespace datagen
