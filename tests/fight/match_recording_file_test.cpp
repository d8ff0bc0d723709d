// The match recording file: what the writer writes reads back the same; another version or
// other data is refused with what it needs; damage of every kind with its first bad line.
#include <gtest/gtest.h>

#include <random>

#include "fight/match_recording_file.h"
#include "platform/recorded_text.h"

namespace {

const RecordingNeeds NEEDS{"1.0.0", "crc32:0123abcd"};

// Builds a recording whose values strain the format: a random start above the signed 32-bit range,
// a frame time with no short fraction, a frame of no length, and frames that repeat.
MatchRecording sample() {
    MatchRecording r;
    r.gameVersion = "1.0.0";
    r.dataChecksum = "crc32:0123abcd";
    r.recordedAt = "2025-01-31 20:15:00";
    r.vsComputer = false;
    r.look = 1;
    r.language = "ger";
    r.start.value = 4000000000u;
    RecordedFrame still;
    still.dt = 1.0 / 60.0;
    RecordedFrame walking = still;
    // Inputs are stored as one bit each. This one is written as 16, and the pair below as 257,
    // which is 1 for left plus 256 for fire.
    walking.inputs[0] = 1u << InputRight;
    walking.inputs[1] = (1u << InputLeft) | (1u << InputFire);
    RecordedFrame measured = walking;
    measured.dt = 0.016666523;  // a frame time from the clock: exact on the way back
    RecordedFrame windowEvent = still;
    windowEvent.dt = 0.0;
    // Eight frames make five runs of 2, 3, 1, 1 and 1. The last frame equals the first two but
    // does not join them, because only neighbours are merged.
    r.frames = {still, still, walking, walking, walking, measured, windowEvent, still};
    r.result.end = MatchEnd::MenuButton;
    r.result.bouts = 3;
    r.result.belts[0] = 2;
    r.result.belts[1] = 1;
    r.result.scores[0] = 12400;
    r.result.scores[1] = 300;
    r.result.boutsWon[0] = 1;
    r.result.points[1] = 4;
    r.result.highscoreRow = -1;
    return r;
}

// Keeps the reason and the message of one attempt together, so a test can check both.
struct Refused {
    RecordingRefusal why;
    std::string error;
};

Refused refusalOf(const std::string& text) {
    MatchRecording r;
    Refused out;
    out.why = parseMatchRecording(text, NEEDS, r, out.error);
    return out;
}

// The sample's text with one line (counted from 1) replaced; "" removes it.
std::string withLine(int number, const std::string& replacement) {
    const std::string text = formatMatchRecording(sample());
    std::string out;
    int n = 0;
    for (std::size_t at = 0; at < text.size();) {
        // Relies on the formatted text closing its last line with a newline too, so that the
        // position ends up exactly at the size of the text.
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // Removing a line moves the later ones up by one, so the parser meets the following line
        // under the removed line's number.
        if (++n == number) {
            if (!replacement.empty()) out += replacement + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

}  // namespace

TEST(MatchRecordingFile, WhatIsWrittenReadsBackTheSameWithRunsOnOneLine) {
    const MatchRecording original = sample();
    const std::string text = formatMatchRecording(original);
    EXPECT_NE(
        text.find("\nframes\n2 1/60 0 0\n3 1/60 16 257\n1 0.016666523 16 257\n1 0 0 0\n1 1/60 0 0\nend\n"),
        std::string::npos)
        << text;

    MatchRecording back;
    std::string error;
    ASSERT_EQ(parseMatchRecording(text, NEEDS, back, error), RecordingRefusal::None) << error;
    EXPECT_EQ(back.gameVersion, original.gameVersion);
    EXPECT_EQ(back.dataChecksum, original.dataChecksum);
    EXPECT_EQ(back.recordedAt, original.recordedAt);
    EXPECT_EQ(back.vsComputer, original.vsComputer);
    EXPECT_EQ(back.look, original.look);
    EXPECT_EQ(back.language, original.language);
    EXPECT_EQ(back.start, original.start);
    EXPECT_EQ(back.frames, original.frames);
    EXPECT_EQ(back.result.end, MatchEnd::MenuButton);
    EXPECT_EQ(matchResultLines(back.result), matchResultLines(original.result));
    // Empty needs read a recording of any version and data.
    EXPECT_EQ(parseMatchRecording(text, {}, back, error), RecordingRefusal::None) << error;
}

TEST(MatchRecordingFile, AnotherVersionOrOtherDataIsRefusedWithWhatItNeeds) {
    MatchRecording r;
    std::string error;
    const std::string text = formatMatchRecording(sample());
    EXPECT_EQ(parseMatchRecording(text, {"1.1.0", NEEDS.dataChecksum}, r, error),
              RecordingRefusal::OtherVersion);
    EXPECT_EQ(error, "it was recorded by Senvaro 1.0.0 and needs that version (this is 1.1.0)");
    EXPECT_EQ(parseMatchRecording(text, {NEEDS.gameVersion, "crc32:ffffffff"}, r, error),
              RecordingRefusal::OtherData);
    EXPECT_EQ(error,
              "it needs the game data with checksum crc32:0123abcd (this game's data has crc32:ffffffff)");
    // The version is judged before anything after it: a newer file may look different there.
    EXPECT_EQ(
        parseMatchRecording("senvaro-recording 1\ngame-version 2.0\nwhatever comes\n", NEEDS, r, error),
        RecordingRefusal::OtherVersion);
    EXPECT_EQ(parseMatchRecording("senvaro-recording 2\n", NEEDS, r, error), RecordingRefusal::OtherVersion);
    EXPECT_EQ(error,
              "it is in recording format 2, which needs a newer version of Senvaro (this one reads 1)");
}

TEST(MatchRecordingFile, DamagedFilesAreRefusedWithTheirFirstBadLine) {
    // Lines of the sample: 1 magic, 2 version, 3 checksum, 4 recorded, 5 kind, 6 look, 7 language,
    // 8 random, 9 comment, 10 frames, 11-15 frame runs, 16 end, 17 ended-by, 18 bouts, 19 belts,
    // 20 scores, 21 bouts-won, 22 points, 23 highscore-row.
    const std::string text = formatMatchRecording(sample());
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "line 1: the file is empty"},
        {"\x89PNG\r\n\x1a\n", "line 1: not a Senvaro match recording"},
        {"senvaro-replay 1\nseed 5\n", "line 1: not a Senvaro match recording"},
        {withLine(3, "data-checksum 0123abcd"), "line 3: expected \"data-checksum crc32:<8 hex digits>\""},
        {withLine(4, "recorded 2025-1-31 20:15:00"), "line 4: expected \"recorded <YYYY-MM-DD> <HH:MM:SS>\""},
        {withLine(5, ""), "line 5: expected \"kind computer|two-players|online\""},  // the look line in its place
        {withLine(6, "look 2"), "line 6: expected \"look 0|1\""},
        {withLine(7, "language Deutsch"), "line 7: expected \"language <1 to 16 letters a-z>\""},
        {withLine(8, "random -1"), "line 8: expected \"random <0..4294967295>\""},
        {withLine(10, "frame"), "line 10: expected \"frames\""},
        {withLine(11, "0 1/60 0 0"), "line 11: expected \"<count> <frame time> <inputs 1> <inputs 2>\""},
        {withLine(12, "3 1/60 16 512"), "line 12: expected \"<count> <frame time> <inputs 1> <inputs 2>\""},
        {withLine(13, "1 nan 16 257"), "line 13: expected \"<count> <frame time> <inputs 1> <inputs 2>\""},
        {withLine(13, "1 0.0166 16"), "line 13: expected \"<count> <frame time> <inputs 1> <inputs 2>\""},
        {withLine(11, std::string("2 1/60 0 0\0", 11)),
         "line 11: expected \"<count> <frame time> <inputs 1> <inputs 2>\""},
        {withLine(11, "648000 1/60 0 0"), "line 12: more than 648000 frames"},
        {withLine(8, "random +5"), "line 8: expected \"random <0..4294967295>\""},
        {withLine(17, "ended-by bored"), "line 17: expected \"ended-by decided|menu|escape|quit|limit\""},
        {withLine(19, "belts 8 0"), "line 19: expected \"belts <0..7> <0..7>\""},
        {withLine(20, "points 0 4"), "line 20: expected \"scores <score 1> <score 2>\""},  // lines swapped
        {withLine(23, "highscore-row 8"), "line 23: expected \"highscore-row <-1..7>\""},
        {text + "bonus 1\n", "line 24: a line after the result"},
        // Cut short: in the middle of a line, inside the frames, and before the result is whole.
        {text.substr(0, text.find("game-version 1.") + 14),
         "line 2: the file ends in the middle of this line"},
        {text.substr(0, text.find("\nend\n") + 1), "line 16: the file ends before the frames' \"end\""},
        {text.substr(0, text.find("scores")), "line 20: the file ends before the \"scores\" line"},
    };
    for (const Case& c : cases) {
        const Refused r = refusalOf(c.text);
        EXPECT_EQ(r.why, RecordingRefusal::Damaged) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // Digits in their places, but no day of the calendar.
    for (const char* stamp : {"9999-99-99 20:15:00", "2025-02-29 20:15:00", "2025-04-31 20:15:00",
                              "2025-00-10 20:15:00", "2025-01-31 24:00:00", "2025-01-31 20:60:00"})
        EXPECT_EQ(refusalOf(withLine(4, std::string("recorded ") + stamp)).error,
                  "line 4: expected \"recorded <YYYY-MM-DD> <HH:MM:SS>\"")
            << stamp;
    // Only the decimal spellings the writer uses: no hexadecimal times, no '+' signs, and no
    // more words than a frame line holds.
    for (const char* line : {"2 0x1.1p-6 0 0", "2 0X.04P0 0 0", "2 +0.0166 0 0", "2 1/60 +3 0", "+2 1/60 0 0",
                             "2 1/+60 0 0", "2 1/60 0x3 0", "2 1/60 0 0 0 0 0 0"})
        EXPECT_EQ(refusalOf(withLine(11, line)).error,
                  "line 11: expected \"<count> <frame time> <inputs 1> <inputs 2>\"")
            << line;
}

TEST(MatchRecordingFile, EveryCutAndRandomBytesAreRefusedNamingALine) {
    const std::string text = formatMatchRecording(sample());
    // Covers all lengths short of the whole, including the one that lacks only the final newline.
    for (std::size_t length = 0; length < text.size(); ++length) {
        const Refused r = refusalOf(text.substr(0, length));
        ASSERT_EQ(r.why, RecordingRefusal::Damaged) << "cut at " << length;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with "line ".
        ASSERT_EQ(r.error.rfind("line ", 0), 0u) << r.error;
    }
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(22);
    for (int i = 0; i < 200; ++i) {
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes) b = static_cast<char>(random() % 256);
        // Also the real first line before the noise, so the noise reaches the later steps.
        const std::string noisy = i % 2 ? bytes : text.substr(0, text.find('\n', 60) + 1) + bytes;
        const Refused r = refusalOf(noisy);
        // The kind of refusal is left open here; what counts is that noise is not accepted and
        // that a message comes with it.
        ASSERT_NE(r.why, RecordingRefusal::None);
        ASSERT_FALSE(r.error.empty());
    }
}

TEST(MatchRecordingFile, TheEdgesOfTheCalendarAndTheNumberWordsStillRead) {
    // What a recorder may really have written: a leap day, a leap second, the last second of a
    // year, frame times with an exponent or a leading zero, and leading zeros in counts.
    for (const char* line : {"recorded 2024-02-29 23:59:60", "recorded 2000-02-29 00:00:00",
                             "recorded 1999-12-31 23:59:59", "recorded 0001-01-01 00:00:00"}) {
        MatchRecording r;
        std::string error;
        EXPECT_EQ(parseMatchRecording(withLine(4, line), NEEDS, r, error), RecordingRefusal::None)
            << line << ": " << error;
    }
    for (const char* line :
         {"2 1e-05 0 0", "2 0.5 0 0", "2 .5 0 0", "02 1/060 016 0", "2 1 0 0", "2 0 0 0"}) {
        MatchRecording r;
        std::string error;
        EXPECT_EQ(parseMatchRecording(withLine(11, line), NEEDS, r, error), RecordingRefusal::None)
            << line << ": " << error;
    }
    EXPECT_EQ(refusalOf(withLine(4, "recorded 1900-02-29 10:00:00")).why, RecordingRefusal::Damaged);
}

TEST(MatchRecordingFile, AFrameLineOfMillionsOfWordsIsRefusedWithoutSplittingIt) {
    // Thirty million words on one line: the reader keeps five words, not thirty million strings.
    std::string line = "1 1/60 0 0";
    line.reserve(60u << 20);
    while (line.size() < (60u << 20) - 2) line += " 0";
    const std::string text = withLine(11, line);
    RecordedLineReader in(text, 4);
    while (in.lineNumber() < 11) ASSERT_TRUE(in.next());
    EXPECT_EQ(in.words().size(), 5u);
    EXPECT_EQ(refusalOf(text).error, "line 11: expected \"<count> <frame time> <inputs 1> <inputs 2>\"");
}
