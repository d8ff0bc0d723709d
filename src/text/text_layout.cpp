// Text drawing: one glyph walk shared by the wrap passes, measuring and drawing.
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
double advanceOf(const BitmapFont& font, const FontGlyph& g, const std::wstring& text, std::size_t i,
                 double scale) {
    double amount = g.xadvance;
    if (i + 1 < text.size()) {
        const auto it = font.kerningIndex.find({static_cast<int>(text[i]), static_cast<int>(text[i + 1])});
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

// Where a span of the given extent starts in [start, start + room]: centred, at the far end, or
// at the start. Lines in the box and the box in the rectangle are aligned by it.
double alignedStart(double start, double room, double extent, bool centre, bool farEnd) {
    if (centre) return start + room * 0.5 - extent * 0.5;
    if (farEnd) return start + room - extent;
    return start;
}

// Restricts the renderer to a rectangle for the guard's lifetime and then puts back the clip it
// found; does nothing without a rectangle.
class ClipGuard {
public:
    ClipGuard(SDL_Renderer* renderer, const SDL_Rect* clip) : renderer_(clip ? renderer : nullptr) {
        if (!renderer_) return;
        wasClipping_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
        if (wasClipping_) SDL_RenderGetClipRect(renderer_, &oldClip_);
        SDL_RenderSetClipRect(renderer_, clip);
    }
    ~ClipGuard() {
        if (renderer_) SDL_RenderSetClipRect(renderer_, wasClipping_ ? &oldClip_ : nullptr);
    }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    SDL_Renderer* renderer_;
    bool wasClipping_ = false;
    SDL_Rect oldClip_{0, 0, 0, 0};
};

// One glyph as walkGlyphs hands it to its visitor.
struct GlyphAt {
    std::size_t index;  // position in the text
    wchar_t c;
    const FontGlyph& glyph;
    bool firstOnLine;  // first glyph since the start of the text or a line feed
    int line;          // counts only lines that hold a glyph, from 0
};

// The hooks of a glyph walk, all doing nothing; a visitor hides the ones it needs.
struct GlyphVisitor {
    void lineFeed() {}
    // Where the pen of the given line starts, before the first glyph's shift.
    double lineOrigin(int /*line*/) { return 0.0; }
    // The glyph at the pen, before its advance. Wrapping passes take the pen by reference to
    // move it onto the line they start.
    void glyph(const GlyphAt& /*at*/, double /*pen*/) {}
    // The pen after the glyph's advance.
    void advanced(const GlyphAt& /*at*/, double /*pen*/) {}
};

// The one walk over a text shared by wrapping, measuring and drawing: a line feed restarts the
// pen, a character without a glyph is skipped, each line's first glyph is shifted so nothing
// sticks out to the left, and each advance includes the kerning with the next character.
template <typename Visitor>
void walkGlyphs(const BitmapFont& font, const std::wstring& text, double scale, Visitor& visitor) {
    double pen = 0;
    bool lineStart = true;
    int line = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n') {
            pen = 0;
            lineStart = true;
            visitor.lineFeed();
            continue;
        }
        const FontGlyph* g = glyphOf(font, text[i]);
        if (!g) continue;
        if (lineStart) {
            ++line;
            pen = visitor.lineOrigin(line) + lineStartShift(*g, scale);
        }
        const GlyphAt at{i, text[i], *g, lineStart, line};
        lineStart = false;
        visitor.glyph(at, pen);
        pen += advanceOf(font, *g, text, i, scale);
        visitor.advanced(at, pen);
    }
}

// Breaks before any glyph that would end past the width.
class CharWrap : public GlyphVisitor {
public:
    CharWrap(int width, double scale) : width_(width), scale_(scale) {}
    void lineFeed() { out_.push_back(L'\n'); }
    void glyph(const GlyphAt& at, double& pen) {
        if (extentOf(at.glyph, scale_) + pen > width_) {
            out_.push_back(L'\n');
            pen = lineStartShift(at.glyph, scale_);
        }
        out_.push_back(at.c);
    }
    [[nodiscard]] std::wstring take() { return std::move(out_); }

private:
    int width_;
    double scale_;
    std::wstring out_;
};

// Breaks before the word holding a glyph that would end past the width; the word moves to the
// new line with the pen.
class WordWrap : public GlyphVisitor {
public:
    WordWrap(int width, double scale) : width_(width), scale_(scale) {}
    void lineFeed() {
        out_ += word_;
        word_.clear();
        wordStart_ = 0;
        out_.push_back(L'\n');
    }
    void glyph(const GlyphAt& at, double& pen) {
        if (extentOf(at.glyph, scale_) + pen > width_) {
            out_.push_back(L'\n');
            out_ += word_;
            word_.clear();
            pen -= wordStart_;
            wordStart_ = truncToPixel(pen);
            pen += lineStartShift(at.glyph, scale_);
        }
    }
    void advanced(const GlyphAt& at, double pen) {
        word_.push_back(at.c);
        if (at.c == L' ') {
            out_ += word_;
            word_.clear();
            wordStart_ = truncToPixel(pen);
        }
    }
    [[nodiscard]] std::wstring take() {
        out_ += word_;
        word_.clear();
        return std::move(out_);
    }

private:
    int width_;
    double scale_;
    std::wstring out_;
    std::wstring word_;  // characters of the unfinished word, not yet emitted
    int wordStart_ = 0;
};

// The extent of the glyphs: the widest line, the bottom of the last, each line's width.
class Measure : public GlyphVisitor {
public:
    Measure(const BitmapFont& font, double scale, LineWidths* lineWidths)
        : font_(font), scale_(scale), lineWidths_(lineWidths), lineTop_(font.topOverhang * scale) {}
    void glyph(const GlyphAt& at, double pen) {
        if (at.firstOnLine) {
            lineTop_ += font_.lineHeight * scale_;
            maxBottom_ = std::max(maxBottom_, font_.bottomOverhang * scale_ + lineTop_);
        }
        const double right = extentOf(at.glyph, scale_) + pen;
        if (lineWidths_) {
            if (at.firstOnLine) {
                ++lineWidths_->count;
                lineWidths_->widths.push_back(truncToPixel(right));
            } else {
                lineWidths_->widths.back() = truncToPixel(right);
            }
        }
        maxRight_ = std::max(maxRight_, right);
    }
    [[nodiscard]] double width() const { return maxRight_; }
    [[nodiscard]] double height() const { return maxBottom_; }

private:
    const BitmapFont& font_;
    double scale_;
    LineWidths* lineWidths_;
    double lineTop_;
    double maxRight_ = 0;
    double maxBottom_ = 0;
};

// Copies each glyph from its page, every line aligned in the measured box.
class Draw : public GlyphVisitor {
public:
    Draw(const BitmapFont& font, double scale, const TextBox& box, const LineWidths& widths, int flags)
        : font_(font),
          scale_(scale),
          box_(box),
          widths_(widths),
          flags_(flags),
          pageCount_(static_cast<int>(font.pageList.size())),
          lineY_((static_cast<double>(font.topOverhang) - font.lineHeight) * scale + box.y) {}
    double lineOrigin(int line) const {
        const double lw = line < widths_.count ? widths_.widths[line] : 0;
        return alignedStart(box_.x, box_.w, lw, (flags_ & TEXT_HCENTER) != 0, (flags_ & TEXT_RIGHT) != 0);
    }
    void glyph(const GlyphAt& at, double pen) {
        const FontGlyph& g = at.glyph;
        if (at.firstOnLine) lineY_ += font_.lineHeight * scale_;
        const SDL_Rect dst{truncToPixel(std::floor(pen + g.xoffset * scale_)),
                           truncToPixel(std::floor(lineY_ + g.yoffset * scale_)),
                           truncToPixel(std::ceil(g.width * scale_)),
                           truncToPixel(std::ceil(g.height * scale_))};
        const SDL_Rect src{g.x, g.y, g.width, g.height};
        if (g.page >= 0 && g.page < pageCount_ && font_.pageList[g.page].texture) {
            SDL_RenderCopy(gRenderer, font_.pageList[g.page].texture, &src, &dst);
        }
    }

private:
    const BitmapFont& font_;
    double scale_;
    const TextBox& box_;
    const LineWidths& widths_;
    int flags_;
    int pageCount_;
    double lineY_;
};

}  // namespace

std::wstring prepareText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags,
                         int size) {
    if (!font || text.empty()) return std::wstring();
    std::wstring cleaned = clean(text, flags);
    const double scale = textScale(*font, size);
    if ((flags & TEXT_WRAP_CHARS) && rect.w > 0) {
        CharWrap wrap(rect.w, scale);
        walkGlyphs(*font, cleaned, scale, wrap);
        return wrap.take();
    }
    if ((flags & TEXT_WRAP_WORDS) && rect.w > 0) {
        WordWrap wrap(rect.w, scale);
        walkGlyphs(*font, cleaned, scale, wrap);
        return wrap.take();
    }
    return cleaned;
}

TextBox measureText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags,
                    int size, LineWidths* lineWidths, bool prepareFirst) {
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
    Measure measure(*font, scale, lineWidths);
    walkGlyphs(*font, prepared, scale, measure);

    TextBox box;
    box.w = measure.width();
    box.h = measure.height();
    box.x = alignedStart(rect.x, rect.w, box.w, (flags & TEXT_HCENTER) != 0, (flags & TEXT_RIGHT) != 0);
    box.y = alignedStart(rect.y, rect.h, box.h, (flags & TEXT_VCENTER) != 0, (flags & TEXT_BOTTOM) != 0);
    return box;
}

void drawText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags, int size,
              const TextColour& colour) {
    if (!font || !gRenderer || rect.w == 0 || rect.h == 0 || text.empty()) return;
    const std::wstring prepared = prepareText(font, text, rect, flags, size);
    if (prepared.empty()) return;
    LineWidths widths;
    const TextBox box = measureText(font, prepared, rect, flags, size, &widths, false);
    if (box.w == 0 || box.h == 0 || widths.count == 0) return;

    // Each call sets the modulation anew, so the previous caller's colour never leaks.
    for (const FontPage& page : font->pageList) {
        if (!page.texture) continue;
        SDL_SetTextureColorMod(page.texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(page.texture, colour.a);
    }

    const ClipGuard clip(gRenderer, (flags & TEXT_CLIP) ? &rect : nullptr);
    const double scale = textScale(*font, size);
    Draw draw(*font, scale, box, widths, flags);
    walkGlyphs(*font, prepared, scale, draw);
}

const BitmapFont* fittingFont(std::initializer_list<const BitmapFont*> faces, const std::wstring& text,
                              int width) {
    const BitmapFont* last = nullptr;
    const SDL_Rect wide = {0, 0, 1 << 20, 1 << 10};
    for (const BitmapFont* font : faces) {
        if (!font) continue;
        last = font;
        if (measureText(font, text, wide, TEXT_LEFT | TEXT_SINGLE_LINE, -1, nullptr, true).w <= width)
            return font;
    }
    return last;
}

void drawTextWithShadow(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags,
                        int size, const TextColour& colour, const TextColour& shadow) {
    const SDL_Rect moved = {rect.x + 1, rect.y + 1, rect.w, rect.h};
    drawText(font, text, moved, flags, size, shadow);
    drawText(font, text, rect, flags, size, colour);
}
