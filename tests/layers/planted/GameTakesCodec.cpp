// Stands in for the game's code in the symbol check: the game names the leaderboard, which names
// the codec, so the codec's call below links but must be refused; the leaderboard's is allowed.
#include "leaderboard/Ranking.h"
#include "platform/codec/Utf8.h"

bool PlantedGameCalls()
{
    return VornUtility::EntryOrder("a", "b") && !platform::Utf16FromUtf8("a").empty();
}
