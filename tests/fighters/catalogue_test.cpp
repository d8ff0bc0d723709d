// The animation catalogue: the compiled-in table, loading without data, release, image lookup.
#include "fighters/sprite_images.h"
#include "support/fighter_fixture.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"

#include <SDL_image.h>
#include <physfs.h>

#include <filesystem>
#include <string>

namespace {

// One expected table row. The loading test compares the single frame count and speed with both
// looks of a record, so a row passes only if the looks agree on them.
struct KeyRow {
    int key;
    const char* name;
    int frames;
    double fps;
};
// The keys run from 0 to 22 without a gap, and each one also serves as the index into
// FIGHTER_CATALOGUE. Names are not unique: keys 14 and 15 share one but differ in frame count, so
// a record has to be looked up by key.
const KeyRow ROWS[] = {
    {0, "abwehr", 1, 10},
    {1, "angriff_kick_double", 6, 12},
    {2, "angriff_kick_jump", 6, 10},
    {3, "angriff_punch_mid", 4, 11},
    {4, "angriff_punch_low", 4, 10},
    {5, "bewegung_gehen", 6, 10},
    {6, "angriff_kick_low2", 5, 9},
    {7, "angriff_kick_low", 4, 8},
    {8, "angriff_kick_mid", 4, 7},
    {9, "angriff_kick_hi", 5, 8},
    {10, "angriff_kick_double_mid_hi", 10, 10},
    {11, "bewegung_wenden", 3, 14},
    {12, "angriff_kopfstoss", 5, 9},
    {13, "bewegung_backflip", 9, 10},
    {14, "bewegung_aufstehen_links", 2, 10},
    {15, "bewegung_aufstehen_links", 4, 10},
    {16, "bewegung_aufstehen_rechts", 2, 9},
    {17, "bewegung_hit", 8, 11},
    {18, "bewegung_ko_links", 4, 11},
    {19, "bewegung_ko_rechts", 4, 11},
    {20, "special_gruss", 4, 3},
    {21, "special_hose", 4, 6},
    {22, "special_ball_deflection", 3, 6},
};

// Counts matches by restarting the search one character after the previous hit, so overlapping
// matches count too: "aa" occurs twice in "aaa".
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

class CatalogueLoad : public ::testing::Test {
protected:
    // The catalogues are globals that outlive a test. Emptying them here, which happens even after
    // a failed assertion, lets the next test start from nothing.
    void TearDown() override { releaseFighterResources(); }
};

TEST_F(CatalogueLoad, WithoutDataEveryRecordHasItsGeometryAndNoPictures) {
    // The capture has to exist before the load, because the warnings counted further down are
    // printed while loading.
    StdoutCapture capture;
    loadFighterResources();
    const std::string out = capture.take();

    for (const KeyRow& row : ROWS) {
        SCOPED_TRACE(row.key);
        EXPECT_STREQ(FIGHTER_CATALOGUE[row.key].name, row.name);
        AnimationRecord* r = gAnimationCatalogue.find(row.key);
        // An assertion rather than an expectation: the pointer is dereferenced right below, so a
        // missing record must end the test here.
        ASSERT_NE(r, nullptr);
        for (int look = 0; look < LOOK_COUNT; ++look) {
            EXPECT_EQ(r->frameCount[look], row.frames);
            EXPECT_EQ(r->fps[look], row.fps);
            EXPECT_EQ(r->sheetTexture[look], nullptr);
            EXPECT_EQ(r->colourLayer1[look], nullptr);
            EXPECT_EQ(r->colourLayer2[look], nullptr);
            EXPECT_EQ(r->pickSurface[look], nullptr);
            // Key 0 is the one animation with a narrower cell, 138 wide instead of 146; the height
            // is the same for all.
            const int w = row.key == 0 ? 138 : 146;
            EXPECT_EQ(r->frameRect[0][look].w, w);
            EXPECT_EQ(r->frameRect[0][look].h, 138);
            // The last used frame still has y 0. For key 0, with its single frame, this is the
            // same rectangle as the one checked above.
            EXPECT_EQ(r->frameRect[row.frames - 1][look].y, 0);
            // Entries past the frame count stay zero.
            if (row.frames < ANIM_MAX_FRAMES) {
                // The guard matters because a row that uses all ANIM_MAX_FRAMES entries has no
                // entry behind its last frame to look at.
                EXPECT_EQ(r->frameRect[row.frames][look].w, 0);
            }
        }
    }
    // One record for each row of the table above. The referee lives in a catalogue of its own and
    // brings the total to the 24 behind the warning counts below.
    EXPECT_EQ(gAnimationCatalogue.records.size(), 23u);
    AnimationRecord* referee = gRefereeCatalogue.find(0);
    ASSERT_NE(referee, nullptr);
    EXPECT_EQ(referee->frameCount[1], 3);
    EXPECT_EQ(referee->anchor[2][0].y, 122);

    // 24 records, two looks: a sheet warning and three missing-layer warnings each.
    EXPECT_EQ(countOf(out, "[WARN] - Failed to create texture from surface.\n"), 48);
    // The full stop comes after the line break in these messages, so the expected text has to
    // carry it in that place to match.
    EXPECT_EQ(
        countOf(out, "[WARN] - Coloring 1 texture missing: character/karateka/8bit/coloring1/abwehr.png\n."),
        1);
    // Only the prefix is searched, so it matches whatever path follows: 24 records times two looks
    // gives 48.
    EXPECT_EQ(countOf(out, "[WARN] - Coloring 2 texture missing: "), 48);
    EXPECT_EQ(
        countOf(out, "[WARN] - Picking surface missing: character/referee/16bit/colorpick/richter.png\n."),
        1);
    for (int look = 0; look < LOOK_COUNT; ++look) {
        EXPECT_EQ(gSpeechBubble[look], nullptr);
        EXPECT_EQ(gHitSpark[look].texture, nullptr);
        // The effects' geometry is filled in although their textures are null, just as with the
        // fighter records.
        EXPECT_EQ(gHitSpark[look].firstFrame.w, 32);
        EXPECT_EQ(gHitSpark[look].frameCount, 5);
        EXPECT_EQ(gKoStars[look].firstFrame.w, 50);
        EXPECT_EQ(gKoStars[look].firstFrame.h, 38);
        EXPECT_EQ(gKoStars[look].frameCount, 3);
    }
    EXPECT_EQ(gFighterColours[1][3].r, 156);  // the colour tables were filled on the way
}

TEST_F(CatalogueLoad, LooksDifferOnlyWhereTheTableSays) {
    // Rectangles and anchors are all this test reads, so the geometry is loaded without trying the
    // pictures.
    loadCatalogueGeometry();
    for (const KeyRow& row : ROWS) {
        const AnimationRecord* r = gAnimationCatalogue.find(row.key);
        for (int i = 0; i < row.frames; ++i) {
            // True for a single frame of the whole table. Comparing against this flag fails both
            // when an expected difference is missing and when an unexpected one appears.
            const bool differs = row.key == 10 && i == 7;
            EXPECT_EQ(r->frameRect[i][0].x != r->frameRect[i][1].x, differs) << row.key << " frame " << i;
        }
    }
    const AnimationRecord* k10 = gAnimationCatalogue.find(10);
    // With cells 146 wide, 438 is 3 * 146 and 292 is 2 * 146: the first look takes the fourth cell
    // of the sheet where the second look takes the third.
    EXPECT_EQ(k10->frameRect[7][0].x, 438);
    EXPECT_EQ(k10->frameRect[7][1].x, 292);

    const AnimationRecord* ko = gAnimationCatalogue.find(18);
    // An anchor y of 138 equals the frame height, so it lies on the bottom edge. The fourth
    // frame's anchor sits five pixels higher, in both looks.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ko->anchor[i][0].y, 138);
    EXPECT_EQ(ko->anchor[3][0].y, 133);
    EXPECT_EQ(ko->anchor[3][1].y, 133);
    // 69 is half of this animation's 138 pixel width, so the anchor is centred.
    EXPECT_EQ(gAnimationCatalogue.find(0)->anchor[0][0].x, 69);
    // 292 is 2 * 146, so this two-frame animation starts at the third cell, while key 15 has the
    // same name and four frames.
    EXPECT_EQ(gAnimationCatalogue.find(14)->frameRect[0][0].x, 292);  // the last two cells only
}

TEST_F(CatalogueLoad, RecordsKeepTheirAddressesAndReleaseTwiceIsHarmless) {
    loadCatalogueGeometry();
    AnimationRecord* first = gAnimationCatalogue.find(3);
    // The 300 keys from 100 to 399 lie outside the table, so each call has to add a record. A
    // pointer taken earlier must survive that growth.
    for (int key = 100; key < 400; ++key) gAnimationCatalogue.fetchOrCreate(key);  // forces rehashing
    EXPECT_EQ(gAnimationCatalogue.find(3), first);
    // Fetching a key that exists must hand back the same record, not a fresh one.
    EXPECT_EQ(&gAnimationCatalogue.fetchOrCreate(3), first);
    releaseFighterResources();
    // The second call meets catalogues that are already empty and must leave them so.
    releaseFighterResources();
    EXPECT_TRUE(gAnimationCatalogue.records.empty());
    EXPECT_TRUE(gRefereeCatalogue.records.empty());
}

// A temporary folder mounted into the virtual file system, with pictures written by the test.
class RecordImages : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: test programs run side by side.
        dir = temp.path();
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        // A null mount point puts the folder at the root of the virtual file system, so paths
        // starting with "character/" resolve inside it.
        ASSERT_NE(PHYSFS_mount(dir.c_str(), nullptr, 1), 0);
        // The software renderer draws into this surface, so textures can be created without a
        // window.
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        gRenderer = renderer;
    }
    // The order matters. Textures belong to the renderer and go before it, and the renderer draws
    // into the target surface, so that is freed after it. Destroying the renderer first would
    // leave the record with dangling textures.
    void TearDown() override {
        record.releaseImages();
        gRenderer = nullptr;
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        PHYSFS_deinit();
    }
    // Writes an opaque blue picture, 8 by 4 pixels, through the real file system; the loader then
    // sees it through the mount. A failed assertion in here leaves only this helper, not the test
    // that called it.
    void writePng(const std::string& relative) {
        const std::filesystem::path path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
    TempDir temp;
    std::filesystem::path dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    AnimationRecord record;
};

TEST_F(RecordImages, FindsLowerCaseFilesAndWarnsOnlyForTheMissingOnes) {
    // The files are spread so that each look has some layers and lacks others: 8bit gets the sheet
    // and coloring2, 16bit the sheet and colorpick. In the record, index 0 is 8bit and index 1 is
    // 16bit.
    writePng("character/karateka/8bit/sheet_a.png");
    writePng("character/karateka/16bit/sheet_a.png");
    writePng("character/karateka/8bit/coloring2/sheet_a.png");
    writePng("character/karateka/16bit/colorpick/sheet_a.png");

    StdoutCapture capture;
    // The names are passed with capitals while the files on disk are lower case, so the lookup has
    // to bridge the difference.
    loadRecordImages(record, "Karateka", "Sheet_A");
    const std::string out = capture.take();

    EXPECT_NE(record.sheetSurface[0], nullptr);
    EXPECT_NE(record.sheetTexture[0], nullptr);
    EXPECT_NE(record.sheetTexture[1], nullptr);
    EXPECT_EQ(record.colourLayer1[0], nullptr);
    EXPECT_EQ(record.colourLayer1[1], nullptr);
    EXPECT_NE(record.colourLayer2[0], nullptr);
    EXPECT_EQ(record.colourLayer2[1], nullptr);
    EXPECT_EQ(record.pickSurface[0], nullptr);
    ASSERT_NE(record.pickSurface[1], nullptr);
    // 8 is the width writePng gives its pictures, which shows that the surface holds the decoded
    // file.
    EXPECT_EQ(record.pickSurface[1]->w, 8);
    // The warnings name the path as built, capitals included.
    EXPECT_EQ(out,
              "[WARN] - Coloring 1 texture missing: character/Karateka/8bit/coloring1/Sheet_A.png\n."
              "[WARN] - Coloring 1 texture missing: character/Karateka/16bit/coloring1/Sheet_A.png\n."
              "[WARN] - Coloring 2 texture missing: character/Karateka/16bit/coloring2/Sheet_A.png\n."
              "[WARN] - Picking surface missing: character/Karateka/8bit/colorpick/Sheet_A.png\n.");
}

TEST_F(RecordImages, AnOverlayThatDoesNotDecodeWarnsAsATextureFailure) {
    // Both files exist but hold plain text, which separates a decoding failure from a missing
    // file.
    for (const char* sub : {"coloring1", "colorpick"}) {
        const std::filesystem::path path = dir / "character/karateka/8bit" / sub / "broken.png";
        std::filesystem::create_directories(path.parent_path());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }

    StdoutCapture capture;
    // No sheet and no other layer was written, so the output also holds unrelated warnings. The
    // checks below therefore count single messages instead of comparing the whole text.
    loadRecordImages(record, "karateka", "broken");
    const std::string out = capture.take();

    EXPECT_EQ(record.colourLayer1[0], nullptr);
    EXPECT_EQ(record.pickSurface[0], nullptr);
    // The overlay gets its own line; the pick image only the image loader's.
    EXPECT_EQ(countOf(out,
                      "[WARN] - Failed to create texture from surface. Filename: "
                      "character/karateka/8bit/coloring1/broken.png\n"),
              1);
    EXPECT_EQ(countOf(out, "Filename: character/karateka/8bit/colorpick/broken.png\n"), 0);
    // The file is there, so it must not be reported as missing even though its surface stays null.
    EXPECT_EQ(countOf(out, "Picking surface missing: character/karateka/8bit/colorpick"), 0);
}
