#pragma once
// varnocle-sim: runs the game on the virtual clock from a script, the autopilot or both, and prints
// frames. Returns the process exit code: 0; 2 for a bad argument or script line (with one line on
// `err` naming the problem); 3 when the run played to its end but a game's result could not be
// saved (one line on `err` for each, naming the file and the system's reason).

#include <iosfwd>
#include <string>
#include <vector>

namespace VarnocleSim {

constexpr int ExitBadArguments = 2;
constexpr int ExitNotSaved = 3;

int RunSimulator(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& out,
                 std::ostream& err);

} // namespace VarnocleSim
