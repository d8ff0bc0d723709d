// Shared set-up for the fighter tests: catalogue geometry without pictures, colour tables,
// a software renderer on a surface, and a mixer that tells which chunks are playing.
#pragma once

#include "platform/screen.h"
#include "fight/bout_fighters.h"
#include "fight/match_world.h"
#include "fighters/animation_catalogue.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"
#include "media/backgrounds.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

// Fills every catalogue record's geometry from the table; pictures stay null.
inline void loadCatalogueGeometry() {
    for (int key = 0; key < FIGHTER_ANIM_COUNT; ++key)
        storeRecordGeometry(gAnimationCatalogue.fetchOrCreate(key), FIGHTER_CATALOGUE[key]);
    storeRecordGeometry(gRefereeCatalogue.fetchOrCreate(0), REFEREE_CATALOGUE_ENTRY);
}

// A fresh normal bout with the catalogue's geometry and colours.
class FighterTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadCatalogueGeometry();
        fillColourTables();
        gMatch.bonusKind = BonusNone;
        gMatch.backgroundIndex = 0;
        gMatch.belts[0] = gMatch.belts[1] = 0;
    }
    void TearDown() override {
        destroyFighters();
        releaseFighterResources();
        gMatch.bonusKind = BonusNone;
    }

    // A standing, active fighter of player 0 facing right (or left) at x.
    static std::unique_ptr<Karateka> makeFighter(double atX, bool right = true, int player = 0,
                                                 bool computer = false) {
        auto k = std::make_unique<Karateka>(player, computer, 0, gFighterColours[0][0], gFighterColours[1][0],
                                            gBeltColours[0][0], gBeltColours[1][0], false, gMatch.bonusKind);
        k->x = k->startX = atX;
        k->facingRight = right;
        k->move = MoveStand;
        k->active = true;
        k->openingBowStarted = k->openingBowDone = true;
        return k;
    }
};

// A fighter test with the mixer open on the dummy driver (16 channels) for the whole suite,
// and ten seconds of silence to make chunks from that are still playing when asked.
class SilentMixerTest : public FighterTest {
protected:
    static void SetUpTestSuite() {
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        mixerOpen = Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0;
        if (mixerOpen) Mix_AllocateChannels(16);
    }
    static void TearDownTestSuite() {
        if (mixerOpen) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        FighterTest::SetUp();
        silence.assign(22050 * 4 * 10, 0);
    }
    // A chunk over the silence (null when the mixer did not open); its owner frees it.
    Mix_Chunk* silentChunk() {
        return mixerOpen ? Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size())) : nullptr;
    }
    // The chunks playing now; halts them so the next question starts empty.
    static std::multiset<Mix_Chunk*> takePlaying() {
        std::multiset<Mix_Chunk*> playing;
        for (int ch = 0; ch < 16; ++ch)
            if (Mix_Playing(ch)) playing.insert(Mix_GetChunk(ch));
        Mix_HaltChannel(-1);
        return playing;
    }
    static inline bool mixerOpen = false;
    std::vector<Uint8> silence;
};

// Silent chunks to identify in every fighter sound slot; skips where no mixer opens.
class MixerTest : public SilentMixerTest {
protected:
    void SetUp() override {
        SilentMixerTest::SetUp();
        if (!mixerOpen) GTEST_SKIP() << "no mixer";
        chunks.clear();
        for (int i = 0; i < 28; ++i) chunks.push_back(silentChunk());
        FighterSounds& s = gFighterSounds;
        Mix_Chunk** slots[] = {
            &s.headbutt,    &s.hitGround[0], &s.hitGround[1], &s.hitReact[0], &s.hitReact[1], &s.hitReact[2],
            &s.hitReact[3], &s.hitReact[4],  &s.hitReact[5],  &s.hitReact[6], &s.hitReact[7], &s.hitReact[8],
            &s.kick,        &s.softPunch,    &s.whoosh[0],    &s.whoosh[1],   &s.whoosh[2],   &s.whoosh[3],
            &s.whoosh[4],   &s.whoosh[5],    &s.ko,           &s.fallWind,    &s.jump,        &s.endJump,
            &s.walk,        &s.hah[0],       &s.hah[1],       &s.hah[2]};
        for (int i = 0; i < 28; ++i) *slots[i] = chunks[i];
    }
    void TearDown() override {
        if (mixerOpen) Mix_HaltChannel(-1);
        // releaseFighterResources (in the base) frees the chunks and clears the slots.
        SilentMixerTest::TearDown();
    }
    std::vector<Mix_Chunk*> chunks;
};
