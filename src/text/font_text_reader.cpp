// The text variant of font descriptions: tokens, tagged lines and their phases.
#include "text/bitmap_font.h"

#include <cctype>
#include <climits>
#include <string>
#include <vector>

namespace {

using Line = std::vector<std::string>;

// Tokens a line may have: the longest line of a description has some thirty. A line of more
// makes the description unreadable, so that no line can take more memory than its text.
constexpr std::size_t MAX_TOKENS_PER_LINE = 1024;

// Splits the text into lines of tokens, one line at a time. Quotes are plain separators, so a
// quoted name keeps its first word.
class LineSplitter {
public:
    LineSplitter(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // The next line into line; false after the last one. tooLong is set for a line of too many tokens.
    bool next(Line& line, bool& tooLong) {
        line.clear();
        tooLong = false;
        if (done_) return false;
        std::string token;
        auto endToken = [&]() {
            if (token.empty()) return;
            if (line.size() < MAX_TOKENS_PER_LINE) {
                line.push_back(token);
            } else {
                tooLong = true;
            }
            token.clear();
        };
        for (; pos_ < size_; ++pos_) {
            const char c = static_cast<char>(data_[pos_]);
            if (c == ' ' || c == '\t' || c == '=' || c == ',' || c == '"') {
                endToken();
            } else if (c == '\r' || c == '\n') {
                endToken();
                ++pos_;
                return true;
            } else {
                token.push_back(c);
            }
        }
        endToken();
        done_ = true;
        return true;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

// atoi's rules (leading space, sign, digits up to the first other byte) but saturating,
// since an edited file may hold any number of digits.
int toInt(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        if (value >= limit) {
            value = limit;
            // Keep consuming digits: the result stays at the limit.
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// Walks the keys of one line: a known key with a value token after it takes that value.
class KeyScan {
public:
    explicit KeyScan(const Line& line) : line_(line) {}

    // True while tokens remain; `key` is the current token.
    bool next() { return pos_ < line_.size(); }
    const std::string& key() const { return line_[pos_]; }
    // Whether `count` value tokens follow the current key.
    bool hasValues(std::size_t count) const { return pos_ + count < line_.size(); }
    // The i-th value after the current key (1-based).
    const std::string& value(std::size_t i = 1) const { return line_[pos_ + i]; }
    // Moves past the key and `used` values.
    void advance(std::size_t used) { pos_ += 1 + used; }

private:
    const Line& line_;
    std::size_t pos_ = 1;
};

// Reads one key with `count` values into `read`; false when the key is not this one.
template <typename Read>
bool takeKey(KeyScan& scan, const char* name, std::size_t count, Read read) {
    if (scan.key() != name || !scan.hasValues(count)) return false;
    read();
    scan.advance(count);
    return true;
}

// How far through the description the reader has come.
struct Phases {
    bool anyTaken = false;
    bool info = false;
    bool common = false;
    bool pagesComplete = false;
    bool chars = false;
    int charsCount = -1;
    bool glyphsComplete = false;
    bool kernings = false;
    int kerningsCount = -1;
    bool pairsComplete = false;
};

void readInfo(const Line& line, BitmapFont& f) {
    for (KeyScan s(line); s.next();) {
        if (takeKey(s, "face", 1, [&] { f.face = s.value(); })) continue;
        if (takeKey(s, "size", 1, [&] { f.size = toInt(s.value()); })) continue;
        if (takeKey(s, "bold", 1, [&] { f.bold = toInt(s.value()) != 0; })) continue;
        if (takeKey(s, "italic", 1, [&] { f.italic = toInt(s.value()) != 0; })) continue;
        if (takeKey(s, "charset", 1, [&] { f.charset = s.value(); })) continue;
        if (takeKey(s, "unicode", 1, [&] { f.unicode = toInt(s.value()) != 0; })) continue;
        if (takeKey(s, "stretchH", 1, [&] { f.stretchH = toInt(s.value()); })) continue;
        if (takeKey(s, "smooth", 1, [&] { f.smooth = toInt(s.value()) != 0; })) continue;
        if (takeKey(s, "aa", 1, [&] { f.aa = toInt(s.value()) != 0; })) continue;
        if (takeKey(s, "padding", 4, [&] {
                for (int i = 0; i < 4; ++i) f.padding[i] = toInt(s.value(i + 1));
            }))
            continue;
        if (takeKey(s, "spacing", 2, [&] {
                for (int i = 0; i < 2; ++i) f.spacing[i] = toInt(s.value(i + 1));
            }))
            continue;
        if (takeKey(s, "outline", 1, [&] { f.outline = toInt(s.value()); })) continue;
        s.advance(0);
    }
}

void readCommon(const Line& line, BitmapFont& f) {
    struct IntKey {
        const char* name;
        int BitmapFont::*field;
    };
    static const IntKey keys[] = {
        {"lineHeight", &BitmapFont::lineHeight}, {"base", &BitmapFont::base},
        {"scaleW", &BitmapFont::scaleW},         {"scaleH", &BitmapFont::scaleH},
        {"pages", &BitmapFont::pages},           {"alphaChnl", &BitmapFont::alphaChnl},
        {"redChnl", &BitmapFont::redChnl},       {"greenChnl", &BitmapFont::greenChnl},
        {"blueChnl", &BitmapFont::blueChnl},
    };
    for (KeyScan s(line); s.next();) {
        bool taken = takeKey(s, "packed", 1, [&] { f.packed = toInt(s.value()) != 0; });
        for (const IntKey& k : keys) {
            if (taken) break;
            taken = takeKey(s, k.name, 1, [&] { f.*k.field = toInt(s.value()); });
        }
        if (!taken) s.advance(0);
    }
}

FontPage readPage(const Line& line) {
    FontPage page;
    for (KeyScan s(line); s.next();) {
        if (takeKey(s, "id", 1, [&] { page.id = toInt(s.value()); })) continue;
        if (takeKey(s, "file", 1, [&] { page.file = s.value(); })) continue;
        s.advance(0);
    }
    return page;
}

FontGlyph readGlyph(const Line& line) {
    struct IntKey {
        const char* name;
        int FontGlyph::*field;
    };
    static const IntKey keys[] = {
        {"id", &FontGlyph::id},
        {"x", &FontGlyph::x},
        {"y", &FontGlyph::y},
        {"width", &FontGlyph::width},
        {"height", &FontGlyph::height},
        {"xoffset", &FontGlyph::xoffset},
        {"yoffset", &FontGlyph::yoffset},
        {"xadvance", &FontGlyph::xadvance},
        {"page", &FontGlyph::page},
        {"chnl", &FontGlyph::chnl},
    };
    FontGlyph g;
    for (KeyScan s(line); s.next();) {
        bool taken = false;
        for (const IntKey& k : keys) {
            taken = takeKey(s, k.name, 1, [&] { g.*k.field = toInt(s.value()); });
            if (taken) break;
        }
        if (!taken) s.advance(0);
    }
    return g;
}

FontKerning readKerning(const Line& line) {
    FontKerning k;
    for (KeyScan s(line); s.next();) {
        if (takeKey(s, "first", 1, [&] { k.first = toInt(s.value()); })) continue;
        if (takeKey(s, "second", 1, [&] { k.second = toInt(s.value()); })) continue;
        if (takeKey(s, "amount", 1, [&] { k.amount = toInt(s.value()); })) continue;
        s.advance(0);
    }
    return k;
}

// The "count" of a chars or kernings line; -1 when the key is missing.
int readCount(const Line& line) {
    int count = -1;
    for (KeyScan s(line); s.next();) {
        if (takeKey(s, "count", 1, [&] { count = toInt(s.value()); })) continue;
        s.advance(0);
    }
    return count;
}

}  // namespace

std::unique_ptr<BitmapFont> parseTextFont(const unsigned char* data, std::size_t size) {
    auto font = std::make_unique<BitmapFont>();
    BitmapFont& f = *font;
    Phases p;
    if (size > FONT_MAX_BYTES) return font;
    LineSplitter lines(data, size);
    Line line;
    bool tooLong = false;
    while (lines.next(line, tooLong)) {
        if (tooLong) return font;
        if (line.empty()) continue;
        const std::string& tag = line[0];
        if (tag == "info") {
            if (p.anyTaken) continue;
            readInfo(line, f);
            p.info = true;
        } else if (tag == "common") {
            if (!p.info || p.common) continue;
            readCommon(line, f);
            p.common = true;
            if (f.pages > FONT_MAX_PAGES) return font;
        } else if (tag == "page") {
            if (!p.info || !p.common || p.pagesComplete || p.chars) continue;
            f.pageList.push_back(readPage(line));
            p.pagesComplete = static_cast<long long>(f.pageList.size()) == f.pages;
        } else if (tag == "chars") {
            if (!p.pagesComplete || p.chars) continue;
            p.charsCount = readCount(line);
            p.chars = true;
        } else if (tag == "char") {
            if (!p.chars || p.glyphsComplete || p.kernings) continue;
            if (fontRecordBytes(f.glyphList.size() + 1, f.kerningList.size()) > FONT_MAX_BYTES) return font;
            f.glyphList.push_back(readGlyph(line));
            p.glyphsComplete = static_cast<long long>(f.glyphList.size()) == p.charsCount;
        } else if (tag == "kernings") {
            if (!p.glyphsComplete || p.kernings) continue;
            p.kerningsCount = readCount(line);
            p.kernings = true;
        } else if (tag == "kerning") {
            if (!p.kernings || p.pairsComplete) continue;
            if (fontRecordBytes(f.glyphList.size(), f.kerningList.size() + 1) > FONT_MAX_BYTES) return font;
            f.kerningList.push_back(readKerning(line));
            p.pairsComplete = static_cast<long long>(f.kerningList.size()) == p.kerningsCount;
        } else {
            continue;
        }
        p.anyTaken = true;
    }
    f.valid = p.info && p.common && p.pagesComplete && p.chars && p.glyphsComplete &&
              (!p.kernings || p.kerningsCount == 0 || p.pairsComplete);
    return font;
}
