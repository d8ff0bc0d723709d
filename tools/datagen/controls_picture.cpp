// The controls screen: the game draws each key's name into the wells at x 230 and 400 (150 by 24,
// rows 30 apart from y 130), the confirm button and the highlight of the Defaults button at
// (400, 336, 140, 30); everything else is painted here.
#include "controls_picture.h"

#include "files.h"
#include "text_render.h"
#include "ui_draw.h"
#include "ui_frame.h"

namespace datagen {

namespace {

// The words of the controls screen in one language.
struct ControlsTexts {
    std::string title, button, defaults, hint;
    std::string players[2];
    std::string rows[6];  // up, down, left, right, fire, second fire
};

const ControlsTexts& textsFor(const std::string& folder) {
    static const ControlsTexts english{"CONTROLS",
                                       "CONTROLS",
                                       "DEFAULTS",
                                       "Choose a key, then press the new one. ESCAPE cancels.",
                                       {"PLAYER 1", "PLAYER 2"},
                                       {"UP", "DOWN", "LEFT", "RIGHT", "FIRE", "FIRE 2"}};
    static const ControlsTexts german{"STEUERUNG",
                                      "STEUERUNG",
                                      "STANDARD",
                                      "Feld wählen, dann die neue Taste drücken. ESCAPE bricht ab.",
                                      {"SPIELER 1", "SPIELER 2"},
                                      {"HOCH", "RUNTER", "LINKS", "RECHTS", "FEUER", "FEUER 2"}};
    return folder == "ger" ? german : english;
}

constexpr double kColumnX[2] = {230, 400}, kBoxW = 150, kBoxH = 24, kFirstRowY = 130, kRowPitch = 30;
constexpr double kDefaultsX = 400, kDefaultsY = 336, kDefaultsW = 140, kDefaultsH = 30;
constexpr double kButtonX = 396, kButtonY = 333, kButtonW = 146, kButtonH = 30;

TextStyle ink(double size, bool bold) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.r = 40, s.g = 22, s.b = 14;
    return s;
}

// A button label: light on the lacquer with a shadow, centred.
TextStyle buttonLabel(double size) {
    TextStyle s;
    s.size = size;
    s.bold = true;
    s.align = TextAlign::Center;
    s.r = 255, s.g = 240, s.b = 204;
    s.shadowA = 200;
    return s;
}

// The inset well a key name is drawn into, as the options screen's word wells.
void keyWell(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x - 2, y - 1, w + 4, h + 2, 4);
    setRgba(cr, 120, 84, 50);
    cairo_fill(cr);
    roundRect(cr, x - 1, y + 1, w + 2, h - 1, 3);
    setRgba(cr, 255, 250, 236);
    cairo_fill(cr);
}

}  // namespace

void drawControlsButtonFace(cairo_t* cr) { lacquerButton(cr, kButtonX, kButtonY, kButtonW, kButtonH, false); }

void drawControlsButtonLabel(cairo_t* cr, Look look, const std::string& folder) {
    drawTextLine(cr, look, textsFor(folder).button, kButtonX + kButtonW / 2, kButtonY + kButtonH / 2,
                 buttonLabel(15));
}

void generateControlsScreen(const GenContext& ctx, const std::string& folder) {
    const ControlsTexts& t = textsFor(folder);
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, kPageTop, false);
        for (double x : kColumnX) {
            for (int row = 0; row < 6; ++row) keyWell(cr, x, kFirstRowY + kRowPitch * row, kBoxW, kBoxH);
        }
        // A rule between the fire keys and the directions, and one above the buttons.
        setRgba(cr, 200, 170, 120);
        cairo_rectangle(cr, 40, kFirstRowY + kRowPitch * 4 - 4, 520, 1);
        cairo_fill(cr);
        cairo_rectangle(cr, 40, 320, 500, 2);
        cairo_fill(cr);
        lacquerButton(cr, kDefaultsX, kDefaultsY, kDefaultsW, kDefaultsH, false);
        const std::string path =
            joinPath(ctx.dataDir, languageFileOf(folder, data_files::MENU_CONTROLS, look));
        writeWithOverlay(c, path, [&](cairo_t* o) {
            drawScreenTitle(o, look, t.title, 52);
            TextStyle head = ink(15, true);
            head.align = TextAlign::Center;
            for (int p = 0; p < 2; ++p)
                drawTextLine(o, look, t.players[p], kColumnX[p] + kBoxW / 2, 113, head);
            const TextStyle label = ink(16, true);
            for (int row = 0; row < 6; ++row)
                drawTextLine(o, look, t.rows[row], 44, kFirstRowY + kRowPitch * row + kBoxH / 2, label);
            drawTextLine(o, look, t.defaults, kDefaultsX + kDefaultsW / 2, kDefaultsY + kDefaultsH / 2,
                         buttonLabel(15));
            TextStyle hint = ink(12, false);
            drawTextLine(o, look, t.hint, 44, 345, hint);
        });
    }
}

}  // namespace datagen
