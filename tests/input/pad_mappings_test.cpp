// gamecontrollerdb.txt: a mapping from the save or data folder turns a raw joystick into a game
// controller; broken lines are skipped and files that are not plain, small files are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "input/input.h"
#include "input/pad_mappings.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"

namespace {

// Runs loadPadMappings against a virtual joystick for which SDL has no mapping, so a game
// controller seen afterwards must come from a file the test wrote. SetUp attaches the stick and
// keeps its GUID, and mapping builds a line for that GUID. The tests then put files in the save,
// data or asked folder and look at the returned count, the log text and the name SDL gives device
// 0.
class PadMappings : public PhysFsTest {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        // SDL drops joystick input while the program has no focus, and this test opens no window
        // that could have it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real pad is attached";
        // A joystick of a make SDL knows nothing about (a GUID of its own, no mapping).
        SDL_VirtualJoystickDesc desc;
        // Fields that are not set below, the callbacks among them, have to be zero; the version
        // then tells SDL which layout it is given.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        // Enough for the line that mapping builds, which uses axes 0 and 1 and buttons 0 and 1.
        desc.naxes = 2;
        desc.nbuttons = 4;
        desc.vendor_id = 0x5E17;
        // The product id goes into the GUID, so a mapping that SDL learned in an earlier test
        // cannot match this stick.
        desc.product_id = static_cast<Uint16>(0x100 + nextProduct++);  // a make of its own in every test
        desc.name = "Unknown stick";
        ASSERT_EQ(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
        char text[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(0), text, sizeof text);
        guid = text;
        // Were the stick a controller already, the later checks would pass without any file being
        // read.
        ASSERT_FALSE(SDL_IsGameController(0));
    }
    void TearDown() override {
        // Open handles are given back before their devices are detached and the subsystem goes
        // down.
        closeJoysticks();
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        PhysFsTest::TearDown();
    }
    // A mapping line is the GUID, the name, the bindings and a platform; SDL takes a line only
    // when its platform is the running one.
    std::string mapping(const std::string& name) const {
        return guid + "," + name + ",a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,";
    }

    static int nextProduct;
    std::string guid;
};
int PadMappings::nextProduct = 0;

TEST_F(PadMappings, TheSaveFoldersFileComesFirstAndBrokenLinesAreSkipped) {
    std::string text = "# a comment\n\n";
    const char junk[] = "\x01\x02\xff garbage\0 with a zero\n";
    // The length is passed because the text holds a zero byte: built from the pointer alone, the
    // string would end there and lose its newline. The subtraction drops just the closing
    // terminator.
    text += std::string(junk, sizeof junk - 1);
    text += std::string(5000, 'x') + "\n";
    // This line has the stick's own GUID but another platform, so it must not add to the count of
    // 1 expected below.
    text += guid + ",Other system,a:b0,platform:Windows,\r\n";
    text += "not a mapping at all\n";
    text += mapping("Saved stick") + "\r\n";
    save().write(PAD_MAPPINGS_FILE, text);
    base().write(PAD_MAPPINGS_FILE, mapping("Shipped stick") + "\n");
    StdoutCapture capture;
    EXPECT_EQ(loadPadMappings(), 1);
    capture.take();
    ASSERT_TRUE(SDL_IsGameController(0));
    EXPECT_STREQ(SDL_GameControllerNameForIndex(0), "Saved stick");
    openJoysticks();
    EXPECT_NE(gControllers[0], nullptr);
    // A mapped device is opened as a controller, so the raw joystick of the same slot stays empty.
    EXPECT_EQ(gJoysticks[0], nullptr);
}

TEST_F(PadMappings, TheDataFoldersFileServesWhenTheSaveFolderHasNone) {
    base().write(PAD_MAPPINGS_FILE, mapping("Shipped stick"));
    StdoutCapture capture;
    EXPECT_EQ(loadPadMappings(), 1);
    capture.take();
    EXPECT_STREQ(SDL_GameControllerNameForIndex(0), "Shipped stick");
}

TEST_F(PadMappings, TheAskedDataFoldersFileServesAfterTheFileSystemsAndIsNeverWaitedOn) {
    TempDir asked;
    const std::string folder = asked.path().string();
    StdoutCapture none;
    const int fromNothing = loadPadMappings(folder);
    EXPECT_EQ(none.take(), "");  // no file there: silent
    EXPECT_EQ(fromNothing, 0);

    asked.write(PAD_MAPPINGS_FILE, mapping("Asked stick") + "\n");
    StdoutCapture capture;
    const int added = loadPadMappings(folder);
    EXPECT_EQ(capture.take(),
              "[INFO] : 1 game controller mappings added from " + folder + "/" + PAD_MAPPINGS_FILE + "\n");
    EXPECT_EQ(added, 1);
    EXPECT_STREQ(SDL_GameControllerNameForIndex(0), "Asked stick");

    // A FIFO there is refused at once; a file in the save folder comes first.
    std::filesystem::remove(asked.path() / PAD_MAPPINGS_FILE);
    // Opening a FIFO for reading blocks until a writer comes, and none does. A loader that opened
    // it first would hang this test.
    ASSERT_EQ(mkfifo((asked.path() / PAD_MAPPINGS_FILE).c_str(), 0600), 0);
    StdoutCapture fifo;
    const int fromFifo = loadPadMappings(folder);
    EXPECT_NE(fifo.take().find("not a regular file: " + folder), std::string::npos);
    EXPECT_EQ(fromFifo, 0);
    save().write(PAD_MAPPINGS_FILE, mapping("Saved stick") + "\n");
    StdoutCapture saved;
    (void)loadPadMappings(folder);  // SDL counts a changed mapping as none added
    saved.take();
    // The stick already had the name from the asked folder, so the new name shows that the save
    // folder's file was read.
    EXPECT_STREQ(SDL_GameControllerNameForIndex(0), "Saved stick");
}

TEST_F(PadMappings, NoFileIsSilentAndOddFilesAreRefusedWithAWarning) {
    StdoutCapture quiet;
    EXPECT_EQ(loadPadMappings(), 0);
    EXPECT_EQ(quiet.take(), "");

    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* warning;
    };
    const Case cases[] = {
        {"a folder",
         [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
         "not a regular file"},
        {"a FIFO, whose read would block",
         [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a huge file",
         [](const std::filesystem::path& p) { std::filesystem::resize_file(p, PAD_MAPPINGS_MAX_BYTES + 1); },
         "larger than"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = save().path() / PAD_MAPPINGS_FILE;
        // Resizing needs an existing file. It starts with a valid mapping, so a loader that
        // ignored the size would make the stick a controller and fail the check below.
        if (std::string(c.what) == "a huge file") save().write(PAD_MAPPINGS_FILE, mapping("Huge"));
        c.make(path);
        StdoutCapture capture;
        EXPECT_EQ(loadPadMappings(), 0) << c.what;
        EXPECT_NE(capture.take().find(c.warning), std::string::npos) << c.what;
        EXPECT_FALSE(SDL_IsGameController(0)) << c.what;
        // The folder case leaves a directory with another inside it, which a plain remove would
        // refuse.
        std::filesystem::remove_all(path);
    }
    // An empty file is regular and small, so it earns no warning, and nothing is logged for zero
    // mappings.
    save().write(PAD_MAPPINGS_FILE, "");
    StdoutCapture empty;
    EXPECT_EQ(loadPadMappings(), 0);
    EXPECT_EQ(empty.take(), "");
}

}  // namespace
