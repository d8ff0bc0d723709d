#include "silhouette.h"

namespace datagen {

namespace {

// Saves cr and moves the cell's anchor (73, 138) to (x, y), scaled and facing right or left.
void placeFigure(cairo_t* cr, double x, double y, double scale, bool facingRight) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, facingRight ? scale : -scale, scale);
    cairo_translate(cr, -73, -138);
}

}  // namespace

void drawSilhouette(cairo_t* cr, const Pose& pose, double x, double y, double scale, bool facingRight,
                    Rgb colour, double alpha) {
    placeFigure(cr, x, y, scale, facingRight);
    // The figure's own drawing, used only for its coverage.
    cairo_push_group(cr);
    drawFigure(cr, pose, FigureStyle{}, Layer::Sheet, false);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
}

void drawKarateka(cairo_t* cr, const Pose& pose, double x, double y, double scale, bool facingRight,
                  Look look, Rgb belt) {
    placeFigure(cr, x, y, scale, facingRight);
    const bool detail = look == Look::Bit16;
    drawFigure(cr, pose, FigureStyle{}, Layer::Sheet, detail);
    // The belt tinted as the game tints its layer: the layer's greys times the colour.
    cairo_push_group(cr);
    drawFigure(cr, pose, FigureStyle{}, Layer::Belt, detail);
    cairo_pattern_t* beltShape = cairo_pop_group(cr);
    cairo_set_source_rgb(cr, belt.r / 255.0, belt.g / 255.0, belt.b / 255.0);
    cairo_mask(cr, beltShape);
    cairo_pattern_destroy(beltShape);
    cairo_restore(cr);
}

Pose sheetPose(const char* sheet, int cell) {
    for (const SheetLayout& layout : fighterSheets())
        if (layout.name == sheet && cell >= 0 && cell < static_cast<int>(layout.cells.size()))
            return layout.cells[cell];
    return fighterSheets().front().cells.front();
}

}  // namespace datagen
