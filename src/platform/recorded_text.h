// Recorded input as text, the part every recording format shares: a line reader that skips
// comments and blank lines and numbers the lines for its messages, the number and frame-time
// words, and the writer's runs of equal frames.
//
// Every format has the same outline:
//   <magic> <format number>
//   <header lines>
//   frames
//   <count> <dt> <the frame's input words>     count frames of the same input in a row
//   end
//   <result lines>
// Lines starting with '#' and blank lines are comments; "\r\n" line ends are read as "\n".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The line that opens the frames and the one that closes them.
constexpr const char* RECORDED_FRAMES_WORD = "frames";
constexpr const char* RECORDED_END_WORD = "end";

// Walks the meaningful lines of a text, one at a time.
class RecordedLineReader {
public:
    // Reads from text, which must outlive the reader. A line's words are kept up to one past
    // mostWords: a format that allows mostWords on a line sees a longer one as too long without
    // the rest of it ever being split (a line of millions of words costs no memory).
    explicit RecordedLineReader(const std::string& text, std::size_t mostWords = SIZE_MAX)
        : text_(text), mostWords_(mostWords) {}
    // Moves to the next line that is not blank or a comment; false at the end of the text.
    [[nodiscard]] bool next();
    // The current line without its line end (a view into the text), and its words (split at
    // spaces and tabs; at most mostWords + 1 of them).
    [[nodiscard]] std::string_view line() const { return line_; }
    [[nodiscard]] const std::vector<std::string>& words() const { return words_; }
    // True when the current line ends with a line end (a cut file's last line does not).
    [[nodiscard]] bool lineEnded() const { return lineEnded_; }
    // The current line's number, counting every line from 1; after the end, one past the last.
    [[nodiscard]] int lineNumber() const { return number_; }
    // "line N: what" for the current line, into error; always false, to be returned.
    bool fail(const std::string& what, std::string& error) const;

private:
    const std::string& text_;
    std::size_t mostWords_;
    std::size_t position_ = 0;
    int number_ = 0;
    bool ended_ = false;
    bool lineEnded_ = false;
    std::string_view line_;
    std::vector<std::string> words_;
};

// A whole decimal word as a number in [low, high]: digits with an optional leading '-', nothing
// else ("+3", " 3" and "0x3" are refused).
[[nodiscard]] bool readRecordedNumber(const std::string& word, long low, long high, long& value);
// A whole word as a finite frame time in [0, 1] seconds: a decimal (an exponent allowed, as the
// writer may give one; no sign '+' and no hexadecimal), or 1/n for n up to 1000.
[[nodiscard]] bool readRecordedTime(const std::string& word, double& seconds);
// The frame time as the reader reads it back exactly: 1/n where that is exact, else the
// shortest decimal that reads back to the same number.
[[nodiscard]] std::string formatRecordedTime(double seconds);
// "<magic> <format>\n".
[[nodiscard]] std::string recordedMagicLine(const std::string& magic, int format);

// Appends one line per run of equal frames: "<run length> <frameWords(i)>\n", where frames i
// and j are one run while same(i, j). count is the number of frames.
void appendRecordedRuns(std::string& out, std::size_t count,
                        const std::function<bool(std::size_t, std::size_t)>& same,
                        const std::function<std::string(std::size_t)>& frameWords);
