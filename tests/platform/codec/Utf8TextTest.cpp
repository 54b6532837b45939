// The host's UTF-8 text (SDL, fontconfig, URLs) to the program's 16-bit text and back.
#include "platform/codec/Utf8.h"

#include <gtest/gtest.h>

namespace {

using platform::Utf16FromUtf8;
using platform::Utf8FromUtf16;

TEST(Utf8Text, TypedTextBecomesSixteenBitCharacters)
{
    EXPECT_EQ(Utf16FromUtf8("a\xC3\xA9\xC3\xA0"), u"a\u00E9\u00E0");
    EXPECT_EQ(Utf16FromUtf8("\xE2\x82\xAC"), u"\u20AC");
    EXPECT_EQ(Utf16FromUtf8("\xEF\xBF\xBF"), u"\uFFFF");
    // Beyond U+FFFF the program has no character to receive.
    EXPECT_EQ(Utf16FromUtf8("x\xF0\x9F\x98\x80y"), u"xy");
}

TEST(Utf8Text, MalformedTextBecomesReplacementCharacters)
{
    struct Case {
        const char* what;
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
        {"cut short at the end", "a\xC3", u"a\uFFFD"},
        {"cut short before ASCII", "\xE2\x82z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"surrogate encoded", "\xED\xA0\x80", u"\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16FromUtf8(c.in), c.out) << c.what;
}

TEST(Utf8Text, ClipboardTextRoundTrips)
{
    const std::u16string text = u"Sc\u00F2re 90\u00B0 \u20AC \U0001F600";
    EXPECT_EQ(Utf8FromUtf16(text), "Sc\xC3\xB2re 90\xC2\xB0 \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(u"Sc\u00F2re")), u"Sc\u00F2re");
    // A lone surrogate cannot be written as UTF-8.
    EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

} // namespace
