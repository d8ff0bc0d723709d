// Pictures: lowered lookup, the layers' order, and a warning plus null for every broken file.
#include <gtest/gtest.h>
#include <physfs.h>

#include <filesystem>

#include "platform/screen.h"
#include "media/images.h"
#include "platform/asset_file.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/software_renderer.h"
#include "support/stdout_capture.h"

namespace {

TEST(ToLowerPathTest, LowersOnlyAsciiLetters) {
    EXPECT_EQ(toLowerPath("Menu/Lebensbalken_BLANK.png"), "menu/lebensbalken_blank.png");
    EXPECT_EQ(toLowerPath("bg/8bit/Background_03.PNG"), "bg/8bit/background_03.png");
    // The bytes \xDC and \xC4 are above ASCII and must stay as they are. The signs @ [ ` { stand
    // directly before and after the ranges A-Z and a-z, so a range that is one too wide would
    // show.
    EXPECT_EQ(toLowerPath("GR\xDCN/\xC4-Z@[`{"), "gr\xDCn/\xC4-z@[`{");
    EXPECT_EQ(toLowerPath(""), "");
}

class ImagesTest : public PhysFsTest {};

TEST_F(ImagesTest, CapitalsFindTheLowerCaseFile) {
    // Saved in lower case and loaded with capitals; the picture is found only if the loader lowers
    // the path first.
    save().write("menu/cursor.png", makePng(3, 2));
    StdoutCapture capture;
    SDL_Surface* surface = loadSurface("Menu/Cursor.png");
    EXPECT_EQ(capture.take(), "");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 3);
    EXPECT_EQ(surface->h, 2);
    SDL_FreeSurface(surface);
}

// The three pictures share a name but differ in size, so the width tells which layer was read: 5
// for the base, 4 for the archive, 2 for the save directory.
TEST_F(ImagesTest, SaveDirectoryHidesArchiveWhichHidesBase) {
    base().write("pic.png", makePng(5, 5));
    archive().write("pic.png", makePng(4, 4));
    SDL_Surface* fromArchive = loadSurface("pic.png");
    ASSERT_NE(fromArchive, nullptr);
    EXPECT_EQ(fromArchive->w, 4);
    SDL_FreeSurface(fromArchive);
    // Written after the first load of the same name, so the second load must search again and not
    // reuse the earlier result.
    save().write("pic.png", makePng(2, 2));
    SDL_Surface* fromSave = loadSurface("pic.png");
    ASSERT_NE(fromSave, nullptr);
    EXPECT_EQ(fromSave->w, 2);
    SDL_FreeSurface(fromSave);
}

struct BrokenPicture {
    const char* name;
    std::string content;  // "" with missing = true: no file at all
    bool missing;
    std::string message;  // the whole output, or its beginning when it ends in the SDL error text
    bool prefixOnly;
};

class BrokenPictureTest : public PhysFsTest, public ::testing::WithParamInterface<BrokenPicture> {};

TEST_P(BrokenPictureTest, WarnsAndGivesNull) {
    const BrokenPicture& c = GetParam();
    // A missing file and an empty one give different warnings, so an empty content string alone
    // cannot stand for both.
    if (!c.missing) save().write("pics/broken.png", c.content);
    StdoutCapture capture;
    // The warnings must quote the name as it was asked for, with its capitals, although the file
    // is looked up in lower case.
    SDL_Surface* surface = loadSurface("Pics/Broken.png");
    const std::string output = capture.take();
    EXPECT_EQ(surface, nullptr);
    if (surface) SDL_FreeSurface(surface);
    // SDL's error text at the end is not compared, but the warning must still finish its line.
    if (c.prefixOnly) {
        EXPECT_EQ(output.substr(0, c.message.size()), c.message);
        EXPECT_EQ(output.back(), '\n');
    } else {
        EXPECT_EQ(output, c.message);
    }
}

const std::string DECODE_WARNING =
    "[WARN] - Failed to load surface from rwops via SDL image. Filename: Pics/Broken.png. Last SDL Image "
    "Error: ";

// The first two rows stop before the decoder; the others reach it. The 60 bytes of the truncated
// picture still include the PNG signature and header, so it is recognised as a PNG and fails only
// later. The OggS row gives its length to keep the zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPictureTest,
    ::testing::Values(
        BrokenPicture{"Missing", "", true,
                      "[WARN] - Surface not loaded from file. File not found: Pics/Broken.png\n", false},
        BrokenPicture{"Empty", "", false,
                      "[WARN] - Surface not loaded from file. File size 0 incorrect: Pics/Broken.png\n",
                      false},
        BrokenPicture{"NotAPicture", "this is plain text, not a picture", false, DECODE_WARNING, true},
        BrokenPicture{"Truncated", makePng(64, 64).substr(0, 60), false, DECODE_WARNING, true},
        BrokenPicture{"OnlyTheSignature", std::string("\x89PNG\r\n\x1a\n", 8), false, DECODE_WARNING, true},
        BrokenPicture{"SoundNamedPng", std::string("OggS\0\x02\0\0", 8) + "junk", false, DECODE_WARNING,
                      true},
        BrokenPicture{"BinaryNoise", std::string(1000, '\xff'), false, DECODE_WARNING, true}),
    [](const ::testing::TestParamInfo<BrokenPicture>& info) { return std::string(info.param.name); });

TEST_F(ImagesTest, FolderInPlaceOfTheFileCannotBeRead) {
    // Only a regular file is opened.
    std::filesystem::create_directories(save().path() / "pics" / "folder.png");
    StdoutCapture capture;
    EXPECT_EQ(loadSurface("pics/folder.png"), nullptr);
    // The name exists, so this is not the "File not found" warning; it is opening it that fails.
    EXPECT_EQ(capture.take(), "[WARN] - Failed to open surface file pics/folder.png\n");
}

TEST_F(ImagesTest, WithoutFileSystemEveryPictureIsMissing) {
    // With PhysicsFS shut down no lookup can succeed, and the loader must report that as a missing
    // file.
    PHYSFS_deinit();
    StdoutCapture capture;
    EXPECT_EQ(loadSurface("icon.png"), nullptr);
    EXPECT_EQ(capture.take(), "[WARN] - Surface not loaded from file. File not found: icon.png\n");
}

// Builds on the renderer fixture instead of PhysFsTest, so it has to start PhysicsFS and mount its
// own folder.
class TextureTest : public SoftwareRendererTest {
protected:
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        ASSERT_NE(PHYSFS_mount(dir_.path().c_str(), nullptr, 1), 0);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp. dir_ is a member and outlives TearDown, so the
        // folder is unmounted before it goes away.
        PHYSFS_deinit();
        SoftwareRendererTest::TearDown();
    }
    TempDir dir_;
};

TEST_F(TextureTest, TextureOfTheRendererOrNullWithWarning) {
    dir_.write("menu/button.png", makePng(8, 6));
    SDL_Texture* texture = loadTexture("Menu/Button.png");
    ASSERT_NE(texture, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    // Destroyed while its renderer still exists, since destroying a renderer frees its textures
    // too.
    SDL_DestroyTexture(texture);

    StdoutCapture missing;
    EXPECT_EQ(loadTexture("Menu/None.png"), nullptr);
    // Only the surface loader's warning appears; loadTexture() must not add a second one about the
    // texture.
    EXPECT_EQ(missing.take(), "[WARN] - Surface not loaded from file. File not found: Menu/None.png\n");

    SDL_Renderer* renderer = gRenderer;
    gRenderer = nullptr;  // no renderer yet: the picture decodes, the texture cannot be made
    StdoutCapture noRenderer;
    EXPECT_EQ(loadTexture("Menu/Button.png"), nullptr);
    EXPECT_EQ(noRenderer.take(),
              "[WARN] - Failed to create texture from surface. Filename: Menu/Button.png\n");
    // Put back so that TearDown finds the renderer that the fixture made.
    gRenderer = renderer;
}

}  // namespace
