// An archive member whose directory entry claims far more bytes than the archive holds costs no
// more memory than its real bytes: it fails to read, and the peak memory stays put.
#include <gtest/gtest.h>
#include <physfs.h>
#include <sys/resource.h>

#include <cstdint>

#include <string>
#include <vector>

#include "platform/archive_mount.h"
#include "platform/asset_file.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"
#include "support/stored_zip.h"

namespace {

const AssetMessages MESSAGES = {"missing %s\n", "open %s\n", "size %d %s\n", "read %s\n"};

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The stored member's size fields, in its local header and its directory entry, set to claimed.
std::string claiming(std::string zip, std::uint32_t claimed) {
    for (const char* signature : {"PK\x03\x04", "PK\x01\x02"}) {
        const std::size_t at = zip.find(signature);
        const std::size_t sizes = at + (signature[2] == '\x03' ? 18 : 20);
        for (std::size_t field : {sizes, sizes + 4})
            for (int i = 0; i < 4; ++i) zip[field + i] = static_cast<char>(claimed >> (8 * i));
    }
    return zip;
}

using ArchiveMemberTest = PhysFsTest;

TEST_F(ArchiveMemberTest, AMemberClaimingAGigabyteIsNotReservedBeforeItsBytesCome) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#endif
    const std::string zip = claiming(storedZip({{"big.png", std::string(100, 'x')}}), 1u << 30);
    base().write("claims.zip", zip);
    ASSERT_EQ(mountArchiveFile((base().path() / "claims.zip").string(), "big.png"),
              ArchiveMount::MountedWithoutMember);
    const long before = peakKilobytes();
    std::vector<unsigned char> bytes;
    StdoutCapture capture;
    EXPECT_FALSE(readAssetFile("big.png", MESSAGES, bytes));
    const std::string output = capture.take();
    EXPECT_TRUE(output == "read big.png\n" || output == "open big.png\n") << output;
    EXPECT_TRUE(bytes.empty());
    EXPECT_LT(peakKilobytes() - before, 64 * 1024) << "peak kilobytes grew";
}

}  // namespace
