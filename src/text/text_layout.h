// Text drawing: cleaning and wrapping wide strings, measuring and drawing them with a font.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "text/bitmap_font.h"

// Layout flags of prepareText, measureText and drawText.
enum TextFlags : int {
    TEXT_LEFT = 0x001,         // left alignment (the default)
    TEXT_RIGHT = 0x002,        // each line at the right edge
    TEXT_TOP = 0x004,          // top alignment (the default)
    TEXT_BOTTOM = 0x008,       // the block at the bottom edge
    TEXT_HCENTER = 0x010,      // each line centred horizontally; wins over TEXT_RIGHT
    TEXT_VCENTER = 0x020,      // the block centred vertically; wins over TEXT_BOTTOM
    TEXT_SINGLE_LINE = 0x040,  // line feeds removed
    TEXT_WRAP_CHARS = 0x080,   // break before any character that does not fit; wins over words
    TEXT_WRAP_WORDS = 0x100,   // break before the word that does not fit
    TEXT_CLIP = 0x200,         // drawing clipped to the rectangle
};

// A colour given to drawText.
struct TextColour {
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
};

// The box a text occupies, in logical-screen pixels.
struct TextBox {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// Width of every line that holds at least one glyph.
struct LineWidths {
    int count = 0;
    std::vector<int> widths;
};

// One text a screen shows: where it stands and how it is drawn, so a test can measure it.
struct ShownText {
    const BitmapFont* font;
    std::wstring text;
    SDL_Rect rect;
    int flags;
    int size;  // line height; below 0 the font's own
    TextColour colour;
};

// Characters formatWide writes, the terminator included.
constexpr std::size_t FORMAT_WIDE_CAPACITY = 1024;

// The text cleaned (CR removed, tabs as four spaces, LF removed for a single line) and wrapped
// to rect.w by the wrap flags. size is the wanted line height; below 0 the font's own.
[[nodiscard]] std::wstring prepareText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect,
                                       int flags, int size);
// The box of the text aligned in rect; fills lineWidths when given; prepares first when asked.
[[nodiscard]] TextBox measureText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect,
                                  int flags, int size, LineWidths* lineWidths = nullptr,
                                  bool prepareFirst = false);
// Prepares, measures and draws the text into rect with gRenderer in the given colour.
void drawText(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags, int size,
              const TextColour& colour);
// drawText twice: into rect moved one pixel right and down in the shadow colour, then into rect.
void drawTextWithShadow(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect, int flags,
                        int size, const TextColour& colour, const TextColour& shadow);
// The first of the faces (largest first) in which the single line fits `width` pixels at its
// own size; the last one present when none does; null when none is present.
[[nodiscard]] const BitmapFont* fittingFont(std::initializer_list<const BitmapFont*> faces,
                                            const std::wstring& text, int width);
// printf-style formatting into buffer, which holds FORMAT_WIDE_CAPACITY characters; the output
// is cut to fit and always terminated. "%s" and "%S" take a narrow Latin-1 string, "%ls" a wide
// one. Returns the number of characters written.
int formatWide(wchar_t* buffer, const wchar_t* format, ...);
