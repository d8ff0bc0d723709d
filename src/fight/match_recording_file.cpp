// The match recording's writer and reader.
#include "fight/match_recording_file.h"

#include <cctype>
#include <cstddef>

#include "platform/recorded_text.h"

namespace {

// Turns a recording into lines of text and reads them back in the same fixed order.
// parseMatchRecording checks the header itself, then passes one Reader on to readFrames and
// readResult; each step pulls its own lines, and the first that fails writes the shared error text
// and ends the reading. The order of lines is held separately by the writer and the reader, so a
// change to one needs the same change in the other. readRecordingStamp is a shorter walk of its
// own that needs just the start of a file.
struct EndWord {
    MatchEnd end;
    const char* word;
};
// Used in both directions, by matchEndWord and by readResult. A new way of ending needs a row here
// and its word in readResult's message.
const EndWord END_WORDS[] = {{MatchEnd::Decided, "decided"},
                             {MatchEnd::MenuButton, "menu"},
                             {MatchEnd::Escape, "escape"},
                             {MatchEnd::Quit, "quit"},
                             {MatchEnd::Limit, "limit"}};

// The length is checked before any character is read, and an empty range passes. The cast matters
// because the character tests of <cctype> are undefined for negative values, which a plain char
// may hold.
bool allOf(const std::string& s, std::size_t from, std::size_t count, bool (*test)(int)) {
    if (s.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!test(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Capital hex digits are refused, so a checksum has one spelling and can be compared as text.
bool isLowerHex(int c) { return std::isdigit(c) != 0 || (c >= 'a' && c <= 'f'); }
bool isLowerLetter(int c) { return c >= 'a' && c <= 'z'; }
bool isVersionChar(int c) {
    return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '+' || c == '_' || c == '~';
}

bool validVersion(const std::string& w) {
    return !w.empty() && w.size() <= 40 && allOf(w, 0, w.size(), isVersionChar);
}

bool validChecksum(const std::string& w) {
    // Six characters of "crc32:" and eight digits make the 14, as in crc32:0123abcd.
    return w == "none" || (w.size() == 14 && w.compare(0, 6, "crc32:") == 0 && allOf(w, 6, 8, isLowerHex));
}

// Two digits at from as a number.
int twoDigits(const std::string& w, std::size_t from) { return (w[from] - '0') * 10 + (w[from + 1] - '0'); }

// "YYYY-MM-DD" and "HH:MM:SS": digits where digits go, the separators where they go, and a day
// the calendar has (a leap second, 60, as the system clock may stamp one).
bool validStamp(const std::string& w, char separator) {
    // The separator chooses the form: '-' for a date of 10 characters, anything else for a time of
    // 8. The fixed length also keeps the twoDigits calls below inside the text.
    if (w.size() != (separator == '-' ? 10u : 8u)) return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const bool gap = separator == '-' ? (i == 4 || i == 7) : (i == 2 || i == 5);
        if (gap ? w[i] != separator : !std::isdigit(static_cast<unsigned char>(w[i]))) return false;
    }
    if (separator == ':') return twoDigits(w, 0) <= 23 && twoDigits(w, 3) <= 59 && twoDigits(w, 6) <= 60;
    // The digits are already checked here, so "2025" gives 20 * 100 + 25 = 2025.
    const int year = twoDigits(w, 0) * 100 + twoDigits(w, 2);
    const int month = twoDigits(w, 5);
    const int day = twoDigits(w, 8);
    // By this rule 2024 and 2000 are leap years, while 1900 and 2025 are not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table is read, since month 0 or 13 would index outside DAYS.
    if (month < 1 || month > 12) return false;
    // February 2024 allows 28 + 1 = 29 days, February 2025 just 28.
    return day >= 1 && day <= DAYS[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Expects a line of three words, which the caller has made sure of with line(key, 2, ...). out is
// written when both numbers are good, so a bad second one does not leave half a pair.
bool readPair(const std::vector<std::string>& w, long low, long high, int (&out)[2]) {
    long a = 0, b = 0;
    if (!readRecordedNumber(w[1], low, high, a) || !readRecordedNumber(w[2], low, high, b)) return false;
    out[0] = static_cast<int>(a);
    out[1] = static_cast<int>(b);
    return true;
}

std::string pairWords(const int (&values)[2]) {
    return std::to_string(values[0]) + " " + std::to_string(values[1]);
}

// The most words any line of the format holds (a frame line); a longer line is refused at the
// word after these, however long it is.
constexpr std::size_t MOST_WORDS = 4;

// The reader's walk through the fixed lines; every step names the line it stopped at.
class Reader {
public:
    Reader(const std::string& text, std::string& error) : in_(text, MOST_WORDS), error_(error) {}

    // The next meaningful line; false at the end. A last line without its line end is where a
    // cut file stops, refused at once: its last word may be cut too.
    bool next() {
        if (!in_.next()) return false;
        // Kept for whole() instead of failing here, so parseMatchRecording can first tell whether
        // the file is a recording at all.
        cut_ = !in_.lineEnded();
        return true;
    }
    // False with the message when the current line was cut.
    bool whole() { return !cut_ || in_.fail("the file ends in the middle of this line", error_); }
    // The next line, which must be "key" and count values; false (with the message) otherwise.
    bool line(const char* key, std::size_t count, const char* shape) {
        if (!next()) return in_.fail(std::string("the file ends before the \"") + key + "\" line", error_);
        if (!whole()) return false;
        const std::vector<std::string>& w = in_.words();
        // count leaves out the key, so "belts 3 4" has count 2 and three words. After a true
        // result the callers may index words() up to count without another check.
        if (w.size() != count + 1 || w[0] != key) return bad(shape);
        return true;
    }
    // A value on the current line that is not what the shape says.
    bool bad(const char* shape) { return in_.fail(std::string("expected \"") + shape + "\"", error_); }
    const std::vector<std::string>& words() const { return in_.words(); }
    // For messages that name the current line. Moving on through it directly would leave cut_
    // speaking of an earlier line, so steps advance with next() or line().
    RecordedLineReader& lines() { return in_; }

private:
    RecordedLineReader in_;
    std::string& error_;
    bool cut_ = false;
};

// Reads runs until the line that is just the end word, and expands each into single frames: a
// count of 3 appends three equal ones.
bool readFrames(Reader& r, MatchRecording& recording, std::string& error) {
    RecordedLineReader& in = r.lines();
    const char* shape = "<count> <frame time> <inputs 1> <inputs 2>";
    for (;;) {
        if (!r.next()) return in.fail("the file ends before the frames' \"end\"", error);
        if (!r.whole()) return false;
        const std::vector<std::string>& w = in.words();
        if (w.size() == 1 && w[0] == RECORDED_END_WORD) return true;
        long count = 0, first = 0, second = 0;
        RecordedFrame frame;
        // The word count is tested first, and the later tests, which index the words, are skipped
        // when it is wrong.
        if (w.size() != 4 || !readRecordedNumber(w[0], 1, MATCH_RECORDING_MAX_FRAMES, count) ||
            !readRecordedTime(w[1], frame.dt) || !readRecordedNumber(w[2], 0, INPUT_MASK_ALL, first) ||
            !readRecordedNumber(w[3], 0, INPUT_MASK_ALL, second))
            return r.bad(shape);
        // Checked before the insert, so a large count takes no memory. With 647990 frames held, a
        // run of 10 still fits and a run of 20 is refused.
        if (static_cast<long>(recording.frames.size()) + count > MATCH_RECORDING_MAX_FRAMES)
            return in.fail("more than " + std::to_string(MATCH_RECORDING_MAX_FRAMES) + " frames", error);
        frame.inputs[0] = static_cast<InputMask>(first);
        frame.inputs[1] = static_cast<InputMask>(second);
        recording.frames.insert(recording.frames.end(), static_cast<std::size_t>(count), frame);
    }
}

// Fills result as it goes, so after a failure it may hold the values of the lines before the bad
// one.
bool readResult(Reader& r, MatchResult& result, std::string& error) {
    if (!r.line("ended-by", 1, "ended-by decided|menu|escape|quit|limit")) return false;
    bool known = false;
    for (const EndWord& e : END_WORDS) {
        if (r.words()[1] == e.word) {
            result.end = e.end;
            known = true;
        }
    }
    if (!known) return r.bad("ended-by decided|menu|escape|quit|limit");
    long value = 0;
    if (!r.line("bouts", 1, "bouts <1 or more>")) return false;
    if (!readRecordedNumber(r.words()[1], 1, 1000000, value)) return r.bad("bouts <1 or more>");
    result.bouts = static_cast<int>(value);
    // Each row holds a reference to an array of result, so readPair writes straight into it.
    struct Pair {
        const char* key;
        const char* shape;
        long high;
        int (&out)[2];
    };
    const Pair pairs[] = {{"belts", "belts <0..7> <0..7>", 7, result.belts},
                          {"scores", "scores <score 1> <score 2>", 1000000000L, result.scores},
                          {"bouts-won", "bouts-won <bouts 1> <bouts 2>", 1000000, result.boutsWon},
                          {"points", "points <points 1> <points 2>", 1000000, result.points}};
    // The rows are read in table order, which has to be the order matchResultLines writes.
    for (const Pair& p : pairs) {
        if (!r.line(p.key, 2, p.shape)) return false;
        if (!readPair(r.words(), 0, p.high, p.out)) return r.bad(p.shape);
    }
    if (!r.line("highscore-row", 1, "highscore-row <-1..7>")) return false;
    if (!readRecordedNumber(r.words()[1], -1, 7, value)) return r.bad("highscore-row <-1..7>");
    result.highscoreRow = static_cast<int>(value);
    // Any further meaningful line is refused. The result's last line has already been checked for
    // its line end, so a file cut inside it does not get this far.
    if (r.next()) return r.lines().fail("a line after the result", error);
    return true;
}

// The refusal of a damaged file, once the failing step has written its message.
RecordingRefusal damagedAt(bool) { return RecordingRefusal::Damaged; }

}  // namespace

const char* matchEndWord(MatchEnd end) {
    for (const EndWord& e : END_WORDS)
        if (e.end == end) return e.word;
    // Reached for a value without a row in END_WORDS; the word is still one the reader knows.
    return "quit";
}

// The order is the one readResult expects; ended-by is not included and comes before these lines
// in the file.
std::vector<std::string> matchResultLines(const MatchResult& result) {
    return {"bouts " + std::to_string(result.bouts), "belts " + pairWords(result.belts),
            "scores " + pairWords(result.scores),    "bouts-won " + pairWords(result.boutsWon),
            "points " + pairWords(result.points),    "highscore-row " + std::to_string(result.highscoreRow)};
}

const char* recordingKindWord(const MatchRecording& recording) {
    // vsComputer wins over online, so a recording with both set is written as "computer" and reads
    // back with online false.
    return recording.vsComputer ? "computer" : recording.online ? "online" : "two-players";
}

std::string formatMatchRecording(const MatchRecording& recording) {
    std::string out = recordedMagicLine(MATCH_RECORDING_MAGIC, MATCH_RECORDING_FORMAT);
    out += "game-version " + recording.gameVersion + "\n";
    out += "data-checksum " + recording.dataChecksum + "\n";
    out += "recorded " + recording.recordedAt + "\n";
    out += std::string("kind ") + recordingKindWord(recording) + "\n";
    out += "look " + std::to_string(recording.look) + "\n";
    out += "language " + recording.language + "\n";
    out += "random " + std::to_string(recording.start.value) + "\n";
    out +=
        "# count dt inputs-1 inputs-2; inputs: 1 left 2 up-left 4 up 8 up-right 16 right 32 down-right "
        "64 down 128 down-left 256 fire\n";
    out += std::string(RECORDED_FRAMES_WORD) + "\n";
    const std::deque<RecordedFrame>& frames = recording.frames;
    // Assumes a line of its own for every frame, so runs need less. A wrong guess costs a
    // reallocation or spare memory, not correctness.
    out.reserve(out.size() + frames.size() * 28 + 256);  // a measured frame time takes about 20 characters
    // Frames join a run when their times and inputs are exactly equal, so fixed steps shorten well
    // and measured times hardly do. The second function gives a line's words after the count.
    appendRecordedRuns(
        out, frames.size(), [&frames](std::size_t a, std::size_t b) { return frames[a] == frames[b]; },
        [&frames](std::size_t i) {
            const RecordedFrame& f = frames[i];
            return formatRecordedTime(f.dt) + " " + std::to_string(f.inputs[0]) + " " +
                   std::to_string(f.inputs[1]);
        });
    out += std::string(RECORDED_END_WORD) + "\n";
    out += std::string("ended-by ") + matchEndWord(recording.result.end) + "\n";
    for (const std::string& line : matchResultLines(recording.result)) out += line + "\n";
    return out;
}

bool readRecordingStamp(const std::string& head, std::string& recordedAt) {
    RecordedLineReader in(head, MOST_WORDS);
    if (!in.next() || !in.lineEnded()) return false;
    long format = 0;
    const std::vector<std::string>& first = in.words();
    // Any format number in range will do, so a recording in another format can still be dated.
    if (first.size() != 2 || first[0] != MATCH_RECORDING_MAGIC ||
        !readRecordedNumber(first[1], 0, 1000000, format))
        return false;
    // The header lines up to the frames; a cut last line may be a cut stamp.
    while (in.next() && in.lineEnded()) {
        const std::vector<std::string>& w = in.words();
        // The header ends here; a "recorded" line further down would not be part of it.
        if (w[0] == RECORDED_FRAMES_WORD) return false;
        if (w[0] != "recorded") continue;
        if (w.size() != 3 || !validStamp(w[1], '-') || !validStamp(w[2], ':')) return false;
        // Written just on success, so the caller's string keeps its old value after a refusal.
        recordedAt = w[1] + " " + w[2];
        return true;
    }
    return false;
}

RecordingRefusal parseMatchRecording(const std::string& text, const RecordingNeeds& needs,
                                     MatchRecording& recording, std::string& error) {
    // Starts from an empty recording and fills it line by line. After a refusal it holds whatever
    // was read up to then, so it is fit for use just when None is returned.
    recording = MatchRecording{};
    error.clear();
    Reader r(text, error);
    RecordedLineReader& in = r.lines();
    const RecordingRefusal damaged = RecordingRefusal::Damaged;  // after a step that wrote its message

    if (!r.next()) return damagedAt(in.fail("the file is empty", error));
    const std::vector<std::string>& first = in.words();
    long value = 0;
    // Tested before whole(), so a foreign file without a line end is called no recording instead
    // of a cut one.
    if (first.size() != 2 || first[0] != MATCH_RECORDING_MAGIC ||
        !readRecordedNumber(first[1], 0, 1000000, value))
        return damagedAt(in.fail("not a Senvaro match recording", error));
    if (!r.whole()) return damaged;
    // The format is settled before the other lines are read, as another format need not have the
    // same lines.
    if (value != MATCH_RECORDING_FORMAT) {
        error = "it is in recording format " + first[1] +
                ", which needs a newer version of Senvaro (this one reads " +
                std::to_string(MATCH_RECORDING_FORMAT) + ")";
        return RecordingRefusal::OtherVersion;
    }

    if (!r.line("game-version", 1, "game-version <version>")) return damaged;
    if (!validVersion(r.words()[1])) return damagedAt(r.bad("game-version <version>"));
    recording.gameVersion = r.words()[1];
    // Compared as soon as it is read: a recording of another version is refused for that reason,
    // whatever is wrong further down.
    if (!needs.gameVersion.empty() && recording.gameVersion != needs.gameVersion) {
        error = "it was recorded by Senvaro " + recording.gameVersion + " and needs that version (this is " +
                needs.gameVersion + ")";
        return RecordingRefusal::OtherVersion;
    }

    if (!r.line("data-checksum", 1, "data-checksum crc32:<8 hex digits>")) return damaged;
    if (!validChecksum(r.words()[1])) return damagedAt(r.bad("data-checksum crc32:<8 hex digits>"));
    recording.dataChecksum = r.words()[1];
    // Like the version, an empty need accepts any checksum, and a mismatch is reported before the
    // lines below are looked at.
    if (!needs.dataChecksum.empty() && recording.dataChecksum != needs.dataChecksum) {
        error = "it needs the game data with checksum " + recording.dataChecksum + " (this game's data has " +
                needs.dataChecksum + ")";
        return RecordingRefusal::OtherData;
    }

    const char* stamp = "recorded <YYYY-MM-DD> <HH:MM:SS>";
    if (!r.line("recorded", 2, stamp)) return damaged;
    if (!validStamp(r.words()[1], '-') || !validStamp(r.words()[2], ':')) return damagedAt(r.bad(stamp));
    recording.recordedAt = r.words()[1] + " " + r.words()[2];

    const char* kind = "kind computer|two-players|online";
    if (!r.line("kind", 1, kind)) return damaged;
    // Refers to a word of the current line, so both flags are set from it before the next line is
    // read.
    const std::string& kindIs = r.words()[1];
    if (kindIs != "computer" && kindIs != "two-players" && kindIs != "online") return damagedAt(r.bad(kind));
    // "two-players" leaves both flags false.
    recording.vsComputer = kindIs == "computer";
    recording.online = kindIs == "online";

    if (!r.line("look", 1, "look 0|1")) return damaged;
    if (!readRecordedNumber(r.words()[1], 0, 1, value)) return damagedAt(r.bad("look 0|1"));
    recording.look = static_cast<int>(value);

    const char* language = "language <1 to 16 letters a-z>";
    if (!r.line("language", 1, language)) return damaged;
    const std::string& word = r.words()[1];
    if (word.size() > 16 || !allOf(word, 0, word.size(), isLowerLetter)) return damagedAt(r.bad(language));
    recording.language = word;

    if (!r.line("random", 1, "random <0..4294967295>")) return damaged;
    if (!readRecordedNumber(r.words()[1], 0, 0xFFFFFFFFL, value))
        return damagedAt(r.bad("random <0..4294967295>"));
    // The range check above keeps value within 32 bits, so the cast loses nothing.
    recording.start.value = static_cast<std::uint32_t>(value);

    // A count of 0 asks for the word alone on its line.
    if (!r.line(RECORDED_FRAMES_WORD, 0, "frames")) return damaged;
    if (!readFrames(r, recording, error)) return damaged;
    if (!readResult(r, recording.result, error)) return damaged;
    return RecordingRefusal::None;
}
