// Shared set-up for the bonus-round tests: two fighters in gMatch.fighters, pick surfaces painted in code,
// and a mixer on the dummy driver with silent chunks in the fight's sound slots.
#pragma once

#include "fight/bonus_rounds.h"
#include "fight/fight_resources.h"
#include "fight/match_world.h"
#include "media/audio.h"
#include "support/fighter_fixture.h"

#include <SDL_mixer.h>

#include <memory>
#include <set>
#include <vector>

// The pick colours the bonus tests paint bodies and props in.
constexpr SDL_Color BLUE_COLOUR = {0, 0, 255, 255};
constexpr SDL_Color RED_COLOUR = {255, 0, 0, 255};

// A w x h RGBA surface, transparent, with the rectangle painted in the colour.
inline SDL_Surface* makePickSurface(int w, int h, SDL_Rect painted, SDL_Color colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_FillRect(s, &painted, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    return s;
}

class BonusTest : public SilentMixerTest {
protected:
    void SetUp() override {
        SilentMixerTest::SetUp();
        gSoundVolume = 1.0;
        FightResources& r = gFightResources;
        Mix_Chunk** slots[] = {&r.explosion,     &r.bounce,        &r.sparkler,     &r.kick,
                               &r.ballBounce[0], &r.ballBounce[1], &r.ballBounce[2]};
        for (Mix_Chunk** slot : slots) *slot = silentChunk();
        gMatch.sparks.clear();
    }
    void TearDown() override {
        if (mixerOpen) Mix_HaltChannel(-1);
        for (auto& f : gMatch.fighters) f.reset();
        releaseFightResources();
        gMatch.balls.clear();
        gMatch.bombs.clear();
        gMatch.sparks.clear();
        gMatch.bonusEndTimer = 0;
        gMatch.bonusEndRequested = false;
        SilentMixerTest::TearDown();
    }
    // A player's fighter in slot, at x facing right (or left), with a blue body over its drawn frame.
    Karateka& placeFighter(int slot, double atX, int move, bool right = true, bool computer = false) {
        Karateka& k = gMatch.fighters[slot].emplace(*makeFighter(atX, right, slot, computer));
        k.move = move;
        k.bonusKind = gMatch.bonusKind;
        k.shieldHeight = 68;
        k.sheetRect = {0, 0, 40, 100};
        k.drawRect = {static_cast<int>(atX) - 20, 260, 40, 100};
        return k;
    }
    // Gives the fighter a pick image: the painted part of its 40 x 100 frame (all of it by default) in the
    // colour.
    void paintFighter(Karateka& k, SDL_Color colour, SDL_Rect painted = {0, 0, 40, 100}) {
        pickSurfaces.emplace_back(makePickSurface(40, 100, painted, colour), SDL_FreeSurface);
        k.pickSurface = pickSurfaces.back().get();
    }
    // Runs the round for the seconds in frames of dt.
    static void run(double seconds, double dt = 1.0 / 60, int look = 0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) updateBonusRound(look, dt);
    }

    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> pickSurfaces;
};
