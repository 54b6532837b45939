#pragma once
// The runner's command line and script: parsed whole before the first tick, so a bad argument or a
// bad script line stops the run with one line naming the problem. --help and --version answer as
// soon as they are met.

#include "platform/codec/Quoted.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace VarnocleSim {

struct Options {
    std::optional<std::string> scriptPath; // "-" is standard input
    bool autopilot = false;
    std::optional<int64_t> ticks;
    std::optional<uint32_t> seed;
    std::optional<std::string> name;
    bool trace = false;
    bool realtime = false;
    bool help = false;    // --help: print HelpText() and play nothing
    bool version = false; // --version: print VersionText() and play nothing
};

struct ScriptAction {
    enum class Kind { ClickPlay, Keys, OptionInfinite, OptionJoystick };
    int64_t tick = 0;
    Kind kind = Kind::ClickPlay;
    std::set<int> keys; // virtual key codes, for Keys
};

// A text from the command line or the script as a refusal quotes it (platform/codec/Quoted.h).
using platform::Quoted;

// Each returns the parsed value, or the text of the problem.
std::variant<Options, std::string> ParseArguments(const std::vector<std::string>& arguments);
std::variant<std::vector<ScriptAction>, std::string> ParseScript(std::istream& input);

// What --help and --version print.
std::string HelpText();
std::string VersionText();

} // namespace VarnocleSim
