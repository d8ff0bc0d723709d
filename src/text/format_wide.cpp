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
constexpr int kMaxField = static_cast<int>(FORMAT_WIDE_CAPACITY);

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
        if (!left) for (std::size_t i = 0; i < pad; ++i) put(L' ');
        put(s.data(), s.size());
        if (left) for (std::size_t i = 0; i < pad; ++i) put(L' ');
    }
    int finish() {
        buffer_[length_] = L'\0';
        return static_cast<int>(length_);
    }

private:
    wchar_t* buffer_;
    std::size_t length_ = 0;
};

// One conversion of the format, already split into its parts.
struct Conversion {
    std::wstring flags;
    int width = -1;
    int precision = -1;
    std::wstring length;
    wchar_t conversion = 0;
};

bool isFlag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0'; }

int readNumber(const wchar_t*& p) {
    long long n = 0;
    while (*p >= L'0' && *p <= L'9') {
        n = std::min<long long>(n * 10 + (*p - L'0'), kMaxField);
        ++p;
    }
    return static_cast<int>(n);
}

// Formats a numeric conversion with the C library, which handles these without a locale.
template <typename T>
void number(Output& out, const Conversion& s, T value) {
    std::wstring f = L"%" + s.flags;
    if (s.width >= 0) f += std::to_wstring(s.width);
    if (s.precision >= 0) f += L"." + std::to_wstring(s.precision);
    f += s.length;
    f.push_back(s.conversion);
    wchar_t temp[6400];  // room for the widest long double at the widest precision
    const int n = std::swprintf(temp, sizeof temp / sizeof temp[0], f.c_str(), value);
    if (n > 0) out.put(temp, static_cast<std::size_t>(n));
}

}  // namespace

int formatWide(wchar_t* buffer, const wchar_t* format, ...) {
    if (!buffer) return 0;
    Output out(buffer);
    if (!format) return out.finish();
    va_list args;
    va_start(args, format);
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
        Conversion s;
        while (isFlag(*p)) s.flags.push_back(*p++);
        if (*p == L'*') {
            int w = va_arg(args, int);
            if (w < 0) {
                s.flags.push_back(L'-');
                w = w == INT32_MIN ? kMaxField : -w;
            }
            s.width = std::min(w, kMaxField);
            ++p;
        } else if (*p >= L'0' && *p <= L'9') {
            s.width = readNumber(p);
        }
        if (*p == L'.') {
            ++p;
            if (*p == L'*') {
                const int precision = va_arg(args, int);
                s.precision = precision < 0 ? -1 : std::min(precision, kMaxField);
                ++p;
            } else {
                s.precision = readNumber(p);
            }
        }
        while (*p == L'h' || *p == L'l' || *p == L'L' || *p == L'j' || *p == L'z' || *p == L't' ||
               *p == L'q')
            s.length.push_back(*p++);
        s.conversion = *p;
        if (!*p) break;
        ++p;
        const bool left = s.flags.find(L'-') != std::wstring::npos;
        const bool wide = s.length == L"l";
        switch (s.conversion) {
        case L's':
        case L'S': {
            std::wstring text;
            if (wide && s.conversion == L's') {
                const wchar_t* w = va_arg(args, const wchar_t*);
                if (!w) w = L"(null)";
                for (; *w && (s.precision < 0 || text.size() < static_cast<std::size_t>(s.precision)); ++w)
                    text.push_back(*w);
            } else {
                const char* n = va_arg(args, const char*);
                if (!n) n = "(null)";
                for (; *n && (s.precision < 0 || text.size() < static_cast<std::size_t>(s.precision)); ++n)
                    text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*n)));
            }
            out.field(text, s.width, left);
            break;
        }
        case L'c':
        case L'C': {
            const int c = va_arg(args, int);
            const wchar_t w = wide || s.conversion == L'C'
                                  ? static_cast<wchar_t>(c)
                                  : static_cast<wchar_t>(static_cast<unsigned char>(c));
            out.field(std::wstring(1, w), s.width, left);
            break;
        }
        case L'd':
        case L'i':
        case L'o':
        case L'u':
        case L'x':
        case L'X':
            if (s.length == L"ll" || s.length == L"q" || s.length == L"j") {
                s.length = L"ll";
                number(out, s, va_arg(args, long long));
            } else if (s.length == L"l" || s.length == L"z" || s.length == L"t") {
                s.length = L"l";
                number(out, s, va_arg(args, long));
            } else {
                number(out, s, va_arg(args, int));
            }
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (s.length == L"L") {
                number(out, s, va_arg(args, long double));
            } else {
                s.length.clear();
                number(out, s, va_arg(args, double));
            }
            break;
        case L'p': {
            s.length.clear();
            number(out, s, va_arg(args, void*));
            break;
        }
        default:
            // Unknown conversions (and %n, which writes memory) print nothing and take no argument.
            break;
        }
    }
    va_end(args);
    return out.finish();
}
