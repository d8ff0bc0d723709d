// Shared set-up for the match tests: catalogue geometry with pick images made in code, a software
// renderer, a scripted keyboard, a known highscore table, and a frame driver at 1/60 s.
#pragma once

#include "platform/screen.h"
#include "fight/bonus_objects.h"
#include "fight/fight_screen.h"
#include "fight/match.h"
#include "fight/match_steps.h"
#include "fight/match_world.h"
#include "fight/referee.h"
#include "fighters/animation_catalogue.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"
#include "input/input.h"
#include "media/audio.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"
#include "support/software_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

constexpr double FRAME_TIME = 1.0 / 60.0;

// Pick image of one record: every cell's body blue, and on attacking records the second half of
// the frames carries a red strike reaching from 20 px in front of the feet to the cell's edge.
inline SDL_Surface* makePickImage(const AnimationRecord& r, int look, bool strikes) {
    int w = 1;
    int h = 1;
    for (int f = 0; f < r.frameCount[look]; ++f) {
        w = std::max(w, r.frameRect[f][look].x + r.frameRect[f][look].w);
        h = std::max(h, r.frameRect[f][look].y + r.frameRect[f][look].h);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 blue = SDL_MapRGBA(s->format, 0, 0, 255, 255);
    const Uint32 red = SDL_MapRGBA(s->format, 255, 0, 0, 255);
    for (int f = 0; f < r.frameCount[look]; ++f) {
        const SDL_Rect cell = r.frameRect[f][look];
        const SDL_Point a = r.anchor[f][look];
        const SDL_Rect body = {cell.x + a.x - 15, cell.y + a.y - 110, 30, 110};
        SDL_FillRect(s, &body, blue);
        if (strikes && f >= r.frameCount[look] / 2) {
            const SDL_Rect strike = {cell.x + a.x + 20, cell.y + a.y - 80, cell.w - a.x - 20, 20};
            SDL_FillRect(s, &strike, red);
        }
    }
    return s;
}

// The catalogue's geometry for every fighter record and the referee, with pick images made in
// code (strikes on the attacking records), so that a whole fight runs without data files.
inline void installCodeMadeRecords() {
    for (int key = 0; key < FIGHTER_ANIM_COUNT; ++key)
        storeRecordGeometry(gAnimationCatalogue.fetchOrCreate(key), FIGHTER_CATALOGUE[key]);
    storeRecordGeometry(gRefereeCatalogue.fetchOrCreate(0), REFEREE_CATALOGUE_ENTRY);
    bool strikes[FIGHTER_ANIM_COUNT] = {};
    for (int move : ATTACK_MOVES) strikes[animSlotForMove(move)] = true;
    for (int key = 0; key < FIGHTER_ANIM_COUNT; ++key) {
        AnimationRecord& r = gAnimationCatalogue.fetchOrCreate(key);
        for (int look = 0; look < LOOK_COUNT; ++look)
            r.pickSurface[look] = makePickImage(r, look, strikes[key]);
    }
}

// A whole fight without data files: the fight frame and the fight screen on a software renderer.
// Ends any match and forgets what a test of the fight set up: the fight's state, the fake
// keyboard, the code-made catalogues and the highscore table.
inline void clearMatchWorld() {
    endMatch();
    resetMatchWorld();
    gKeyboardState = nullptr;
    gAnimationCatalogue.clear();
    gRefereeCatalogue.clear();
    gHighscores.clear();
}

class MatchTest : public SoftwareRendererTest {
protected:
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        gSettings.clearSettings();
        gSoundDisabled = true;
        fillColourTables();
        installCodeMadeRecords();
        keys.fill(0);
        gKeyboardState = keys.data();
        setHighscores({9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000});
        resetMatchWorld();
    }
    void TearDown() override {
        clearMatchWorld();
        gSoundDisabled = false;
        SoftwareRendererTest::TearDown();
    }

    static void setHighscores(std::array<int, HIGHSCORE_COUNT> scores) {
        gHighscores.clear();
        for (int s : scores) gHighscores.push_back({"---", 0, s});
    }

    // One frame as the front end runs it: update (which places the fighters for the hit tests), then draw.
    void frame(int look = 1) {
        if (script) script(frameNo);
        updateFight(look, ::FRAME_TIME);
        drawFightScreen(gRenderer, look);
        ++frameNo;
    }
    // Frames until the condition holds or the limit is reached; true when it held.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Holds (true) or releases a key of the scripted keyboard.
    void key(SDL_Scancode code, bool down) { keys[code] = down ? 1 : 0; }

    // Player p walks towards the other and kicks: forward held, fire pressed afresh every 24 frames.
    void scriptAttacker(int p) {
        const SDL_Scancode forward = p == 0 ? SDL_SCANCODE_D : SDL_SCANCODE_LEFT;
        const SDL_Scancode fire = p == 0 ? SDL_SCANCODE_LCTRL : SDL_SCANCODE_RCTRL;
        script = [this, forward, fire](int n) {
            key(forward, true);
            key(fire, n % 24 < 3);
        };
    }

    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    std::function<void(int)> script;  // sets the keys before each frame
    int frameNo = 0;
};
