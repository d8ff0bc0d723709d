// senvaro_text_contrast [--skip-missing] [--full] ARCHIVE [BEFORE_ARCHIVE]
//
// Draws every text the game tints (referee calls, score pop-ups, belt names on the status bar
// and on the highscore screen, the mode line) with the game's own text drawing and fonts over
// the pictures the game puts behind it, on a software renderer, and measures the WCAG contrast
// ratio of the text colour against two mean colours:
//   - the background: the picture under the text's box, without the text;
//   - the edge: what the screen shows on the pixels bordering the letters (the fonts' dark
//     edge, the game's shadow, the picture), the colour the letters stand out from.
// A letter pixel is one the glyph's fill covers at least half.
// A text reads when either reaches 3:1. Prints a Markdown table (the worst case of each text
// and colour over positions, rows and both languages; --full: every case) and exits with 1 when
// a text of ARCHIVE stays below 3:1. With BEFORE_ARCHIVE the table shows both. --skip-missing:
// exit with 77 (a skipped test) when ARCHIVE does not exist.
#include <SDL.h>
#include <physfs.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fight/referee_texts.h"
#include "fighters/colours.h"
#include "media/images.h"
#include "platform/screen.h"
#include "text/bitmap_font.h"
#include "text/text_layout.h"
#include "text/words.h"

namespace {

constexpr int W = 640, H = 400;
constexpr double GOAL = 3.0;
const char* const LOOK_NAMES[2] = {"8-bit", "16-bit"};
const char* const LANGUAGES[2] = {"eng", "ger"};
const char* const FIGHTER_NAMES[4] = {"white", "blue", "green", "red"};
const char* const BELT_NAMES[8] = {"white", "yellow", "orange", "green", "blue", "purple", "brown", "black"};

SDL_Surface* gSurface = nullptr;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double ratio(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// The screen as RGB triples.
std::vector<Rgb> readScreen() {
    SDL_RenderFlush(gRenderer);
    std::vector<Rgb> out(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(gSurface->pixels) +
                                                            y * gSurface->pitch);
        for (int x = 0; x < W; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(row[x], gSurface->format, &r, &g, &b);
            out[static_cast<size_t>(y) * W + x] = {double(r), double(g), double(b)};
        }
    }
    return out;
}

void clearScreen(Uint8 v) {
    SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gRenderer, v, v, v, 255);
    SDL_RenderClear(gRenderer);
}

// One tinted text as the game draws it, over its background.
struct TextCase {
    std::string text;  // what it is
    std::string colourName;
    std::string where;  // the background
    int look = 0;
    std::string detail;  // language, position
    const BitmapFont* font = nullptr;
    std::wstring words;
    SDL_Rect rect{};
    int flags = 0;
    int size = -1;
    TextColour colour;
    bool shadowed = false;
    TextColour shadow;
    std::function<void()> background;  // draws what lies behind the text
    std::shared_ptr<SDL_Rect> bubble;  // set: the text sits in the referee's bubble laid out in `layout`
    SDL_Rect layout{};
};

struct Result {
    double bgRatio = 0, edgeRatio = 0;
    Rgb bg, edge;
    bool valid = false;
    double best() const { return std::max(bgRatio, edgeRatio); }
};

Result measure(TextCase& c) {
    Result res;
    if (!c.font) return res;
    if (c.bubble) {  // the bubble's bottom edge stays put; the text is drawn 4 pixels higher
        const TextBox box = measureText(c.font, c.words, c.layout, c.flags, c.size, nullptr, true);
        *c.bubble = {c.layout.x, static_cast<int>(c.layout.y - box.h), static_cast<int>(box.w),
                     static_cast<int>(box.h)};
        c.rect = {c.bubble->x, c.bubble->y - 4, c.bubble->w, c.bubble->h};
    }
    // Where the letters are: the text alone in white, on black (its fill) and on white (its edge
    // darkens the white).
    clearScreen(0);
    drawText(c.font, c.words, c.rect, c.flags, c.size, TextColour{255, 255, 255, 255});
    const std::vector<Rgb> onBlack = readScreen();
    std::vector<char> fill(onBlack.size(), 0);
    int minX = W, minY = H, maxX = -1, maxY = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgb& p = onBlack[static_cast<size_t>(y) * W + x];
            if (p.r >= 128 && p.g >= 128 && p.b >= 128) {  // at least half covered
                fill[static_cast<size_t>(y) * W + x] = 1;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    if (maxX < 0) return res;

    clearScreen(0);
    c.background();
    const std::vector<Rgb> bg = readScreen();
    if (c.shadowed) {
        const SDL_Rect moved = {c.rect.x + 1, c.rect.y + 1, c.rect.w, c.rect.h};
        drawText(c.font, c.words, moved, c.flags, c.size, c.shadow);
    }
    drawText(c.font, c.words, c.rect, c.flags, c.size, c.colour);
    const std::vector<Rgb> shown = readScreen();

    // The background: the picture over the text's box and a pixel round it.
    double n = 0;
    Rgb bgSum;
    for (int y = std::max(0, minY - 1); y <= std::min(H - 1, maxY + 1); ++y)
        for (int x = std::max(0, minX - 1); x <= std::min(W - 1, maxX + 1); ++x) {
            const Rgb& p = bg[static_cast<size_t>(y) * W + x];
            n += 1;
            bgSum.r += p.r, bgSum.g += p.g, bgSum.b += p.b;
        }
    // The edge: the shown pixels next to a letter pixel that are not letter pixels themselves.
    double m = 0;
    Rgb edgeSum;
    for (int y = std::max(0, minY - 1); y <= std::min(H - 1, maxY + 1); ++y)
        for (int x = std::max(0, minX - 1); x <= std::min(W - 1, maxX + 1); ++x) {
            if (fill[static_cast<size_t>(y) * W + x]) continue;
            bool next = false;
            for (int dy = -1; dy <= 1 && !next; ++dy)
                for (int dx = -1; dx <= 1 && !next; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    next = xx >= 0 && yy >= 0 && xx < W && yy < H && fill[static_cast<size_t>(yy) * W + xx];
                }
            if (!next) continue;
            const Rgb& p = shown[static_cast<size_t>(y) * W + x];
            m += 1;
            edgeSum.r += p.r, edgeSum.g += p.g, edgeSum.b += p.b;
        }
    const Rgb text = {double(c.colour.r), double(c.colour.g), double(c.colour.b)};
    res.bg = {bgSum.r / n, bgSum.g / n, bgSum.b / n};
    res.edge = {edgeSum.r / m, edgeSum.g / m, edgeSum.b / m};
    res.bgRatio = ratio(luminance(text), luminance(res.bg));
    res.edgeRatio = ratio(luminance(text), luminance(res.edge));
    res.valid = true;
    return res;
}

// The pictures and fonts of one archive.
struct Data {
    BitmapFont* font18[2] = {};
    BitmapFont* font12[2] = {};
    BitmapFont* font11[2] = {};
    SDL_Texture* statusBar[2] = {};
    SDL_Texture* bubble[2] = {};
    SDL_Texture* highscore[2][2] = {};  // [language][look]
    SDL_Texture* backgrounds[6][2] = {};
};

void loadData(Data& d) {
    loadFontPair(d.font18, "fonts/arial_18.fnt", "fonts/arial_18_16bit.fnt");
    loadFontPair(d.font12, "fonts/arial_12.fnt", "fonts/arial_12_16bit.fnt");
    loadFontPair(d.font11, "fonts/arial_11.fnt", "fonts/arial_11_16bit.fnt");
    for (int look = 0; look < 2; ++look) {
        const std::string l = look ? "16bit" : "8bit";
        const std::string plain = look ? "_16bit" : "";
        d.statusBar[look] = loadTexture("menu/lebensbalken_blank" + plain + ".png");
        d.bubble[look] = loadTexture("character/referee/" + l + "/sprechblase_3x3_60px_x_60px.png");
        for (int lang = 0; lang < 2; ++lang)
            d.highscore[lang][look] =
                loadTexture(std::string("menu/") + LANGUAGES[lang] + "/menu_highscore" + plain + ".png");
        for (int b = 0; b < 6; ++b)
            d.backgrounds[b][look] =
                loadTexture("bg/" + l + "/background_0" + std::to_string(b + 1) + ".png");
    }
}

void releaseData(Data& d) {
    destroyFontPair(d.font18);
    destroyFontPair(d.font12);
    destroyFontPair(d.font11);
    for (int look = 0; look < 2; ++look) {
        SDL_DestroyTexture(d.statusBar[look]);
        SDL_DestroyTexture(d.bubble[look]);
        for (int lang = 0; lang < 2; ++lang) SDL_DestroyTexture(d.highscore[lang][look]);
        for (int b = 0; b < 6; ++b) SDL_DestroyTexture(d.backgrounds[b][look]);
    }
}

void drawWhole(SDL_Texture* t) {
    if (t) SDL_RenderCopy(gRenderer, t, nullptr, nullptr);
}

std::wstring latin1(const char* s) {
    std::wstring out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) out.push_back(*p);
    return out;
}

TextColour tc(const SDL_Color& c) { return TextColour{c.r, c.g, c.b, 255}; }

// Every case of the archive's data; the bubble's rectangle is laid out as the referee does.
std::vector<TextCase> cases(Data& d) {
    std::vector<TextCase> out;
    for (int look = 0; look < 2; ++look) {
        for (int lang = 0; lang < 2; ++lang) {
            const std::string language = LANGUAGES[lang];
            const Words& words = wordsFor(language);
            // The referee calls a fighter's colour in that colour, in the bubble.
            for (int f = 0; f < 4; ++f) {
                TextCase c;
                c.text = "referee call";
                c.colourName = FIGHTER_NAMES[f];
                c.where = "speech bubble";
                c.look = look;
                c.detail = language;
                c.font = d.font18[look];
                c.words = refereeText(MsgColour, f, 0, lang == 1);
                c.flags = TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS;
                c.colour = tc(gFighterColours[look][f]);
                c.shadowed = true;
                c.shadow = {0, 0, 0, 150};
                // The bubble's rectangle follows the text, as the referee lays it out.
                c.bubble = std::make_shared<SDL_Rect>();
                c.layout = {360, 190, 200, 150};
                SDL_Texture* bubble = d.bubble[look];
                std::shared_ptr<SDL_Rect> rect = c.bubble;
                c.background = [rect, bubble]() {
                    if (!bubble) return;
                    const SDL_Rect& t = *rect;
                    auto cell = [&](int cx, int cy, SDL_Rect dst) {
                        const SDL_Rect src = {cx, cy, 20, 20};
                        SDL_RenderCopy(gRenderer, bubble, &src, &dst);
                    };
                    cell(20, 20, t);
                    cell(0, 0, {t.x - 20, t.y - 20, 20, 20});
                    cell(40, 0, {t.x + t.w, t.y - 20, 20, 20});
                    cell(40, 40, {t.x + t.w, t.y + t.h, 20, 20});
                    cell(0, 40, {t.x - 20, t.y + t.h, 20, 20});
                    cell(0, 20, {t.x - 20, t.y, 20, t.h});
                    cell(40, 20, {t.x + t.w, t.y, 20, t.h});
                    cell(20, 0, {t.x, t.y - 20, t.w, 20});
                    cell(20, 40, {t.x, t.y + t.h, t.w, 20});
                };
                out.push_back(c);
            }
            // Belt texts on the status bar: one centred text against the computer, two with two players.
            const SDL_Rect beltRects[3] = {{220, 19, 200, 16}, {70, 19, 200, 16}, {370, 19, 200, 16}};
            const char* const beltPlaces[3] = {"vs computer", "2 players left", "2 players right"};
            for (int b = 0; b < 8; ++b)
                for (int p = 0; p < 3; ++p) {
                    TextCase c;
                    c.text = "belt, status bar";
                    c.colourName = BELT_NAMES[b];
                    c.where = "status bar";
                    c.look = look;
                    c.detail = language + ", " + beltPlaces[p];
                    c.font = d.font11[look];
                    c.words = std::wstring(words.beltAdjectives[b]) + words.beltWord;
                    c.rect = beltRects[p];
                    c.flags = TEXT_HCENTER | TEXT_TOP;
                    c.size = 11;
                    c.colour = tc(gBeltColours[look][b]);
                    c.shadowed = true;
                    c.shadow = {0, 0, 0, 80};
                    SDL_Texture* bar = d.statusBar[look];
                    c.background = [bar]() {
                        const SDL_Rect dst = {0, 0, 640, 54};
                        if (bar) SDL_RenderCopy(gRenderer, bar, nullptr, &dst);
                    };
                    out.push_back(c);
                }
            // Belt names in the highscore table, in every row.
            for (int b = 0; b < 8; ++b)
                for (int row = 0; row < 8; ++row) {
                    TextCase c;
                    c.text = "belt, highscore";
                    c.colourName = BELT_NAMES[b];
                    c.where = "highscore screen";
                    c.look = look;
                    c.detail = language + ", row " + std::to_string(row + 1);
                    c.font = d.font18[look];
                    c.words = latin1(beltName(b, language).c_str());
                    c.rect = {350, 180 + 25 * row, 100, 25};
                    c.flags = TEXT_LEFT | TEXT_VCENTER;
                    c.colour = tc(gBeltColours[look][b]);
                    c.shadowed = true;
                    c.shadow = {0, 0, 0, 130};
                    SDL_Texture* screen = d.highscore[lang][look];
                    c.background = [screen]() { drawWhole(screen); };
                    out.push_back(c);
                }
        }
        // Score pop-ups: white on a box of the scorer's colour (the same in both languages).
        for (int f = 0; f < 4; ++f) {
            TextCase c;
            c.text = "score pop-up";
            c.colourName = std::string("white on ") + FIGHTER_NAMES[f];
            c.where = std::string("box in ") + FIGHTER_NAMES[f];
            c.look = look;
            c.detail = "";
            c.font = d.font18[look];
            c.words = L"200";
            c.rect = {290, 190, 60, 20};
            c.flags = TEXT_HCENTER | TEXT_VCENTER;
            c.colour = {255, 255, 255, 255};
            c.shadowed = true;
            const Uint8 s = static_cast<Uint8>(255 * 0.6);
            c.shadow = {0, 0, 0, s};
            const SDL_Color box = gFighterColours[look][f];
            c.background = [box, s]() {
                SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_BLEND);
                const SDL_Rect shadow = {291, 191, 60, 20}, rect = {290, 190, 60, 20};
                SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, s);
                SDL_RenderFillRect(gRenderer, &shadow);
                SDL_SetRenderDrawColor(gRenderer, box.r, box.g, box.b, 255);
                SDL_RenderFillRect(gRenderer, &rect);
                SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_NONE);
            };
            out.push_back(c);
        }
        // The mode line, grey on each fight background (English words in both languages).
        for (int bg = 0; bg < 6; ++bg) {
            const Words& words = wordsEnglishOnlyFor("eng");
            for (const wchar_t* line :
                 {words.playerVsComputer, words.playerVsPlayer, words.computerVsComputer}) {
                TextCase c;
                c.text = "mode line";
                c.colourName = "grey";
                c.where = "background " + std::to_string(bg + 1);
                c.look = look;
                c.detail = "";
                c.font = d.font12[look];
                c.words = line;
                c.rect = {281, 385, 77, 12};
                c.flags = TEXT_HCENTER | TEXT_TOP;
                c.size = 12;
                c.colour = {176, 176, 176, 255};
                c.shadowed = true;
                c.shadow = {0, 0, 0, 80};
                SDL_Texture* picture = d.backgrounds[bg][look];
                c.background = [picture]() { drawWhole(picture); };
                out.push_back(c);
            }
        }
    }
    return out;
}

std::string hex(const Rgb& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(std::lround(c.r)), int(std::lround(c.g)),
                  int(std::lround(c.b)));
    return buf;
}

std::string hex(const TextColour& c) { return hex(Rgb{double(c.r), double(c.g), double(c.b)}); }

// The cases of one archive and their results.
struct Measured {
    std::vector<TextCase> cases;
    std::vector<Result> results;
};

bool measureArchive(const char* archive, Measured& m) {
    if (!PHYSFS_mount(archive, nullptr, 1)) {
        std::fprintf(stderr, "senvaro_text_contrast: cannot mount %s\n", archive);
        return false;
    }
    Data d;
    loadData(d);
    m.cases = cases(d);
    for (TextCase& c : m.cases) m.results.push_back(measure(c));
    for (TextCase& c : m.cases) c.background = nullptr, c.font = nullptr;
    releaseData(d);
    PHYSFS_unmount(archive);
    return true;
}

std::string key(const TextCase& c) {
    return c.text + "|" + c.colourName + "|" + c.where + "|" + std::to_string(c.look);
}

}  // namespace

int main(int argc, char** argv) {
    const char* after = nullptr;
    const char* before = nullptr;
    bool full = false, skipMissing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0)
            full = true;
        else if (std::strcmp(argv[i], "--skip-missing") == 0)
            skipMissing = true;
        else if (!after)
            after = argv[i];
        else
            before = argv[i];
    }
    if (!after) {
        std::fprintf(stderr, "usage: %s [--skip-missing] [--full] ARCHIVE [BEFORE_ARCHIVE]\n", argv[0]);
        return 2;
    }
    if (skipMissing) {
        std::FILE* file = std::fopen(after, "rb");
        if (!file) {
            std::printf("SKIPPED: no %s (build the data target first)\n", after);
            return 77;
        }
        std::fclose(file);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
    gSurface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    gRenderer = SDL_CreateSoftwareRenderer(gSurface);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    PHYSFS_init(argv[0]);
    fillColourTables();

    Measured now, then;
    if (!measureArchive(after, now) || (before && !measureArchive(before, then))) return 2;

    // The worst case of each text, colour, background and look (or every case with --full).
    struct Row {
        const TextCase* c;
        Result now, then;
        bool hasThen = false;
    };
    std::vector<Row> rows;
    std::map<std::string, size_t> byKey;
    std::map<std::string, Result> thenWorst;
    for (size_t i = 0; i < then.cases.size(); ++i) {
        const std::string k = full ? key(then.cases[i]) + then.cases[i].detail : key(then.cases[i]);
        auto it = thenWorst.find(k);
        if (it == thenWorst.end() || then.results[i].best() < it->second.best())
            thenWorst[k] = then.results[i];
    }
    for (size_t i = 0; i < now.cases.size(); ++i) {
        const std::string k = full ? key(now.cases[i]) + now.cases[i].detail : key(now.cases[i]);
        auto it = byKey.find(k);
        if (it == byKey.end()) {
            byKey[k] = rows.size();
            rows.push_back({&now.cases[i], now.results[i], {}, false});
        } else if (now.results[i].best() < rows[it->second].now.best()) {
            rows[it->second].c = &now.cases[i];
            rows[it->second].now = now.results[i];
        }
        auto t = thenWorst.find(k);
        if (t != thenWorst.end()) rows[byKey[k]].then = t->second, rows[byKey[k]].hasThen = true;
    }

    int failures = 0;
    auto cells = [](const Result& r) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %.2f | %s %.2f", hex(r.bg).c_str(), r.bgRatio, hex(r.edge).c_str(),
                      r.edgeRatio);
        return std::string(buf);
    };
    if (before) {
        std::printf(
            "| text | look | colour | behind it | before: background, ratio | before: edge, ratio | "
            "after: background, ratio | after: edge, ratio | reads "
            "|\n|---|---|---|---|---|---|---|---|---|\n");
    } else {
        std::printf(
            "| text | look | colour | behind it | background, ratio | edge, ratio | reads |\n"
            "|---|---|---|---|---|---|---|\n");
    }
    for (const Row& r : rows) {
        const bool ok = r.now.valid && r.now.best() >= GOAL;
        if (!ok) ++failures;
        const std::string where = full ? r.c->where + " (" + r.c->detail + ")" : r.c->where;
        std::printf("| %s | %s | %s %s | %s | %s%s | %s |\n", r.c->text.c_str(), LOOK_NAMES[r.c->look],
                    r.c->colourName.c_str(), hex(r.c->colour).c_str(), where.c_str(),
                    before ? (r.hasThen ? cells(r.then) + " | " : std::string("- | - | ")).c_str() : "",
                    cells(r.now).c_str(), ok ? "yes" : "**no**");
    }
    std::printf("\n%d of %zu texts below %.0f:1\n", failures, rows.size(), GOAL);

    SDL_DestroyRenderer(gRenderer);
    gRenderer = nullptr;
    SDL_FreeSurface(gSurface);
    PHYSFS_deinit();
    SDL_Quit();
    return failures ? 1 : 0;
}
