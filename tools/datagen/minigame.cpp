// Bonus-round sprites: ball, bomb, blast, fragments, and the pick images for their contacts.
#include <cmath>
#include <string>

#include "canvas.h"
#include "files.h"
#include "interface_parts.h"
#include "ui_draw.h"

namespace datagen {

namespace {

// Draws the bonus-round sprite sheets with Cairo and writes a PNG for each look. Visible art goes
// through LookCanvas, while the pick images use a separate exact context and one flat colour.
// Bomb, blast and fragments are laid out in 58 x 50 cells. The pick shapes repeat the coordinates
// of the art instead of being derived from its pixels, so moving a shape means changing both.
// generateMinigame runs the four sheets one after another, and none needs the result of another.
const Look LOOKS[] = {Look::Bit8, Look::Bit16};

std::string gamePath(const GenContext& ctx, const data_files::LookPicture& picture, Look look) {
    return joinPath(ctx.dataDir, lookFile(picture, look));
}

// Takes over the context, so the caller must not use it afterwards. The PNG is written first
// because cairo_get_target only lends the surface, and the context may hold its last reference.
void writeExact(cairo_t* cr, const std::string& path) {
    writeSurfacePng(cairo_get_target(cr), path);
    cairo_destroy(cr);
}

// Ball: a leather ball resting on the bottom centre of its 30 x 30 cell.
void ball(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(30, 30, look);
        cairo_t* cr = c.cr();
        setRgba(cr, 60, 20, 10);
        // This dark disc stays visible as a 1.5 pixel outline, since the shaded disc drawn over it
        // has radius 13 against 14.5 here.
        cairo_arc(cr, 15, 15, 14.5, 0, 2 * M_PI);
        cairo_fill(cr);
        // The inner circle sits up and left of the centre, which puts the highlight there and the
        // darkest tone at the lower right.
        cairo_pattern_t* p = cairo_pattern_create_radial(11, 10, 1, 15, 15, 14);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.75);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 0.95, 0.55, 0.15);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.25, 0.05);
        cairo_set_source(cr, p);
        cairo_arc(cr, 15, 15, 13, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Seams.
        setRgba(cr, 90, 30, 10);
        cairo_set_line_width(cr, 1.5);
        // Cairo's y axis points down, so these angles trace the lower edge of the ball.
        cairo_arc(cr, 15, 15, 13, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
        cairo_move_to(cr, 15, 2);
        // Runs from top to bottom and bows left: halfway along, x is (15 + 3*8 + 3*8 + 15) / 8 =
        // 9.75.
        cairo_curve_to(cr, 8, 10, 8, 20, 15, 28);
        cairo_stroke(cr);
        c.writePng(gamePath(ctx, data_files::PICTURE_BALL, look));

        // Pure red where the ball touches a body.
        cairo_t* pick = createExactContext(30, 30);
        setRgba(pick, 255, 0, 0);
        cairo_arc(pick, 15, 15, 14, 0, 2 * M_PI);
        cairo_fill(pick);
        writeExact(pick, gamePath(ctx, data_files::PICTURE_BALL_PICK, look));
    }
}

// The bomb's body centre in its 58 x 50 cell; its point (29, 44) is drawn on the bomb's position.
constexpr double BOMB_X = 29, BOMB_Y = 30, BOMB_R = 15;

// Everything is placed relative to cx, so x0 alone moves the whole bomb to another cell. The lit
// version only adds to the unlit one, which keeps the two cells identical apart from the spark.
void bombBody(cairo_t* cr, double x0, bool lit) {
    const double cx = x0 + BOMB_X;
    setRgba(cr, 10, 10, 14);
    cairo_arc(cr, cx, BOMB_Y, BOMB_R + 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 5, BOMB_Y - 6, 1, cx, BOMB_Y, BOMB_R);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.6, 0.62, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.2, 0.2, 0.26);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.06, 0.08);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, BOMB_Y, BOMB_R, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The cap and the fuse.
    cairo_save(cr);
    // Moving the origin before rotating tilts the cap around its own spot instead of around the
    // sheet's corner. The restore below brings back sheet coordinates for the fuse.
    cairo_translate(cr, cx + 8, BOMB_Y - 12);
    cairo_rotate(cr, 0.6);
    setRgba(cr, 120, 110, 90);
    cairo_rectangle(cr, -5, -4, 10, 7);
    cairo_fill(cr);
    cairo_restore(cr);
    setRgba(cr, 150, 110, 60);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx + 11, BOMB_Y - 16);
    cairo_curve_to(cr, cx + 14, BOMB_Y - 24, cx + 20, BOMB_Y - 22, cx + 20, BOMB_Y - 27);
    cairo_stroke(cr);
    if (lit) {  // the sparkling fuse tip
        // Must stay equal to the end point of the fuse curve above, or the spark comes loose from
        // the fuse.
        const double sx = cx + 20, sy = BOMB_Y - 27;
        setRgba(cr, 255, 160, 40);
        // Eight rays, 45 degrees apart, are gathered into one path and stroked together after the
        // loop.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx + std::cos(a) * 6, sy + std::sin(a) * 6);
        }
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        setRgba(cr, 255, 255, 200);
        cairo_arc(cr, sx, sy, 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void bomb(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(116, 50, look);
        bombBody(c.cr(), 0, false);
        bombBody(c.cr(), 58, true);
        c.writePng(gamePath(ctx, data_files::PICTURE_BOMB, look));

        // Pure blue over the body: the part a low kick reaches.
        cairo_t* pick = createExactContext(58, 50);
        setRgba(pick, 0, 0, 255);
        cairo_arc(pick, BOMB_X, BOMB_Y, BOMB_R, 0, 2 * M_PI);
        cairo_fill(pick);
        writeExact(pick, gamePath(ctx, data_files::PICTURE_BOMB_PICK, look));
    }
}

// Blast: six cells in 3 columns x 2 rows, flash, fireball, smoke.
void blast(const GenContext& ctx) {
    // The tables are indexed by cell: fire is the radius in pixels, and heat sets the strength of
    // the flame's outer part and, inverted, the density of the smoke.
    const double fire[6] = {12, 19, 24, 24, 20, 16};
    const double heat[6] = {1.0, 0.9, 0.7, 0.45, 0.2, 0.0};
    const double hurt[6] = {12, 19, 23, 22, 0, 0};  // red blast area per cell
    for (Look look : LOOKS) {
        LookCanvas c(174, 100, look);
        cairo_t* cr = c.cr();
        for (int k = 0; k < 6; ++k) {
            // Column is k % 3 and row is k / 3, so cell 4 is centred on (87, 78).
            const double cx = (k % 3) * 58 + 29, cy = (k / 3) * 50 + 28;
            cairo_save(cr);
            cairo_rectangle(cr, (k % 3) * 58, (k / 3) * 50, 58, 50);
            // A spike of radius 24 pointing straight down from y 28 would reach 52 in a cell 50
            // high, so drawing is confined to the cell. Clips only ever shrink, hence the save and
            // restore around each cell.
            cairo_clip(cr);
            // Smoke puffs grow as the fire fades.
            const double smoke = 1 - heat[k];
            for (int i = 0; i < 6; ++i) {
                // Six puffs stand 60 degrees apart, and the ring turns by 0.4 radians from cell to
                // cell.
                const double a = i * M_PI / 3 + k * 0.4;
                const double r = fire[k] * 0.55;
                setRgba(cr, 90 + 40 * static_cast<int>(smoke), 86, 84, static_cast<int>(90 + 120 * smoke));
                cairo_arc(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.8, fire[k] * 0.5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            // The last cell has no heat left and shows smoke alone.
            if (heat[k] > 0) {
                cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 1, cx, cy, fire[k]);
                cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 1);
                cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.8, 0.2, 1);
                // Only the outer stop weakens with heat; the core stays opaque for as long as
                // there is fire.
                cairo_pattern_add_color_stop_rgba(p, 0.8, 0.9, 0.3, 0.05, heat[k]);
                cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.1, 0.0, 0);
                cairo_set_source(cr, p);
                // A spiky ball of fire.
                for (int i = 0; i < 16; ++i) {
                    const double a = i * M_PI / 8 + k;
                    // Odd points are pulled in to 0.7 of the radius, so 16 points give eight
                    // spikes. In cell 0 the radii alternate between 12 and 8.4.
                    const double r = fire[k] * (i % 2 ? 0.7 : 1.0);
                    if (i == 0)
                        cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
                    else
                        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
                }
                cairo_close_path(cr);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            }
            cairo_restore(cr);
        }
        c.writePng(gamePath(ctx, data_files::PICTURE_BLAST, look));

        cairo_t* pick = createExactContext(174, 100);
        setRgba(pick, 255, 0, 0);
        for (int k = 0; k < 6; ++k) {
            // The last two cells get no contact circle of their own, although cell 4 still shows
            // some fire.
            if (hurt[k] <= 0) continue;
            cairo_arc(pick, (k % 3) * 58 + 29, (k / 3) * 50 + 28, hurt[k], 0, 2 * M_PI);
            cairo_fill(pick);
        }
        writeExact(pick, gamePath(ctx, data_files::PICTURE_BLAST_PICK, look));
    }
}

// Fragments: four jagged hot shards, each centred on its cell centre (29, 25), the point
// that knocks a fighter down.
void fragments(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(232, 50, look);
        cairo_t* cr = c.cr();
        for (int n = 0; n < 4; ++n) {
            const double cx = n * 58 + 29, cy = 25;
            cairo_new_path(cr);
            for (int i = 0; i < 7; ++i) {
                const double a = i * 2 * M_PI / 7 + n * 0.9;
                // Integer arithmetic gives a jagged but repeatable radius from 5 to 9. For shard 0
                // the corners lie at 5, 7, 9, 6, 8, 5 and 7; each further shard shifts that
                // pattern.
                const double r = (i * 37 + n * 11) % 5 + 5;
                if (i == 0)
                    cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
                else
                    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            }
            cairo_close_path(cr);
            // Stroking consumes the current path, so a copy is kept for the fill. The copy belongs
            // to this function and has to be destroyed after use.
            cairo_path_t* shard = cairo_copy_path(cr);
            setRgba(cr, 255, 140, 30);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // Filling after the stroke covers the inner half of the 3 pixel line and leaves a
            // glowing rim 1.5 pixels wide.
            cairo_append_path(cr, shard);
            setRgba(cr, 50, 50, 58);
            cairo_fill(cr);
            cairo_path_destroy(shard);
            setRgba(cr, 255, 230, 150);
            cairo_arc(cr, cx - 1, cy - 1, 1.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        c.writePng(gamePath(ctx, data_files::PICTURE_FRAGMENTS, look));
    }
}

}  // namespace

void generateMinigame(const GenContext& ctx) {
    ball(ctx);
    bomb(ctx);
    blast(ctx);
    fragments(ctx);
}

}  // namespace datagen
