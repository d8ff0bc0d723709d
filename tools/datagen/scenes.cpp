// The six fight backgrounds, each a place for a bout, in both looks. The floor meets the wall
// near y 285, so the referee (feet at y 320) and the fighters (y 360) stand on it; each floor
// suits how the game mirrors the shadows there (a shiny floor for a long reflection).
#include <cmath>
#include <cstdint>
#include <string>

#include "canvas.h"
#include "context.h"
#include "files.h"
#include "scene_props.h"
#include "ui_draw.h"

namespace datagen {

namespace {

constexpr double HORIZON = 285;  // where the floor starts

// A small deterministic generator for scattered details (stars, pebbles, windows).
struct Lcg {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0;
    }
};

// Perspective lines of a floor from the horizon to the bottom, converging on (320, vanishY).
void floorLines(cairo_t* cr, double top, double vanishY, double spacing, Rgb c, int alpha, double width) {
    setRgba(cr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr, width);
    for (double xb = -960; xb <= 1600; xb += spacing) {
        const double t = (top - vanishY) / (400 - vanishY);
        cairo_move_to(cr, 320 + (xb - 320) * t, top);
        cairo_line_to(cr, xb, 400);
    }
    cairo_stroke(cr);
}

// Rows across a floor, closer together towards the horizon.
void floorRows(cairo_t* cr, double top, int rows, Rgb c, int alpha, double width) {
    setRgba(cr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr, width);
    for (int i = 1; i <= rows; ++i) {
        const double t = static_cast<double>(i) / rows;
        const double y = top + (400 - top) * t * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 640, y);
    }
    cairo_stroke(cr);
}

// 01, dojo: shoji walls, a scroll, and a polished dark wooden floor that mirrors the room.
void dojo(cairo_t* cr) {
    fillVertical(cr, 0, 0, 640, HORIZON, {115, 62, 20}, {150, 96, 40});
    // Paper screens between dark posts.
    for (int i = 0; i < 8; ++i) {
        const double x = i * 80;
        setRgba(cr, 246, 238, 206);
        cairo_rectangle(cr, x + 10, 70, 60, 200);
        cairo_fill(cr);
        setRgba(cr, 90, 56, 32);
        cairo_set_line_width(cr, 2);
        for (int k = 1; k < 3; ++k) {
            cairo_move_to(cr, x + 10 + k * 20, 70);
            cairo_line_to(cr, x + 10 + k * 20, 270);
        }
        for (int k = 1; k < 5; ++k) {
            cairo_move_to(cr, x + 10, 70 + k * 40);
            cairo_line_to(cr, x + 70, 70 + k * 40);
        }
        cairo_stroke(cr);
        setRgba(cr, 76, 22, 8);
        cairo_rectangle(cr, x - 4, 56, 14, HORIZON - 56);
        cairo_fill(cr);
    }
    setRgba(cr, 76, 22, 8);
    cairo_rectangle(cr, 0, 56, 640, 14);
    cairo_rectangle(cr, 0, 268, 640, 17);
    cairo_fill(cr);
    // The scroll with a red sun in the middle of the back wall.
    setRgba(cr, 40, 24, 16);
    cairo_rectangle(cr, 286, 84, 68, 6);
    cairo_fill(cr);
    setRgba(cr, 250, 246, 232);
    cairo_rectangle(cr, 292, 90, 56, 130);
    cairo_fill(cr);
    setRgba(cr, 190, 30, 26);
    cairo_arc(cr, 320, 130, 17, 0, 2 * M_PI);
    cairo_fill(cr);
    setRgba(cr, 30, 20, 16);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 310, 168);
    cairo_line_to(cr, 330, 168);
    cairo_move_to(cr, 320, 160);
    cairo_line_to(cr, 320, 206);
    cairo_move_to(cr, 308, 190);
    cairo_line_to(cr, 332, 184);
    cairo_stroke(cr);
    setRgba(cr, 40, 24, 16);
    cairo_rectangle(cr, 288, 220, 64, 6);
    cairo_fill(cr);
    // Polished floor: dark boards with the room mirrored faintly in them.
    fillVertical(cr, 0, HORIZON, 640, 400 - HORIZON, {84, 30, 12}, {40, 10, 4});
    for (int i = 0; i < 8; ++i) {
        const double x = i * 80;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, HORIZON, 0, 400);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.8, 0.30);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.95, 0.8, 0.0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x + 10, HORIZON, 60, 115);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    floorLines(cr, HORIZON, -300, 64, {20, 10, 6}, 200, 1.5);
    // A sheen along the floor.
    setRgba(cr, 255, 230, 190, 40);
    cairo_rectangle(cr, 0, 300, 640, 6);
    cairo_fill(cr);
}

// A garden rock resting on the ground at (x, y): half-width w, height h.
void gardenRock(cairo_t* cr, double x, double y, double w, double h) {
    setRgba(cr, 150, 136, 108);  // its shadow on the gravel
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.15, y);
    cairo_scale(cr, w * 1.15, h * 0.35);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w, y - h * 0.9, x - w * 0.4, y - h * 1.5, x + w * 0.1, y - h * 1.4);
    cairo_curve_to(cr, x + w * 0.7, y - h * 1.3, x + w, y - h * 0.7, x + w, y);
    cairo_close_path(cr);
    setRgba(cr, 104, 100, 96);
    cairo_fill(cr);
    cairo_move_to(cr, x - w * 0.7, y - h * 0.6);  // the lit top
    cairo_curve_to(cr, x - w * 0.6, y - h * 1.2, x - w * 0.1, y - h * 1.35, x + w * 0.3, y - h * 1.25);
    cairo_curve_to(cr, x, y - h * 1.0, x - w * 0.4, y - h * 0.8, x - w * 0.7, y - h * 0.6);
    cairo_close_path(cr);
    setRgba(cr, 150, 146, 138);
    cairo_fill(cr);
}

// 02, temple court: a temple hall, red pillars, stone lanterns, stone flags.
void temple(cairo_t* cr) {
    fillVertical(cr, 0, 0, 640, HORIZON, {110, 170, 220}, {220, 232, 236});
    setRgba(cr, 140, 160, 120);  // distant hills
    cairo_move_to(cr, 0, 230);
    cairo_curve_to(cr, 160, 170, 300, 220, 420, 190);
    cairo_curve_to(cr, 520, 170, 600, 200, 640, 190);
    cairo_line_to(cr, 640, HORIZON);
    cairo_line_to(cr, 0, HORIZON);
    cairo_fill(cr);
    // The hall: a platform, pillars, a sweeping roof.
    setRgba(cr, 120, 110, 100);
    cairo_rectangle(cr, 110, 252, 420, 34);
    cairo_fill(cr);
    setRgba(cr, 70, 40, 30);
    cairo_rectangle(cr, 140, 140, 360, 112);
    cairo_fill(cr);
    setRgba(cr, 236, 220, 180);
    for (int i = 0; i < 5; ++i) {  // paper doors
        cairo_rectangle(cr, 162 + i * 66, 160, 50, 92);
        cairo_fill(cr);
    }
    setRgba(cr, 190, 36, 28);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 146 + i * 66, 136, 12, 116);
        cairo_fill(cr);
    }
    setRgba(cr, 50, 50, 60);
    cairo_move_to(cr, 80, 150);
    cairo_curve_to(cr, 150, 140, 200, 110, 230, 80);
    cairo_line_to(cr, 410, 80);
    cairo_curve_to(cr, 440, 110, 490, 140, 560, 150);
    cairo_line_to(cr, 540, 140);
    cairo_line_to(cr, 100, 140);
    cairo_close_path(cr);
    cairo_fill(cr);
    setRgba(cr, 80, 80, 92);
    cairo_rectangle(cr, 226, 72, 188, 8);
    cairo_fill(cr);
    drawStoneLantern(cr, 60, 300, 1.2);
    drawStoneLantern(cr, 580, 300, 1.2);
    drawPineTree(cr, 30, 260, 0.8);
    // Stone flags.
    fillVertical(cr, 0, HORIZON, 640, 400 - HORIZON, {176, 170, 160}, {130, 124, 116});
    floorLines(cr, HORIZON, -120, 70, {96, 90, 84}, 255, 1.5);
    floorRows(cr, HORIZON, 6, {96, 90, 84}, 255, 1.5);
}

// 03, garden: cherry trees, a pagoda far away, a bamboo fence and raked gravel.
void garden(cairo_t* cr) {
    fillVertical(cr, 0, 0, 640, HORIZON, {160, 200, 236}, {240, 236, 226});
    drawPagoda(cr, 470, 240, 1.4, 120, 130, 150);
    setRgba(cr, 110, 150, 100);
    cairo_move_to(cr, 0, 250);
    cairo_curve_to(cr, 200, 220, 440, 250, 640, 230);
    cairo_line_to(cr, 640, HORIZON);
    cairo_line_to(cr, 0, HORIZON);
    cairo_fill(cr);
    // Bamboo fence.
    for (int x = 0; x < 640; x += 12) {
        fillVertical(cr, x, 236, 10, 50, {200, 180, 110}, {150, 130, 70});
    }
    setRgba(cr, 110, 80, 40);
    cairo_rectangle(cr, 0, 248, 640, 3);
    cairo_rectangle(cr, 0, 268, 640, 3);
    cairo_fill(cr);
    // Cherry trees on both sides.
    Lcg rnd{7};
    for (double tx : {70.0, 590.0}) {
        setRgba(cr, 70, 40, 34);
        cairo_move_to(cr, tx - 8, 290);
        cairo_curve_to(cr, tx - 4, 230, tx - 30, 190, tx - 10, 130);
        cairo_line_to(cr, tx + 4, 132);
        cairo_curve_to(cr, tx - 10, 190, tx + 14, 230, tx + 10, 290);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (int i = 0; i < 26; ++i) {
            const double bx = tx + (rnd.next() - 0.5) * 150, by = 70 + rnd.next() * 100;
            const int pink = 200 + static_cast<int>(rnd.next() * 50);
            setRgba(cr, 250, pink - 40, pink);
            cairo_arc(cr, bx, by, 12 + rnd.next() * 12, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // Raked gravel: pale ground with gentle furrows.
    fillVertical(cr, 0, HORIZON, 640, 400 - HORIZON, {226, 214, 188}, {196, 182, 150});
    setRgba(cr, 176, 160, 128);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 14; ++i) {
        const double t = (i + 1) / 14.0;
        const double y = HORIZON + (400 - HORIZON) * t * t;
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= 640; x += 40) cairo_line_to(cr, x, y + std::sin(x * 0.03 + i) * (1 + t * 2));
        cairo_stroke(cr);
    }
    // A few rocks at the edges, set into the gravel: flat, shaded and grounded by a shadow
    // (plain discs read as holes or stray dots at game scale).
    gardenRock(cr, 30, 392, 26, 13);
    gardenRock(cr, 612, 302, 14, 7);
}

// 04, beach: sun over the sea, surf, sand.
void beach(cairo_t* cr) {
    fillVertical(cr, 0, 0, 640, 240, {60, 140, 220}, {190, 226, 246});
    setRgba(cr, 255, 250, 220);
    cairo_arc(cr, 500, 120, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    setRgba(cr, 255, 255, 255, 220);  // clouds
    for (double cx : {110.0, 300.0}) {
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, cx + i * 22, 100 - (i % 2) * 8, 16, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    fillVertical(cr, 0, 240, 640, 40, {30, 100, 170}, {60, 150, 190});
    setRgba(cr, 255, 255, 255, 200);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 3; ++i) {
        const double y = 252 + i * 10;
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= 640; x += 20) cairo_line_to(cr, x, y + ((x / 20 + i) % 2 ? 2 : -1));
        cairo_stroke(cr);
    }
    // Surf, then sand ripples.
    setRgba(cr, 240, 248, 250);
    cairo_move_to(cr, 0, 282);
    for (int x = 0; x <= 640; x += 32) cairo_line_to(cr, x, 280 + std::sin(x * 0.05) * 3);
    cairo_line_to(cr, 640, 290);
    cairo_line_to(cr, 0, 290);
    cairo_fill(cr);
    fillVertical(cr, 0, 288, 640, 112, {236, 214, 160}, {214, 184, 124});
    setRgba(cr, 196, 166, 110);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 8; ++i) {
        const double t = (i + 1) / 8.0;
        const double y = 288 + 112 * t * t;
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= 640; x += 16) cairo_line_to(cr, x, y + std::sin(x * 0.08 + i * 2) * 1.5);
        cairo_stroke(cr);
    }
    // A palm at the left edge.
    setRgba(cr, 110, 80, 50);
    cairo_move_to(cr, 20, 400);
    cairo_curve_to(cr, 30, 300, 60, 200, 90, 150);
    cairo_line_to(cr, 98, 154);
    cairo_curve_to(cr, 70, 210, 44, 300, 40, 400);
    cairo_close_path(cr);
    cairo_fill(cr);
    setRgba(cr, 40, 120, 60);
    for (int i = 0; i < 6; ++i) {
        const double a = -M_PI * 0.1 + i * M_PI / 5.5;
        cairo_move_to(cr, 94, 150);
        cairo_curve_to(cr, 94 + std::cos(a) * 40, 130 - std::sin(a) * 20, 94 + std::cos(a) * 70,
                       150 - std::sin(a) * 10, 94 + std::cos(a) * 80, 170 - std::sin(a) * 30 + 30);
        cairo_curve_to(cr, 94 + std::cos(a) * 60, 150, 94 + std::cos(a) * 30, 150, 94, 156);
        cairo_fill(cr);
    }
}

// 05, harbour at dusk: sea, boats, lanterns, a wooden pier.
void harbour(cairo_t* cr) {
    fillVertical(cr, 0, 0, 640, 230, {70, 40, 90}, {250, 150, 80});
    setRgba(cr, 255, 200, 110);
    cairo_arc(cr, 320, 226, 40, M_PI, 2 * M_PI);
    cairo_fill(cr);
    fillVertical(cr, 0, 226, 640, 60, {200, 110, 80}, {60, 40, 70});
    setRgba(cr, 255, 210, 140, 160);  // the sun's path on the water
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 300 - i * 4, 232 + i * 8, 40 + i * 8, 2);
        cairo_fill(cr);
    }
    // Boats with sails, as silhouettes.
    setRgba(cr, 40, 24, 40);
    for (double bx : {120.0, 510.0}) {
        cairo_move_to(cr, bx - 50, 246);
        cairo_line_to(cr, bx + 50, 246);
        cairo_line_to(cr, bx + 36, 262);
        cairo_line_to(cr, bx - 40, 262);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - 2, 160, 4, 86);
        cairo_fill(cr);
        cairo_move_to(cr, bx + 4, 166);
        cairo_line_to(cr, bx + 40, 236);
        cairo_line_to(cr, bx + 4, 236);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Mooring posts with lanterns along the pier's back edge.
    for (double px : {40.0, 600.0}) {
        setRgba(cr, 50, 30, 24);
        cairo_rectangle(cr, px - 5, 200, 10, 100);
        cairo_fill(cr);
        drawPaperLantern(cr, px, 214, 1.0);
    }
    // Pier boards running across, with a dark edge at the back.
    fillVertical(cr, 0, HORIZON, 640, 400 - HORIZON, {130, 90, 60}, {86, 56, 36});
    floorRows(cr, HORIZON, 9, {60, 36, 22}, 255, 1.5);
    setRgba(cr, 50, 30, 20);
    cairo_rectangle(cr, 0, HORIZON - 3, 640, 5);
    cairo_fill(cr);
    // Warm light on the boards.
    cairo_pattern_t* p = cairo_pattern_create_radial(320, HORIZON, 10, 320, HORIZON, 300);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.7, 0.4, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.7, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, HORIZON + 2, 640, 400 - HORIZON);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// 06, rooftop at night: moon, stars, the city's lights, a flat stone roof.
void rooftop(cairo_t* cr) {
    fillVertical(cr, 0, 0, 640, HORIZON, {8, 10, 30}, {40, 40, 80});
    Lcg rnd{42};
    setRgba(cr, 255, 255, 230);
    for (int i = 0; i < 70; ++i) {
        const double sx = rnd.next() * 640, sy = 56 + rnd.next() * 130;
        cairo_rectangle(cr, std::floor(sx), std::floor(sy), 2, 2);
        cairo_fill(cr);
    }
    setRgba(cr, 250, 246, 220);
    cairo_arc(cr, 520, 100, 26, 0, 2 * M_PI);
    cairo_fill(cr);
    setRgba(cr, 8, 10, 30);
    cairo_arc(cr, 532, 92, 22, 0, 2 * M_PI);
    cairo_fill(cr);
    // City skyline with lit windows.
    double x = 0;
    while (x < 640) {
        const double w = 30 + rnd.next() * 50, h = 50 + rnd.next() * 110;
        setRgba(cr, 24, 24, 44);
        cairo_rectangle(cr, x, HORIZON - h, w, h);
        cairo_fill(cr);
        setRgba(cr, 255, 214, 110);
        for (double wy = HORIZON - h + 8; wy < HORIZON - 30; wy += 12)
            for (double wx = x + 5; wx < x + w - 6; wx += 10)
                if (rnd.next() < 0.35) {
                    cairo_rectangle(cr, wx, wy, 4, 5);
                    cairo_fill(cr);
                }
        x += w + 4;
    }
    // A low parapet, then the roof's stone slabs.
    setRgba(cr, 70, 70, 90);
    cairo_rectangle(cr, 0, HORIZON - 16, 640, 16);
    cairo_fill(cr);
    setRgba(cr, 100, 100, 120);
    cairo_rectangle(cr, 0, HORIZON - 16, 640, 3);
    cairo_fill(cr);
    fillVertical(cr, 0, HORIZON, 640, 400 - HORIZON, {84, 84, 104}, {50, 50, 66});
    floorLines(cr, HORIZON, -200, 90, {36, 36, 50}, 255, 1.5);
    floorRows(cr, HORIZON, 5, {36, 36, 50}, 255, 1.5);
    drawPaperLantern(cr, 30, 250, 0.9);
    drawPaperLantern(cr, 610, 250, 0.9);
}

// The mode line is drawn in light grey at x 281 to 357, y 385 to 397: the mat's front edge lies
// in shadow under it, the floor darkened in its own hue, so the grey reads on the light floors
// (sand, gravel, stone) as on the dark ones.
void bottomShade(cairo_t* cr) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 366, 0, 381);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.35);
    cairo_rectangle(cr, 0, 366, 640, 15);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    setRgba(cr, 0, 0, 0, 185);
    cairo_rectangle(cr, 0, 381, 640, 19);
    cairo_fill(cr);
}

}  // namespace

void generateScenes(const GenContext& ctx) {
    void (*const painters[6])(cairo_t*) = {dojo, temple, garden, beach, harbour, rooftop};
    for (int n = 0; n < 6; ++n) {
        for (Look look : {Look::Bit8, Look::Bit16}) {
            LookCanvas c(640, 400, look);
            painters[n](c.cr());
            bottomShade(c.cr());
            const std::string dir = look == Look::Bit8 ? "bg/8bit/" : "bg/16bit/";
            c.writePng(joinPath(ctx.dataDir, dir + "background_0" + std::to_string(n + 1) + ".png"));
        }
    }
}

}  // namespace datagen
