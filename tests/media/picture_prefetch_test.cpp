// Pictures decoded ahead on worker threads: which pictures of the archive, in which order, and
// that a loader gets from them exactly what it would have decoded itself, warnings included.
#include <gtest/gtest.h>
#include <physfs.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "media/images.h"
#include "media/picture_prefetch.h"
#include "support/media_bytes.h"
#include "support/stdout_capture.h"
#include "support/stored_zip.h"
#include "support/temp_dir.h"

namespace {

class PicturePrefetch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        std::string broken = makePng(6, 6);
        broken.resize(broken.size() / 2);
        const std::vector<std::pair<std::string, std::string>> files = {
            {"bg/c.png", makePng(3, 3)},        {"character/e.png", makePng(5, 4, 0, 200)},
            {"fonts/d.png", makePng(2, 7)},     {"icon.png", makePng(1, 1)},
            {"menu/eng/a.png", makePng(9, 2)},  {"menu/ger/b.png", makePng(2, 9)},
            {"menu/broken.png", broken},        {"notes.txt", "not a picture"},
        };
        archive_.write("Senvaro.physfs", storedZip(files));
        save_.write("bg/c.png", makePng(4, 4));  // a picture of the player's own hides the archive's
        ASSERT_NE(PHYSFS_mount(save_.path().c_str(), nullptr, 1), 0);
        ASSERT_NE(PHYSFS_mount((archive_.path() / "Senvaro.physfs").c_str(), nullptr, 1), 0);
    }
    void TearDown() override {
        stopPicturePrefetch();
        PHYSFS_deinit();
    }

    // The picture's size and pixels, the surface freed.
    static std::string shapeAndPixels(SDL_Surface* surface) {
        if (!surface) return "null";
        std::string text = std::to_string(surface->w) + "x" + std::to_string(surface->h) + ":" +
                           SDL_GetPixelFormatName(surface->format->format) + ":";
        text.append(static_cast<const char*>(surface->pixels), static_cast<std::size_t>(surface->pitch) * surface->h);
        SDL_FreeSurface(surface);
        return text;
    }

    const std::vector<std::string> order_ = {"fonts", "menu", "bg", "character"};
    TempDir archive_;
    TempDir save_;
};

TEST_F(PicturePrefetch, TheArchivesPicturesComeFolderByFolderWithoutTheOtherLanguage) {
    EXPECT_EQ(archivePicturesFor("eng", order_),
              std::vector<std::string>({"fonts/d.png", "menu/broken.png", "menu/eng/a.png", "character/e.png",
                                        "icon.png"}));
    const std::vector<std::string> german = archivePicturesFor("ger", {});
    EXPECT_NE(std::find(german.begin(), german.end(), "menu/ger/b.png"), german.end());
    EXPECT_EQ(std::find(german.begin(), german.end(), "menu/eng/a.png"), german.end());
}

TEST_F(PicturePrefetch, ALoaderGetsWhatItWouldHaveDecodedItselfWithTheSameWarnings) {
    const std::vector<std::string> names = {"fonts/d.png",     "menu/eng/a.png", "character/e.png",
                                            "menu/broken.png", "bg/c.png",       "missing.png"};
    std::vector<std::string> alone;
    StdoutCapture aloneOutput;
    for (const std::string& name : names) alone.push_back(shapeAndPixels(loadSurface(name)));
    const std::string aloneWarnings = aloneOutput.take();
    ASSERT_NE(aloneWarnings.find("menu/broken.png"), std::string::npos);
    ASSERT_NE(aloneWarnings.find("missing.png"), std::string::npos);

    for (int workers : {1, 3}) {
        startPicturePrefetch(archivePicturesFor("eng", order_), workers);
        std::vector<std::string> ahead;
        StdoutCapture aheadOutput;
        // Capitals reach the lowered file, as they do without the workers.
        ahead.push_back(shapeAndPixels(loadSurface("Fonts/D.png")));
        for (std::size_t i = 1; i < names.size(); ++i) ahead.push_back(shapeAndPixels(loadSurface(names[i])));
        EXPECT_EQ(aheadOutput.take(), aloneWarnings) << workers << " workers";
        EXPECT_EQ(ahead, alone) << workers << " workers";
        // Taken once: the next asking decodes it again.
        EXPECT_EQ(takePrefetchedPicture("menu/eng/a.png"), nullptr);
        stopPicturePrefetch();  // icon.png, never asked for, is freed here
    }
}

TEST_F(PicturePrefetch, NoWorkersOrNoPicturesDecodeNothingAhead) {
    startPicturePrefetch(archivePicturesFor("eng", order_), 0);
    EXPECT_EQ(takePrefetchedPicture("fonts/d.png"), nullptr);
    startPicturePrefetch({}, 4);
    EXPECT_EQ(takePrefetchedPicture("fonts/d.png"), nullptr);
}

TEST(PictureWorkerCount, AGivenCountFromZeroToTheMostIsTakenAndAnythingElseIgnored) {
    const int own = pictureWorkerCount();
    EXPECT_GE(own, 0);
    EXPECT_LE(own, MOST_PICTURE_WORKERS);
    struct Case {
        const char* given;
        int workers;
    };
    const Case cases[] = {{"0", 0}, {"3", 3}, {"8", 8}, {"9", own}, {"-1", own}, {"", own}, {"2x", own}, {"x", own}};
    for (const Case& c : cases) EXPECT_EQ(pictureWorkerCount(c.given), c.workers) << c.given;
}

}  // namespace
