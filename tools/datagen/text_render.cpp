/*
 * Draws single or stacked lines of text on a Cairo context in the manner of the chosen look. The
 * font is set before anything is measured, because alignment and width both come from the advance
 * that font gives. The faces load from fixed paths on first use and are then shared, so a missing
 * font file shows up as an exception there.
 */
#include "text_render.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

namespace datagen {

namespace {

const char* const REGULAR = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

cairo_user_data_key_t gFaceKey;

// The FreeType library lives for the generator's run; each face is released by Cairo when
// its last font face reference goes.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType does not start");
        return l;
    }();
    return lib;
}

cairo_font_face_t* loadFace(const char* file) {
    FT_Face ft;
    if (FT_New_Face(library(), file, 0, &ft) != 0)
        throw std::runtime_error(std::string("cannot open ") + file);
    // Cairo does not own the FreeType face it is given, yet needs it as long as the font face
    // lives, so the user data ties the two lifetimes together.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    cairo_font_face_set_user_data(face, &gFaceKey, ft,
                                  [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
    return face;
}

void showLine(cairo_t* cr, Look look, const std::string& utf8, double x, double centreY, const TextStyle& s) {
    setTextFont(cr, look, s.size, s.bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    double left = x;
    if (s.align == TextAlign::Center) left = x - ext.x_advance / 2;
    if (s.align == TextAlign::Right) left = x - ext.x_advance;
    // The baseline lies 0.36 em below the centre: size 16 at centreY 100 gives 105.76, which the
    // 8-bit look rounds to 106.
    double baseline = centreY + s.size * 0.36;
    if (look == Look::Bit8) {  // whole pixels keep the hard glyphs crisp
        left = static_cast<int>(left + 0.5);
        baseline = static_cast<int>(baseline + 0.5);
    }
    if (s.outline > 0) {
        cairo_save(cr);
        cairo_move_to(cr, left, baseline);
        cairo_text_path(cr, utf8.c_str());
        setRgba(cr, s.outR, s.outG, s.outB, s.a);
        // A stroke straddles the glyph's edge, so the doubled width leaves s.outline pixels
        // outside; the main text, drawn last, goes over the inner half.
        cairo_set_line_width(cr, s.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (s.shadowA > 0) {
        setRgba(cr, 0, 0, 0, s.shadowA);
        cairo_move_to(cr, left + 1, baseline + 1);
        cairo_show_text(cr, utf8.c_str());
    }
    setRgba(cr, s.r, s.g, s.b, s.a);
    cairo_move_to(cr, left, baseline);
    cairo_show_text(cr, utf8.c_str());
}

}  // namespace

// The first call loads both faces, whichever is asked for. Callers borrow the pointer and must not
// destroy it.
cairo_font_face_t* textFace(bool bold) {
    static cairo_font_face_t* regular = loadFace(REGULAR);
    static cairo_font_face_t* boldFace = loadFace(BOLD);
    return bold ? boldFace : regular;
}

void setTextFont(cairo_t* cr, Look look, double size, bool bold) {
    cairo_set_font_face(cr, textFace(bold));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    if (look == Look::Bit8) {
        cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_FULL);
    } else {
        cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_SLIGHT);
    }
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

// Leaves the font set on the context, unlike drawTextLine, which restores it.
double textWidth(cairo_t* cr, Look look, const std::string& utf8, const TextStyle& style) {
    setTextFont(cr, look, style.size, style.bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    return ext.x_advance;
}

void drawTextLine(cairo_t* cr, Look look, const std::string& utf8, double x, double centreY,
                  const TextStyle& style) {
    cairo_save(cr);
    showLine(cr, look, utf8, x, centreY, style);
    cairo_restore(cr);
}

void drawTextLines(cairo_t* cr, Look look, const std::vector<std::string>& lines, double x, double centreY,
                   double lineGap, const TextStyle& style) {
    // An empty line keeps its place: with centreY 100 and lineGap 20, the third line stands at 140
    // even if the second is empty.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty()) drawTextLine(cr, look, lines[i], x, centreY + lineGap * i, style);
}

}  // namespace datagen
