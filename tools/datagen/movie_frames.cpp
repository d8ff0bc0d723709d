// The intro's title animation: a rising sun, two leaping fighters, a flash and the title.
#include "movie_frames.h"

#include <algorithm>
#include <cmath>

#include "text_render.h"

namespace datagen {

namespace {

constexpr const char* kTitle = "SENVARO";
constexpr double kPi = 3.14159265358979323846;

// 0 before a, 1 after b, smooth in between.
double ramp(double t, double a, double b) {
    double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

double lerp(double a, double b, double k) { return a + (b - a) * k; }

void drawSky(cairo_t* cr, double t) {
    double glow = ramp(t, 0.0, 2.4);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kMovieHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.08, 0.03, 0.16);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, lerp(0.35, 0.62, glow), lerp(0.1, 0.2, glow), lerp(0.2, 0.22, glow));
    cairo_pattern_add_color_stop_rgb(sky, 1.0, lerp(0.6, 0.92, glow), lerp(0.22, 0.42, glow), 0.18);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    double sunY = lerp(470.0, 270.0, ramp(t, 0.0, 2.6));
    cairo_pattern_t* sun = cairo_pattern_create_radial(320, sunY, 10, 320, sunY, 120);
    cairo_pattern_add_color_stop_rgb(sun, 0.0, 1.0, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgb(sun, 0.85, 0.96, 0.5, 0.2);
    cairo_pattern_add_color_stop_rgba(sun, 1.0, 0.9, 0.35, 0.15, 0.0);
    cairo_set_source(cr, sun);
    cairo_arc(cr, 320, sunY, 120, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
}

void drawHills(cairo_t* cr) {
    // Far range, then the near ground the fighters stand on.
    cairo_set_source_rgb(cr, 0.22, 0.08, 0.2);
    cairo_move_to(cr, 0, 360);
    const double far[][2] = {{70, 300}, {150, 340}, {240, 285}, {330, 345}, {420, 295}, {520, 335}, {590, 305}, {640, 330}};
    for (const auto& p : far) cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.07, 0.03, 0.08);
    cairo_move_to(cr, 0, 395);
    cairo_curve_to(cr, 200, 380, 440, 380, 640, 395);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

// A black fighter silhouette; `leap` 1 = flying kick, 0 = guard stance. Feet at (x, y), facing +x.
void drawFighter(cairo_t* cr, double x, double y, bool facingRight, double leap) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (!facingRight) cairo_scale(cr, -1, 1);
    cairo_set_source_rgb(cr, 0.02, 0.01, 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double hipX = lerp(0, -6, leap), hipY = lerp(-50, -58, leap);
    double shX = lerp(4, -22, leap), shY = lerp(-92, -92, leap);
    cairo_set_line_width(cr, 15);
    cairo_move_to(cr, hipX, hipY);
    cairo_line_to(cr, shX, shY);
    cairo_stroke(cr);
    cairo_arc(cr, shX + lerp(3, -4, leap), shY - 17, 10, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 10);
    // Legs: stance feet apart / front leg kicking straight, back leg tucked.
    limb(cr, hipX, hipY, lerp(16, 28, leap), lerp(-26, -50, leap), lerp(22, 60, leap), lerp(0, -44, leap));
    limb(cr, hipX, hipY, lerp(-14, -22, leap), lerp(-26, -34, leap), lerp(-20, -4, leap), lerp(0, -14, leap));
    // Arms: guard fists / arms swept back and up.
    cairo_set_line_width(cr, 8);
    limb(cr, shX, shY + 4, lerp(18, -34, leap), lerp(-78, -110, leap), lerp(30, -44, leap), lerp(-96, -122, leap));
    limb(cr, shX, shY + 4, lerp(6, -40, leap), lerp(-72, -80, leap), lerp(20, -58, leap), lerp(-84, -70, leap));
    cairo_restore(cr);
}

void drawFighters(cairo_t* cr, double t) {
    const double start = 0.9;
    if (t < start) return;
    double leapK = ramp(t, start, kMovieClash);
    double arc = std::sin(std::clamp((t - start) / (kMovieClash - start), 0.0, 1.0) * kPi);
    double back = ramp(t, kMovieClash, kMovieClash + 0.5);  // after the clash both spring back to a stance
    double x = t < kMovieClash ? lerp(-70, 292, leapK) : lerp(292, 210, back);
    double y = t < kMovieClash ? 392 - 90 * arc - 40 * leapK : lerp(352, 392, back);
    double pose = t < kMovieClash ? std::min(1.0, (t - start) / 0.3) : 1.0 - back;
    drawFighter(cr, x, y, true, pose);
    drawFighter(cr, 640 - x, y, false, pose);
}

void drawTitle(cairo_t* cr, cairo_font_face_t* font, double t) {
    if (t < kMovieTitleIn) return;
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t whole;
    cairo_text_extents(cr, kTitle, &whole);
    double x = 320 - whole.x_advance / 2, baseline = 160;

    // A red brush bar under the title, growing from the centre.
    double bar = ramp(t, 3.5, 4.1);
    if (bar > 0) {
        cairo_set_source_rgb(cr, 0.72, 0.06, 0.06);
        cairo_rectangle(cr, 320 - bar * whole.x_advance / 2, baseline + 14, bar * whole.x_advance, 10);
        cairo_fill(cr);
    }
    for (int i = 0; kTitle[i]; ++i) {
        char letter[2] = {kTitle[i], 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter, &e);
        double k = ramp(t, kMovieTitleIn + i * kMovieLetterGap, kMovieTitleIn + i * kMovieLetterGap + 0.22);
        if (k > 0) {
            double cx = x + e.x_bearing + e.width / 2, cy = baseline + e.y_bearing + e.height / 2;
            double scale = lerp(2.6, 1.0, k);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, scale, scale);
            cairo_translate(cr, -cx, -cy);
            cairo_move_to(cr, x, baseline);
            cairo_text_path(cr, letter);
            cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline - 75, 0, baseline);
            cairo_pattern_add_color_stop_rgba(gold, 0.0, 1.0, 0.97, 0.85, k);
            cairo_pattern_add_color_stop_rgba(gold, 1.0, 0.98, 0.7, 0.2, k);
            cairo_set_source(cr, gold);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(gold);
            cairo_set_source_rgba(cr, 0.35, 0.02, 0.02, k);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        x += e.x_advance;
    }
}

void drawFlashAndFade(cairo_t* cr, double t) {
    double flash = t >= kMovieClash ? std::max(0.0, 1.0 - (t - kMovieClash) / 0.35) : 0.0;
    if (flash > 0) {
        cairo_set_source_rgba(cr, 1, 1, 0.95, flash);
        cairo_paint(cr);
    }
    double dark = std::max(1.0 - ramp(t, 0.0, 0.6), ramp(t, kMovieSeconds - 0.6, kMovieSeconds - 0.04));
    if (dark > 0) {
        cairo_set_source_rgba(cr, 0, 0, 0, dark);
        cairo_paint(cr);
    }
}

}  // namespace

MovieFrames::MovieFrames() : titleFont_(textFace(true)) {}

void MovieFrames::draw(cairo_t* cr, double t) const {
    cairo_save(cr);
    drawSky(cr, t);
    drawHills(cr);
    drawFighters(cr, t);
    drawTitle(cr, titleFont_, t);
    drawFlashAndFade(cr, t);
    cairo_restore(cr);
}

}  // namespace datagen
