#pragma once
// Recording a finished game: the line of the result and the list the ticker shows afterwards. No
// window is needed, so the game rules and the headless runner record games the same way as the
// main form.

#include <cstdint>
#include <string>
#include <vector>

namespace VornUtility {

// The program's folder under the local application-data folder.
inline constexpr char ProgramFolder[] = "Varnocle";

// The text after the score field: the name padded with blanks to 12 characters, " Livello ", the
// level in decimal.
std::string GameEntryText(const std::string& name, int32_t level);

// Adds the result to the program's leaderboard (its outcome is not needed: a result that cannot be
// saved is simply missing) and returns the lines read back afterwards, for the ticker.
std::vector<std::string> RecordGame(int32_t score, int32_t level, const std::string& name);

} // namespace VornUtility
