// The program's command line and VARNOCLE_SCALE, as the platform's entry reads them.
#include "platform/entry/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using platform::CommandLine;
using platform::ParseCommandLine;

std::string Joined(const std::vector<std::string>& arguments, const char* variable)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += "[" + argument + "]";
    return text + " VARNOCLE_SCALE=" + (variable ? variable : "(unset)");
}

TEST(CommandLineTest, WhatRunsAndAtWhichScale)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* variable;
        CommandLine::Action action;
        int scale;
    };
    const Case cases[] = {
        {{}, nullptr, CommandLine::Action::Run, 0},
        {{}, "", CommandLine::Action::Run, 0},
        {{}, "3", CommandLine::Action::Run, 3},
        {{"--scale", "1"}, nullptr, CommandLine::Action::Run, 1},
        {{"--scale=4"}, nullptr, CommandLine::Action::Run, 4},
        {{"--scale", "2", "--scale", "3"}, nullptr, CommandLine::Action::Run, 3},
        // The option overrides the variable, which is then not even read.
        {{"--scale", "2"}, "4", CommandLine::Action::Run, 2},
        {{"--scale", "2"}, "huge", CommandLine::Action::Run, 2},
        // --help and --version answer when met, whatever follows or is set.
        {{"--help"}, "huge", CommandLine::Action::Help, 0},
        {{"--version", "--bogus"}, nullptr, CommandLine::Action::Version, 0},
        {{"--scale", "2", "--help"}, nullptr, CommandLine::Action::Help, 2},
        {{"-h"}, nullptr, CommandLine::Action::Help, 0},
        {{"-h", "--bogus"}, "huge", CommandLine::Action::Help, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments, c.variable));
        const auto parsed = ParseCommandLine(c.arguments, c.variable);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<CommandLine>(parsed).action, c.action);
        EXPECT_EQ(std::get<CommandLine>(parsed).host.scale, c.scale);
        EXPECT_EQ(std::get<CommandLine>(parsed).warning, "");
    }
}

TEST(CommandLineTest, AWrongArgumentIsOneLineNamingIt)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* variable;
        const char* named;
    };
    const Case cases[] = {
        {{"--bogus"}, nullptr, "\"--bogus\""},
        {{"-s"}, nullptr, "\"-s\""},
        {{"game.txt"}, nullptr, "\"game.txt\""},
        {{"--scale"}, nullptr, "--scale"},
        {{"--scale", "0"}, nullptr, "\"0\""},
        {{"--scale", "5"}, nullptr, "\"5\""},
        {{"--scale", "-1"}, nullptr, "\"-1\""},
        {{"--scale", "02"}, nullptr, "\"02\""},
        {{"--scale", " 2"}, nullptr, "\" 2\""},
        {{"--scale", "2x"}, nullptr, "\"2x\""},
        {{"--scale="}, nullptr, "\"\""},
        {{"--scale", "2", "--bogus"}, nullptr, "\"--bogus\""},
        // Control characters are shown, not sent to the terminal, and the message stays one line.
        {{"--bo\ngus\x1b[2J"}, nullptr, "\"--bo\\x0Agus\\x1B[2J\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments, c.variable));
        const auto parsed = ParseCommandLine(c.arguments, c.variable);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string& problem = std::get<std::string>(parsed);
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
}

// The variable outlives the command that set it: a wrong one is a warning and the backend's own
// choice, never a program that will not start.
TEST(CommandLineTest, AWrongVariableIsOneWarningLineAndTheDefaultScale)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* variable;
        CommandLine::Action action;
        int scale;
        const char* named; // in the warning; null for none
    };
    const Case cases[] = {
        {{}, "0", CommandLine::Action::Run, 0, "VARNOCLE_SCALE: \"0\""},
        {{}, "big", CommandLine::Action::Run, 0, "\"big\""},
        {{}, "10", CommandLine::Action::Run, 0, "\"10\""},
        {{}, "2\n", CommandLine::Action::Run, 0, "\"2\\x0A\""},
        // Not read at all when the option sets the scale or the program only answers.
        {{"--scale", "3"}, "big", CommandLine::Action::Run, 3, nullptr},
        {{"--version"}, "big", CommandLine::Action::Version, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments, c.variable));
        const auto parsed = ParseCommandLine(c.arguments, c.variable);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
        const CommandLine& line = std::get<CommandLine>(parsed);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.host.scale, c.scale);
        if (!c.named) {
            EXPECT_EQ(line.warning, "");
            continue;
        }
        EXPECT_NE(line.warning.find(c.named), std::string::npos) << line.warning;
        EXPECT_EQ(line.warning.find('\n'), std::string::npos) << line.warning;
    }
}

} // namespace
