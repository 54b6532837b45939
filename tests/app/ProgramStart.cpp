/*
 * Starts the program for an end-to-end test and waits for its main window, in order: display
 * check, environment, launch with standard error captured to a file, window found by title,
 * activated, geometry read. Each failure is reported non-fatally and yields nothing, leaving the
 * caller to stop.
 */
#include "ProgramStart.h"

#include <gtest/gtest.h>

namespace e2e {

std::optional<WindowGeometry> StartProgram(const VirtualDisplay& display, const std::vector<std::string>& argv,
                                           std::map<std::string, std::string> environment,
                                           const std::string& dataFolder, Child& program, std::string& window)
{
    if (!display.Ready()) {
        ADD_FAILURE() << "Xvfb or openbox did not start";
        return std::nullopt;
    }
    // The environment is a copy, so the caller's map is untouched.
    environment["XDG_DATA_HOME"] = dataFolder;
    environment["VARNOCLE_BACKEND"] = "";
    const std::string errors = dataFolder + "/stderr.txt";
    program = Child(argv, display.Environment(environment), "/dev/null", errors);
    std::optional<std::string> found = display.FindWindow("^Varnocle ");
    if (!found) {
        ADD_FAILURE() << "no window; stderr: " << test_support::ReadBytes(errors);
        return std::nullopt;
    }
    window = *found;
    if (!display.Activate(window)) {
        ADD_FAILURE() << "the main window could not be activated";
        return std::nullopt;
    }
    std::optional<WindowGeometry> geometry = display.Geometry(window);
    if (!geometry)
        ADD_FAILURE() << "the main window has no geometry";
    return geometry;
}

} // namespace e2e
