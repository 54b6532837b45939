// The program's command line: -h/--help, --version and --scale N (or VARNOCLE_SCALE).
#include "platform/entry/CommandLine.h"
#include "platform/codec/Quoted.h"

#include <optional>
#include <string_view>

namespace platform {

namespace {

// One decimal digit from 1 to kMaxScale: nothing else (no sign, blank or leading zero) passes.
std::optional<int> ParseScale(std::string_view text)
{
    // The bounds compare characters, so with kMaxScale at 4 only "1" to "4" pass. "0", "5", "12",
    // "+2" and "" fail on length or range. The test relies on kMaxScale staying a single digit.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxScale)
        return std::nullopt;
    // Subtracting '0' turns the digit character into its value: '3' gives 3.
    return text[0] - '0';
}

// Names where the bad value came from, the flag or the environment variable, so one message serves
// both callers.
std::string ScaleProblem(const std::string& source, std::string_view value)
{
    return source + ": " + Quoted(value) + " is not a scale from 1 to " + std::to_string(kMaxScale);
}

} // namespace

std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& arguments,
                                                        const char* scaleVariable)
{
    CommandLine line;
    bool scaleGiven = false;
    // Arguments are read left to right. A later valid --scale overwrites an earlier one, and -h or
    // --version answer at once. A wrong argument met before them still returns its problem first.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        std::optional<std::string_view> value;
        if (argument == "--scale") {
            // A trailing --scale has no next argument to take as its value.
            if (i + 1 >= arguments.size())
                return std::string("--scale needs a number from 1 to ") + std::to_string(kMaxScale);
            // The pre-increment consumes the value so the loop skips it. "--scale --help"
            // therefore reports "--help" as a bad scale instead of showing help.
            value = arguments[++i];
        } else if (argument.starts_with("--scale=")) {
            // 8 is the length of "--scale=", so "--scale=3" yields "3". "--scale=" yields an empty
            // view, which ParseScale rejects.
            value = std::string_view(argument).substr(8);
        } else if (argument.starts_with("-")) {
            return "unknown option " + Quoted(argument) + " (see --help)";
        } else {
            return "unexpected argument " + Quoted(argument) + " (see --help)";
        }
        // Every branch that leaves value unset has already returned, so dereferencing it is sound
        // here.
        const std::optional<int> scale = ParseScale(*value);
        if (!scale)
            return ScaleProblem("--scale", *value);
        line.host.scale = *scale;
        scaleGiven = true;
    }
    // The variable counts only when no --scale was read; null and empty both mean unset. A bad
    // value leaves host.scale at its default and only adds the warning.
    if (!scaleGiven && scaleVariable && *scaleVariable) {
        if (const std::optional<int> scale = ParseScale(scaleVariable))
            line.host.scale = *scale;
        else
            line.warning = ScaleProblem("VARNOCLE_SCALE", scaleVariable) + "; the scale is chosen for the screen";
    }
    return line;
}

std::string HelpText(const std::string& program)
{
    return "Usage: " + program +
           " [--scale N]\n"
           "\n"
           "Options:\n"
           "  --scale N   show every window N times its size, N from 1 to 4 (pixels stay sharp);\n"
           "              by default the largest scale at which the main window fits in two\n"
           "              thirds of the screen's width and height\n"
           "  -h, --help  show this help and exit\n"
           "  --version   show the version and exit\n"
           "\n"
           "Environment:\n"
           "  VARNOCLE_SCALE  the scale when --scale is not given (a wrong value is ignored,\n"
           "                  with a warning)\n";
}

} // namespace platform
