/*
 * Starts the demo program for each test on a private virtual display, with its output going to a
 * log file in a scratch folder, and finds its window by title. The program's ready line gives the
 * offset of the client area inside the window, which Click adds to each coordinate. Count and
 * WaitForLine read the whole log again on every call, so a test can wait for a line by how many
 * times it has appeared. SetUp must succeed before any helper is used.
 */
#pragma once
// The demonstration form started in a real window on a private X display, with the helpers its
// end-to-end tests share: the lines it printed, clicks at client coordinates.
#include "Harness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace demo_e2e {

class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Ready()) << "Xvfb or openbox did not start";
        ASSERT_TRUE(display.SetLayout("us"));
        log = scratch.Path() + "/demo.log";
        program = e2e::Child({VARNOCLE_TOOLKIT_DEMO}, display.Environment({{"VARNOCLE_BACKEND", ""}}), log,
            scratch.Path() + "/stderr.txt");
        std::optional<std::string> found = display.FindWindow("^VornUtility demo$");
        ASSERT_TRUE(found) << "no window; stderr: " << test_support::ReadBytes(scratch.Path() + "/stderr.txt");
        window = *found;
        ASSERT_TRUE(e2e::WaitUntil([&] { return !ReadyLine().empty(); }));
        // Skips the six characters of "ready " and reads two integers, so "ready 4 30" gives
        // clientX 4 and clientY 30.
        std::istringstream ready(ReadyLine().substr(6));
        ready >> clientX >> clientY;
        ASSERT_TRUE(display.Activate(window));
    }

    std::string ReadyLine() const
    {
        std::istringstream in(test_support::ReadBytes(log));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("ready ", 0) == 0)
                return line;
        return {};
    }

    int Count(const std::string& want) const
    {
        int count = 0;
        std::istringstream in(test_support::ReadBytes(log));
        for (std::string line; std::getline(in, line);)
            count += line == want;
        return count;
    }

    bool WaitForLine(const std::string& want, int times = 1) const
    {
        // Waits until want has appeared at least times times, so a second identical line can be
        // told apart from the first.
        return e2e::WaitUntil([&] { return Count(want) >= times; });
    }

    // A click at client coordinates of the demo form.
    void Click(int x, int y)
    {
        display.XDoTool({"mousemove", "--window", window, std::to_string(clientX + x), std::to_string(clientY + y),
            "click", "1"});
    }

    test_support::ScratchFolder scratch;
    e2e::VirtualDisplay display;
    e2e::Child program;
    std::string log;
    std::string window;
    int clientX = 0;
    int clientY = 0;
};

} // namespace demo_e2e
