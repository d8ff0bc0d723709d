// Two-look pairs: both looks in order, a missing look warns and stays null, reloads replace.
#include <gtest/gtest.h>
#include <physfs.h>

#include "media/images.h"
#include "media/texture_pair.h"
#include "support/media_bytes.h"
#include "support/software_renderer.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"

namespace {

class TexturePairTest : public SoftwareRendererTest {
protected:
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        ASSERT_NE(PHYSFS_mount(dir_.path().c_str(), nullptr, 1), 0);
    }
    void TearDown() override {
        PHYSFS_deinit();
        SoftwareRendererTest::TearDown();
    }
    static int widthOf(SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    }
    TempDir dir_;
};

TEST_F(TexturePairTest, LoadsBothLooksAndAMissingOneWarnsAlone) {
    dir_.write("a.png", makePng(4, 2));
    dir_.write("a_16bit.png", makePng(8, 2));
    SDL_Texture* pair[2] = {};
    loadTexturePair(pair, "a.png", "a_16bit.png");
    EXPECT_EQ(widthOf(pair[0]), 4);
    EXPECT_EQ(widthOf(pair[1]), 8);

    // Loading again frees what the pair held; the 16-bit look is missing now.
    StdoutCapture capture;
    loadTexturePair(pair, "a_16bit.png", "b_16bit.png");
    EXPECT_EQ(capture.take(), "[WARN] - Surface not loaded from file. File not found: b_16bit.png\n");
    EXPECT_EQ(widthOf(pair[0]), 8);
    EXPECT_EQ(pair[1], nullptr);

    destroyTexturePair(pair);
    EXPECT_EQ(pair[0], nullptr);
    EXPECT_EQ(pair[1], nullptr);
}

TEST_F(TexturePairTest, SurfacePairAndTextureOfNoSurface) {
    dir_.write("p.png", makePng(3, 3));
    SDL_Surface* pair[2] = {};
    StdoutCapture capture;
    loadSurfacePair(pair, "p.png", "q.png");
    EXPECT_EQ(capture.take(), "[WARN] - Surface not loaded from file. File not found: q.png\n");
    ASSERT_NE(pair[0], nullptr);
    EXPECT_EQ(pair[0]->w, 3);
    EXPECT_EQ(pair[1], nullptr);
    freeSurfacePair(pair);
    EXPECT_EQ(pair[0], nullptr);

    // A picture that did not decode still gets the texture warning, as the optional layers want.
    StdoutCapture none;
    EXPECT_EQ(textureFromSurface(nullptr, "r.png"), nullptr);
    EXPECT_EQ(none.take(), "[WARN] - Failed to create texture from surface. Filename: r.png\n");
}

}  // namespace
