// The menu screens, their buttons and the fight's status bar, in both looks and both languages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "context.h"
#include "controls_picture.h"
#include "files.h"
#include "interface_parts.h"
#include "interface_texts.h"
#include "pad_glyphs.h"
#include "scene_props.h"
#include "silhouette.h"
#include "text_render.h"
#include "ui_draw.h"
#include "ui_frame.h"

namespace datagen {

namespace {

const Look LOOKS[] = {Look::Bit8, Look::Bit16};

std::string langPath(const GenContext& ctx, const InterfaceTexts& t, const char* name, Look look) {
    return joinPath(ctx.dataDir, languageFileOf(t.folder, name, look));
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
    static const char* const files[] = {
        "main_button1_start",     "main_button1_start2",  "main_button2_optionen", "main_button4_hilfe",
        "main_button3_highscore", "main_button6_credits", "main_button5_beenden",  "main_button7_online"};
    for (int i = 0; i < 8; ++i)
        for (Look look : LOOKS) writeMainMenuButton(look, langPath(ctx, t, files[i], look), t.mainButtons[i]);
}

void fightMenuButton(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : LOOKS) {
        LookCanvas c(172, 30, look);
        lacquerButton(c.cr(), 0, 0, 86, 30, false);
        lacquerButton(c.cr(), 86, 0, 86, 30, true);
        const std::string path =
            joinPath(ctx.dataDir, languageFileOf(t.folder, data_files::MENU_FIGHT_BUTTON, look, true));
        writeWithOverlay(c, path, [&](cairo_t* cr) {
            TextStyle s = buttonLabel(14);
            drawTextLine(cr, look, t.menuButton, 43, 15, s);
            s.r = 60, s.g = 16, s.b = 10;
            s.shadowA = 0;
            drawTextLine(cr, look, t.menuButton, 129, 15, s);
        });
    }
}

// The options page: each row's label on the left, its controls where the game draws them. The
// wells sit midway between their arrows (whose flat sides face them at x 435 and 541, and 375
// and 601), and the page reaches the frame, so the volume rows' right arrows keep clear of it.
void optionsScreen(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : LOOKS) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, PAGE_TOP, false);
        // The ON/OFF words between the arrows at x 360 and 600, as the volume rows' dots.
        optionsRowWell(cr, 117, 24);
        optionsRowWell(cr, 159, 24);
        well(cr, 394, 232, 190, 24);          // effects dots, x 400 to 580
        well(cr, 394, 265, 190, 24);          // music dots
        roundRect(cr, 189, 320, 188, 56, 6);  // flag tray round the flags at x 195 to 371
        setRgba(cr, 214, 190, 150);
        cairo_fill(cr);
        drawControlsButtonFace(cr);
        // Rules between the groups of rows.
        setRgba(cr, 200, 170, 120);
        for (double y : {207.0, 304.0}) {
            cairo_rectangle(cr, 40, y, 560, 2);
            cairo_fill(cr);
        }
        writeWithOverlay(c, langPath(ctx, t, data_files::MENU_OPTIONS, look), [&](cairo_t* o) {
            drawScreenTitle(o, look, t.optionsTitle, 52);
            TextStyle s = inkStyle(17, true);
            drawTextLine(o, look, t.pixelPerfect, 44, 129, s);
            drawTextLine(o, look, t.fullscreen, 44, 171, s);
            drawTextLine(o, look, t.effects, 44, 244, s);
            drawTextLine(o, look, t.music, 44, 277, s);
            drawTextLine(o, look, t.language, 44, 348, s);
            drawControlsButtonLabel(o, look, t.folder);
        });
    }
}

// The help screen's arrows stand at x 155 and 590 (to 606): a column from the rule at x 135 to
// the frame is centred on them, holding the page-title strip and the text; the sidebar left of
// the rule shows a figure for the page and the page number.
constexpr double HELP_COLUMN_LEFT = 135, HELP_COLUMN_CENTRE = 380.5;

void helpScreen(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : LOOKS) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, PAGE_TOP);
        pageRule(cr, HELP_COLUMN_LEFT, PAGE_TOP + 12, FRAME_BOTTOM - 12);
        // The page-title strip between the arrows, an equal gap to each.
        roundRect(cr, 176, 107, 409, 28, 5);
        setRgba(cr, 110, 26, 24);
        cairo_fill(cr);
        writeWithOverlay(c, langPath(ctx, t, data_files::MENU_HELP, look),
                         [&](cairo_t* o) { drawScreenTitle(o, look, t.helpTitle, 52); });
    }
}

// The size, line pitch and lines of the help text in one language: the largest size at which
// every page, its sentences flowed to the column (narrower beside the confirm button's bay),
// ends above the frame.
struct HelpTextFit {
    double size = 14, pitch = 19;
    std::vector<std::vector<std::string>> pages;
};

constexpr double HELP_TEXT_LEFT = HELP_COLUMN_LEFT + 15, HELP_TEXT_RIGHT = FRAME_RIGHT - 15,
                 HELP_FIRST_LINE = 156;

bool allCapitals(const std::string& word) {
    int letters = 0;
    for (char c : word) {
        if (c >= 'a' && c <= 'z') return false;
        if (c >= 'A' && c <= 'Z') ++letters;
    }
    return letters >= 2 || (letters == 1 && word.size() <= 2);
}

// Whether a written line carries on the sentence of the line before, rather than starting a
// list entry ("UP + FORWARD: punch") or a sentence of its own.
bool continues(const std::string& before, const std::string& line) {
    if (before.empty() || line.empty()) return false;
    if (line[0] >= 'a' && line[0] <= 'z') return true;
    const char end = before.back();
    if (end == ',' || end == ';') return true;
    if (end == '.' || end == ':' || end == '!' || end == '?' || end == ')') return false;
    return !allCapitals(line.substr(0, line.find(' ')));
}

// The page's lines joined where they carry on a sentence, then wrapped greedily to the room
// each line has.
std::vector<std::string> flowHelpPage(cairo_t* cr, Look look, const std::vector<std::string>& written,
                                      const TextStyle& body, double pitch) {
    std::vector<std::string> joined;
    for (size_t i = 0; i < written.size(); ++i) {
        if (i > 0 && continues(written[i - 1], written[i]) && !joined.empty())
            joined.back() += " " + written[i];
        else
            joined.push_back(written[i]);
    }
    std::vector<std::string> lines;
    for (const std::string& paragraph : joined) {
        if (paragraph.empty()) {
            lines.emplace_back();
            continue;
        }
        std::string line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t next = paragraph.find(' ', at);
            if (next == std::string::npos) next = paragraph.size();
            const std::string word = paragraph.substr(at, next - at);
            const std::string tried = line.empty() ? word : line + " " + word;
            const double y = HELP_FIRST_LINE + pitch * lines.size();
            const double right = y + body.size * 0.6 >= BAY_Y - 6 ? BAY_X - 8 : HELP_TEXT_RIGHT;
            if (!line.empty() && HELP_TEXT_LEFT + textWidth(cr, look, tried, body) > right) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            at = next + 1;
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

HelpTextFit fitHelpText(const InterfaceTexts& t, Look look) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(scratch);
    HelpTextFit fit;
    for (double size = 16; size >= 12; size -= 1) {
        fit.size = size;
        fit.pitch = std::max(std::round(size * 1.2), size + 3);
        TextStyle body = inkStyle(size, false);
        fit.pages.clear();
        bool fits = true;
        for (const HelpPage& page : t.help) {
            fit.pages.push_back(flowHelpPage(cr, look, page.lines, body, fit.pitch));
            const std::vector<std::string>& lines = fit.pages.back();
            for (size_t i = 0; i < lines.size() && fits; ++i) {
                const double y = HELP_FIRST_LINE + fit.pitch * i;
                const double right = y + size * 0.6 >= BAY_Y - 6 ? BAY_X - 8 : HELP_TEXT_RIGHT;
                fits = y + size * 0.6 <= FRAME_BOTTOM - 10 &&
                       HELP_TEXT_LEFT + textWidth(cr, look, lines[i], body) <= right;
            }
        }
        if (fits) break;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return fit;
}

// A help page: transparent except its title in the strip, its figure, its text and the page
// number, so the help screen, the arrows and the confirm button show through.
void helpPages(const GenContext& ctx, const InterfaceTexts& t) {
    // Each page's figure: the bow, the stance, a low kick, a high kick, the shield, the sweep.
    static const struct {
        const char* sheet;
        int cell;
    } figures[] = {{"special_gruss", 1},   {"bewegung_gehen", 0},          {"angriff_kick_low", 1},
                   {"angriff_kick_hi", 2}, {"special_ball_deflection", 1}, {"angriff_kick_low2", 2}};
    for (Look look : LOOKS) {
        const HelpTextFit fit = fitHelpText(t, look);
        for (int p = 0; p < 6; ++p) {
            LookCanvas c(640, 400, look);
            drawKarateka(c.cr(), sheetPose(figures[p].sheet, figures[p].cell), 78, 336, 0.8, true, look,
                         {20, 20, 20});
            writeWithOverlay(
                c, langPath(ctx, t, data_files::MENU_HELP_PAGES[p], look), [&](cairo_t* o) {
                    const HelpPage& page = t.help[p];
                    TextStyle head;
                    head.size = 17;
                    head.bold = true;
                    head.align = TextAlign::Center;
                    head.r = 255, head.g = 226, head.b = 150;
                    drawTextLine(o, look, page.title, HELP_COLUMN_CENTRE, 121, head);
                    TextStyle body = inkStyle(fit.size, false);
                    drawTextLines(o, look, fit.pages[p], HELP_TEXT_LEFT, HELP_FIRST_LINE, fit.pitch, body);
                    TextStyle num = inkStyle(12, true);
                    num.align = TextAlign::Center;
                    drawTextLine(o, look, t.pageWord + " " + std::to_string(p + 1) + " / 6",
                                 (FRAME_LEFT + HELP_COLUMN_LEFT) / 2, FRAME_BOTTOM - 18, num);
                });
        }
    }
}

// The help's controls page for a pad player, one per make (xbox, ps, nintendo): the same page
// with the pad's lines, its face buttons drawn where the text names them.
void padHelpPages(const GenContext& ctx, const InterfaceTexts& t) {
    static const char* const makes[] = {"xbox", "ps", "nintendo"};
    static const char* const startNames[] = {"START", "OPTIONS", "+"};
    static const char* const backNames[] = {"BACK", "SHARE", "\u2212"};
    const std::vector<std::string>& lines = padHelpLines(t.folder);
    constexpr double GLYPH = 19, GLYPH_SCALE = GLYPH / 24;
    for (Look look : LOOKS) {
        const HelpTextFit fit = fitHelpText(t, look);
        const TextStyle body = inkStyle(fit.size, false);
        TextStyle named = inkStyle(fit.size, true);
        for (int make = 0; make < 3; ++make) {
            // Each line in pieces: text, or a face button (0..3) where a token stands.
            struct Piece {
                std::string text;
                int button = -1;
            };
            std::vector<std::vector<Piece>> laid;
            for (const std::string& line : lines) {
                std::vector<Piece> pieces;
                size_t at = 0;
                while (at < line.size()) {
                    const size_t open = line.find('{', at);
                    if (open == std::string::npos) {
                        pieces.push_back({line.substr(at)});
                        break;
                    }
                    if (open > at) pieces.push_back({line.substr(at, open - at)});
                    const size_t close = line.find('}', open);
                    const std::string token = line.substr(open + 1, close - open - 1);
                    static const char* const faces[] = {"A", "B", "X", "Y"};
                    Piece piece;
                    for (int b = 0; b < 4; ++b)
                        if (token == faces[b]) piece.button = b;
                    if (token == "START") piece.text = std::string("\x01") + startNames[make];
                    if (token == "BACK") piece.text = std::string("\x01") + backNames[make];
                    pieces.push_back(piece);
                    at = close + 1;
                }
                laid.push_back(pieces);
            }
            // Where each piece starts, measured as the overlay's text is drawn (the 8-bit canvas
            // measures its fonts otherwise).
            cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
            cairo_t* measure = cairo_create(scratch);
            std::vector<std::vector<double>> starts;
            for (size_t i = 0; i < laid.size(); ++i) {
                double x = HELP_TEXT_LEFT;
                starts.emplace_back();
                for (const Piece& piece : laid[i]) {
                    starts.back().push_back(x);
                    if (piece.button >= 0)
                        x += GLYPH;
                    else if (!piece.text.empty() && piece.text[0] == '\x01')
                        x += textWidth(measure, look, piece.text.substr(1), named);
                    else
                        x += textWidth(measure, look, piece.text, body);
                }
                const double y = HELP_FIRST_LINE + fit.pitch * i;
                const double right = y + fit.size * 0.6 >= BAY_Y - 6 ? BAY_X - 8 : HELP_TEXT_RIGHT;
                if (x > right) std::fprintf(stderr, "datagen: pad help line %zu (%s) too wide\n", i, t.folder.c_str());
            }
            cairo_destroy(measure);
            cairo_surface_destroy(scratch);
            LookCanvas c(640, 400, look);
            drawKarateka(c.cr(), sheetPose("bewegung_gehen", 0), 78, 336, 0.8, true, look, {20, 20, 20});
            for (size_t i = 0; i < laid.size(); ++i) {
                const double y = HELP_FIRST_LINE + fit.pitch * i;
                for (size_t k = 0; k < laid[i].size(); ++k) {
                    if (laid[i][k].button < 0) continue;
                    cairo_save(c.cr());
                    cairo_translate(c.cr(), starts[i][k], y - GLYPH / 2);
                    cairo_scale(c.cr(), GLYPH_SCALE, GLYPH_SCALE);
                    drawPadGlyphFace(c.cr(), make, laid[i][k].button);
                    cairo_restore(c.cr());
                }
            }
            writeWithOverlay(c, langPath(ctx, t, (std::string("menu_steuerung_ca_pad_") + makes[make]).c_str(), look),
                             [&](cairo_t* o) {
                                 TextStyle head;
                                 head.size = 17;
                                 head.bold = true;
                                 head.align = TextAlign::Center;
                                 head.r = 255, head.g = 226, head.b = 150;
                                 drawTextLine(o, look, t.help[1].title, HELP_COLUMN_CENTRE, 121, head);
                                 for (size_t i = 0; i < laid.size(); ++i) {
                                     const double y = HELP_FIRST_LINE + fit.pitch * i;
                                     for (size_t k = 0; k < laid[i].size(); ++k) {
                                         const Piece& piece = laid[i][k];
                                         const double x = starts[i][k];
                                         if (piece.button >= 0) {
                                             cairo_save(o);
                                             cairo_translate(o, x, y - GLYPH / 2);
                                             cairo_scale(o, GLYPH_SCALE, GLYPH_SCALE);
                                             drawPadGlyphLetter(o, look, make, piece.button);
                                             cairo_restore(o);
                                         } else if (!piece.text.empty() && piece.text[0] == '\x01') {
                                             drawTextLine(o, look, piece.text.substr(1), x, y, named);
                                         } else {
                                             drawTextLine(o, look, piece.text, x, y, body);
                                         }
                                     }
                                 }
                                 TextStyle num = inkStyle(12, true);
                                 num.align = TextAlign::Center;
                                 drawTextLine(o, look, t.pageWord + " 2 / 6", (FRAME_LEFT + HELP_COLUMN_LEFT) / 2,
                                              FRAME_BOTTOM - 18, num);
                             });
        }
    }
}

// The credits' lines, centred on the page between its top and the frame, with room above the
// first; the gaps shrink when there are more lines than the page holds.
void creditsScreen(const GenContext& ctx, const InterfaceTexts& t) {
    auto pitch = [](const std::string& line) { return line.empty() ? 8.0 : line[0] == '#' ? 17.0 : 19.0; };
    double height = 0;
    for (const std::string& line : t.credits) height += pitch(line);
    const double top = PAGE_TOP + 18, bottom = FRAME_BOTTOM - 14;
    const double squeeze = std::min(1.0, (bottom - top) / height);
    for (Look look : LOOKS) {
        LookCanvas c(640, 400, look);
        menuBackdrop(c.cr());
        framePage(c.cr(), PAGE_TOP);
        writeWithOverlay(c, langPath(ctx, t, data_files::MENU_CREDITS, look), [&](cairo_t* o) {
            drawScreenTitle(o, look, t.creditsTitle, 52);
            double y = top + std::max(0.0, (bottom - top - height) / 2);
            for (const std::string& line : t.credits) {
                const double h = pitch(line) * squeeze;
                if (!line.empty()) {
                    TextStyle s = inkStyle(line[0] == '#' ? 13 : 14, line[0] == '#');
                    if (line[0] == '#') s.r = 150, s.g = 30, s.b = 24;
                    s.align = TextAlign::Center;
                    drawTextLine(o, look, line[0] == '#' ? line.substr(1) : line, 320, y + h / 2, s);
                }
                y += h;
            }
        });
    }
}

// A tied belt: a band with a knot and two tails, in the belt's colour with a dark rim.
void beltKnot(cairo_t* cr, double x, double y, Rgb colour) {
    auto part = [&](auto path) {
        path();
        setRgba(cr, 40, 22, 14);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        setRgba(cr, colour.r, colour.g, colour.b);
        cairo_fill(cr);
    };
    part([&] {  // the tails
        cairo_move_to(cr, x - 3, y + 2);
        cairo_line_to(cr, x - 11, y + 15);
        cairo_line_to(cr, x - 5, y + 16);
        cairo_line_to(cr, x + 1, y + 4);
        cairo_close_path(cr);
        cairo_move_to(cr, x + 3, y + 2);
        cairo_line_to(cr, x + 11, y + 15);
        cairo_line_to(cr, x + 5, y + 16);
        cairo_line_to(cr, x - 1, y + 4);
        cairo_close_path(cr);
    });
    part([&] { cairo_rectangle(cr, x - 19, y - 4, 38, 7); });
    part([&] { roundRect(cr, x - 5, y - 6, 10, 11, 2); });
}

// The highscore page: the table (x 170 to 551, rows from y 155) on plain paper, the belts from
// white to black in a row above it, and a sidebar with a bowing figure left of the rule at x 150
// that balances the table under the centred title. The belt names are drawn in their colours,
// which the font's dark edge keeps readable on the paper. The world page is the same page under
// its own title, with the heading of the player's best atop the sidebar (the game writes it).
void highscorePage(const GenContext& ctx, const InterfaceTexts& t, bool world) {
    static const Rgb belts[] = {{218, 218, 218}, {255, 237, 0}, {237, 121, 49}, {59, 158, 55},
                                {0, 105, 180},   {49, 39, 131}, {127, 81, 34},  {20, 20, 20}};
    for (Look look : LOOKS) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, PAGE_TOP, false);  // the scores end at x 551, beside the bay: no line between
        pageRule(cr, 150, PAGE_TOP + 12, FRAME_BOTTOM - 12);
        drawKarateka(cr, sheetPose("special_gruss", 0), 82, 352, 0.85, true, look, {20, 20, 20});
        for (int b = 0; b < 8; ++b) beltKnot(cr, 192 + b * 48.5, 122, belts[b]);
        // A rule under the header and faint ones between the rows; the table area stays light.
        setRgba(cr, 210, 180, 130);
        cairo_rectangle(cr, 164, 179, BAY_X - 170, 2);
        cairo_fill(cr);
        if (look == Look::Bit8)
            setRgba(cr, 204, 204, 153);  // a tone of the 8-bit palette: a paler one turns pink
        else
            setRgba(cr, 232, 214, 180);
        for (int r = 1; r < 8; ++r) {
            cairo_rectangle(cr, 164, 180 + 25 * r, BAY_X - 170, 1);
            cairo_fill(cr);
        }
        writeWithOverlay(c, langPath(ctx, t, world ? "menu_highscore_world" : data_files::MENU_HIGHSCORE, look),
                         [&](cairo_t* o) {
                             drawScreenTitle(o, look, world ? t.worldTitle : t.highscoreTitle, 52);
                             if (!world) return;
                             TextStyle s = inkStyle(14, true);
                             s.align = TextAlign::Center;
                             drawTextLine(o, look, t.worldBest, 83, 120, s);
                         });
    }
}

// The highscore screen's button to the world page (122 by 30 at x 22, y 112 in the sidebar,
// drawn by the game while the world highscores are on and no name is being typed).
void worldButton(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : LOOKS) {
        LookCanvas c(122, 30, look);
        lacquerButton(c.cr(), 0, 0, 122, 30, false);
        writeWithOverlay(c, langPath(ctx, t, "button_world", look),
                         [&](cairo_t* cr) { drawTextLine(cr, look, t.worldButton, 61, 15, buttonLabel(15)); });
    }
}

// The pause overlay's title in the face of every screen title, for the game to draw into its
// 420 by 56 place over the dimmed fight (x 110, y 138).
void pauseTitle(const GenContext& ctx, const InterfaceTexts& t) {
    for (Look look : LOOKS) {
        LookCanvas c(420, 56, look);
        writeWithOverlay(c, langPath(ctx, t, "pause_titel", look), [&](cairo_t* o) {
            cairo_translate(o, 210 - 320, 0);  // the title is centred on the screen's middle
            drawScreenTitle(o, look, t.pauseTitle, 28);
        });
    }
}

void mainMenu(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        drawToriiGate(cr, 110, 380, 1.0);
        drawPineTree(cr, 540, 385, 1.0);
        // A lacquer board behind the button column (x 250 to 388, y 150 to 390), rising from the
        // frame's bottom edge with the same margin all round.
        frameTab(cr, 240, 140, 158);
        writeWithOverlay(
            c, joinPath(ctx.dataDir, lookFile(data_files::PICTURE_MAIN_MENU, look)),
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
        padHelpPages(ctx, *t);
        creditsScreen(ctx, *t);
        highscorePage(ctx, *t, false);
        highscorePage(ctx, *t, true);
        worldButton(ctx, *t);
        pauseTitle(ctx, *t);
        generateControlsScreen(ctx, t->folder);
        generateMoreOptionsScreen(ctx, t->folder);
        generateSidesScreen(ctx, t->folder);
    }
    generateWidgets(ctx);
    generatePadGlyphs(ctx);
    generateSplash(ctx);
    generateDesktopIcons(ctx);
    generateMinigame(ctx);
    generateOnlinePictures(ctx);
    generateRecordingsPictures(ctx);
    generateTrainingPictures(ctx);
}

}  // namespace datagen
