// The game's own figure as a flat silhouette (pictures, the intro movie) or fully drawn (the menus).
#pragma once

#include <cairo.h>

#include "figure.h"
#include "poses.h"
#include "ui_draw.h"

namespace datagen {

// Draws the posed figure in one flat colour, its feet (the cell's anchor) at (x, y), scaled,
// facing right or (mirrored) left; alpha is its opacity. Edges follow cr's antialiasing.
void drawSilhouette(cairo_t* cr, const Pose& pose, double x, double y, double scale, bool facingRight,
                    Rgb colour, double alpha = 1.0);

// Draws the posed figure as the fighters are drawn: its shaded gi, skin and hair (with the
// 16-bit look's detail) and the belt in the given colour; feet at (x, y), scaled, facing right
// or left.
void drawKarateka(cairo_t* cr, const Pose& pose, double x, double y, double scale, bool facingRight,
                  Look look, Rgb belt);

// The pose of one cell of a fighter sheet (e.g. "special_gruss", 1); the stance if there is none.
[[nodiscard]] Pose sheetPose(const char* sheet, int cell);

}  // namespace datagen
