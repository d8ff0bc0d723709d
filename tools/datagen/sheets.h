// Fighter sprite sheets: each sheet and its three companions, in both looks.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "figure.h"
#include "poses.h"

namespace datagen {

// Draws one layer of a sheet of posed figures; returns a full-size surface the caller destroys.
cairo_surface_t* renderCells(const std::vector<Pose>& cells, int cellWidth, int height,
                             const FigureStyle& style, Layer layer, Look look, double pickLimitX = 0);

// The four pictures of one sheet in one look, finished.
struct SheetImages {
    cairo_surface_t* layers[4] = {};  // indexed by Layer: sheet, coloring1, coloring2, colorpick
    SheetImages() = default;
    SheetImages(const SheetImages&) = delete;
    SheetImages& operator=(const SheetImages&) = delete;
    ~SheetImages();
};

// Writes the four files of a sheet under `dir` (e.g. character/karateka/8bit) and keeps the images.
void writeSheet(const std::string& dir, const std::string& name, const std::vector<Pose>& cells,
                int cellWidth, const FigureStyle& style, Look look, double pickLimitX, SheetImages& out);

// Writes a contact sheet: per row the tinted figure cells, then the pick cells.
void writeContactSheet(const std::string& path, const std::vector<const SheetImages*>& rows);

}  // namespace datagen
