// Props drawn into scenes and menu screens: gates, trees, lanterns, buildings.
#pragma once

#include <cairo.h>

namespace datagen {

// A red torii gate standing on (x, groundY); scale 1 is about 150 px tall.
void drawToriiGate(cairo_t* cr, double x, double groundY, double scale);
// A dark pine tree standing on (x, groundY); scale 1 is about 170 px tall.
void drawPineTree(cairo_t* cr, double x, double groundY, double scale);
// A stone lantern standing on (x, groundY); scale 1 is about 70 px tall.
void drawStoneLantern(cairo_t* cr, double x, double groundY, double scale);
// A hanging paper lantern centred at (x, y), glowing.
void drawPaperLantern(cairo_t* cr, double x, double y, double scale);
// A pagoda silhouette standing on (x, groundY) in the colour (r, g, b).
void drawPagoda(cairo_t* cr, double x, double groundY, double scale, int r, int g, int b);

}  // namespace datagen
