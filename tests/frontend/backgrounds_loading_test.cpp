// Loading and releasing the six backgrounds of both looks through the virtual file system.
#include <gtest/gtest.h>

#include <string>

#include "app/shell.h"
#include "media/backgrounds.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

class BackgroundLoading : public PhysFsTest {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        gRenderer = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(gRenderer, nullptr);
    }
    // The order matters: textures belong to the renderer and must go before it, and the renderer
    // draws into the surface, which must therefore be freed last.
    void TearDown() override {
        releaseBackgrounds();
        SDL_DestroyRenderer(gRenderer);
        gRenderer = nullptr;
        SDL_FreeSurface(surface_);
        PhysFsTest::TearDown();
    }
    // For a null texture the query fails and the width stays 0, which matches no picture made
    // here.
    static int widthOf(SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    }

    SDL_Surface* surface_ = nullptr;
};

TEST_F(BackgroundLoading, MissingPictureLeavesOnlyItsSlotEmpty) {
    // Files are stored lower-cased; each picture gets its own width to tell them apart.
    for (int n = 1; n <= 6; ++n) {
        // The 8-bit pictures are 1 to 6 wide and the 16-bit ones 11 to 16. File numbers start at 1
        // and entries at 0, so the skipped number 3 is entry 2.
        archive().write("bg/8bit/background_0" + std::to_string(n) + ".png", makePng(n, 2));
        if (n != 3) archive().write("bg/16bit/background_0" + std::to_string(n) + ".png", makePng(10 + n, 2));
    }
    StdoutCapture capture;
    loadBackgrounds();
    const std::string out = capture.take();

    for (int entry = 0; entry < BACKGROUND_COUNT; ++entry) {
        EXPECT_EQ(widthOf(gBackgrounds[entry][0]), entry + 1) << entry;
        if (entry == 2) {
            EXPECT_EQ(gBackgrounds[entry][1], nullptr);
        } else {
            EXPECT_EQ(widthOf(gBackgrounds[entry][1]), 11 + entry) << entry;
        }
    }
    // The warning names the path as the program wrote it.
    EXPECT_NE(out.find("bg/16bit/Background_03.png"), std::string::npos) << out;

    // Releasing must also clear the pointers, because TearDown calls it again and would otherwise
    // destroy the same textures twice.
    releaseBackgrounds();
    for (auto& entry : gBackgrounds) {
        EXPECT_EQ(entry[0], nullptr);
        EXPECT_EQ(entry[1], nullptr);
    }
}

// One file that cannot be decoded and others that do not exist must end the same way, as null
// slots.
TEST_F(BackgroundLoading, NothingOnDiskGivesEmptySlots) {
    archive().write("bg/8bit/background_01.png", "not a picture");
    StdoutCapture capture;
    loadBackgrounds();
    (void)capture.take();
    for (auto& entry : gBackgrounds) {
        EXPECT_EQ(entry[0], nullptr);
        EXPECT_EQ(entry[1], nullptr);
    }
    releaseBackgrounds();  // with nothing loaded
}

}  // namespace
