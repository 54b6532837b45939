/*
 * Defines the shared player name, which starts empty.
 */
#include "leaderboard/PlayerName.h"

namespace VornUtility {

std::string PlayerName;

} // namespace VornUtility
