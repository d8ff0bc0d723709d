// The recordings folder: names by time and kind, the newest 50 by the time inside them kept (never
// the file just written, never one that cannot be dated), and a failed write that warns and
// leaves everything else as it was.
#include <gtest/gtest.h>

#include <physfs.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "fight/match_recording.h"
#include "fight/match_recording_file.h"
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

TEST_F(RecordingStoreTest, TheNewestFiftyByTheTimeInsideAreKeptAndNothingElseIsTouched) {
    // 55 older recordings whose names disagree with the times inside them: the name of the i-th
    // says 2024-05-i, its text says an hour that falls as i grows.
    std::vector<std::string> byTime;  // oldest first by the time inside
    for (int i = 0; i < 55; ++i) {
        char named[32], inside[32];
        std::snprintf(named, sizeof named, "2024-05-%02d 10:00:00", 1 + i % 28);
        std::snprintf(inside, sizeof inside, "2024-06-01 %02d:%02d:00", 23 - i / 60, 59 - i % 60);
        const std::string name = recordingFileName(at(named, i % 2 == 0), 1 + i / 28);
        save().write("recordings/" + name, formatMatchRecording(at(inside)));
        byTime.insert(byTime.begin(), name);
    }
    // Files whose time cannot be read are never deleted, and take no place of the fifty.
    const std::string undated[] = {"2020-01-01_00-00-00_computer.recording",
                                   "2020-01-02_00-00-00_computer.recording",
                                   "2020-01-03_00-00-00_computer.recording"};
    save().write("recordings/" + undated[0], "old");
    save().write("recordings/" + undated[1], "senvaro-recording 1\nrecorded 2024-99-01 10:00:00\n");
    save().write("recordings/" + undated[2], "senvaro-recording 1\nrecorded 2024-01-01 10:00:");  // cut
    save().write("recordings/notes.txt", "mine");

    std::string path;
    StdoutCapture out;
    ASSERT_TRUE(storeMatchRecording(at("2030-01-01 00:00:00"),
                                    formatMatchRecording(at("2030-01-01 00:00:00")), path));
    EXPECT_EQ(std::filesystem::path(path).filename(), "2030-01-01_00-00-00_computer.recording");

    const std::vector<std::string> kept = listRecordings(recordingsFolder());
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(RECORDINGS_KEPT) + 3);
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 3),
              std::vector<std::string>(std::begin(undated), std::end(undated)));
    EXPECT_EQ(kept.back(), "2030-01-01_00-00-00_computer.recording");
    EXPECT_EQ(std::vector<std::string>(kept.begin() + 3, kept.end() - 1),
              std::vector<std::string>(byTime.begin() + 6, byTime.end()));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(save().exists("recordings/" + byTime[static_cast<std::size_t>(i)]));
    EXPECT_EQ(save().read("recordings/notes.txt"), "mine");
    EXPECT_EQ(out.take(), "[INFO] : Deleted 6 old match recordings beyond the newest 50: " + byTime[0] +
                              ", " + byTime[1] + ", " + byTime[2] + ", " + byTime[3] + ", " + byTime[4] +
                              ", " + byTime[5] + "\n");
}

TEST_F(RecordingStoreTest, TheFileJustWrittenStaysWhenSixtyLaterOnesArePresent) {
    // A clock set back, another time zone or a friend's files: sixty recordings stamped later.
    std::vector<std::string> later;
    for (int i = 0; i < 60; ++i) {
        char when[32];
        std::snprintf(when, sizeof when, "2031-03-%02d 12:00:%02d", 1 + i / 30, i % 30);
        later.push_back(recordingFileName(at(when, false)));
        save().write("recordings/" + later.back(), formatMatchRecording(at(when, false)));
    }
    std::string path;
    StdoutCapture out;
    const MatchRecording now = at("2025-02-02 12:00:00");
    ASSERT_TRUE(storeMatchRecording(now, formatMatchRecording(now), path));
    EXPECT_TRUE(save().exists("recordings/2025-02-02_12-00-00_computer.recording"));
    const std::vector<std::string> kept = listRecordings(recordingsFolder());
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(RECORDINGS_KEPT));
    EXPECT_EQ(kept.front(), "2025-02-02_12-00-00_computer.recording");
    EXPECT_EQ(std::vector<std::string>(kept.begin() + 1, kept.end()),
              std::vector<std::string>(later.begin() + 11, later.end()));
    EXPECT_EQ(out.take().rfind(
                  "[INFO] : Deleted 11 old match recordings beyond the newest 50: " + later[0] + ", ", 0),
              0u);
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
