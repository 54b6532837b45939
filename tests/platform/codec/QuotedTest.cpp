// Texts quoted for one-line messages.
#include "platform/codec/Quoted.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(QuotedTest, ControlCharactersAreWrittenOutAndEverythingElsePasses)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"--bogus", "\"--bogus\""},
        {"a\nb\r\t", "\"a\\x0Ab\\x0D\\x09\""},
        {"\x1b[2J\x7f", "\"\\x1B[2J\\x7F\""},
        {"\0z"s, "\"\\x00z\""},
        // UTF-8 and the quote itself are not control characters.
        {"\xE2\x82\xAC \"x\"", "\"\xE2\x82\xAC \"x\"\""},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(platform::Quoted(text), quoted);
}

} // namespace
