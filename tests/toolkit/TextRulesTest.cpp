/*
 * Checks the toolkit's text conversions. Widening maps each byte to the WCHAR of the same value,
 * and narrowing maps back, keeping only the low byte of a wider character. Integers turn into text
 * across the whole int64 range, and zero padding fills up to a minimum width.
 */
#include "toolkit/TextRules.h"

#include <gtest/gtest.h>

using namespace VornUtility;

TEST(TextRules, WideAndNarrowConvertByteForByte)
{
    const std::string narrow = "\xB0" "C \xE8\x01\xFF";
    WideString wide = ToWide(narrow);
    ASSERT_EQ(wide.size(), narrow.size());
    EXPECT_EQ(wide[0], WCHAR(0x00B0));
    EXPECT_EQ(wide[3], WCHAR(0x00E8));
    EXPECT_EQ(wide[5], WCHAR(0x00FF));
    EXPECT_EQ(ToNarrow(wide), narrow);
}

TEST(TextRules, NarrowingKeepsTheLowByte)
{
    // 0x20AC keeps only its low byte 0xAC, and the empty string stays empty.
    EXPECT_EQ(ToNarrow(WideString{WCHAR(0x20AC), WCHAR('A')}), std::string("\xAC" "A"));
    EXPECT_EQ(ToNarrow(WideString()), std::string());
}

TEST(TextRules, NumberTexts)
{
    struct Case { int64_t value; const char* text; };
    for (const Case& c : {Case{-5, "-5"}, Case{0, "0"}, Case{12, "12"},
                          Case{INT64_MIN, "-9223372036854775808"}, Case{INT64_MAX, "9223372036854775807"}}) {
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
        EXPECT_EQ(NumberWideText(c.value), ToWide(c.text)) << c.value;
    }
    EXPECT_EQ(NumberWideText(12), WideString(WIDE("12")));
}

TEST(TextRules, ZeroPaddedPadsButNeverCuts)
{
    EXPECT_EQ(ZeroPadded(7, 3), "007");
    EXPECT_EQ(ZeroPadded(0, 1), "0");
    // The width is only a minimum: 1234 at width 3 keeps all four digits.
    EXPECT_EQ(ZeroPadded(1234, 3), "1234");
    EXPECT_EQ(ZeroPadded(120, 8), "00000120");
    EXPECT_EQ(ZeroPadded(5, 0), "5");
}
