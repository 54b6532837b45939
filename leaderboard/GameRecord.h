#pragma once
// Recording a finished game: the line of the result and the list the ticker shows afterwards. No
// window is needed, so the game rules and the headless runner record games the same way as the
// main form.

#include "leaderboard/Leaderboard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VornUtility {

// The program's folder under the local application-data folder.
inline constexpr char ProgramFolder[] = "Varnocle";

// The text after the score field: the name padded with blanks to 12 characters, " Livello ", the
// level in decimal.
std::string GameEntryText(const std::string& name, int32_t level);

struct RecordedGame {
    std::vector<std::string> lines;     // the lines read back afterwards, for the ticker
    std::optional<FileProblem> notSaved; // why the result is not in the file, when it is not
};

// Adds the result to the program's leaderboard and reads the lines back.
RecordedGame RecordGame(int32_t score, int32_t level, const std::string& name);

} // namespace VornUtility
