// The compiled-in animation table and the loading of the fighters' shared resources.
#include "fighters/animation_catalogue.h"

#include "fighters/colours.h"
#include "fighters/sprite_images.h"
#include "platform/data_files.h"
#include "media/audio.h"
#include "media/images.h"
#include "media/texture_pair.h"

#include <string>

// Builds and frees the shared picture and sound resources of the fighters and the referee, held in
// globals that the rest of the game reads. Each row of the compiled-in table becomes one record:
// loadCatalogueRecord creates it under its key, has its images loaded and copies the row's
// geometry and timing into it. Effects, speech bubble and sounds are loaded once beside the
// records. Fighters keep pointers into gAnimationCatalogue from their construction on, so loading
// has to come before the first fighter and releasing after the last use of one.
AnimationCatalogue gAnimationCatalogue;
RefereeCatalogue gRefereeCatalogue;
SDL_Texture* gSpeechBubble[LOOK_COUNT] = {};
EffectStrip gHitSpark[LOOK_COUNT];
EffectStrip gKoStars[LOOK_COUNT];
FighterSounds gFighterSounds;

namespace {
// The foot point shared by nearly all rows: the middle of a 146 pixel wide cell (146 / 2 = 73) and
// its bottom edge at 138.
constexpr SDL_Point FEET = {73, 138};
}  // namespace

// clang-format off
const CatalogueEntry FIGHTER_CATALOGUE[FIGHTER_ANIM_COUNT] = {
    {"karateka", "abwehr",                     1, 10.0, 138, 138, {69, 138}, {0},                                           -1, 0, -1, 0},
    {"karateka", "angriff_kick_double",        6, 12.0, 146, 138, FEET, {0, 146, 292, 292, 146, 0},                       -1, 0, -1, 0},
    {"karateka", "angriff_kick_jump",          6, 10.0, 146, 138, FEET, {0, 146, 292, 292, 146, 0},                       -1, 0, -1, 0},
    {"karateka", "angriff_punch_mid",          4, 11.0, 146, 138, FEET, {0, 146, 146, 0},                                 -1, 0, -1, 0},
    {"karateka", "angriff_punch_low",          4, 10.0, 146, 138, FEET, {0, 146, 146, 0},                                 -1, 0, -1, 0},
    {"karateka", "bewegung_gehen",             6, 10.0, 146, 138, FEET, {146, 292, 438, 292, 146, 0},                     -1, 0, -1, 0},
    {"karateka", "angriff_kick_low2",          5,  9.0, 146, 138, FEET, {0, 146, 292, 146, 0},                            -1, 0, -1, 0},
    {"karateka", "angriff_kick_low",           4,  8.0, 146, 138, FEET, {0, 0, 146, 0},                                   -1, 0, -1, 0},
    {"karateka", "angriff_kick_mid",           4,  7.0, 146, 138, FEET, {0, 146, 292, 146},                               -1, 0, -1, 0},
    {"karateka", "angriff_kick_hi",            5,  8.0, 146, 138, FEET, {0, 146, 292, 292, 146},                          -1, 0, -1, 0},
    {"karateka", "angriff_kick_double_mid_hi",10, 10.0, 146, 138, FEET, {0, 146, 292, 438, 438, 584, 584, 438, 146, 0},    7, 292, -1, 0},
    {"karateka", "bewegung_wenden",            3, 14.0, 146, 138, FEET, {292, 146, 0},                                    -1, 0, -1, 0},
    {"karateka", "angriff_kopfstoss",          5,  9.0, 146, 138, FEET, {0, 146, 292, 292, 146},                          -1, 0, -1, 0},
    {"karateka", "bewegung_backflip",          9, 10.0, 146, 138, FEET, {0, 146, 292, 438, 584, 730, 876, 1022, 1168},    -1, 0, -1, 0},
    {"karateka", "bewegung_aufstehen_links",   2, 10.0, 146, 138, FEET, {292, 438},                                       -1, 0, -1, 0},
    {"karateka", "bewegung_aufstehen_links",   4, 10.0, 146, 138, FEET, {0, 146, 292, 438},                               -1, 0, -1, 0},
    {"karateka", "bewegung_aufstehen_rechts",  2,  9.0, 146, 138, FEET, {0, 146},                                         -1, 0, -1, 0},
    {"karateka", "bewegung_hit",               8, 11.0, 146, 138, FEET, {0, 146, 292, 292, 292, 292, 292, 438},           -1, 0, -1, 0},
    {"karateka", "bewegung_ko_links",          4, 11.0, 146, 138, FEET, {0, 146, 146, 292},                               -1, 0,  3, 133},
    {"karateka", "bewegung_ko_rechts",         4, 11.0, 146, 138, FEET, {0, 146, 292, 438},                               -1, 0, -1, 0},
    {"karateka", "special_gruss",              4,  3.0, 146, 138, FEET, {0, 146, 146, 0},                                 -1, 0, -1, 0},
    {"karateka", "special_hose",               4,  6.0, 146, 138, FEET, {0, 146, 146, 292},                               -1, 0, -1, 0},
    {"karateka", "special_ball_deflection",    3,  6.0, 146, 138, FEET, {0, 146, 292},                                    -1, 0, -1, 0},
};
// The referee's anchor lies at y 122, which is 16 pixels above the bottom of the 138 pixel cell,
// unlike the fighters' usual foot point.
const CatalogueEntry REFEREE_CATALOGUE_ENTRY =
    {"referee", "richter", 3, 10.0, 146, 138, {73, 122}, {0, 146, 292}, -1, 0, -1, 0};
// clang-format on

AnimationRecord::~AnimationRecord() { releaseImages(); }

// The destructor runs this too, so clearing a catalogue frees the images along with the records. A
// raw pointer taken from a record's arrays must not be used afterwards.
void AnimationRecord::releaseImages() {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        freeSurface(sheetSurface[look]);
        freeSurface(pickSurface[look]);
        destroyTexture(sheetTexture[look]);
        destroyTexture(colourLayer1[look]);
        destroyTexture(colourLayer2[look]);
    }
}

// A lookup never inserts, so asking for an unknown key leaves the map as it was. The address
// returned stays good while other records are added, because unordered_map keeps its elements in
// place, and ends with clear().
AnimationRecord* AnimationCatalogue::find(int key) {
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

// A key that is already present gives back the existing record with its contents, so a second load
// works on the same object and pointers to it remain valid.
AnimationRecord& AnimationCatalogue::fetchOrCreate(int key) {
    // try_emplace builds the record in place: it is never copied or moved.
    return records.try_emplace(key).first->second;
}

// Expands one table row into per-look arrays. Both looks get the same numbers except for the
// single x exception. In "angriff_kick_double_mid_hi", frame 7 is cut at x 438 in look 0 but at x
// 292 in look 1.
void storeRecordGeometry(AnimationRecord& record, const CatalogueEntry& entry) {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        record.frameCount[look] = entry.frames;
        record.fps[look] = entry.fps;
        // The second limit protects the fixed arrays. The frame count above is stored as given, so
        // a row must not claim more than ANIM_MAX_FRAMES frames; readers that index the arrays
        // have to clamp, as Karateka::shownFrame does.
        for (int i = 0; i < entry.frames && i < ANIM_MAX_FRAMES; ++i) {
            int x = entry.x[i];
            // A look1Frame of -1 never equals i, so rows without an exception keep the common x.
            if (look == 1 && i == entry.look1Frame) x = entry.look1X;
            // The y is 0 for each frame because a sheet is a single horizontal row. Several frames
            // may share one x, which holds a picture longer without repeating it in the sheet.
            record.frameRect[i][look] = {x, 0, entry.cellW, entry.cellH};
            record.anchor[i][look] = entry.anchor;
            // Replaces only the y of the anchor, in both looks. The last frame of
            // "bewegung_ko_links" uses 133 instead of 138, so its foot point sits 5 pixels higher
            // in the cell.
            if (i == entry.lowAnchorFrame) record.anchor[i][look].y = entry.lowAnchorY;
        }
    }
}

namespace {

// The geometry is stored without asking whether the images arrived, so code that depends on
// timing, such as Karateka::moveDuration, takes its numbers from the table alone.
void loadCatalogueRecord(AnimationCatalogue& catalogue, int key, const CatalogueEntry& entry) {
    AnimationRecord& record = catalogue.fetchOrCreate(key);
    loadRecordImages(record, entry.folder, entry.name);
    storeRecordGeometry(record, entry);
}

// The looks have separate pictures but share the first frame and frame count, so both pictures
// must use the same layout.
void loadEffectStrip(EffectStrip strips[LOOK_COUNT], const char* name, SDL_Rect firstFrame, int frames) {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        strips[look].texture =
            loadTexture(std::string("character/karateka/") + lookFolder(look) + "/" + name + ".png");
        strips[look].firstFrame = firstFrame;
        strips[look].frameCount = frames;
    }
}

// Every sound slot in load order, so loading and freeing walk the same list.
template <typename Fn>
void forEachSound(Fn fn) {
    using namespace data_files;
    // The callback receives each slot by reference, which lets the loader fill it and the release
    // step free it. A new sound has to be added here as well as in FighterSounds, or it is neither
    // loaded nor freed.
    FighterSounds& s = gFighterSounds;
    fn(s.headbutt, std::string(SOUND_HEADBUTT));
    // File numbers start at 1 while the array starts at 0, so hitGround[0] takes number 1. The
    // loop counts come from data_files and must not exceed the array sizes in FighterSounds.
    for (int i = 0; i < SOUND_HIT_GROUND_COUNT; ++i) fn(s.hitGround[i], numberedSound(SOUND_HIT_GROUND, i + 1));
    for (int i = 0; i < SOUND_HIT_REACT_COUNT; ++i) fn(s.hitReact[i], numberedSound(SOUND_HIT_REACT, i + 1));
    fn(s.kick, std::string(SOUND_KICK));
    fn(s.softPunch, std::string(SOUND_SOFT_PUNCH));
    for (int i = 0; i < SOUND_WHOOSH_COUNT; ++i) fn(s.whoosh[i], numberedSound(SOUND_WHOOSH, i + 1));
    fn(s.ko, std::string(SOUND_KO));
    fn(s.fallWind, std::string(SOUND_FALL_WIND));
    fn(s.jump, std::string(SOUND_JUMP));
    fn(s.endJump, std::string(SOUND_END_JUMP));
    fn(s.walk, std::string(SOUND_WALK));
    for (int i = 0; i < SOUND_HAH_COUNT; ++i) fn(s.hah[i], numberedSound(SOUND_HAH, i + 1));
}

}  // namespace

// The row index is the key, so moving a row in FIGHTER_CATALOGUE changes which animation a move
// shows unless SLOT_OF_MOVE in the fighter code changes with it.
void loadFighterResources() {
    for (int key = 0; key < FIGHTER_ANIM_COUNT; ++key)
        loadCatalogueRecord(gAnimationCatalogue, key, FIGHTER_CATALOGUE[key]);
    // The referee has a catalogue of its own, so its key 0 does not collide with fighter key 0.
    loadCatalogueRecord(gRefereeCatalogue, 0, REFEREE_CATALOGUE_ENTRY);

    const std::string bubble = "/sprechblase_3x3_60px_x_60px.png";
    loadTexturePair(gSpeechBubble, std::string("character/referee/") + lookFolder(0) + bubble,
                    std::string("character/referee/") + lookFolder(1) + bubble);

    // Until this has run the colour tables are all zero, and nextBoutComputerColour would find no
    // pair for a real fighter colour.
    fillColourTables();

    forEachSound([](Mix_Chunk*& slot, const std::string& path) {
        freeSound(slot);  // a repeated load must not leak the earlier chunk
        slot = loadSound(path);
    });

    // Frames lie side by side, so five frames of 32 pixels need a picture 160 pixels wide, and the
    // three star frames of 50 pixels need 150.
    loadEffectStrip(gHitSpark, "hit", {0, 0, 32, 32}, 5);
    loadEffectStrip(gKoStars, "ko_sterne", {0, 0, 50, 38}, 3);
}

// Fighters cache record pointers in animSlots, and clearing the catalogue leaves those dangling.
// No fighter made earlier may be drawn or updated after this call.
void releaseFighterResources() {
    gAnimationCatalogue.clear();
    gRefereeCatalogue.clear();
    for (int look = 0; look < LOOK_COUNT; ++look) {
        // The list holds the addresses of the slots, so destroyTexture is handed the global
        // pointer itself and not a copy of it.
        SDL_Texture** textures[] = {&gSpeechBubble[look], &gHitSpark[look].texture, &gKoStars[look].texture};
        for (SDL_Texture** texture : textures) destroyTexture(*texture);
    }
    forEachSound([](Mix_Chunk*& slot, const std::string&) { freeSound(slot); });
}
