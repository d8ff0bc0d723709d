// Small valid media files built in code.
#include "support/media_bytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

std::string makePng(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string();
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    // Room for the raw pixels plus 4096 bytes for headers and for data that does not compress; a
    // 10 x 10 picture gets 4496 bytes.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(w) * h * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string bytes;
    // If the stream cannot be opened or the encoding fails, the string stays empty, as it does
    // when no surface is made.
    if (out && IMG_SavePNG_RW(surface, out, 0) == 0) {
        // The stream position after writing is the PNG's length; the rest of the buffer is unused.
        bytes.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(SDL_RWtell(out)));
    }
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

namespace {

void put32(std::string& s, std::uint32_t v) {
    // Lowest byte first, as WAV requires: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

}  // namespace

std::string makeWav(int samples) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples) * 2;
    std::string s = "RIFF";
    // 36 is the header after this field: 4 + 24 + 8 bytes.
    put32(s, 36 + dataSize);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);          // PCM
    put16(s, 1);          // mono
    put32(s, 22050);      // rate
    put32(s, 22050 * 2);  // bytes per second
    put16(s, 2);          // block align
    put16(s, 16);         // bits per sample
    s += "data";
    put32(s, dataSize);
    // The sign flips every 50 samples, so a full wave takes 100 and sounds at about 220 Hz. The
    // cast keeps the two's complement bits: -2000 becomes 0xF830.
    for (int i = 0; i < samples; ++i) put16(s, static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
    return s;
}
