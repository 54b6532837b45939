// The Windows program is a GUI program: it has no standard error to tell a failed save on, and the
// game goes on as it does when the save works.
#include "app/SaveFailure.h"

namespace MyGame {

void ReportSaveFailure(const VornUtility::FileProblem&) {}

} // namespace MyGame
