// The highlight of arrows, the full-screen word and the flags.
#include "frontend/target_highlight.h"

#include "frontend/menu_resources.h"

namespace {

// How much an added copy brightens the arrow: its orange turns a pale gold.
constexpr Uint8 GLOW_R = 110;
// Added to the arrow already on the screen, each channel stops at 255, so bright parts saturate
// instead of wrapping round to dark.
constexpr Uint8 GLOW_G = 100;
constexpr Uint8 GLOW_B = 70;

}  // namespace

// The texture is the one shared by all arrows of this look, so its blend mode and colour mod are
// read first and put back afterwards; otherwise arrows drawn later would stay tinted and added. A
// look without an arrow texture draws nothing.
void drawArrowHighlight(SDL_Renderer* renderer, int look, bool right, int x, int y) {
    SDL_Texture* texture = gMenuResources.arrows[look];
    if (!texture) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    Uint8 r = 255, g = 255, b = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(texture, GLOW_R, GLOW_G, GLOW_B);
    const SDL_Rect target = {x, y, 16, 18};
    SDL_RenderCopy(renderer, texture, right ? &ARROW_RIGHT_SOURCE : &ARROW_LEFT_SOURCE, &target);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureBlendMode(texture, mode);
}

void drawHighlightFrame(SDL_Renderer* renderer, const SDL_Rect& rect) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, HIGHLIGHT_COLOUR.r, HIGHLIGHT_COLOUR.g, HIGHLIGHT_COLOUR.b,
                           HIGHLIGHT_COLOUR.a);
    // The gap and the thickness both lie outside the target: with 1 + 2 = 3, a target at {300, 48,
    // 240, 18} gets the outer edge {297, 45, 246, 24}.
    const int grow = HIGHLIGHT_GAP + HIGHLIGHT_FRAME;
    const SDL_Rect outer = {rect.x - grow, rect.y - grow, rect.w + 2 * grow, rect.h + 2 * grow};
    const int t = HIGHLIGHT_FRAME;
    // The upright bars are shortened by t at both ends, since the level bars already fill the
    // corners.
    const SDL_Rect sides[] = {
        {outer.x, outer.y, outer.w, t},
        {outer.x, outer.y + outer.h - t, outer.w, t},
        {outer.x, outer.y + t, t, outer.h - 2 * t},
        {outer.x + outer.w - t, outer.y + t, t, outer.h - 2 * t},
    };
    SDL_RenderFillRects(renderer, sides, 4);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
