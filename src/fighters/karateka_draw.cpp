// Drawing one fighter: three sprite layers, shield, shadow, hit spark and KO stars.
#include "fighters/karateka.h"

#include "platform/pixel_position.h"

#include <algorithm>
#include <cmath>

namespace {

// One layer of the frame, tinted; a layer the record lacks draws nothing.
void copyLayer(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
               SDL_Color tint, SDL_RendererFlip flip) {
    if (!texture) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyEx(renderer, texture, &src, &dst, 0.0, nullptr, flip);
}

// Where the current frame goes: its sheet and screen rectangles, the anchor (x mirrored with the
// figure) and the flip.
struct FramePlacement {
    SDL_Rect src;
    SDL_Rect dst;
    int ax;
    int ay;
    SDL_RendererFlip flip;
};

FramePlacement placeFrame(const Karateka& k, const AnimationRecord& r, int look) {
    const int frame = k.shownFrame(look);
    FramePlacement p;
    p.flip = k.facingRight ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL;
    p.src = r.frameRect[frame][look];
    p.ax = r.anchor[frame][look].x;
    p.ay = r.anchor[frame][look].y;
    if (!k.facingRight) p.ax = p.src.w - p.ax;
    p.dst = {truncToPixel(k.x - p.ax), truncToPixel(k.y - p.ay), p.src.w, p.src.h};
    return p;
}

// The sheet, then the fighter-colour and belt-colour layers over it.
void drawTintedLayers(SDL_Renderer* renderer, const Karateka& k, const AnimationRecord& r,
                      const FramePlacement& p, int look) {
    copyLayer(renderer, r.sheetTexture[look], p.src, p.dst, {255, 255, 255, 255}, p.flip);
    copyLayer(renderer, r.colourLayer1[look], p.src, p.dst, k.colour[look], p.flip);
    copyLayer(renderer, r.colourLayer2[look], p.src, p.dst, k.beltColour[look], p.flip);
}

// The shield held in a ball round, and its faint reflection on the floor.
void drawShield(SDL_Renderer* renderer, const Karateka& k, double floorReflects) {
    const bool holding = k.bonusKind == BonusBalls && isShieldMove(k.move);
    if (!holding) return;
    const SDL_Rect shield = k.shieldRect();
    // A lacquered stave round the rectangle the balls meet: a dark rim a pixel outside it, red
    // lacquer, a gold band down the middle and gold caps, so it reads as a held shield.
    const SDL_Rect rim = {shield.x - 1, shield.y - 1, shield.w + 2, shield.h + 2};
    SDL_SetRenderDrawColor(renderer, 24, 8, 8, 255);
    SDL_RenderFillRect(renderer, &rim);
    SDL_SetRenderDrawColor(renderer, 150, 32, 28, 255);
    SDL_RenderFillRect(renderer, &shield);
    SDL_SetRenderDrawColor(renderer, 214, 168, 70, 255);
    const SDL_Rect band = {shield.x + shield.w / 2 - 1, shield.y + 3, 1, std::max(0, shield.h - 6)};
    SDL_RenderFillRect(renderer, &band);
    const SDL_Rect caps[2] = {{shield.x, shield.y, shield.w, 2},
                              {shield.x, shield.y + shield.h - 2, shield.w, 2}};
    SDL_RenderFillRects(renderer, caps, 2);
    const double s = 1.0 - floorReflects;
    const int h = truncToPixel(shield.h * s);
    const SDL_Rect reflection = {shield.x, truncToPixel(360 - (shield.y - 360) * s) - h, shield.w, h};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 80);
    SDL_RenderFillRect(renderer, &reflection);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// The figure mirrored at the floor line, dark and squashed, shrinking while in the air.
void drawShadow(SDL_Renderer* renderer, const Karateka& k, SDL_Texture* sheet, const FramePlacement& p,
                double floorReflects) {
    const double lift = 1.0 - (k.y - FLOOR_Y) / 90.0;
    if (!(sheet && lift > 0)) return;  // a figure 90 pixels below the floor would divide by zero
    const double s = (1.0 - floorReflects) / lift;
    const SDL_Rect shadow = {p.dst.x, truncToPixel(360 - (p.dst.h - p.ay) * s), p.dst.w,
                             truncToPixel(p.dst.h * s)};
    const SDL_RendererFlip shadowFlip = static_cast<SDL_RendererFlip>(p.flip | SDL_FLIP_VERTICAL);
    copyLayer(renderer, sheet, p.src, shadow, {0, 0, 0, 80}, shadowFlip);
}

// The spark at the last hit point, stepping through its strip while the flash lasts.
void drawHitSpark(SDL_Renderer* renderer, const Karateka& k, int look) {
    const EffectStrip& spark = gHitSpark[look];
    if (!(k.hitFlashTime > 0 && spark.texture)) return;
    const int frames = std::max(spark.frameCount, 1);
    const int i = std::clamp(truncToPixel((1.0 - k.hitFlashTime / 0.6) * frames), 0, frames - 1);
    SDL_Rect from = spark.firstFrame;
    from.x += i * from.w;
    const SDL_Rect to = {k.hitFacing ? k.hitPointX - from.w : k.hitPointX, k.hitPointY - from.h / 2, from.w,
                         from.h};
    SDL_RenderCopyEx(renderer, spark.texture, &from, &to, 0.0, nullptr,
                     k.hitFacing ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL);
}

// The stars circling over a fighter lying on the floor once the fall has played.
void drawKoStars(SDL_Renderer* renderer, const Karateka& k, const FramePlacement& p, int look) {
    const EffectStrip& stars = gKoStars[look];
    const bool down = isDownMove(k.move);
    if (!(k.downTime > 0 && down && k.animTime >= k.moveDuration(look) && stars.texture)) return;
    const int frames = std::max(stars.frameCount, 1);
    const int j = truncToPixel(k.animTime * 8) % frames;
    SDL_Rect from = stars.firstFrame;
    from.x += j * from.w;
    const int d = k.facingRight ? 1 : -1;
    const SDL_Point sp = k.starsPoint[k.move][look];
    const SDL_Rect to = {truncToPixel(k.x - from.w * 0.5 + d * (sp.x - p.ax)),
                         truncToPixel(k.y - from.h * 0.5 - p.ay + sp.y), from.w, from.h};
    SDL_RenderCopyEx(renderer, stars.texture, &from, &to, 0.0, nullptr, p.flip);
}

// The record shown now, or null when nothing is shown (the computer in a bonus round, or no
// record).
const AnimationRecord* shownRecord(const Karateka& k) {
    if (k.bonusKind != BonusNone && k.isComputer) return nullptr;
    return k.animRecord();
}

}  // namespace

void Karateka::place(int look) {
    look = normalLook(look);
    const AnimationRecord* r = shownRecord(*this);
    if (!r) return;  // nothing shown: the last placement stays
    const FramePlacement frame = placeFrame(*this, *r, look);
    drawRect = frame.dst;
    sheetRect = frame.src;
    pickSurface = r->pickSurface[look];
}

void Karateka::draw(SDL_Renderer* renderer, int look, double floorReflects) const {
    if (!renderer) return;
    look = normalLook(look);
    const AnimationRecord* r = shownRecord(*this);
    if (!r) return;
    const FramePlacement frame = placeFrame(*this, *r, look);
    drawTintedLayers(renderer, *this, *r, frame, look);
    drawShield(renderer, *this, floorReflects);
    drawShadow(renderer, *this, r->sheetTexture[look], frame, floorReflects);
    drawHitSpark(renderer, *this, look);
    drawKoStars(renderer, *this, frame, look);
}
