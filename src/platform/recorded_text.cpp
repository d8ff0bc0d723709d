// Recorded input as text: the shared line reader, number words and run writer.
#include "platform/recorded_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

bool RecordedLineReader::next() {
    const std::string_view text(text_);
    while (position_ < text.size()) {
        const std::size_t end = text.find('\n', position_);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        line_ = text.substr(position_, stop - position_);
        lineEnded_ = end != std::string_view::npos;
        position_ = lineEnded_ ? stop + 1 : stop;
        ++number_;
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        if (line_.empty() || line_[0] == '#') continue;
        words_.clear();
        std::size_t i = 0;
        // One word past the most a line may hold is enough to refuse it.
        while (i < line_.size() && (mostWords_ == SIZE_MAX || words_.size() <= mostWords_)) {
            while (i < line_.size() && std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
            const std::size_t start = i;
            while (i < line_.size() && !std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
            if (i > start) words_.emplace_back(line_.substr(start, i - start));
        }
        if (!words_.empty()) return true;
    }
    // Past the end, messages name the line after the last one.
    if (!ended_) {
        ended_ = true;
        ++number_;
    }
    line_ = std::string_view();
    words_.clear();
    lineEnded_ = false;
    return false;
}

bool RecordedLineReader::fail(const std::string& what, std::string& error) const {
    error = "line " + std::to_string(number_) + ": " + what;
    return false;
}

bool readRecordedNumber(const std::string& word, long low, long high, long& value) {
    // from_chars takes no '+', no leading space and no base prefix, and reads the whole word
    // only when it stops at its end (a NUL byte inside stops it early).
    long v = 0;
    const char* const end = word.data() + word.size();
    const std::from_chars_result read = std::from_chars(word.data(), end, v, 10);
    if (word.empty() || read.ec != std::errc() || read.ptr != end || v < low || v > high) return false;
    value = v;
    return true;
}

bool readRecordedTime(const std::string& word, double& seconds) {
    if (word.empty()) return false;
    if (word.rfind("1/", 0) == 0) {
        long rate = 0;
        if (!readRecordedNumber(word.substr(2), 1, 1000, rate)) return false;
        seconds = 1.0 / static_cast<double>(rate);
        return true;
    }
    // Decimal only, as the writer writes it: no hexadecimal and no '+' (strtod took both), and
    // the same in every locale.
    double v = 0.0;
    const char* const end = word.data() + word.size();
    const std::from_chars_result read = std::from_chars(word.data(), end, v, std::chars_format::general);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(v) || v < 0.0 || v > 1.0) return false;
    seconds = v;
    return true;
}

std::string formatRecordedTime(double seconds) {
    // Nearly every frame is 1/60 s: the fraction keeps the lines short and reads back exactly.
    if (seconds > 0.0 && seconds <= 1.0) {
        const double rate = std::round(1.0 / seconds);
        if (rate >= 1.0 && rate <= 1000.0 && 1.0 / rate == seconds)
            return "1/" + std::to_string(static_cast<long>(rate));
    }
    // A measured frame time takes the fewest digits that still read back to the same double.
    char buffer[40];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, written.ptr);
}

std::string recordedMagicLine(const std::string& magic, int format) {
    return magic + " " + std::to_string(format) + "\n";
}

void appendRecordedRuns(std::string& out, std::size_t count,
                        const std::function<bool(std::size_t, std::size_t)>& same,
                        const std::function<std::string(std::size_t)>& frameWords) {
    for (std::size_t i = 0; i < count;) {
        std::size_t run = 1;
        while (i + run < count && same(i, i + run)) ++run;
        out += std::to_string(run);
        out += ' ';
        out += frameWords(i);
        out += '\n';
        i += run;
    }
}
