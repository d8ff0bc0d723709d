// Special files in place of the game's files: every reader refuses a FIFO, a socket, a device or a
// folder at once with its usual warning, and never waits on one.
#include <gtest/gtest.h>
#include <physfs.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "media/images.h"
#include "media/movie_decoder.h"
#include "platform/archive_mount.h"
#include "platform/asset_file.h"
#include "platform/regular_file.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

namespace fs = std::filesystem;

enum class Special { Fifo, Socket, Folder, DeviceLink, DanglingLink };

struct SpecialCase {
    const char* name;
    Special kind;
};

// Puts the special file at the path (its folder is made first).
void make(Special kind, const fs::path& path) {
    fs::create_directories(path.parent_path());
    switch (kind) {
        case Special::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
        case Special::Socket: {
            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(s, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(path.string().size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, path.c_str());
            ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            close(s);  // the socket file stays
            break;
        }
        case Special::Folder:
            fs::create_directories(path);
            break;
        case Special::DeviceLink:
            fs::create_symlink("/dev/zero", path);
            break;
        case Special::DanglingLink:
            fs::create_symlink(path.string() + ".gone", path);
            break;
    }
}

bool isLink(Special kind) { return kind == Special::DeviceLink || kind == Special::DanglingLink; }

class SpecialFileTest : public PhysFsTest, public ::testing::WithParamInterface<SpecialCase> {
protected:
    // A hang fails the test program instead of blocking it.
    void SetUp() override {
        PhysFsTest::SetUp();
        alarm(60);
    }
    void TearDown() override {
        alarm(0);
        gSettings.clearSettings();
        PhysFsTest::TearDown();
    }
};

TEST_P(SpecialFileTest, PicturesAndOtherAssetsWarnAtOnce) {
    const SpecialCase& c = GetParam();
    make(c.kind, save().path() / "pics" / "special.png");
    archive().write("pics/special.png", "");  // hidden behind the save folder's entry, unless a link
    StdoutCapture capture;
    EXPECT_EQ(loadSurface("Pics/Special.png"), nullptr);
    // The search path takes no symbolic links: they count as absent, and the archive's copy is empty.
    EXPECT_EQ(capture.take(),
              isLink(c.kind)
                  ? "[WARN] - Surface not loaded from file. File size 0 incorrect: Pics/Special.png\n"
                  : "[WARN] - Failed to open surface file Pics/Special.png\n");
}

TEST_P(SpecialFileTest, SettingsFileIsNotWaitedOn) {
    const SpecialCase& c = GetParam();
    make(c.kind, save().path() / "app_config.cfg");
    StdoutCapture capture;
    EXPECT_FALSE(loadSettingsFile("app_config.cfg"));
    // The settings file is read through a link: one to nothing is named as such.
    const std::string warning = "[WARN] : Could not open config file app_config.cfg. ";
    EXPECT_EQ(capture.take(), c.kind == Special::DanglingLink
                                  ? warning + "File not found: it is a link to " + save().path().string() +
                                        "/app_config.cfg.gone, which points nowhere.\n"
                                  : warning + "Not a readable file.\n");
    EXPECT_TRUE(gSettings.sections().empty());
}

TEST_P(SpecialFileTest, SettingsWriterRefusesATemporaryFileThatIsNoFile) {
    const SpecialCase& c = GetParam();
    save().write("app_config.cfg", "[S]\nold=1\n");
    make(c.kind, save().path() / "app_config.cfg.tmp");
    gSettings.setInt("S", "new", 2);
    StdoutCapture capture;
    EXPECT_FALSE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(capture.take(), "[ERROR] : Could not write config file app_config.cfg.\n");
    EXPECT_EQ(save().read("app_config.cfg"), "[S]\nold=1\n");
    // What stood in the way is gone (a folder only when empty), so the next save goes through.
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(save().read("app_config.cfg"), "[S]\n\nnew=2\n\n\n");
}

TEST_P(SpecialFileTest, MovieArchiveAndSaveFolderAreRefused) {
    const SpecialCase& c = GetParam();
    const fs::path movie = base().path() / "intro.wmv";
    make(c.kind, movie);
    MovieDecoder decoder;
    EXPECT_FALSE(decoder.open(movie.c_str()));

    if (c.kind != Special::Folder) {  // a folder mounts as a folder
        const fs::path archive = base().path() / "Senvaro.physfs";
        make(c.kind, archive);
        EXPECT_EQ(mountArchiveFile(archive.string(), "x.png"), ArchiveMount::NotMounted);
        const fs::path folder = base().path() / "save";
        make(c.kind, folder);
        EXPECT_FALSE(mountFolder(folder.string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest,
                         ::testing::Values(SpecialCase{"Fifo", Special::Fifo},
                                           SpecialCase{"Socket", Special::Socket},
                                           SpecialCase{"Folder", Special::Folder},
                                           SpecialCase{"LinkToADevice", Special::DeviceLink},
                                           SpecialCase{"DanglingLink", Special::DanglingLink}),
                         [](const ::testing::TestParamInfo<SpecialCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RegularFileTest, KindsAreToldApartWithoutOpeningAnythingThatWaits) {
    TempDir dir;
    const struct {
        Special kind;
        FileKind followed;    // what openRegularFile reports following links
        FileKind unfollowed;  // and not following a final link
    } cases[] = {
        {Special::Fifo, FileKind::Special, FileKind::Special},
        {Special::Socket, FileKind::Special, FileKind::Special},
        {Special::Folder, FileKind::Directory, FileKind::Directory},
        {Special::DeviceLink, FileKind::Special, FileKind::Special},
        {Special::DanglingLink, FileKind::DanglingLink, FileKind::Special},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path path = dir.path() / ("file" + std::to_string(n++));
        make(c.kind, path);
        FileKind kind = FileKind::Regular;
        EXPECT_FALSE(openRegularFile(path.string(), kind, true));
        EXPECT_EQ(kind, c.followed) << path;
        EXPECT_FALSE(openRegularFile(path.string(), kind, false));
        EXPECT_EQ(kind, c.unfollowed) << path;
    }
    FileKind kind = FileKind::Regular;
    EXPECT_FALSE(openRegularFile((dir.path() / "none").string(), kind));
    EXPECT_EQ(kind, FileKind::Missing);
    dir.write("plain", "bytes");
    FileHandle plain = openRegularFile((dir.path() / "plain").string(), kind);
    EXPECT_TRUE(plain);
    EXPECT_EQ(kind, FileKind::Regular);
    EXPECT_EQ(fileLength(plain), 5);
}

}  // namespace
