// varnocle-sim's command line and script: parsed, and run when accepted (at most 200 ticks).
#include "FuzzTargets.h"

#include "tools/sim/Options.h"
#include "tools/sim/Runner.h"

#include <algorithm>
#include <sstream>

namespace fuzz {

namespace {

constexpr const char* kName = "runner";
constexpr int64_t kTickCap = 200;

void CheckProblem(const std::string& problem)
{
    FUZZ_CHECK(!problem.empty(), kName, "a refusal names its problem");
    FUZZ_CHECK(problem.find_first_of("\r\n") == std::string::npos, kName, "a refusal is one line: " + problem);
}

// The tick of the last status line ("tick=N ...") the runner printed.
int64_t LastTick(const std::string& out)
{
    const size_t at = out.rfind("tick=");
    FUZZ_CHECK(at != std::string::npos, kName, "a run prints a frame");
    return std::stoll(out.substr(at + 5, 12));
}

} // namespace

// Input: the arguments, each ended by a NUL, up to an empty one (two NULs in a row); then the script.
int Runner(const uint8_t* data, size_t size)
{
    ScratchDataHome(); // a run records games: never in the user's leaderboard
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    size_t at = 0;
    while (at < input.size()) {
        const size_t end = input.find('\0', at);
        if (end == at) {
            ++at;
            break;
        }
        arguments.emplace_back(input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? input.size() : end + 1;
    }
    const std::string script(input.substr(at));

    auto parsed = VarnocleSim::ParseArguments(arguments);
    if (auto* problem = std::get_if<std::string>(&parsed))
        CheckProblem(*problem);
    std::istringstream scriptIn(script);
    auto actions = VarnocleSim::ParseScript(scriptIn);
    if (auto* problem = std::get_if<std::string>(&actions))
        CheckProblem(*problem);

    // Runs only what stays small: standard input as the script, no real time, a tick limit.
    if (auto* options = std::get_if<VarnocleSim::Options>(&parsed)) {
        if (options->realtime || (options->scriptPath && *options->scriptPath != "-") ||
            (options->ticks && *options->ticks > kTickCap))
            return 0;
        if (!options->ticks) {
            arguments.push_back("--ticks");
            arguments.push_back(std::to_string(kTickCap));
        }
    }
    std::istringstream standardInput(script);
    std::ostringstream out, err;
    const int code = VarnocleSim::RunSimulator(arguments, standardInput, out, err);
    const bool scriptRead = std::holds_alternative<VarnocleSim::Options>(parsed) &&
                            std::get<VarnocleSim::Options>(parsed).scriptPath.has_value();
    const bool accepted = std::holds_alternative<VarnocleSim::Options>(parsed) &&
                          (!scriptRead || std::holds_alternative<std::vector<VarnocleSim::ScriptAction>>(actions));
    if (!accepted) {
        FUZZ_CHECK(code == 2, kName, "a refused input exits with 2");
        const std::string line = err.str();
        FUZZ_CHECK(!line.empty() && line.back() == '\n' && std::count(line.begin(), line.end(), '\n') == 1, kName,
                   "a refusal is one line on standard error: " + line);
        return 0;
    }
    FUZZ_CHECK(code == 0, kName, "an accepted input runs");
    FUZZ_CHECK(err.str().empty(), kName, "a run says nothing on standard error");
    // --help and --version answer whatever follows them, and play nothing.
    const VarnocleSim::Options& options = std::get<VarnocleSim::Options>(parsed);
    if (options.help || options.version) {
        FUZZ_CHECK(out.str() == (options.help ? VarnocleSim::HelpText() : VarnocleSim::VersionText()), kName,
                   "--help and --version print their text alone");
        return 0;
    }
    FUZZ_CHECK(LastTick(out.str()) <= kTickCap, kName, "the run keeps to its tick limit");
    return 0;
}

} // namespace fuzz
