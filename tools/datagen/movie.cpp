// Writes the intro movie intro.wmv into the run folder.
#include <cairo.h>

#include <cstring>

#include "context.h"
#include "files.h"
#include "movie_encoder.h"
#include "movie_frames.h"
#include "movie_sound.h"
#include "synth.h"

namespace datagen {

// Builds the soundtrack and the movie's settings (6.0 s at 25 fps gives 150 frames), then the
// encoder asks for each picture through the draw callback, which paints frame n at n / 25 seconds
// on one reused Cairo surface.
void generateMovie(const GenContext& ctx) {
    MovieInput movie{kMovieWidth,  kMovieHeight,
                     kMovieFps,    static_cast<int>(kMovieSeconds * kMovieFps),
                     synth::kRate, makeMovieSoundtrack()};
    MovieFrames frames;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMovieWidth, kMovieHeight);
    cairo_t* cr = cairo_create(surface);
    auto draw = [&](int n, uint8_t* argb, int stride) {
        frames.draw(cr, static_cast<double>(n) / kMovieFps);
        // Cairo may hold back drawing, so it is flushed before the pixels are read directly.
        cairo_surface_flush(surface);
        const unsigned char* src = cairo_image_surface_get_data(surface);
        int srcStride = cairo_image_surface_get_stride(surface);
        // Copied row by row because the two strides may differ.
        for (int y = 0; y < kMovieHeight; ++y)
            std::memcpy(argb + y * stride, src + y * srcStride, kMovieWidth * 4);
    };
    // Cairo's handles are plain pointers, so a failed encode has to release them before the error
    // travels on.
    try {
        encodeAsfMovie(joinPath(ctx.runDir, "intro.wmv"), movie, draw);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace datagen
