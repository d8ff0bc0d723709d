// Drawing surfaces for the generator: one picture in either of the game's two looks.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/data_files.h"

namespace datagen {

enum class Look { Bit8 = 0, Bit16 = 1 };

// "_8bit" / "_16bit" and "" / "_16bit", the two suffix patterns of the file names.
const char* lookSuffixBoth(Look look);
const char* lookSuffixPlain(Look look);
// The archive's name of a picture the game loads by name (platform/data_files.h) in a look.
std::string lookFile(const data_files::LookPicture& picture, Look look);
// The same for a picture of a language folder (data_files::languageFile).
std::string languageFileOf(const std::string& folder, const char* name, Look look, bool marked8 = false);

// A picture of width x height pixels, drawn in its full-size coordinates.
// The 16-bit look draws at full resolution with antialiasing. The 8-bit look draws at half
// resolution without antialiasing; finishing reduces it to a small palette (hard alpha)
// and scales it up 2x with nearest pixels.
class LookCanvas {
public:
    LookCanvas(int width, int height, Look look);
    ~LookCanvas();
    LookCanvas(const LookCanvas&) = delete;
    LookCanvas& operator=(const LookCanvas&) = delete;

    cairo_t* cr() const { return cr_; }
    Look look() const { return look_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Finishes the picture (palette and upscale for the 8-bit look) and returns a new
    // full-size ARGB32 surface that the caller destroys.
    cairo_surface_t* finish();
    // finish() and write it as PNG; throws on failure.
    void writePng(const std::string& path);

private:
    int width_, height_;
    Look look_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A plain full-size ARGB32 surface with exact colours (no antialiasing), for pick images.
cairo_t* createExactContext(int width, int height);

// Writes an ARGB32 surface as PNG, creating parent folders; throws on failure.
void writeSurfacePng(cairo_surface_t* surface, const std::string& path);
// writeSurfacePng, then destroys the surface, also when writing throws.
void writeSurfacePngAndDestroy(cairo_surface_t* surface, const std::string& path);

// Reduces colours to 6 levels per channel and alpha to 0 or 255 (the 8-bit look's palette).
void quantizeToPalette(cairo_surface_t* surface);

// Sets the source colour from 0..255 components.
void setRgba(cairo_t* cr, int r, int g, int b, int a = 255);

}  // namespace datagen
