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
// A lacquered button face; lit is the highlighted frame (gold and brighter).
void lacquerButton(cairo_t* cr, double x, double y, double w, double h, bool lit);
// Finishes the canvas, lets `overlay` draw on the full-size picture (texts: hard pixels in the
// 8-bit look, antialiased in the 16-bit look) and writes the PNG.
void writeWithOverlay(LookCanvas& canvas, const std::string& path, const std::function<void(cairo_t*)>& overlay);

}  // namespace datagen
