// The recordings folder: names by time and kind, the newest 50 kept, and a failed write that
// warns and leaves everything else as it was.
#include <gtest/gtest.h>

#include <physfs.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "fight/match_recording.h"
#include "fight/recording_store.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

// Checks how match recordings are named, numbered, stored and pruned, using real files in the save
// folder that the fixture reaches through save(). Each test builds bare recordings with this
// helper, which fills in only the time and the opponent kind, the two fields the expected names
// are made from. The names go to the store or straight into the folder, and the result is read
// back through the directory listing and the file contents.
MatchRecording at(const std::string& when, bool vsComputer = true) {
    MatchRecording r;
    r.recordedAt = when;
    r.vsComputer = vsComputer;
    return r;
}

class RecordingStoreTest : public PhysFsTest {};

}  // namespace

TEST_F(RecordingStoreTest, NamesTellTimeAndKindAndOnlyThoseNamesCount) {
    // The space between date and time becomes an underscore and the colons become dashes. A call
    // without a number gives no numeric suffix.
    EXPECT_EQ(recordingFileName(at("2025-01-31 20:15:00")), "2025-01-31_20-15-00_computer.recording");
    EXPECT_EQ(recordingFileName(at("2025-01-31 20:15:00", false), 3),
              "2025-01-31_20-15-00_two-players-3.recording");
    for (const char* name :
         {"2025-01-31_20-15-00_computer.recording", "2025-01-31_20-15-00_two-players-12.recording"})
        EXPECT_TRUE(isRecordingFileName(name)) << name;
    // Near misses, each breaking one part of the pattern: a further extension, an unknown kind, a
    // space for the underscore, a dash with no number, a number that is not one, and a bare
    // extension.
    for (const char* name :
         {"notes.txt", "2025-01-31_20-15-00_computer.recording.tmp", "2025-01-31_20-15-00_dog.recording",
          "2025-01-31 20-15-00_computer.recording", "2025-01-31_20-15-00_computer-.recording",
          "2025-01-31_20-15-00_computer-x.recording", ".recording"})
        EXPECT_FALSE(isRecordingFileName(name)) << name;
}

TEST_F(RecordingStoreTest, TheNewestFiftyAreKeptAndNothingElseIsTouched) {
    // 55 older recordings, oldest first by time and then by number (2 before 10).
    std::vector<std::string> old;
    for (int i = 0; i < 50; ++i) {
        char when[32];
        // The day falls from 30 to 6 as i rises, two files to a day, while the seconds rise with
        // i. i = 0 gives 05-30 10:00:00 and i = 49 gives 05-06 10:00:49, so no two times are
        // equal.
        std::snprintf(when, sizeof when, "2024-05-%02d 10:00:%02d", 30 - i / 2, i);  // not in name order
        old.push_back(recordingFileName(at(when, i % 2 == 0)));
    }
    // All five share one second, so only the number orders them. Sorted as text, 10 and 11 would
    // come before 2 and 3.
    for (int taken : {1, 2, 10, 11, 3}) old.push_back(recordingFileName(at("2024-06-01 09:00:00"), taken));
    for (const std::string& name : old) save().write("recordings/" + name, "old");
    save().write("recordings/notes.txt", "mine");

    std::string path;
    ASSERT_TRUE(storeMatchRecording(at("2030-01-01 00:00:00"), "new\n", path));
    EXPECT_EQ(std::filesystem::path(path).filename(), "2030-01-01_00-00-00_computer.recording");
    EXPECT_EQ(save().read("recordings/2030-01-01_00-00-00_computer.recording"), "new\n");

    // The list runs from oldest to newest, so the new recording is last and the highest numbers of
    // the shared second stand just before it.
    const std::vector<std::string> kept = listRecordings(recordingsFolder());
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(RECORDINGS_KEPT));
    EXPECT_EQ(kept.back(), "2030-01-01_00-00-00_computer.recording");
    EXPECT_EQ(kept[kept.size() - 2], "2024-06-01_09-00-00_computer-11.recording");
    EXPECT_EQ(kept[kept.size() - 3], "2024-06-01_09-00-00_computer-10.recording");
    EXPECT_EQ(kept[kept.size() - 4], "2024-06-01_09-00-00_computer-3.recording");
    // The six oldest went; everything that is not a recording stays.
    std::vector<std::string> sorted = old;
    // Only the 50 May names are sorted, where text order equals time order. The June names stay
    // behind them, being younger. With 55 old files and one new, 56 - 50 = 6 must go.
    std::sort(sorted.begin(), sorted.begin() + 50);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(save().exists("recordings/" + sorted[static_cast<std::size_t>(i)]));
    // The seventh oldest is the first survivor, which pins the limit from the other side.
    EXPECT_TRUE(save().exists("recordings/" + sorted[6]));
    EXPECT_EQ(save().read("recordings/notes.txt"), "mine");
}

TEST_F(RecordingStoreTest, ASecondMatchInTheSameSecondGetsTheNextNumber) {
    std::string first, second;
    // Both calls succeed, and the first file must keep its own text.
    ASSERT_TRUE(storeMatchRecording(at("2025-02-02 12:00:00", false), "a\n", first));
    ASSERT_TRUE(storeMatchRecording(at("2025-02-02 12:00:00", false), "b\n", second));
    EXPECT_EQ(save().read("recordings/2025-02-02_12-00-00_two-players.recording"), "a\n");
    EXPECT_EQ(save().read("recordings/2025-02-02_12-00-00_two-players-2.recording"), "b\n");
}

TEST_F(RecordingStoreTest, AFailedWriteWarnsOnceAndLeavesNoFile) {
    // A file where the folder should be: nothing can be written below it.
    save().write("recordings", "in the way");
    StdoutCapture out;
    std::string path = "unchanged";
    EXPECT_FALSE(storeMatchRecording(at("2025-02-02 12:00:00"), "text\n", path));
    const std::string printed = out.take();
    // rfind with position 0 matches only at the very start, so this is a prefix check.
    EXPECT_EQ(printed.rfind("[WARN] : Could not write the match recording: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_EQ(save().read("recordings"), "in the way");

    // Without any save folder the recorder still goes on.
    PHYSFS_deinit();
    StdoutCapture again;
    EXPECT_FALSE(storeMatchRecording(at("2025-02-02 12:00:00"), "text\n", path));
    EXPECT_NE(again.take().find("there is no save folder"), std::string::npos);
}
