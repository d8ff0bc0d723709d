// The intro movie's pictures: a title animation drawn with Cairo, one frame at a time.
#pragma once

#include <cairo.h>

#include "figure.h"

namespace datagen {

constexpr int MOVIE_WIDTH = 640;  // frame size in pixels
constexpr int MOVIE_HEIGHT = 480;
constexpr int MOVIE_FPS = 25;  // frames per second
constexpr double MOVIE_SECONDS = 6.0;

// Draws the title animation at time t (seconds): the fighters are the game's own figure in
// silhouette, the title in the generator's bold text face.
class MovieFrames {
public:
    MovieFrames();  // takes the title font; throws std::runtime_error if it is missing

    // Draws the frame for time t into a MOVIE_WIDTH x MOVIE_HEIGHT ARGB32 surface's context.
    void draw(cairo_t* cr, double t) const;

private:
    cairo_font_face_t* titleFont_;  // the text module's, not freed here
    Pose poses_[4];                 // crouching, tucked in the air, flying kick, stance
};

// Moments of the animation that the soundtrack follows (seconds).
constexpr double MOVIE_CLASH = 2.6;       // the two fighters meet in a flash
constexpr double MOVIE_TITLE_IN = 2.8;     // the title's letters start landing
constexpr double MOVIE_LETTER_GAP = 0.09;  // between two letters

}  // namespace datagen
