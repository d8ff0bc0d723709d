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

// Encodes the title animation and its soundtrack into intro.wmv. The encoder drives the work: it
// calls the draw callback with a frame number, which is turned into a time (frame 50 at 25 fps is
// 2.0 s), painted on one reused Cairo surface and copied out.
void generateMovie(const GenContext& ctx) {
    MovieInput movie{MOVIE_WIDTH,  MOVIE_HEIGHT,
                     MOVIE_FPS,    static_cast<int>(MOVIE_SECONDS * MOVIE_FPS),
                     synth::RATE, makeMovieSoundtrack()};
    MovieFrames frames;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, MOVIE_WIDTH, MOVIE_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    auto draw = [&](int n, uint8_t* argb, int stride) {
        frames.draw(cr, static_cast<double>(n) / MOVIE_FPS);
        // Cairo may hold back drawing, so the surface is flushed before its pixels are read
        // directly.
        cairo_surface_flush(surface);
        const unsigned char* src = cairo_image_surface_get_data(surface);
        int srcStride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < MOVIE_HEIGHT; ++y)
            std::memcpy(argb + y * stride, src + y * srcStride, MOVIE_WIDTH * 4);
    };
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
