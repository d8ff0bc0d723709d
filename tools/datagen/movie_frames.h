// The intro movie's pictures: a title animation drawn with Cairo, one frame at a time.
#pragma once

#include <cairo.h>

#include "figure.h"

namespace datagen {

constexpr int kMovieWidth = 640;  // frame size in pixels
constexpr int kMovieHeight = 480;
constexpr int kMovieFps = 25;  // frames per second
constexpr double kMovieSeconds = 6.0;

// Draws the title animation at time t (seconds): the fighters are the game's own figure in
// silhouette, the title in the generator's bold text face.
class MovieFrames {
public:
    MovieFrames();  // takes the title font; throws std::runtime_error if it is missing

    // Draws the frame for time t into a kMovieWidth x kMovieHeight ARGB32 surface's context.
    void draw(cairo_t* cr, double t) const;

private:
    cairo_font_face_t* titleFont_;  // the text module's, not freed here
    Pose poses_[4];                 // crouching, tucked in the air, flying kick, stance
};

// Moments of the animation that the soundtrack follows (seconds).
constexpr double kMovieClash = 2.6;       // the two fighters meet in a flash
constexpr double kMovieTitleIn = 2.8;     // the title's letters start landing
constexpr double kMovieLetterGap = 0.09;  // between two letters

}  // namespace datagen
