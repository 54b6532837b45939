#include "app/SaveFailure.h"

#include <cstdio>

namespace MyGame {

void ReportSaveFailure(const VornUtility::FileProblem& problem)
{
    // Writes one line to standard error with the file and the system's reason, then flushes it.
    std::fprintf(stderr, "varnocle: cannot save %s: %s\n", problem.path.c_str(), problem.reason.message().c_str());
    std::fflush(stderr);
}

} // namespace MyGame
