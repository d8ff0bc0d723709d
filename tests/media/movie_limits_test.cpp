// The movie decoder refuses a file whose header announces frames larger than any picture may be.
#include "media/movie_decoder.h"
#include "support/movie_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/log.h>
}

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Every place the test movie's header gives its 64 by 48 frame size, rewritten to w by h.
std::string withFrameSize(std::string movie, std::uint32_t w, std::uint32_t h) {
    const std::string original("\x40\0\0\0\x30\0\0\0", 8);
    std::string claimed;
    for (std::uint32_t v : {w, h})
        for (int i = 0; i < 4; ++i) claimed += static_cast<char>(v >> (8 * i));
    int replaced = 0;
    for (std::size_t at = movie.find(original); at != std::string::npos; at = movie.find(original, at + 8)) {
        movie.replace(at, 8, claimed);
        ++replaced;
    }
    EXPECT_EQ(replaced, 2);  // the stream's size and its bitmap header
    return movie;
}

TEST(MovieLimits, FrameSizesOverTheLimitAreRefusedBeforeDecoding) {
    const int logLevel = av_log_get_level();
    av_log_set_level(AV_LOG_QUIET);  // the decoder's complaints about the rewritten frames
    TempDir dir;
    const std::string source = (dir.path() / "source.wmv").string();
    ASSERT_TRUE(writeTestMovie(source, 0.5));
    std::ifstream in(source, std::ios::binary);
    const std::string movie((std::istreambuf_iterator<char>(in)), {});

    const struct {
        std::uint32_t w;
        std::uint32_t h;
        bool opens;
    } cases[] = {{64, 48, true},    {4096, 48, true},      {64, 4096, true},     {4097, 48, false},
                 {64, 4097, false}, {30000, 30000, false}, {65535, 65535, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const std::string path = (dir.path() / "intro.wmv").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << withFrameSize(movie, c.w, c.h);
        MovieDecoder decoder;
        EXPECT_EQ(decoder.open(path.c_str()), c.opens);
        // Whatever the decoder yields stays within the limit.
        for (int i = 0; i < 200 && decoder.decodeStep(); ++i) {
        }
        for (const MoviePicture& p : decoder.pictures) {
            EXPECT_LE(p.width, 4096);
            EXPECT_LE(p.height, 4096);
        }
    }
    av_log_set_level(logLevel);
}

}  // namespace
