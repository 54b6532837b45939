#pragma once
// Telling that a finished game could not be saved. The screen stays as it is (the player is not
// stopped); on Linux one line on standard error names the file and the system's reason, and the
// Windows program, a GUI program without standard error, says nothing.

#include "leaderboard/Leaderboard.h"

namespace MyGame {

void ReportSaveFailure(const VornUtility::FileProblem& problem);

} // namespace MyGame
