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
    // The pad page: its title, hint, rows, and the page button's label on each page.
    std::string padTitle, padHint;
    std::string padRows[3];  // fire, second fire, pause
    std::string toPad, toKeys;
    // The options: the button to the second page, that page's title and row labels.
    std::string more, moreTitle;
    // rumble, dead zone, colour-safe fighters, read aloud, input delay, world highscores
    std::string moreRows[6];
    // The side choice: title, the two sides' headings, the hint.
    std::string sidesTitle, sides[2], sidesHint;
};

const ControlsTexts& textsFor(const std::string& folder) {
    static const ControlsTexts english{
        "CONTROLS",
        "CONTROLS",
        "DEFAULTS",
        "Choose a key, then press the new one. ESCAPE cancels.",
        {"PLAYER 1", "PLAYER 2"},
        {"UP", "DOWN", "LEFT", "RIGHT", "FIRE", "FIRE 2"},
        "PAD CONTROLS",
        "Choose a control, then press the pad button. ESCAPE cancels.",
        {"FIRE", "FIRE 2", "PAUSE"},
        "PAD",
        "KEYS",
        "MORE",
        "MORE OPTIONS",
        {"RUMBLE", "STICK DEAD ZONE", "COLOUR-SAFE FIGHTERS", "READ MENUS ALOUD", "ONLINE INPUT DELAY",
         "WORLD HIGHSCORES"},
        "TAKE YOUR SIDE",
        {"LEFT FIGHTER", "RIGHT FIGHTER"},
        "Press fire on your pad or your keys; hold left or right with it to choose."};
    static const ControlsTexts german{
        "STEUERUNG",
        "STEUERUNG",
        "STANDARD",
        "Feld wählen, dann die neue Taste drücken. ESCAPE bricht ab.",
        {"SPIELER 1", "SPIELER 2"},
        {"HOCH", "RUNTER", "LINKS", "RECHTS", "FEUER", "FEUER 2"},
        "PAD-STEUERUNG",
        "Feld wählen, dann den neuen Knopf drücken. ESCAPE bricht ab.",
        {"FEUER", "FEUER 2", "PAUSE"},
        "PAD",
        "TASTEN",
        "WEITERE",
        "WEITERE OPTIONEN",
        {"VIBRATION", "TOTZONE DES STICKS", "FARBSICHERE KÄMPFER", "MENÜS VORLESEN",
         "ONLINE-EINGABEVERZÖGERUNG", "WELT-BESTENLISTE"},
        "SEITE WÄHLEN",
        {"LINKER KÄMPFER", "RECHTER KÄMPFER"},
        "Feuer auf dem Pad oder den Tasten; links oder rechts dazu halten wählt."};
    return folder == "ger" ? german : english;
}

constexpr double COLUMN_X[2] = {230, 400}, BOX_W = 150, BOX_H = 24, FIRST_ROW_Y = 130, ROW_PITCH = 30;
constexpr double DEFAULTS_X = 400, DEFAULTS_Y = 336, DEFAULTS_W = 140, DEFAULTS_H = 30;
constexpr double BUTTON_X = 396, BUTTON_Y = 333, BUTTON_W = 146, BUTTON_H = 30;
// The page button of the controls screen (both pages) and the options' MORE button.
constexpr double PAGE_X = 44, PAGE_Y = 98, PAGE_W = 120, PAGE_H = 24;
constexpr double MORE_X = 200, MORE_Y = 136, MORE_W = 146, MORE_H = 30;
// The options' rows: arrows at x 360 and 600, the word between.
constexpr double ROW_WELL_X = 378, ROW_WELL_W = 220;

TextStyle ink(double size, bool bold) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.r = 40, s.g = 22, s.b = 14;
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

void writeMainMenuButton(Look look, const std::string& path, const std::string& label) {
    LookCanvas c(138, 60, look);
    lacquerButton(c.cr(), 0, 0, 138, 30, false);
    lacquerButton(c.cr(), 0, 30, 138, 30, true);
    writeWithOverlay(c, path, [&](cairo_t* cr) {
        TextStyle s = buttonLabel(15);
        drawTextLine(cr, look, label, 69, 15, s);
        s.r = 60, s.g = 16, s.b = 10;
        s.shadowA = 0;
        drawTextLine(cr, look, label, 69, 45, s);
    });
}

void drawControlsButtonFace(cairo_t* cr) {
    lacquerButton(cr, BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H, false);
    lacquerButton(cr, MORE_X, MORE_Y, MORE_W, MORE_H, false);
}

void drawControlsButtonLabel(cairo_t* cr, Look look, const std::string& folder) {
    drawTextLine(cr, look, textsFor(folder).button, BUTTON_X + BUTTON_W / 2, BUTTON_Y + BUTTON_H / 2,
                 buttonLabel(15));
    drawTextLine(cr, look, textsFor(folder).more, MORE_X + MORE_W / 2, MORE_Y + MORE_H / 2, buttonLabel(15));
}

void optionsRowWell(cairo_t* cr, double y, double h) { keyWell(cr, ROW_WELL_X, y, ROW_WELL_W, h); }

namespace {

// A controls page: the wells of `rows` rows, the rule above the buttons, Defaults and the page
// button; the labels go in the overlay.
void controlsPage(const GenContext& ctx, const ControlsTexts& t, const std::string& folder, bool pad) {
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, PAGE_TOP, false);
        const int rows = pad ? 3 : 6;
        for (double x : COLUMN_X) {
            for (int row = 0; row < rows; ++row) keyWell(cr, x, FIRST_ROW_Y + ROW_PITCH * row, BOX_W, BOX_H);
        }
        setRgba(cr, 200, 170, 120);
        if (!pad) {
            // The rule between the directions and the fire keys stops short of the wells, which
            // leave it only 4 pixels between rows.
            cairo_rectangle(cr, 40, FIRST_ROW_Y + ROW_PITCH * 4 - 4, COLUMN_X[0] - 52, 2);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 40, 320, 500, 2);
        cairo_fill(cr);
        lacquerButton(cr, DEFAULTS_X, DEFAULTS_Y, DEFAULTS_W, DEFAULTS_H, false);
        lacquerButton(cr, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, false);
        const std::string name = pad ? "menu_tasten_pad" : "menu_tasten";
        const std::string path =
            joinPath(ctx.dataDir, "menu/" + folder + "/" + name + lookSuffixPlain(look) + ".png");
        writeWithOverlay(c, path, [&](cairo_t* o) {
            drawScreenTitle(o, look, pad ? t.padTitle : t.title, 52);
            TextStyle head = ink(15, true);
            head.align = TextAlign::Center;
            for (int p = 0; p < 2; ++p)
                drawTextLine(o, look, t.players[p], COLUMN_X[p] + BOX_W / 2, 113, head);
            const TextStyle label = ink(16, true);
            for (int row = 0; row < rows; ++row)
                drawTextLine(o, look, pad ? t.padRows[row] : t.rows[row], 44,
                             FIRST_ROW_Y + ROW_PITCH * row + BOX_H / 2, label);
            drawTextLine(o, look, t.defaults, DEFAULTS_X + DEFAULTS_W / 2, DEFAULTS_Y + DEFAULTS_H / 2,
                         buttonLabel(15));
            drawTextLine(o, look, pad ? t.toKeys : t.toPad, PAGE_X + PAGE_W / 2, PAGE_Y + PAGE_H / 2,
                         buttonLabel(13));
            TextStyle hint = ink(pad ? 11 : 12, false);
            drawTextLine(o, look, pad ? t.padHint : t.hint, 44, 345, hint);
        });
    }
}

}  // namespace

void generateMoreOptionsScreen(const GenContext& ctx, const std::string& folder) {
    const ControlsTexts& t = textsFor(folder);
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, PAGE_TOP, false);
        for (int row = 0; row < 6; ++row) optionsRowWell(cr, 112 + 38 * row, 24);
        const std::string path =
            joinPath(ctx.dataDir, "menu/" + folder + "/menu_optionen2" + lookSuffixPlain(look) + ".png");
        writeWithOverlay(c, path, [&](cairo_t* o) {
            drawScreenTitle(o, look, t.moreTitle, 52);
            const TextStyle label = ink(folder == "ger" ? 14 : 16, true);
            for (int row = 0; row < 6; ++row)
                drawTextLine(o, look, t.moreRows[row], 44, 112 + 38 * row + 11, label);
        });
    }
}

void generateSidesScreen(const GenContext& ctx, const std::string& folder) {
    const ControlsTexts& t = textsFor(folder);
    // The boxes the game writes who took each side into.
    constexpr double BOX_X[2] = {110, 340}, BOX_Y = 175, BOX_W = 190, BOX_H = 50;
    for (Look look : {Look::Bit8, Look::Bit16}) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, PAGE_TOP, false);
        for (double x : BOX_X) keyWell(cr, x, BOX_Y, BOX_W, BOX_H);
        const std::string path =
            joinPath(ctx.dataDir, "menu/" + folder + "/menu_seiten" + lookSuffixPlain(look) + ".png");
        writeWithOverlay(c, path, [&](cairo_t* o) {
            drawScreenTitle(o, look, t.sidesTitle, 52);
            TextStyle head = ink(16, true);
            head.align = TextAlign::Center;
            for (int s = 0; s < 2; ++s)
                drawTextLine(o, look, t.sides[s], BOX_X[s] + BOX_W / 2, BOX_Y - 18, head);
            drawTextLine(o, look, t.sidesHint, 44, 300, ink(12, false));
        });
    }
}

void generateControlsScreen(const GenContext& ctx, const std::string& folder) {
    controlsPage(ctx, textsFor(folder), folder, false);
    controlsPage(ctx, textsFor(folder), folder, true);
}

}  // namespace datagen
