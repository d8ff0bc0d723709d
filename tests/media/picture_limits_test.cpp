// Pictures whose header announces more pixels than the game takes are refused before decoding.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "media/images.h"
#include "media/picture_limits.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

// A small whole PNG whose header claims w by h: the chunks stay intact, the rows are far too few.
std::string claimingPng(std::uint32_t w, std::uint32_t h) {
    // A PNG starts with an 8-byte signature, then the header chunk's length and type of 4 bytes
    // each, so the width is at bytes 16 to 19 and the height at 20 to 23.
    std::string png = makePng(2, 2);
    for (int i = 0; i < 4; ++i) {
        // Highest byte first, as PNG stores numbers: 4097 is 0x1001 and becomes 0, 0, 0x10, 0x01.
        // The header's checksum is not recomputed.
        png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return png;
}

// The error stays empty for a size that loads, where no output at all is expected.
struct SizeCase {
    const char* name;
    std::string png;
    bool loads;
    std::string error;  // the SDL error text in the warning when refused
};

class PictureLimitTest : public PhysFsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PictureLimitTest, SizesAtTheLimitLoadAndLargerOnesWarn) {
    const SizeCase& c = GetParam();
    save().write("menu/big.png", c.png);
    StdoutCapture capture;
    SDL_Surface* surface = loadSurface("Menu/Big.png");
    const std::string output = capture.take();
    if (c.loads) {
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(output, "");
        SDL_FreeSurface(surface);
    } else {
        EXPECT_EQ(surface, nullptr);
        // This error text is the game's own, so the whole line is compared, not just its
        // beginning.
        EXPECT_EQ(output,
                  "[WARN] - Failed to load surface from rwops via SDL image. Filename: Menu/Big.png. "
                  "Last SDL Image Error: " +
                      c.error + "\n");
    }
}

// The limit is spelled out here, so a change of MAX_PICTURE_SIDE also needs a change here and in
// the cases of 4097.
std::string tooLarge(const char* size) {
    return std::string("Picture of ") + size + " pixels is larger than 4096 pixels a side";
}

// Sizes at the limit are real pictures because they must decode; 4096 by 4096 shows that each side
// is limited, not the area. Larger ones only claim their size. As a signed 32-bit number
// 0x80000001 would be negative and slip under the limit, so the expected text shows it unsigned,
// as 2147483649.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureLimitTest,
    ::testing::Values(SizeCase{"WideAtTheLimit", makePng(MAX_PICTURE_SIDE, 1), true, ""},
                      SizeCase{"TallAtTheLimit", makePng(1, MAX_PICTURE_SIDE), true, ""},
                      SizeCase{"WholeAreaAtTheLimit", makePng(MAX_PICTURE_SIDE, MAX_PICTURE_SIDE), true, ""},
                      SizeCase{"OneTooWide", claimingPng(4097, 1), false, tooLarge("4097 x 1")},
                      SizeCase{"OneTooTall", claimingPng(1, 4097), false, tooLarge("1 x 4097")},
                      SizeCase{"HugeSquare", claimingPng(30000, 30000), false, tooLarge("30000 x 30000")},
                      SizeCase{"LargestHeader", claimingPng(65535, 65535), false, tooLarge("65535 x 65535")},
                      SizeCase{"BeyondSigned", claimingPng(0x80000001u, 2), false,
                               tooLarge("2147483649 x 2")}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
