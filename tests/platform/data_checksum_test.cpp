// The data checksum: the standard CRC-32, the same however the bytes are split, and "none" for
// a file that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "platform/data_checksum.h"
#include "support/temp_dir.h"

TEST(DataChecksum, IsTheStandardCrc32InAnyChunks) {
    const std::string check = "123456789";
    const auto* bytes = reinterpret_cast<const unsigned char*>(check.data());
    EXPECT_EQ(crc32Of(bytes, check.size()), 0xCBF43926u);
    EXPECT_EQ(crc32Of(bytes + 4, 5, crc32Of(bytes, 4)), 0xCBF43926u);
    EXPECT_EQ(crc32Of(bytes, 0), 0u);

    // Longer than the eight-byte steps, with a tail: each split gives the whole's checksum.
    std::string text;
    for (int i = 0; i < 1000; ++i) text.push_back(static_cast<char>(i * 37 + i / 7));
    const auto* all = reinterpret_cast<const unsigned char*>(text.data());
    const std::uint32_t whole = crc32Of(all, text.size());
    for (std::size_t cut : {1u, 7u, 8u, 9u, 500u, 999u})
        EXPECT_EQ(crc32Of(all + cut, text.size() - cut, crc32Of(all, cut)), whole) << cut;
}

TEST(DataChecksum, NamesAFileOrSaysNone) {
    TempDir dir;
    dir.write("data.physfs", "123456789");
    EXPECT_EQ(fileChecksum((dir.path() / "data.physfs").string()), "crc32:cbf43926");
    EXPECT_EQ(fileChecksum((dir.path() / "missing.physfs").string()), "none");
    EXPECT_EQ(fileChecksum(dir.path().string()), "none");  // a folder
}
