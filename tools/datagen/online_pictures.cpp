// The online screens' pictures: the page behind the waiting, connecting and message screens
// (both languages, for its title), the connection panel's board and its path row, and the board
// of a room's code.
#include <cmath>
#include <string>

#include "canvas.h"
#include "context.h"
#include "files.h"
#include "interface_parts.h"
#include "scene_props.h"
#include "text_render.h"
#include "ui_draw.h"
#include "ui_frame.h"

namespace datagen {

namespace {

const Look LOOKS[] = {Look::Bit8, Look::Bit16};
// The code plate's size: the game's frontend/online_menu_rooms.h places it at this size.
constexpr int ROOM_CODE_PLATE_W = 330;
constexpr int ROOM_CODE_PLATE_H = 70;

// Two paper lanterns at the title's sides, hung on one rope that sags behind the title: the
// two machines and the line between them.
void lanternRope(cairo_t* cr) {
    const double leftX = 92, rightX = 548, topY = 30;
    setRgba(cr, 40, 14, 14);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 30, 22);
    cairo_curve_to(cr, 200, 70, 440, 70, 610, 22);
    cairo_stroke(cr);
    // Each lantern hangs from the rope on a short cord.
    for (double x : {leftX, rightX}) {
        cairo_move_to(cr, x, topY);
        cairo_line_to(cr, x, topY + 12);
        cairo_stroke(cr);
        drawPaperLantern(cr, x, topY + 34, 0.8);
    }
}

// A thin rule across the page, in a tone the 8-bit palette keeps (a paler one turns pink).
void pageLine(cairo_t* cr, Look look, double y) {
    if (look == Look::Bit8)
        setRgba(cr, 204, 204, 153);
    else
        setRgba(cr, 222, 198, 156);
    cairo_rectangle(cr, 60, y, 520, 2);
    cairo_fill(cr);
}

void onlineBackground(const GenContext& ctx, const std::string& folder, const std::string& titleText) {
    for (Look look : LOOKS) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        lanternRope(cr);
        // The game writes its headline at y 110 to 150, the body to y 330 and the way back at
        // y 340 to 370; the screens have no confirm button, so the page keeps its corner.
        framePage(cr, PAGE_TOP, true, false);
        pageLine(cr, look, 154);
        pageLine(cr, look, 334);
        const std::string path =
            joinPath(ctx.dataDir, languageFileOf(folder, data_files::MENU_ONLINE, look));
        writeWithOverlay(c, path, [&](cairo_t* o) { drawScreenTitle(o, look, titleText, 52); });
    }
}

// The panel over the fight: dark lacquer the scene shows through a little, a gold line inside
// its edge; the game writes five rows of label and value on it from 10 px in.
void connectionPanel(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(260, 104, look);
        lacquerBoard(c.cr(), 0, 0, 260, 104, 6, 205, 1.5);
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_ONLINE_PANEL, look)));
    }
}

// The board a room code is written on, large enough for six capitals read across a room: opaque
// lacquer, the game writes the code on it in light ink. Also the code entry's field.
void codePlate(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(ROOM_CODE_PLATE_W, ROOM_CODE_PLATE_H, look);
        lacquerBoard(c.cr(), 0, 0, ROOM_CODE_PLATE_W, ROOM_CODE_PLATE_H, 8, 255, 2);
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_ONLINE_CODE_PLATE, look)));
    }
}

// The connection panel's last row, below it: how the packets go (direct or through the relay).
void pathBoard(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(260, 20, look);
        lacquerBoard(c.cr(), 0, 0, 260, 20, 4, 205, 1);
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_ONLINE_PATH_BOARD, look)));
    }
}

}  // namespace

void generateOnlinePictures(const GenContext& ctx) {
    onlineBackground(ctx, "eng", "ONLINE MATCH");
    onlineBackground(ctx, "ger", "ONLINE-KAMPF");
    connectionPanel(ctx);
    codePlate(ctx);
    pathBoard(ctx);
}

}  // namespace datagen
