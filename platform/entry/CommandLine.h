#pragma once
// The program's command line, read by the platform's entry before any backend starts. With no
// arguments the program runs as it always has; the options only ask things of the host (the
// scale its windows are shown at), so nothing above the backend sees them.

#include "platform/core/Backend.h"

#include <string>
#include <variant>
#include <vector>

namespace platform {

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    HostSettings host;
    // A wrong VARNOCLE_SCALE, as one line naming it; the scale is then the backend's choice. The
    // variable outlives the command that set it, so it never stops the program as an option would.
    std::string warning;
};

// The largest scale `--scale` and VARNOCLE_SCALE accept.
inline constexpr int kMaxScale = 4;

// `arguments` are the program's arguments without its name; `scaleVariable` is the value of
// VARNOCLE_SCALE (null or empty when unset), used when no `--scale` is given. `--help` (or `-h`)
// and `--version` answer as soon as they are met. Returns the problem, as one line naming the
// argument, when one is wrong.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& arguments,
                                                        const char* scaleVariable);

// The text `--help` prints, for the program called `program`.
std::string HelpText(const std::string& program);

} // namespace platform
