// The fight screen: the scene, the status bar, pop-ups, fade and menu button in their order.
#include "fight/fight_screen.h"

#include "fight/fight_resources.h"
#include "fight/fight_screen_parts.h"
#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "media/backgrounds.h"
#include "platform/geometry.h"
#include "platform/look.h"
#include "settings/game_settings.h"
#include "text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

// A negative value means that the background uses the look from the settings; 0 or above overrides
// that setting for the background alone.
int gBackgroundLookShown = -1;

namespace {

void drawBackground(SDL_Renderer* renderer) {
    // The background follows the stored look, not the caller's; any value but 0 is the 16-bit look.
    const int look = gBackgroundLookShown < 0 ? lookSetting() : normalLook(gBackgroundLookShown);
    // An index outside the table draws no background, and the rest of the scene is still painted
    // over whatever the target holds.
    if (gMatch.backgroundIndex < 0 || gMatch.backgroundIndex >= BACKGROUND_COUNT) return;
    SDL_Texture* picture = gBackgrounds[gMatch.backgroundIndex][look];
    if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
}

void drawStatusBar(SDL_Renderer* renderer, int look) {
    SDL_Texture* bar = gFightResources.barFrame[look];
    const SDL_Rect dst = {0, 0, 640, 54};
    if (bar) SDL_RenderCopy(renderer, bar, nullptr, &dst);
}

void drawScorePopups(SDL_Renderer* renderer, int look) {
    // Without blending SDL would fill the boxes opaquely and ignore their alpha. The mode is
    // renderer state and stays set, so it is put back to none after the loop.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const BitmapFont* font = gFightResources.font18[look];
    for (const ScorePopup& p : gMatch.scorePopups) {
        // The shadow has 60 percent of the pop-up's alpha, 153 for a full 255, so box, shadow and
        // text fade together as colour.a falls.
        const Uint8 s = static_cast<Uint8>(p.colour.a * 0.6);
        // The box is 60 x 20 and centred on the pop-up's position; the shadow is the same box
        // moved one pixel right and down.
        const SDL_Rect shadow = {p.x - 29, p.y - 9, 60, 20};
        const SDL_Rect box = {p.x - 30, p.y - 10, 60, 20};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, s);
        SDL_RenderFillRect(renderer, &shadow);
        SDL_SetRenderDrawColor(renderer, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
        SDL_RenderFillRect(renderer, &box);
        const std::wstring value = std::to_wstring(p.value);
        drawTextWithShadow(font, value, box, TEXT_HCENTER | TEXT_VCENTER, -1, {255, 255, 255, p.colour.a},
                           {0, 0, 0, s});
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// Outside these three states gMatch.fade has no effect on the picture.
void drawFade(SDL_Renderer* renderer) {
    if (gMatch.fightState != FightFadingOut && gMatch.fightState != FightPausing &&
        gMatch.fightState != FightFadingIn)
        return;
    // A fade of 1 leaves the picture clear and 0 makes it black; 0.25 gives 191. The clamp comes
    // before the cast because converting a double outside 0..255 to Uint8 is undefined.
    const double darkness = std::clamp((1.0 - gMatch.fade) * 255.0, 0.0, 255.0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(darkness));
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void drawMenuButton(SDL_Renderer* renderer, int look) {
    SDL_Texture* button = gFightResources.menuButton[look];
    if (!button) return;
    // The picture holds the normal button and, to its right, the highlighted one.
    const int sourceX = pointInRect(gFightMouse.x, gFightMouse.y, FIGHT_MENU_BUTTON) ? 86 : 0;
    const SDL_Rect src = {sourceX, 0, 86, 30};
    SDL_RenderCopy(renderer, button, &src, &FIGHT_MENU_BUTTON);
}

}  // namespace

// Paints from back to front, so the order of the calls decides what covers what.
void drawFightScreen(SDL_Renderer* renderer, int gfx) {
    if (!renderer) return;
    // The parts use look as an index into two-entry arrays, so it is normalised once here for all
    // of them.
    const int look = normalLook(gfx);
    // The scene needs both fighters. Without them pop-ups, fade and menu button are still drawn.
    if (gMatch.fighters[0] && gMatch.fighters[1]) {
        const std::string language = languageSetting();
        drawBackground(renderer);
        if (gMatch.referee) gMatch.referee->drawReferee(renderer, look);
        const double floorReflects = floorFactor(gMatch.backgroundIndex);
        // Fighter 1 is painted after fighter 0 and covers him where they overlap; balls and bombs
        // then go over both.
        gMatch.fighters[0]->draw(renderer, look, floorReflects);
        gMatch.fighters[1]->draw(renderer, look, floorReflects);
        drawBonusObjects(renderer, look);
        drawStatusBar(renderer, look);
        if (gMatch.bonusKind == BonusNone) drawPointMarkers(renderer, look);
        drawStatusTexts(look, language);
    }
    drawScorePopups(renderer, look);
    // The fade comes after scene and pop-ups, so it darkens them, but before the menu button,
    // which keeps its full brightness.
    drawFade(renderer);
    // The menu button stays above the overlay: the mouse's way out of a paused match.
    if (gMatchPaused) drawPauseOverlay(renderer, look);
    drawMenuButton(renderer, look);
}
