/*
 * Renders a row of posed figures as four matching layers, writes each layer as a PNG and keeps the
 * surfaces, so that a contact sheet can be composed from them later. writeSheet calls renderCells
 * once per layer and hands the surfaces to a SheetImages, which owns them until it is destroyed.
 * writeContactSheet only borrows them: each row must already be filled and must stay alive during
 * the call.
 */
#include "sheets.h"

#include <algorithm>
#include <cstdint>

#include "files.h"

namespace datagen {

cairo_surface_t* renderCells(const std::vector<Pose>& cells, int cellWidth, int height,
                             const FigureStyle& style, Layer layer, Look look, double pickLimitX) {
    LookCanvas canvas(cellWidth * static_cast<int>(cells.size()), height, look);
    cairo_t* cr = canvas.cr();
    if (layer == Layer::Pick) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // exact red and blue only
    for (size_t i = 0; i < cells.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, static_cast<double>(i) * cellWidth, 0);
        // The clip is set after the translation, so it is in cell coordinates and stops a wide
        // pose from painting into its neighbour. A positive pickLimitX narrows it for the pick
        // layer alone; 0 leaves the full cell.
        const double right = layer == Layer::Pick && pickLimitX > 0 ? pickLimitX : cellWidth;
        cairo_rectangle(cr, 0, 0, right, height);
        cairo_clip(cr);
        drawFigure(cr, cells[i], style, layer, look == Look::Bit16);
        cairo_restore(cr);
    }
    return canvas.finish();
}

SheetImages::~SheetImages() {
    for (cairo_surface_t* s : layers)
        if (s) cairo_surface_destroy(s);
}

// Pass an empty SheetImages: its pointers are overwritten here, not released first.
void writeSheet(const std::string& dir, const std::string& name, const std::vector<Pose>& cells,
                int cellWidth, const FigureStyle& style, Look look, double pickLimitX, SheetImages& out) {
    static const char* const SUB[4] = {"", "coloring1/", "coloring2/", "colorpick/"};
    static const Layer LAYERS[4] = {Layer::Sheet, Layer::Gi, Layer::Belt, Layer::Pick};
    for (int i = 0; i < 4; ++i) {
        out.layers[i] = renderCells(cells, cellWidth, 138, style, LAYERS[i], look, pickLimitX);
        writeSurfacePng(out.layers[i], joinPath(dir, std::string(SUB[i]) + name + ".png"));
    }
}

namespace {

// A copy of a layer multiplied by a colour, as the game's colour modulation does.
cairo_surface_t* tinted(cairo_surface_t* src, int r, int g, int b) {
    // Cairo needs the flush before its pixels are read directly, and the mark_dirty below after
    // they are written.
    cairo_surface_flush(src);
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(out);
    const unsigned char* sp = cairo_image_surface_get_data(src);
    unsigned char* dp = cairo_image_surface_get_data(out);
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(sp + y * ss);
        uint32_t* d = reinterpret_cast<uint32_t*>(dp + y * ds);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = s[x];
            // Here cr is the red channel, not a context. The division rounds down: red 200 tinted
            // by 218 gives 43600 / 255 = 170. With factors up to 255 no channel grows, so the
            // premultiplied colours stay within the untouched alpha.
            const uint32_t cr = ((p >> 16) & 0xff) * r / 255, cg = ((p >> 8) & 0xff) * g / 255,
                           cb = (p & 0xff) * b / 255;
            d[x] = (p & 0xff000000u) | (cr << 16) | (cg << 8) | cb;
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

}  // namespace

void writeContactSheet(const std::string& path, const std::vector<const SheetImages*>& rows) {
    static const int GI[4][3] = {{218, 218, 218}, {0, 55, 97}, {27, 93, 27}, {156, 16, 6}};
    static const int BELT[4][3] = {{0, 0, 0}, {237, 121, 49}, {255, 237, 0}, {127, 81, 34}};
    int maxW = 0;
    for (const SheetImages* r : rows) maxW = std::max(maxW, cairo_image_surface_get_width(r->layers[0]));
    // Each row takes 140 px for a 138 px cell, leaving a 2 px strip between rows.
    const int gap = 16, width = 2 * maxW + gap, height = static_cast<int>(rows.size()) * 140;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(out);
    setRgba(cr, 122, 112, 100);
    cairo_paint(cr);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = static_cast<double>(i) * 140;
        // The gi colour changes with each row and the belt colour after every four, so row index 5
        // gets gi 1 and belt 1; the pairs repeat after 16 rows.
        const int* gi = GI[i % 4];
        const int* belt = BELT[(i / 4) % 4];
        cairo_surface_t* l1 = tinted(rows[i]->layers[1], gi[0], gi[1], gi[2]);
        cairo_surface_t* l2 = tinted(rows[i]->layers[2], belt[0], belt[1], belt[2]);
        for (cairo_surface_t* s : {rows[i]->layers[0], l1, l2}) {
            cairo_set_source_surface(cr, s, 0, y);
            cairo_paint(cr);
        }
        // The context holds its own reference to its current source, so the tinted copies can be
        // released here.
        cairo_surface_destroy(l1);
        cairo_surface_destroy(l2);
        setRgba(cr, 70, 64, 58);
        cairo_rectangle(cr, maxW + gap, y, cairo_image_surface_get_width(rows[i]->layers[3]), 138);
        cairo_fill(cr);
        cairo_set_source_surface(cr, rows[i]->layers[3], maxW + gap, y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    writeSurfacePng(out, path);
    cairo_surface_destroy(out);
}

}  // namespace datagen
