#pragma once
// How every end-to-end test of the real program begins: the program started on a private display
// with a data folder of the test's own, its main window found and activated.

#include "Harness.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Starts `argv` on `display` with `environment` plus XDG_DATA_HOME set to `dataFolder` (standard
// error goes to stderr.txt there) and the backend left to choose as on a desktop; waits for the
// main window and activates it. Gives the window's geometry, or fails the current test (with the
// program's standard error) and gives nothing.
std::optional<WindowGeometry> StartProgram(const VirtualDisplay& display, const std::vector<std::string>& argv,
                                           std::map<std::string, std::string> environment,
                                           const std::string& dataFolder, Child& program, std::string& window);

} // namespace e2e
