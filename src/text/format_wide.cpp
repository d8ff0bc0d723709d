// formatWide: printf-style formatting of screen texts, with narrow Latin-1 strings widened
// byte for byte (the C library would run them through the locale, which loses "GRÜN").
#include "text/text_layout.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Longer widths or precisions cannot show in a 1024-character buffer anyway.
constexpr int MAX_FIELD = static_cast<int>(FORMAT_WIDE_CAPACITY);

// Appends to the caller's buffer, cutting at its end.
class Output {
public:
    explicit Output(wchar_t* buffer) : buffer_(buffer) {}
    void put(wchar_t c) {
        if (length_ + 1 < FORMAT_WIDE_CAPACITY) buffer_[length_++] = c;
    }
    void put(const wchar_t* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) put(s[i]);
    }
    // A string padded to width, left-justified when asked.
    void field(const std::wstring& s, int width, bool left) {
        const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > s.size()
                                    ? static_cast<std::size_t>(width) - s.size()
                                    : 0;
        if (!left)
            for (std::size_t i = 0; i < pad; ++i) put(L' ');
        put(s.data(), s.size());
        if (left)
            for (std::size_t i = 0; i < pad; ++i) put(L' ');
    }
    int finish() {
        buffer_[length_] = L'\0';
        return static_cast<int>(length_);
    }

private:
    wchar_t* buffer_;
    std::size_t length_ = 0;
};

// The variable arguments, taken in order by the parser (for '*') and by the formatters.
class Arguments {
public:
    explicit Arguments(va_list* list) : list_(list) {}
    template <typename T>
    T next() {
        return va_arg(*list_, T);
    }

private:
    va_list* list_;
};

// One conversion of the format, already split into its parts.
struct Conversion {
    std::wstring flags;
    int width = -1;
    int precision = -1;
    std::wstring length;
    wchar_t conversion = 0;  // 0 when the format ended before the conversion letter

    [[nodiscard]] bool left() const { return flags.find(L'-') != std::wstring::npos; }
    [[nodiscard]] bool wide() const { return length == L"l"; }
};

bool isFlag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0'; }

bool isLength(wchar_t c) {
    return c == L'h' || c == L'l' || c == L'L' || c == L'j' || c == L'z' || c == L't' || c == L'q';
}

int readNumber(const wchar_t*& p) {
    long long n = 0;
    while (*p >= L'0' && *p <= L'9') {
        n = std::min<long long>(n * 10 + (*p - L'0'), MAX_FIELD);
        ++p;
    }
    return static_cast<int>(n);
}

// Reads the conversion that follows a '%', up to and including its letter, and leaves p after
// it. A '*' width or precision takes its int argument here, in the order the C library does.
Conversion parseConversion(const wchar_t*& p, Arguments& args) {
    Conversion s;
    while (isFlag(*p)) s.flags.push_back(*p++);
    if (*p == L'*') {
        int w = args.next<int>();
        if (w < 0) {
            s.flags.push_back(L'-');
            w = w == INT32_MIN ? MAX_FIELD : -w;
        }
        s.width = std::min(w, MAX_FIELD);
        ++p;
    } else if (*p >= L'0' && *p <= L'9') {
        s.width = readNumber(p);
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            const int precision = args.next<int>();
            s.precision = precision < 0 ? -1 : std::min(precision, MAX_FIELD);
            ++p;
        } else {
            s.precision = readNumber(p);
        }
    }
    while (isLength(*p)) s.length.push_back(*p++);
    s.conversion = *p;
    if (*p) ++p;
    return s;
}

// Formats a numeric conversion with the C library, which handles these without a locale, under
// the given length modifier.
template <typename T>
void number(Output& out, const Conversion& s, const std::wstring& length, T value) {
    std::wstring f = L"%" + s.flags;
    if (s.width >= 0) f += std::to_wstring(s.width);
    if (s.precision >= 0) f += L"." + std::to_wstring(s.precision);
    f += length;
    f.push_back(s.conversion);
    wchar_t temp[6400];  // room for the widest long double at the widest precision
    const int n = std::swprintf(temp, sizeof temp / sizeof temp[0], f.c_str(), value);
    if (n > 0) out.put(temp, static_cast<std::size_t>(n));
}

// %s and %S widen a narrow string byte for byte; only %ls takes a wide one.
void formatString(Output& out, const Conversion& s, Arguments& args) {
    const auto fits = [&](const std::wstring& text) {
        return s.precision < 0 || text.size() < static_cast<std::size_t>(s.precision);
    };
    std::wstring text;
    if (s.wide() && s.conversion == L's') {
        const wchar_t* w = args.next<const wchar_t*>();
        if (!w) w = L"(null)";
        for (; *w && fits(text); ++w) text.push_back(*w);
    } else {
        const char* n = args.next<const char*>();
        if (!n) n = "(null)";
        for (; *n && fits(text); ++n) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*n)));
    }
    out.field(text, s.width, s.left());
}

// %c is a Latin-1 byte; %lc and %C a wide character.
void formatCharacter(Output& out, const Conversion& s, Arguments& args) {
    const int c = args.next<int>();
    const wchar_t w = s.wide() || s.conversion == L'C' ? static_cast<wchar_t>(c)
                                                       : static_cast<wchar_t>(static_cast<unsigned char>(c));
    out.field(std::wstring(1, w), s.width, s.left());
}

// The argument is read at the size its length modifier names; the synonyms of long long and
// long are passed on as those.
void formatInteger(Output& out, const Conversion& s, Arguments& args) {
    if (s.length == L"ll" || s.length == L"q" || s.length == L"j") {
        number(out, s, L"ll", args.next<long long>());
    } else if (s.length == L"l" || s.length == L"z" || s.length == L"t") {
        number(out, s, L"l", args.next<long>());
    } else {
        number(out, s, s.length, args.next<int>());
    }
}

void formatFloating(Output& out, const Conversion& s, Arguments& args) {
    if (s.length == L"L") {
        number(out, s, s.length, args.next<long double>());
    } else {
        number(out, s, L"", args.next<double>());
    }
}

void formatPointer(Output& out, const Conversion& s, Arguments& args) {
    number(out, s, L"", args.next<void*>());
}

void formatConversion(Output& out, const Conversion& s, Arguments& args) {
    switch (s.conversion) {
        case L's':
        case L'S':
            formatString(out, s, args);
            break;
        case L'c':
        case L'C':
            formatCharacter(out, s, args);
            break;
        case L'd':
        case L'i':
        case L'o':
        case L'u':
        case L'x':
        case L'X':
            formatInteger(out, s, args);
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            formatFloating(out, s, args);
            break;
        case L'p':
            formatPointer(out, s, args);
            break;
        default:
            // Unknown conversions (and %n, which writes memory) print nothing and take no argument.
            break;
    }
}

}  // namespace

int formatWide(wchar_t* buffer, const wchar_t* format, ...) {
    if (!buffer) return 0;
    Output out(buffer);
    if (!format) return out.finish();
    va_list list;
    va_start(list, format);
    Arguments args(&list);
    for (const wchar_t* p = format; *p;) {
        if (*p != L'%') {
            out.put(*p++);
            continue;
        }
        ++p;
        if (*p == L'%') {
            out.put(L'%');
            ++p;
            continue;
        }
        const Conversion s = parseConversion(p, args);
        if (!s.conversion) break;
        formatConversion(out, s, args);
    }
    va_end(list);
    return out.finish();
}
