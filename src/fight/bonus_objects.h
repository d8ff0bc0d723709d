// The flying objects of a bonus round: balls, bombs and bomb fragments, and their lists.
#pragma once

#include "platform/field_list.h"

#include <SDL.h>

// The half turn every bounce curve of the bonus rounds uses.
constexpr double BONUS_HALF_TURN = 3.1415;
// Left and right x beyond which an object is off screen.
constexpr double BONUS_LEFT_EDGE = -50.0;
constexpr double BONUS_RIGHT_EDGE = 690.0;
// Seconds an explosion shows before the bomb is gone.
constexpr double BOMB_EXPLOSION_TIME = 0.8;

// One bouncing ball of a ball round.
struct Ball {
    double x = 0;            // centre x; starts off screen
    double y = 360;          // bottom y; 360 is the floor
    int dir = 1;             // +1 moving right, -1 moving left
    int height = 0;          // bounce height in pixels
    bool deflected = false;  // fended off by a shield
    double t = 0;            // seconds since spawned or deflected
};
#define BALL_FIELDS(X) \
    X(Ball, x, Live)   \
    X(Ball, y, Live) X(Ball, dir, Live) X(Ball, height, Live) X(Ball, deflected, Live) X(Ball, t, Live)
FIELD_LIST(Ball, BALL_FIELDS)

// One bomb of a bomb round.
struct Bomb {
    double delay = 0;         // seconds before it drops in
    double fuse = 0;          // seconds until it explodes
    double explodeTime = 0;   // seconds since the explosion
    double x = 0;             // centre x
    double y = 340;           // bottom y; drops in at 340
    double vx = 0;            // horizontal speed after a kick
    bool kicked = false;      // kicked away
    double bounceHeight = 0;  // height of the hops after the kick
    double kickTime = 0;      // seconds since the kick
};
#define BOMB_FIELDS(X)                                                                                   \
    X(Bomb, delay, Live)                                                                                 \
    X(Bomb, fuse, Live)                                                                                  \
    X(Bomb, explodeTime, Live) X(Bomb, x, Live) X(Bomb, y, Live) X(Bomb, vx, Live) X(Bomb, kicked, Live) \
        X(Bomb, bounceHeight, Live) X(Bomb, kickTime, Live)
FIELD_LIST(Bomb, BOMB_FIELDS)

// One fragment of an exploded bomb.
struct Spark {
    double x = 0, y = 0;  // position, starting at the bomb's
    double vx = 0;        // horizontal speed, +-50..100 px/s
    int height = 0;       // hop height 30..80 px
    double t = 0;         // seconds of flight
    int frame = 0;        // cell 0..3 of the fragment picture
    double angle = 0;     // drawing rotation in degrees
    double spin = 0;      // degrees per second
};
#define SPARK_FIELDS(X)                                                                                     \
    X(Spark, x, Live)                                                                                       \
    X(Spark, y, Live)                                                                                       \
    X(Spark, vx, Live) X(Spark, height, Live) X(Spark, t, Live) X(Spark, frame, Live) X(Spark, angle, Live) \
        X(Spark, spin, Live)
FIELD_LIST(Spark, SPARK_FIELDS)

// Screen rectangle of a ball, for drawing and contact.
[[nodiscard]] SDL_Rect ballRect(const Ball& ball);
// Screen rectangle of a bomb (and of its blast).
[[nodiscard]] SDL_Rect bombRect(const Bomb& bomb);
// Cell 0..5 of the blast picture for an explosion time (the last cell holds at the very end).
[[nodiscard]] int blastCell(double explodeTime);
// Sheet rectangle of a blast cell in the 3 x 2 blast picture.
[[nodiscard]] SDL_Rect blastSheetRect(int cell);
