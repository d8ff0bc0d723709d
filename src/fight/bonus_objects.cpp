// The bonus round's object lists and the rectangles derived from an object.
#include "fight/bonus_objects.h"

#include "fight/bonus_steps.h"

#include <algorithm>
#include <cmath>

SDL_Rect ballRect(const Ball& ball) { return {truncToPixel(ball.x - 15), truncToPixel(ball.y - 30), 30, 30}; }

SDL_Rect bombRect(const Bomb& bomb) { return {truncToPixel(bomb.x - 29), truncToPixel(bomb.y - 44), 58, 50}; }

int blastCell(double explodeTime) {
    // Exactly 0.8 s would reach a seventh cell the picture does not have.
    return std::clamp(truncToPixel(explodeTime / BOMB_EXPLOSION_TIME * 6), 0, 5);
}

SDL_Rect blastSheetRect(int cell) { return {(cell % 3) * 58, (cell / 3) * 50, 58, 50}; }
