// The game's own figure as a flat silhouette, for pictures and the intro movie.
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

// The pose of one cell of a fighter sheet (e.g. "special_gruss", 1); the stance if there is none.
[[nodiscard]] Pose sheetPose(const char* sheet, int cell);

}  // namespace datagen
