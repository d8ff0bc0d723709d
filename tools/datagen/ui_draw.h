// Drawing helpers shared by the interface pictures: shapes, panels, buttons, the menu backdrop.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "canvas.h"

namespace datagen {

// An RGB colour from 0..255 components.
struct Rgb {
    int r, g, b;
};

// Adds a rounded rectangle path.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills a rectangle with a vertical gradient from top to bottom.
void fillVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// The scene behind every menu screen: dusk sky, sun, mountains, lacquered frame.
void menuBackdrop(cairo_t* cr);
// A light paper panel with a dark wooden rim and a gold line.
void paperPanel(cairo_t* cr, double x, double y, double w, double h);
// A dark lacquer board of corner radius r and opacity alpha, with a gold line of lineWidth 4 pixels inside
// its edge.
void lacquerBoard(cairo_t* cr, double x, double y, double w, double h, double r, int alpha, double lineWidth);
// A lacquered button face; lit is the highlighted frame (gold and brighter).
void lacquerButton(cairo_t* cr, double x, double y, double w, double h, bool lit);
// The game's name in gold, centred at the top of a 640-wide screen (main menu and loading screen).
void drawGameTitle(cairo_t* cr, Look look);
// A screen title in gold with a dark outline, centred at (320, y) (the panel screens' titles).
void drawScreenTitle(cairo_t* cr, Look look, const std::string& text, double y);
// Finishes the canvas, lets `overlay` draw on the full-size picture (texts: hard pixels in the
// 8-bit look, antialiased in the 16-bit look) and writes the PNG.
void writeWithOverlay(LookCanvas& canvas, const std::string& path,
                      const std::function<void(cairo_t*)>& overlay);

}  // namespace datagen
