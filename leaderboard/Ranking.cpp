/*
 * Builds leaderboard lines and ranks them as raw bytes. The fixed-width zero padding makes byte
 * order follow the score.
 */
#include "leaderboard/Ranking.h"

#include "toolkit/TextRules.h"

#include <algorithm>
#include <cstring>

namespace VornUtility {

bool EntryOrder(const std::string& a, const std::string& b)
{
    const size_t common = std::min(a.size(), b.size());
    // A nonzero memcmp decides, and greater bytes rank first. Equal leading bytes fall through to
    // length, so "0001 A" ranks before "0001".
    if (const int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common); order != 0)
        return order > 0;
    return a.size() > b.size();
}

std::string PadRight(const std::string& text, char fill, size_t width)
{
    std::string padded = text;
    if (padded.size() < width)
        padded.append(width - padded.size(), fill);
    return padded;
}

std::string EntryLine(int32_t score, const std::string& text)
{
    constexpr size_t scoreWidth = 8;
    std::string scoreField = ZeroPadded(score, scoreWidth);
    // A longer field loses its leading characters: a 9-character field of 123456789 keeps
    // "23456789".
    if (scoreField.size() > scoreWidth)
        scoreField.erase(0, scoreField.size() - scoreWidth);
    return scoreField + ' ' + text;
}

} // namespace VornUtility
