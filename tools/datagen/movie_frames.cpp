// The intro's title animation: a rising sun, two leaping fighters, a flash and the title.
#include "movie_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "silhouette.h"
#include "text_render.h"

namespace datagen {

namespace {

constexpr const char* TITLE = "SENVARO";
constexpr double PI = 3.14159265358979323846;
constexpr double SKY_DITHER = 4.0;  // levels from the darkest to the lightest dither step

// 0 before a, 1 after b, smooth in between.
double ramp(double t, double a, double b) {
    double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

double lerp(double a, double b, double k) { return a + (b - a) * k; }

// Dither for the sky: a fixed noise of about two levels, the same at a pixel in every frame (so
// the encoder predicts it from the frame before instead of paying for it again), strong enough
// that the codec's quantiser keeps some of it. A finer ordered dither would be smoothed away and
// the sky would stand in 8-pixel bands again.
double ditherAt(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return ((h & 0xffff) / 65536.0 - 0.5) * SKY_DITHER + 0.5;
}

struct Colour {
    double r, g, b;
};

Colour mix(const Colour& a, const Colour& b, double k) {
    return {lerp(a.r, b.r, k), lerp(a.g, b.g, k), lerp(a.b, b.b, k)};
}

// The dusk sky and the rising sun, computed per pixel and dithered into the picture: gradients
// this gentle, rounded to 8 bits, would stand in bands that the encoder then makes worse.
void drawSky(cairo_t* cr, double t) {
    const double glow = ramp(t, 0.0, 2.4);
    const Colour top = {0.08, 0.03, 0.16};
    const Colour middle = {lerp(0.35, 0.62, glow), lerp(0.1, 0.2, glow), lerp(0.2, 0.22, glow)};
    const Colour bottom = {lerp(0.6, 0.92, glow), lerp(0.22, 0.42, glow), 0.18};
    const double sunY = lerp(470.0, 270.0, ramp(t, 0.0, 2.6));
    const Colour sunCore = {1.0, 0.9, 0.55}, sunRim = {0.96, 0.5, 0.2}, sunEdge = {0.9, 0.35, 0.15};

    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < MOVIE_HEIGHT; ++y) {
        const double v = (y + 0.5) / MOVIE_HEIGHT;
        const Colour sky = v < 0.6 ? mix(top, middle, v / 0.6) : mix(middle, bottom, (v - 0.6) / 0.4);
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < MOVIE_WIDTH; ++x) {
            Colour c = sky;
            const double d = std::hypot(x + 0.5 - 320, y + 0.5 - sunY);
            if (d < 120) {  // the sun's radial gradient, fading out at its rim
                const double k = std::max(0.0, (d - 10) / 110);
                const Colour sun =
                    k < 0.85 ? mix(sunCore, sunRim, k / 0.85) : mix(sunRim, sunEdge, (k - 0.85) / 0.15);
                const double a = k < 0.85 ? 1.0 : 1.0 - (k - 0.85) / 0.15;
                c = mix(c, sun, a);
            }
            const double th = ditherAt(x, y);
            auto level = [&](double value) {
                return static_cast<uint32_t>(std::clamp(std::floor(value * 255.0 + th), 0.0, 255.0));
            };
            row[x] = 0xff000000u | (level(c.r) << 16) | (level(c.g) << 8) | level(c.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

void drawHills(cairo_t* cr) {
    // Far range, then the near ground the fighters stand on.
    cairo_set_source_rgb(cr, 0.22, 0.08, 0.2);
    cairo_move_to(cr, 0, 360);
    const double far[][2] = {{70, 300},  {150, 340}, {240, 285}, {330, 345},
                             {420, 295}, {520, 335}, {590, 305}, {640, 330}};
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

// One fighter: the game's own figure in silhouette, its feet (the cell's anchor) at (x, y).
void drawFighter(cairo_t* cr, const Pose& pose, double x, double y, bool facingRight) {
    drawSilhouette(cr, pose, x, y, 1.0, facingRight, {8, 4, 12});
}

// The two fighters crouch, leap at each other, meet in flying side kicks over the middle and
// land back in their stance.
void drawFighters(cairo_t* cr, double t, const Pose poses[4]) {
    const double start = 0.9;
    if (t < start) return;
    enum { Crouch, Tucked, Kick, Stance };
    double x, y;
    int pose;
    if (t < MOVIE_CLASH) {
        const double k = ramp(t, start, MOVIE_CLASH);
        const double arc = std::sin(std::clamp((t - start) / (MOVIE_CLASH - start), 0.0, 1.0) * PI);
        x = lerp(-80, 252, k);
        y = 392 - 70 * arc;
        pose = t < start + 0.25 ? Crouch : k < 0.55 ? Tucked : Kick;
    } else {
        const double back = ramp(t, MOVIE_CLASH, MOVIE_CLASH + 0.6);
        x = lerp(252, 196, back);
        y = 392 - 40 * std::sin(back * PI);
        pose = back < 0.7 ? Tucked : Stance;
    }
    drawFighter(cr, poses[pose], x, y, true);
    drawFighter(cr, poses[pose], 640 - x, y, false);
}

void drawTitle(cairo_t* cr, cairo_font_face_t* font, double t) {
    if (t < MOVIE_TITLE_IN) return;
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t whole;
    cairo_text_extents(cr, TITLE, &whole);
    double x = 320 - whole.x_advance / 2, baseline = 160;

    // A red brush bar under the title, growing from the centre.
    double bar = ramp(t, 3.5, 4.1);
    if (bar > 0) {
        cairo_set_source_rgb(cr, 0.72, 0.06, 0.06);
        cairo_rectangle(cr, 320 - bar * whole.x_advance / 2, baseline + 14, bar * whole.x_advance, 10);
        cairo_fill(cr);
    }
    for (int i = 0; TITLE[i]; ++i) {
        char letter[2] = {TITLE[i], 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter, &e);
        double k = ramp(t, MOVIE_TITLE_IN + i * MOVIE_LETTER_GAP, MOVIE_TITLE_IN + i * MOVIE_LETTER_GAP + 0.22);
        if (k > 0) {
            double cx = x + e.x_bearing + e.width / 2, cy = baseline + e.y_bearing + e.height / 2;
            // Each letter pops up from small with a little overshoot and is solid early on: a
            // letter shrinking from large while faint showed its bars as pale blocks on the sky.
            const double scale = k < 0.7 ? lerp(0.3, 1.12, k / 0.7) : lerp(1.12, 1.0, (k - 0.7) / 0.3);
            const double a = std::min(1.0, k * 2.5);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, scale, scale);
            cairo_translate(cr, -cx, -cy);
            cairo_move_to(cr, x, baseline);
            cairo_text_path(cr, letter);
            cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline - 75, 0, baseline);
            cairo_pattern_add_color_stop_rgba(gold, 0.0, 1.0, 0.97, 0.85, a);
            cairo_pattern_add_color_stop_rgba(gold, 1.0, 0.98, 0.7, 0.2, a);
            cairo_set_source(cr, gold);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(gold);
            cairo_set_source_rgba(cr, 0.35, 0.02, 0.02, a);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        x += e.x_advance;
    }
}

void drawFlashAndFade(cairo_t* cr, double t) {
    double flash = t >= MOVIE_CLASH ? std::max(0.0, 1.0 - (t - MOVIE_CLASH) / 0.35) : 0.0;
    if (flash > 0) {
        cairo_set_source_rgba(cr, 1, 1, 0.95, flash);
        cairo_paint(cr);
    }
    double dark = std::max(1.0 - ramp(t, 0.0, 0.6), ramp(t, MOVIE_SECONDS - 0.6, MOVIE_SECONDS - 0.04));
    if (dark > 0) {
        cairo_set_source_rgba(cr, 0, 0, 0, dark);
        cairo_paint(cr);
    }
}

}  // namespace

MovieFrames::MovieFrames()
    : titleFont_(textFace(true)),
      poses_{sheetPose("angriff_kick_jump", 0), sheetPose("angriff_kick_jump", 1),
             sheetPose("angriff_kick_jump", 2), sheetPose("bewegung_gehen", 0)} {}

void MovieFrames::draw(cairo_t* cr, double t) const {
    cairo_save(cr);
    drawSky(cr, t);
    drawHills(cr);
    drawFighters(cr, t, poses_);
    drawTitle(cr, titleFont_, t);
    drawFlashAndFade(cr, t);
    cairo_restore(cr);
}

}  // namespace datagen
