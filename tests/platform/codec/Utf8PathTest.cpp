/*
 * Checks that path bytes become 16-bit text and come back byte for byte. Well-formed UTF-8 decodes
 * normally, with a surrogate pair outside the BMP. Each byte that is not part of a well-formed
 * sequence becomes one lone code unit carrying that byte; for example, 0xE9 becomes 0xDCE9.
 * PathFromWide turns that unit back into the same byte.
 */
#include "platform/codec/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using platform::PathFromWide;
using platform::WideFromPath;
using Wide = std::u16string;

// Each case is checked both ways. The same table proves decoding and the exact restoring of every
// escaped byte.
TEST(Utf8Path, DecodesUtf8AndEscapesEveryOtherByte)
{
    struct Case {
        const char* name;
        std::string bytes;
        // The expected 16-bit text. Escaped bytes show here as 0xDC00 plus the byte.
        Wide wide;
    };
    const Case cases[] = {
        {"ascii", "/home/ann", u"/home/ann"},
        {"two-byte letter", "/home/jos\xC3\xA9", u"/home/jos\u00E9"},
        {"three-byte letter", "\xE2\x82\xAC", u"\u20AC"},
        {"outside the BMP", "\xF0\x9F\x98\x80", Wide{0xD83D, 0xDE00}},
        {"Latin-1 byte", "jos\xE9", Wide{u'j', u'o', u's', 0xDCE9}},
        {"overlong slash", "\xC0\xAF", Wide{0xDCC0, 0xDCAF}},
        {"encoded surrogate", "\xED\xA0\x80", Wide{0xDCED, 0xDCA0, 0xDC80}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Wide{0xDCF4, 0xDC90, 0xDC80, 0xDC80}},
        {"cut sequence at the end", "a\xC3", Wide{u'a', 0xDCC3}},
        {"lead byte then ascii", "\xC3" "a", Wide{0xDCC3, u'a'}},
    };
    // EXPECT rather than ASSERT, so every failing case is reported and named by its name.
    for (const Case& c : cases) {
        EXPECT_EQ(WideFromPath(c.bytes), c.wide) << c.name;
        EXPECT_EQ(PathFromWide(c.wide), c.bytes) << c.name;
    }
}

TEST(Utf8Path, EveryByteStringSurvivesTheRoundTrip)
{
    std::string all;
    // Every byte value from 1 to 255 on its own; a zero byte is not part of the string.
    for (int i = 1; i < 256; ++i)
        all += static_cast<char>(i);
    // Each lead byte from 0xC2 upward, followed by continuation bytes. Well-formed, cut-short and
    // over-long sequences all reach the decoder, and the round trip must still return every byte.
    for (int i = 0xC2; i < 256; ++i) // lead bytes followed by each kind of continuation
        all += {static_cast<char>(i), '\x80', '\xBF', '\xBF', '\xBF'};
    EXPECT_EQ(PathFromWide(WideFromPath(all)), all);
}
