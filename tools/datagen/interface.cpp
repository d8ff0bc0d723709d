// The menu screens, their buttons and the fight's status bar, in both looks and both languages.
#include <cmath>
#include <string>

#include "canvas.h"
#include "context.h"
#include "files.h"
#include "interface_texts.h"
#include "interface_parts.h"
#include "scene_props.h"
#include "text_render.h"
#include "ui_draw.h"

namespace datagen {

namespace {

const Look kLooks[] = {Look::Bit8, Look::Bit16};

std::string langPath(const GenContext& ctx, const InterfaceTexts& t, const std::string& name, Look look) {
    return joinPath(ctx.dataDir, "menu/" + t.folder + "/" + name + lookSuffixPlain(look) + ".png");
}

// A screen title in gold with a dark outline, centred at (320, y).
void title(cairo_t* cr, Look look, const std::string& text, double y) {
    TextStyle s;
    s.size = 34;
    s.bold = true;
    s.r = 255, s.g = 214, s.b = 102;
    s.align = TextAlign::Center;
    s.outline = 3;
    s.outR = 40, s.outG = 10, s.outB = 10;
    drawTextLine(cr, look, text, 320, y, s);
}

TextStyle inkStyle(double size, bool bold) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.r = 40, s.g = 22, s.b = 14;
    return s;
}

// An inset well (the background of a control the game draws on).
void well(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, 4);
    setRgba(cr, 120, 84, 50);
    cairo_fill(cr);
    roundRect(cr, x + 1, y + 2, w - 2, h - 3, 3);
    setRgba(cr, 255, 250, 236);
    cairo_fill(cr);
}

void mainButtons(const GenContext& ctx, const InterfaceTexts& t) {
    static const char* const files[] = {"main_button1_start", "main_button1_start2", "main_button2_optionen",
                                        "main_button4_hilfe", "main_button3_highscore", "main_button6_credits",
                                        "main_button5_beenden"};
    for (int i = 0; i < 7; ++i) {
        for (Look look : kLooks) {
            LookCanvas c(138, 60, look);
            lacquerButton(c.cr(), 0, 0, 138, 30, false);
            lacquerButton(c.cr(), 0, 30, 138, 30, true);
            writeWithOverlay(c, langPath(ctx, t, files[i], look), [&](cairo_t* cr) {
                TextStyle s;
                s.size = 15;
                s.bold = true;
                s.align = TextAlign::Center;
                s.r = 255, s.g = 240, s.b = 204;
                s.shadowA = 200;
                drawTextLine(cr, look, t.mainButtons[i], 69, 15, s);
                s.r = 60, s.g = 16, s.b = 10;
                s.shadowA = 0;
                drawTextLine(cr, look, t.mainButtons[i], 69, 45, s);
            });
        }
    }
}

void fightMenuButton(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : kLooks) {
        LookCanvas c(172, 30, look);
        lacquerButton(c.cr(), 0, 0, 86, 30, false);
        lacquerButton(c.cr(), 86, 0, 86, 30, true);
        const std::string path =
            joinPath(ctx.dataDir, "menu/" + t.folder + "/menu_button" + lookSuffixBoth(look) + ".png");
        writeWithOverlay(c, path, [&](cairo_t* cr) {
            TextStyle s;
            s.size = 14;
            s.bold = true;
            s.align = TextAlign::Center;
            s.r = 255, s.g = 240, s.b = 204;
            s.shadowA = 200;
            drawTextLine(cr, look, t.menuButton, 43, 15, s);
            s.r = 60, s.g = 16, s.b = 10;
            s.shadowA = 0;
            drawTextLine(cr, look, t.menuButton, 129, 15, s);
        });
    }
}

void optionsScreen(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : kLooks) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        paperPanel(cr, 16, 96, 608, 296);  // the volume rows' right arrows reach x 616
        well(cr, 438, 115, 106, 28);       // the pixel-perfect ON/OFF word
        well(cr, 438, 157, 106, 28);       // the full-screen ON/OFF word
        well(cr, 396, 232, 188, 24);       // effects dots
        well(cr, 396, 265, 188, 24);       // music dots
        roundRect(cr, 190, 321, 186, 54, 6);  // flag tray
        setRgba(cr, 214, 190, 150);
        cairo_fill(cr);
        // Rules between the rows.
        setRgba(cr, 200, 170, 120);
        for (double y : {210.0, 305.0}) {
            cairo_rectangle(cr, 44, y, 552, 2);
            cairo_fill(cr);
        }
        writeWithOverlay(c, langPath(ctx, t, "menu_optionen", look), [&](cairo_t* o) {
            title(o, look, t.optionsTitle, 52);
            TextStyle s = inkStyle(17, true);
            drawTextLine(o, look, t.pixelPerfect, 50, 129, s);
            drawTextLine(o, look, t.fullscreen, 50, 170, s);
            drawTextLine(o, look, t.effects, 50, 244, s);
            drawTextLine(o, look, t.music, 50, 277, s);
            drawTextLine(o, look, t.language, 50, 348, s);
        });
    }
}

void helpScreen(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : kLooks) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        paperPanel(cr, 24, 96, 592, 296);
        // The page-title strip between the arrows.
        roundRect(cr, 178, 107, 406, 28, 5);
        setRgba(cr, 110, 26, 24);
        cairo_fill(cr);
        writeWithOverlay(c, langPath(ctx, t, "menu_hilfe", look), [&](cairo_t* o) { title(o, look, t.helpTitle, 52); });
    }
}

// A help page: transparent except its title in the strip, its text and the page number,
// so the help screen, the arrows and the confirm button show through.
void helpPages(const GenContext& ctx, const InterfaceTexts& t) {
    static const char* const names[] = {"a", "ca", "cb", "s2", "ta", "tb"};
    for (int p = 0; p < 6; ++p) {
        for (Look look : kLooks) {
            LookCanvas c(640, 400, look);
            writeWithOverlay(c, langPath(ctx, t, std::string("menu_steuerung_") + names[p], look), [&](cairo_t* o) {
                const HelpPage& page = t.help[p];
                TextStyle head;
                head.size = 17;
                head.bold = true;
                head.align = TextAlign::Center;
                head.r = 255, head.g = 226, head.b = 150;
                drawTextLine(o, look, page.title, 381, 121, head);
                TextStyle body = inkStyle(14, false);
                drawTextLines(o, look, page.lines, 48, 160, 19, body);
                TextStyle num = inkStyle(12, true);
                num.align = TextAlign::Right;
                drawTextLine(o, look, t.pageWord + " " + std::to_string(p + 1) + " / 6", 540, 372, num);
            });
        }
    }
}

void creditsScreen(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : kLooks) {
        LookCanvas c(640, 400, look);
        menuBackdrop(c.cr());
        paperPanel(c.cr(), 24, 96, 592, 296);
        writeWithOverlay(c, langPath(ctx, t, "menu_credits", look), [&](cairo_t* o) {
            title(o, look, t.creditsTitle, 52);
            double y = 118;
            for (const std::string& line : t.credits) {
                if (line.empty()) {
                    y += 8;
                    continue;
                }
                TextStyle s = inkStyle(line[0] == '#' ? 13 : 14, line[0] == '#');
                if (line[0] == '#') s.r = 150, s.g = 30, s.b = 24;
                s.align = TextAlign::Center;
                drawTextLine(o, look, line[0] == '#' ? line.substr(1) : line, 320, y, s);
                y += line[0] == '#' ? 17 : 19;
            }
        });
    }
}

void highscoreScreen(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : kLooks) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        // Wide enough on the right to hold the confirm button (556 to 608) inside the panel.
        paperPanel(cr, 100, 136, 524, 256);
        // A slate band behind the belt names (column x 350): they are drawn in the belt's own
        // colour, and white or yellow would vanish on the paper.
        roundRect(cr, 344, 182, 100, 198, 4);
        setRgba(cr, 96, 104, 124);  // flat, so the 8-bit palette keeps it one tone
        cairo_fill(cr);
        // A faint rule under the header and between the rows; the table area stays light.
        setRgba(cr, 210, 180, 130);
        cairo_rectangle(cr, 162, 179, 392, 2);
        cairo_fill(cr);
        setRgba(cr, 232, 214, 180);
        for (int r = 1; r < 8; ++r) {
            cairo_rectangle(cr, 162, 180 + 25 * r, 392, 1);
            cairo_fill(cr);
        }
        writeWithOverlay(c, langPath(ctx, t, "menu_highscore", look), [&](cairo_t* o) { title(o, look, t.highscoreTitle, 60); });
    }
}

void mainMenu(const GenContext& ctx) {
    for (Look look : kLooks) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        drawToriiGate(cr, 110, 380, 1.0);
        drawPineTree(cr, 540, 385, 1.0);
        // A dark lacquer board behind the button column.
        lacquerBoard(cr, 238, 140, 162, 258, 8, 220, 2);
        writeWithOverlay(c, joinPath(ctx.dataDir, std::string("menu/main_menu2") + lookSuffixPlain(look) + ".png"),
                         [&](cairo_t* o) {
                             drawGameTitle(o, look);
                             TextStyle sub;
                             sub.size = 14;
                             sub.bold = true;
                             sub.align = TextAlign::Center;
                             sub.r = 255, sub.g = 240, sub.b = 210;
                             sub.shadowA = 180;
                             drawTextLine(o, look, "K  A  R  A  T  E", 320, 118, sub);
                         });
    }
}

}  // namespace

void generateInterface(const GenContext& ctx) {
    mainMenu(ctx);
    for (const InterfaceTexts* t : {&englishTexts(), &germanTexts()}) {
        mainButtons(ctx, *t);
        fightMenuButton(ctx, *t);
        optionsScreen(ctx, *t);
        helpScreen(ctx, *t);
        helpPages(ctx, *t);
        creditsScreen(ctx, *t);
        highscoreScreen(ctx, *t);
    }
    generateWidgets(ctx);
    generateSplash(ctx);
    generateDesktopIcons(ctx);
    generateMinigame(ctx);
}

}  // namespace datagen
