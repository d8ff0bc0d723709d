// Drawing one fighter: three sprite layers, shield, shadow, hit spark and KO stars.
#include "fighters/karateka.h"

#include "media/backgrounds.h"
#include "platform/pixel_position.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncation toward zero, saturating, so a wild position cannot overflow the conversion.
void copyLayer(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
               SDL_Color tint, SDL_RendererFlip flip) {
    if (!texture) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyEx(renderer, texture, &src, &dst, 0.0, nullptr, flip);
}

}  // namespace

void Karateka::draw(SDL_Renderer* renderer, int look) {
    if (bonusKind != BonusNone && isComputer) return;
    const AnimationRecord* r = animRecord();
    if (!r || !renderer) return;
    look = normalLook(look);

    const SDL_RendererFlip flip = facingRight ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL;
    const int frame = shownFrame(look);
    const SDL_Rect src = r->frameRect[frame][look];
    int ax = r->anchor[frame][look].x;
    const int ay = r->anchor[frame][look].y;
    if (!facingRight) ax = src.w - ax;

    const SDL_Rect dst = {truncToPixel(x - ax), truncToPixel(y - ay), src.w, src.h};
    drawRect = dst;
    sheetRect = src;
    pickSurface = r->pickSurface[look];

    SDL_Texture* sheet = r->sheetTexture[look];
    copyLayer(renderer, sheet, src, dst, {255, 255, 255, 255}, flip);
    copyLayer(renderer, r->colourLayer1[look], src, dst, colour[look], flip);
    copyLayer(renderer, r->colourLayer2[look], src, dst, beltColour[look], flip);

    const double F = floorFactor(gBackgroundIndex);
    if (bonusKind == BonusBalls && isShieldMove(move)) {
        const SDL_Rect shield = shieldRect();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &shield);
        const double k = 1.0 - F;
        const int h = truncToPixel(shield.h * k);
        const SDL_Rect reflection = {shield.x, truncToPixel(360 - (shield.y - 360) * k) - h, shield.w, h};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 80);
        SDL_RenderFillRect(renderer, &reflection);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }

    const double lift = 1.0 - (y - FLOOR_Y) / 90.0;
    if (sheet && lift > 0) {  // a figure 90 pixels below the floor would divide by zero
        const double s = (1.0 - F) / lift;
        const SDL_Rect shadow = {dst.x, truncToPixel(360 - (dst.h - ay) * s), dst.w, truncToPixel(dst.h * s)};
        const SDL_RendererFlip shadowFlip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
        copyLayer(renderer, sheet, src, shadow, {0, 0, 0, 80}, shadowFlip);
    }

    const EffectStrip& spark = hitSpark[look];
    if (hitFlashTime > 0 && spark.texture) {
        const int frames = std::max(spark.frameCount, 1);
        const int i = std::clamp(truncToPixel((1.0 - hitFlashTime / 0.6) * frames), 0, frames - 1);
        SDL_Rect from = spark.firstFrame;
        from.x += i * from.w;
        const SDL_Rect to = {hitFacing ? hitPointX - from.w : hitPointX, hitPointY - from.h / 2, from.w, from.h};
        SDL_RenderCopyEx(renderer, spark.texture, &from, &to, 0.0, nullptr,
                         hitFacing ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL);
    }

    const EffectStrip& stars = koStars[look];
    const bool down = isDownMove(move);
    if (downTime > 0 && down && animTime >= moveDuration(look) && stars.texture) {
        const int frames = std::max(stars.frameCount, 1);
        const int j = truncToPixel(animTime * 8) % frames;
        SDL_Rect from = stars.firstFrame;
        from.x += j * from.w;
        const int d = facingRight ? 1 : -1;
        const SDL_Point sp = starsPoint[move][look];
        const SDL_Rect to = {truncToPixel(x - from.w * 0.5 + d * (sp.x - ax)), truncToPixel(y - from.h * 0.5 - ay + sp.y),
                             from.w, from.h};
        SDL_RenderCopyEx(renderer, stars.texture, &from, &to, 0.0, nullptr, flip);
    }
}
