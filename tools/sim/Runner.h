#pragma once
// varnocle-sim: runs the game on the virtual clock from a script, the autopilot or both, and prints
// frames. Returns the process exit code: 0, or 2 for a bad argument or script line (with one line
// on `err` naming the problem).

#include <iosfwd>
#include <string>
#include <vector>

namespace VarnocleSim {

int RunSimulator(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& out,
                 std::ostream& err);

} // namespace VarnocleSim
