// Text drawing: the wrap passes, measuring and drawing glyph by glyph.
#include "text/text_layout.h"

#include "platform/pixel_position.h"
#include "platform/screen.h"

#include <algorithm>
#include <cmath>

namespace {

// Font metrics multiplied by this give pixels. A font without a usable line height is drawn
// unscaled rather than with an infinite or negative factor.
double textScale(const BitmapFont& font, int size) {
    if (font.lineHeight <= 0 || size < 0) return 1.0;
    return static_cast<double>(size) / font.lineHeight;
}

const FontGlyph* glyphOf(const BitmapFont& font, wchar_t c) {
    const auto it = font.glyphIndex.find(static_cast<int>(c));
    return it == font.glyphIndex.end() ? nullptr : it->second;
}

// The glyph's advance plus the kerning with whatever character follows it in the text.
double advanceOf(const BitmapFont& font, const FontGlyph& g, const std::wstring& text,
                 std::size_t i, double scale) {
    double amount = g.xadvance;
    if (i + 1 < text.size()) {
        const auto it =
            font.kerningIndex.find({static_cast<int>(text[i]), static_cast<int>(text[i + 1])});
        if (it != font.kerningIndex.end()) amount += it->second;
    }
    return amount * scale;
}

// Right edge of the glyph's box relative to the pen.
double extentOf(const FontGlyph& g, double scale) {
    return (static_cast<double>(g.xoffset) + g.width) * scale;
}

// Pen shift at a line's first glyph so that nothing sticks out to the left.
double lineStartShift(const FontGlyph& g, double scale) {
    return g.xoffset < 0 ? -static_cast<double>(g.xoffset) * scale : 0.0;
}

std::wstring clean(const std::wstring& text, int flags) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\r') continue;
        if (c == L'\n' && (flags & TEXT_SINGLE_LINE)) continue;
        if (c == L'\t') {
            out.append(4, L' ');
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::wstring wrapChars(const BitmapFont& font, const std::wstring& text, int width, double scale) {
    std::wstring out;
    double pen = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\n') {
            pen = 0;
            lineStart = true;
            out.push_back(c);
            continue;
        }
        const FontGlyph* g = glyphOf(font, c);
        if (!g) continue;
        if (lineStart) {
            pen += lineStartShift(*g, scale);
            lineStart = false;
        }
        if (extentOf(*g, scale) + pen > width) {
            out.push_back(L'\n');
            pen = lineStartShift(*g, scale);
        }
        pen += advanceOf(font, *g, text, i, scale);
        out.push_back(c);
    }
    return out;
}

std::wstring wrapWords(const BitmapFont& font, const std::wstring& text, int width, double scale) {
    std::wstring out;
    std::wstring word;  // characters of the unfinished word, not yet emitted
    double pen = 0;
    int wordStart = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\n') {
            pen = 0;
            lineStart = true;
            out += word;
            word.clear();
            wordStart = 0;
            out.push_back(c);
            continue;
        }
        const FontGlyph* g = glyphOf(font, c);
        if (!g) continue;
        if (lineStart) {
            pen += lineStartShift(*g, scale);
            lineStart = false;
        }
        if (extentOf(*g, scale) + pen > width) {
            // The unfinished word moves to the new line with the pen.
            out.push_back(L'\n');
            out += word;
            word.clear();
            pen -= wordStart;
            wordStart = truncToPixel(pen);
            pen += lineStartShift(*g, scale);
        }
        pen += advanceOf(font, *g, text, i, scale);
        word.push_back(c);
        if (c == L' ') {
            out += word;
            word.clear();
            wordStart = truncToPixel(pen);
        }
    }
    out += word;
    return out;
}

}  // namespace

std::wstring prepareText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect,
                         int flags, int size) {
    if (!font || text.empty()) return std::wstring();
    std::wstring cleaned = clean(text, flags);
    const double scale = textScale(*font, size);
    if ((flags & TEXT_WRAP_CHARS) && rect.w > 0) return wrapChars(*font, cleaned, rect.w, scale);
    if ((flags & TEXT_WRAP_WORDS) && rect.w > 0) return wrapWords(*font, cleaned, rect.w, scale);
    return cleaned;
}

TextBox measureText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect,
                    int flags, int size, LineWidths* lineWidths, bool prepareFirst) {
    if (lineWidths) {
        lineWidths->count = 0;
        lineWidths->widths.clear();
    }
    if (!font || text.empty()) return TextBox{};
    // Already prepared text (every drawText call) is measured in place rather than copied.
    std::wstring preparedHere;
    if (prepareFirst) preparedHere = prepareText(font, text, rect, flags, size);
    const std::wstring& prepared = prepareFirst ? preparedHere : text;
    if (prepared.empty() || rect.w == 0 || rect.h == 0) return TextBox{};

    const double scale = textScale(*font, size);
    double pen = 0;
    bool lineStart = true;
    double lineTop = font->topOverhang * scale;
    double maxRight = 0;
    double maxBottom = 0;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (prepared[i] == L'\n') {
            pen = 0;
            lineStart = true;
            continue;
        }
        const FontGlyph* g = glyphOf(*font, prepared[i]);
        if (!g) continue;
        if (lineStart) {
            pen += lineStartShift(*g, scale);
            lineTop += font->lineHeight * scale;
            if (lineWidths) {
                ++lineWidths->count;
                lineWidths->widths.push_back(truncToPixel(pen));
            }
            maxBottom = std::max(maxBottom, font->bottomOverhang * scale + lineTop);
            lineStart = false;
        }
        const double right = extentOf(*g, scale) + pen;
        pen += advanceOf(*font, *g, prepared, i, scale);
        if (lineWidths) lineWidths->widths.back() = truncToPixel(right);
        maxRight = std::max(maxRight, right);
    }

    TextBox box;
    box.w = maxRight;
    box.h = maxBottom;
    const double x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    if (flags & TEXT_HCENTER) {
        box.x = x + w * 0.5 - box.w * 0.5;
    } else if (flags & TEXT_RIGHT) {
        box.x = x + w - box.w;
    } else {
        box.x = x;
    }
    if (flags & TEXT_VCENTER) {
        box.y = y + h * 0.5 - box.h * 0.5;
    } else if (flags & TEXT_BOTTOM) {
        box.y = y + h - box.h;
    } else {
        box.y = y;
    }
    return box;
}

void drawText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags,
              int size, const TextColour& colour) {
    if (!font || !gRenderer || rect.w == 0 || rect.h == 0 || text.empty()) return;
    const std::wstring prepared = prepareText(font, text, rect, flags, size);
    if (prepared.empty()) return;
    LineWidths widths;
    const TextBox box = measureText(font, prepared, rect, flags, size, &widths, false);
    if (box.w == 0 || box.h == 0 || widths.count == 0) return;

    const double scale = textScale(*font, size);
    double lineY = (static_cast<double>(font->topOverhang) - font->lineHeight) * scale + box.y;

    // Each call sets the modulation anew, so the previous caller's colour never leaks.
    for (const FontPage& page : font->pageList) {
        if (!page.texture) continue;
        SDL_SetTextureColorMod(page.texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(page.texture, colour.a);
    }

    const bool clip = (flags & TEXT_CLIP) != 0;
    bool wasClipping = false;
    SDL_Rect oldClip{0, 0, 0, 0};
    if (clip) {
        wasClipping = SDL_RenderIsClipEnabled(gRenderer) == SDL_TRUE;
        if (wasClipping) SDL_RenderGetClipRect(gRenderer, &oldClip);
        SDL_RenderSetClipRect(gRenderer, &rect);
    }

    const int pageCount = static_cast<int>(font->pageList.size());
    bool lineStart = true;
    int line = -1;
    double pen = 0;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (prepared[i] == L'\n') {
            lineStart = true;
            continue;
        }
        const FontGlyph* g = glyphOf(*font, prepared[i]);
        if (!g) continue;
        if (lineStart) {
            ++line;
            const double lw = line < widths.count ? widths.widths[line] : 0;
            if (flags & TEXT_HCENTER) {
                pen = box.x + box.w * 0.5 - lw * 0.5;
            } else if (flags & TEXT_RIGHT) {
                pen = box.x + box.w - lw;
            } else {
                pen = box.x;
            }
            pen += lineStartShift(*g, scale);
            lineY += font->lineHeight * scale;
            lineStart = false;
        }
        const SDL_Rect dst{truncToPixel(std::floor(pen + g->xoffset * scale)),
                           truncToPixel(std::floor(lineY + g->yoffset * scale)),
                           truncToPixel(std::ceil(g->width * scale)),
                           truncToPixel(std::ceil(g->height * scale))};
        const SDL_Rect src{g->x, g->y, g->width, g->height};
        if (g->page >= 0 && g->page < pageCount && font->pageList[g->page].texture) {
            SDL_RenderCopy(gRenderer, font->pageList[g->page].texture, &src, &dst);
        }
        pen += advanceOf(*font, *g, prepared, i, scale);
    }

    if (clip) SDL_RenderSetClipRect(gRenderer, wasClipping ? &oldClip : nullptr);
}

void drawTextWithShadow(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags,
                        int size, const TextColour& colour, const TextColour& shadow) {
    const SDL_Rect moved = {rect.x + 1, rect.y + 1, rect.w, rect.h};
    drawText(font, text, moved, flags, size, shadow);
    drawText(font, text, rect, flags, size, colour);
}
