#pragma once
// What a leaderboard line is made of and how lines rank. A line is compared as a whole byte string,
// never parsed, so lines edited by hand rank by the same rule.

#include <cstdint>
#include <string>

namespace VornUtility {

// True when line a ranks before line b: descending byte order, bytes compared as unsigned values,
// and a line ranks before any shorter line it begins with. Since the score field is fixed-width and
// zero-padded, higher scores come first.
bool EntryOrder(const std::string& a, const std::string& b);

// The text with `fill` appended until it is `width` long; a longer text comes back whole.
std::string PadRight(const std::string& text, char fill, size_t width);

// The line of a result: the score in 8 zero-padded digits (only the last 8 of a longer number), a
// blank, then the text.
std::string EntryLine(int32_t score, const std::string& text);

} // namespace VornUtility
