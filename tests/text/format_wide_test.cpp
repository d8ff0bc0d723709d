// formatWide: narrow Latin-1 strings, numbers, and the cut at the buffer's end.
#include "text/text_layout.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatWide, NarrowStringsWidenByteForByte) {
    wchar_t buffer[FORMAT_WIDE_CAPACITY] = {};
    // Both %S and %s take narrow strings here, and each byte becomes one wide character, so 0xDC
    // comes out as U+00DC. The result counts 4 + 1 + 2 = 7 characters, without the terminator.
    EXPECT_EQ(formatWide(buffer, L"%S:%s", "GR\xDCN", "AB"), 7);
    EXPECT_EQ(std::wstring(buffer), std::wstring(L"GR\u00DCN:AB"));

    formatWide(buffer, L"[%-4S|%3S|%.2S|%ls|%c]", "A", "B", "XYZ", L"\u263A", 0xE9);
    EXPECT_EQ(std::wstring(buffer), std::wstring(L"[A   |  B|XY|\u263A|\u00E9]"));
}

TEST(FormatWide, NumbersAndPercent) {
    wchar_t buffer[FORMAT_WIDE_CAPACITY] = {};
    // %*d takes two arguments, first the width 4 and then the value 9.
    formatWide(buffer, L"%d %05d %-3d| %x %ld %lld %.2f %*d %%", -7, 42, 1, 255, 1234567L, 1LL << 40, 2.5, 4,
               9);
    EXPECT_EQ(std::wstring(buffer), L"-7 00042 1  | ff 1234567 1099511627776 2.50    9 %");
}

TEST(FormatWide, OutputIsCutInsideTheBuffer) {
    // The spare elements stay '#', so a write to the first index past the capacity shows up below.
    wchar_t buffer[FORMAT_WIDE_CAPACITY + 8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    const std::string longText(3000, 'x');
    EXPECT_EQ(formatWide(buffer, L"%S%d%2000d", longText.c_str(), 5, 6),
              static_cast<int>(FORMAT_WIDE_CAPACITY) - 1);
    EXPECT_EQ(buffer[FORMAT_WIDE_CAPACITY - 1], L'\0');
    EXPECT_EQ(buffer[FORMAT_WIDE_CAPACITY], L'#');
    EXPECT_EQ(buffer[FORMAT_WIDE_CAPACITY - 2], L'x');
}
