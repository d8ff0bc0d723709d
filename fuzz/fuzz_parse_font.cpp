// Fuzzes the font description readers: any bytes give a font or null, never a bad read.
#include "text/bitmap_font.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<BitmapFont> font = parseFont(data, size);
    if (font) indexFont(*font);
    return 0;
}
