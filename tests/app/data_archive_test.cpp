// The data archive: mounted behind the folders, one warning naming it when it is not mounted or
// when it mounts but does not give the picture every archive of the game holds.
#include "app/data_archive.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <string>

#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"
#include "support/stored_zip.h"

namespace {

const std::string MEMBER = "branding/publisher.png";

// The archive with every local header's signature broken: its directory still reads.
std::string withLocalHeadersDamaged(std::string zip) {
    for (std::size_t at = zip.find("PK\x03\x04"); at != std::string::npos;
         at = zip.find("PK\x03\x04", at + 4))
        zip[at + 2] = 'X';
    return zip;
}

enum class Warned { Nothing, NotMounted, Damaged };

struct ArchiveCase {
    const char* name;
    std::string bytes;  // empty: no archive at all
    Warned warned;
};

class DataArchiveTest : public PhysFsTest, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(DataArchiveTest, OneWarningNamesABrokenArchive) {
    const ArchiveCase& c = GetParam();
    const std::string path = (base().path() / "Senvaro.physfs").string();
    if (!c.bytes.empty()) base().write("Senvaro.physfs", c.bytes);
    // A copy in the save folder does not hide a damaged archive: it is checked alone.
    save().write(MEMBER, makePng(2, 2));
    StdoutCapture capture;
    mountDataArchive(path);
    const std::string output = capture.take();
    switch (c.warned) {
        case Warned::Nothing:
            EXPECT_EQ(output, "");
            break;
        case Warned::NotMounted:
            EXPECT_EQ(output, "[WARN] : Data file not mounted in PHYSFS. " + path + "\n");
            break;
        case Warned::Damaged:
            EXPECT_EQ(output,
                      "[WARN] : Data file damaged. " + path + " does not hold a readable " + MEMBER + "\n");
            break;
    }
    // The check leaves no mount of its own: the three folders, and the archive when it mounted.
    int mounted = 0;
    char** paths = PHYSFS_getSearchPath();
    for (char** p = paths; *p; ++p) ++mounted;
    PHYSFS_freeList(paths);
    EXPECT_EQ(mounted, c.warned == Warned::NotMounted ? 3 : 4);
}

const std::string GOOD = storedZip({{"icon.png", makePng(2, 2)}, {MEMBER, makePng(4, 4)}});
const std::string WITHOUT = storedZip({{"icon.png", makePng(2, 2)}});

INSTANTIATE_TEST_SUITE_P(
    Archives, DataArchiveTest,
    ::testing::Values(ArchiveCase{"Whole", GOOD, Warned::Nothing},
                      ArchiveCase{"WithoutThePicture", WITHOUT, Warned::Damaged},
                      ArchiveCase{"LocalHeadersDamaged", withLocalHeadersDamaged(GOOD), Warned::Damaged},
                      ArchiveCase{"NotAnArchive", "plain text", Warned::NotMounted},
                      ArchiveCase{"Missing", "", Warned::NotMounted}),
    [](const ::testing::TestParamInfo<ArchiveCase>& info) { return std::string(info.param.name); });

using DataArchiveMount = PhysFsTest;

TEST_F(DataArchiveMount, AWholeArchiveGivesItsFilesBehindTheFolders) {
    base().write("Senvaro.physfs", GOOD);
    StdoutCapture capture;
    mountDataArchive((base().path() / "Senvaro.physfs").string());
    EXPECT_EQ(capture.take(), "");
    EXPECT_TRUE(PHYSFS_exists("icon.png"));
    EXPECT_EQ(std::string(PHYSFS_getRealDir(MEMBER.c_str())), (base().path() / "Senvaro.physfs").string());
}

}  // namespace
