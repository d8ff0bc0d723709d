// The fighter and referee animations, effect pictures and fighter sounds.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>

#include "platform/look.h"

constexpr int ANIM_MAX_FRAMES = 10;     // room for frames in one record
constexpr int FIGHTER_ANIM_COUNT = 23;  // fighter catalogue keys 0..22

// One animation: sheet, colour layers and pick image per look, with frame geometry and timing.
// Owns every surface and texture it holds; neither copied nor moved, so pointers to it stay valid.
struct AnimationRecord {
    SDL_Surface* sheetSurface[LOOK_COUNT] = {};
    SDL_Texture* sheetTexture[LOOK_COUNT] = {};
    SDL_Texture* colourLayer1[LOOK_COUNT] = {};
    SDL_Texture* colourLayer2[LOOK_COUNT] = {};
    SDL_Surface* pickSurface[LOOK_COUNT] = {};
    SDL_Rect frameRect[ANIM_MAX_FRAMES][LOOK_COUNT] = {};
    SDL_Point anchor[ANIM_MAX_FRAMES][LOOK_COUNT] = {};
    int frameCount[LOOK_COUNT] = {};
    double fps[LOOK_COUNT] = {};

    AnimationRecord() = default;
    AnimationRecord(const AnimationRecord&) = delete;
    AnimationRecord& operator=(const AnimationRecord&) = delete;
    // Frees what the record holds (null entries are skipped).
    ~AnimationRecord();
    // Frees everything now and leaves the record empty.
    void releaseImages();
};

// Records by key; records never move once created.
struct AnimationCatalogue {
    std::unordered_map<int, AnimationRecord> records;

    // The record of a key, or null.
    [[nodiscard]] AnimationRecord* find(int key);
    // The record of a key, created empty when absent.
    AnimationRecord& fetchOrCreate(int key);
    // Destroys every record.
    void clear() { records.clear(); }
};
using RefereeCatalogue = AnimationCatalogue;

// The fighter animations, keys 0..22.
extern AnimationCatalogue gAnimationCatalogue;
// The referee animation, key 0.
extern RefereeCatalogue gRefereeCatalogue;

// A strip of equal frames side by side in one picture.
struct EffectStrip {
    SDL_Texture* texture = nullptr;
    SDL_Rect firstFrame = {};  // the leftmost frame; frame i lies i widths to its right
    int frameCount = 0;
};

// The referee's nine-slice speech bubble, per look.
extern SDL_Texture* gSpeechBubble[LOOK_COUNT];
// The hit spark (five 32 x 32 frames), per look.
extern EffectStrip gHitSpark[LOOK_COUNT];
// The circling KO stars (three 50 x 38 frames), per look.
extern EffectStrip gKoStars[LOOK_COUNT];

// The 28 fighter sound effects; a failed load leaves null.
struct FighterSounds {
    Mix_Chunk* headbutt = nullptr;
    Mix_Chunk* hitGround[2] = {};
    Mix_Chunk* hitReact[9] = {};
    Mix_Chunk* kick = nullptr;
    Mix_Chunk* softPunch = nullptr;
    Mix_Chunk* whoosh[6] = {};
    Mix_Chunk* ko = nullptr;
    Mix_Chunk* fallWind = nullptr;
    Mix_Chunk* jump = nullptr;
    Mix_Chunk* endJump = nullptr;
    Mix_Chunk* walk = nullptr;
    Mix_Chunk* hah[3] = {};
};
extern FighterSounds gFighterSounds;

// One row of the compiled-in catalogue table.
struct CatalogueEntry {
    const char* folder;
    const char* name;
    int frames;
    double fps;
    int cellW, cellH;
    SDL_Point anchor;                // common foot point of every frame
    int x[ANIM_MAX_FRAMES];          // frame x positions, look 0
    int look1Frame, look1X;          // a frame whose x differs in look 1 (-1: none)
    int lowAnchorFrame, lowAnchorY;  // a frame whose anchor y differs (-1: none)
};
// Fighter keys 0..22, in key order.
extern const CatalogueEntry FIGHTER_CATALOGUE[FIGHTER_ANIM_COUNT];
// The referee's key 0.
extern const CatalogueEntry REFEREE_CATALOGUE_ENTRY;

// Stores frame counts, rates, rectangles and anchors of both looks from a table row.
void storeRecordGeometry(AnimationRecord& record, const CatalogueEntry& entry);
// Loads the catalogue's records, the referee, the bubble, colour tables, sounds and effects.
void loadFighterResources();
// Frees everything loadFighterResources loaded; a second call finds nothing to free.
void releaseFighterResources();
