/*
 * Draws pictures with cairo in two looks and saves them as PNG files. Callers use full-size
 * coordinates for both looks; for Bit8 the canvas scales them onto a half-size surface. finish()
 * then snaps that surface to a small palette and doubles its pixels, while Bit16 is copied
 * unchanged. The result is a separate full-size surface that belongs to the caller, and writePng
 * passes it straight to the function that writes and frees it.
 */
#include "canvas.h"

#include <cstdint>
#include <stdexcept>

#include "files.h"

namespace datagen {

// Marks both looks, whereas lookSuffixPlain leaves the 8-bit name bare.
const char* lookSuffixBoth(Look look) { return look == Look::Bit8 ? "_8bit" : "_16bit"; }
const char* lookSuffixPlain(Look look) { return look == Look::Bit8 ? "" : "_16bit"; }

// Index 0 selects the 8-bit file and 1 the 16-bit one, here and in languageFileOf.
std::string lookFile(const data_files::LookPicture& picture, Look look) {
    return data_files::storedName(picture.file(look == Look::Bit8 ? 0 : 1));
}

std::string languageFileOf(const std::string& folder, const char* name, Look look, bool marked8) {
    return data_files::storedName(data_files::languageFile(folder, name, look == Look::Bit8 ? 0 : 1, marked8));
}

LookCanvas::LookCanvas(int width, int height, Look look) : width_(width), height_(height), look_(look) {
    // Rounded up so that an odd last column or row still has a source pixel: width 7 gives 4.
    int w = look == Look::Bit8 ? (width + 1) / 2 : width;
    int h = look == Look::Bit8 ? (height + 1) / 2 : height;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    if (look == Look::Bit8) {
        cairo_scale(cr_, 0.5, 0.5);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    } else {
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    }
}

LookCanvas::~LookCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

cairo_surface_t* LookCanvas::finish() {
    cairo_surface_flush(surface_);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    if (look_ == Look::Bit16) {
        cairo_t* c = cairo_create(out);
        cairo_set_source_surface(c, surface_, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_flush(out);
        return out;
    }
    // Works on the canvas's own surface, so later drawing lands on snapped pixels. Calling
    // finish() again is harmless, as palette levels map to themselves.
    quantizeToPalette(surface_);
    const int sw = cairo_image_surface_get_width(surface_);
    const int sh = cairo_image_surface_get_height(surface_);
    const int sstride = cairo_image_surface_get_stride(surface_);
    const int dstride = cairo_image_surface_get_stride(out);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    unsigned char* dst = cairo_image_surface_get_data(out);
    // Each source pixel fills a 2 x 2 block: with height 5 the source has 3 rows, and target rows
    // 0 to 4 read rows 0, 0, 1, 1, 2.
    for (int y = 0; y < height_; ++y) {
        const uint32_t* srow =
            reinterpret_cast<const uint32_t*>(src + (y / 2 < sh ? y / 2 : sh - 1) * sstride);
        uint32_t* drow = reinterpret_cast<uint32_t*>(dst + y * dstride);
        for (int x = 0; x < width_; ++x) drow[x] = srow[x / 2 < sw ? x / 2 : sw - 1];
    }
    // Cairo must be told about pixels written behind its back.
    cairo_surface_mark_dirty(out);
    return out;
}

void LookCanvas::writePng(const std::string& path) { writeSurfacePngAndDestroy(finish(), path); }

// The caller frees the context with cairo_destroy, which also releases the surface unless another
// reference is held.
cairo_t* createExactContext(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_surface_destroy(s);  // the context keeps its own reference
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
}

void writeSurfacePng(cairo_surface_t* surface, const std::string& path) {
    makeParentDirs(path);
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write PNG " + path);
}

// Takes over the caller's reference and drops it even when writing throws.
void writeSurfacePngAndDestroy(cairo_surface_t* surface, const std::string& path) {
    try {
        writeSurfacePng(surface, path);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
}

void quantizeToPalette(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Rounds to the nearest of six levels, 0 to 255 in steps of 51: 100 gives 627 / 255 = 2, hence
    // 102.
    auto level = [](unsigned v) { return ((v * 5 + 127) / 255) * 51; };
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            // Alpha becomes all or nothing. This also keeps zero out of the divisions below.
            if (a < 128) {
                row[x] = 0;
                continue;
            }
            // Pixels are premultiplied: recover the straight colour before snapping.
            unsigned r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a,
                     b = (p & 0xff) * 255 / a;
            // Half-transparent red with alpha 128 and stored red 64 is straight red 127, which
            // snaps to 102 and becomes opaque.
            row[x] = 0xff000000u | (level(r > 255 ? 255 : r) << 16) | (level(g > 255 ? 255 : g) << 8) |
                     level(b > 255 ? 255 : b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Takes components from 0 to 255, with colour not premultiplied by alpha. The floating divisors
// avoid integer division, which would turn values below 255 into 0.
void setRgba(cairo_t* cr, int r, int g, int b, int a) {
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a / 255.0);
}

}  // namespace datagen
