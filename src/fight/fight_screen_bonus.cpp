// The bonus round's objects on the fight screen: balls, fragments and bombs with their floor reflections.
#include "fight/bonus_objects.h"
#include "fight/fight_resources.h"
#include "fight/fight_screen_parts.h"
#include "fight/match_world.h"
#include "fighters/karateka.h"
#include "media/backgrounds.h"

namespace {

constexpr SDL_Rect BALL_SOURCE = {0, 0, 30, 30};
constexpr SDL_Rect BOMB_SOURCE = {0, 0, 58, 50};
constexpr SDL_Rect BOMB_LIT_SOURCE = {58, 0, 58, 50};

// The colour and alpha set here stay on the texture until they are set again, so each drawing pass
// must call this first. Level 0 turns a picture black, and alpha 80 then leaves it as a faint
// reflection.
void tint(SDL_Texture* texture, Uint8 level, Uint8 alpha) {
    if (!texture) return;
    SDL_SetTextureColorMod(texture, level, level, level);
    SDL_SetTextureAlphaMod(texture, alpha);
}

// The reflection of a picture standing on the floor: mirrored at y 360 and squashed by k.
SDL_Rect reflectionRect(const SDL_Rect& dst, double k) {
    const int h = truncToPixel(dst.h * k);
    // With k 0.5, a picture 30 high at y 300 becomes 15 high: its top edge lands at 390 and its
    // bottom edge at 375, so the result starts at y 375.
    return {dst.x, truncToPixel(360 - (dst.y - 360) * k) - h, dst.w, h};
}

void drawBalls(SDL_Renderer* renderer, SDL_Texture* ball, double k) {
    if (!ball) return;
    // Undoes the black tint that the previous frame's reflections left on this texture.
    tint(ball, 255, 255);
    for (const Ball& b : gMatch.balls) {
        const SDL_Rect dst = ballRect(b);
        SDL_RenderCopy(renderer, ball, &BALL_SOURCE, &dst);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    tint(ball, 0, 80);
    for (const Ball& b : gMatch.balls) {
        const SDL_Rect dst = reflectionRect(ballRect(b), k);
        SDL_RenderCopyEx(renderer, ball, &BALL_SOURCE, &dst, 0.0, nullptr, SDL_FLIP_VERTICAL);
    }
}

// Both passes ask this, so a bomb and its reflection appear and vanish together: hidden while the
// delay runs, and again once the explosion has lasted longer than BOMB_EXPLOSION_TIME.
bool bombShown(const Bomb& bomb) { return bomb.delay <= 0 && bomb.explodeTime <= BOMB_EXPLOSION_TIME; }

// The picture and cell of a bomb; a burning bomb blinks in its last two seconds unless asked not to.
SDL_Texture* bombPicture(const Bomb& bomb, int look, bool blink, SDL_Rect& src) {
    if (bomb.fuse > 0) {
        // Lit for two tenths of each half second: a fuse of 1.65 gives 16, remainder 1, so lit;
        // 1.75 gives 17, remainder 2, so dark.
        const bool lit = blink && bomb.fuse < 2 && truncToPixel(bomb.fuse * 10) % 5 < 2;
        src = lit ? BOMB_LIT_SOURCE : BOMB_SOURCE;
        return gFightResources.bomb[look];
    }
    src = blastSheetRect(blastCell(bomb.explodeTime));
    return gFightResources.blast[look];
}

void drawBombRound(SDL_Renderer* renderer, int look, double k) {
    SDL_Texture* fragments = gFightResources.fragments[look];
    if (fragments) {
        tint(fragments, 255, 255);
        for (const Spark& s : gMatch.sparks) {
            const SDL_Rect src = {58 * s.frame, 0, 58, 50};
            // The fragment's position lies 29 pixels from the left and 44 from the top of its
            // cell, but the null centre below makes it turn about the middle of the cell.
            const SDL_Rect dst = {truncToPixel(s.x - 29), truncToPixel(s.y - 44), 58, 50};
            SDL_RenderCopyEx(renderer, fragments, &src, &dst, s.angle, nullptr, SDL_FLIP_NONE);
        }
    }
    tint(gFightResources.bomb[look], 255, 255);
    tint(gFightResources.blast[look], 255, 255);
    SDL_Rect src;
    for (const Bomb& b : gMatch.bombs) {
        if (!bombShown(b)) continue;
        const SDL_Rect dst = bombRect(b);
        SDL_Texture* picture = bombPicture(b, look, true, src);
        if (picture) SDL_RenderCopy(renderer, picture, &src, &dst);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The reflections wait for a second pass because they share their textures with the pictures;
    // mixing the two would mean a new tint for each bomb.
    tint(gFightResources.bomb[look], 0, 80);
    tint(gFightResources.blast[look], 0, 80);
    for (const Bomb& b : gMatch.bombs) {
        if (!bombShown(b)) continue;
        const SDL_Rect dst = reflectionRect(bombRect(b), k);
        SDL_Texture* picture = bombPicture(b, look, false, src);
        if (picture) SDL_RenderCopyEx(renderer, picture, &src, &dst, 0.0, nullptr, SDL_FLIP_VERTICAL);
    }
}

}  // namespace

void drawBonusObjects(SDL_Renderer* renderer, int look) {
    // The height of a reflection relative to its picture: a floor factor of 0.25 gives k 0.75.
    const double k = 1.0 - floorFactor(gMatch.backgroundIndex);
    if (gMatch.bonusKind == BonusBalls) drawBalls(renderer, gFightResources.ball[look], k);
    if (gMatch.bonusKind == BonusBombs) drawBombRound(renderer, look, k);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}
