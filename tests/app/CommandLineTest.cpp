// The real program's command line, as a process of its own with no display at all: help and
// version need none, and a wrong option is answered before the program looks for one.
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

struct Outcome {
    std::optional<int> code;
    std::string out;
    std::string err;
};

Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& scaleVariable = "")
{
    test_support::ScratchFolder scratch;
    std::vector<std::string> argv{VARNOCLE_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::map<std::string, std::string> environment{
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"VARNOCLE_BACKEND", ""},
        {"VARNOCLE_SCALE", scaleVariable}, {"XDG_DATA_HOME", scratch.Path()}};
    e2e::Child program(argv, e2e::ChildEnvironment(environment), scratch.Path() + "/out.txt",
                       scratch.Path() + "/err.txt");
    Outcome outcome;
    outcome.code = program.Wait();
    outcome.out = test_support::ReadBytes(scratch.Path() + "/out.txt");
    outcome.err = test_support::ReadBytes(scratch.Path() + "/err.txt");
    return outcome;
}

TEST(ProgramCommandLine, HelpAndVersionAnswerOnStandardOutputWithoutADisplay)
{
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const Outcome help = RunProgram({asked});
        EXPECT_EQ(help.code, std::optional<int>(0));
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind("Usage: varnocle ", 0), 0u) << help.out;
        for (const char* word : {"--scale N", "-h, --help", "--version", "VARNOCLE_SCALE"})
            EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }

    const Outcome version = RunProgram({"--version"}, "not a scale");
    EXPECT_EQ(version.code, std::optional<int>(0));
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "varnocle " VARNOCLE_VERSION "\n");
}

TEST(ProgramCommandLine, AWrongOptionOrValueIsOneLineAndExitCodeTwoBeforeAnyDisplayIsSought)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string scaleVariable;
        std::string named;
    };
    const Case cases[] = {
        {{"--bogus"}, "", "\"--bogus\""},
        {{"--scale", "5"}, "", "\"5\""},
        {{"--scale"}, "", "--scale"},
        {{"--scale", "0"}, "3", "\"0\""},
    };
    for (const Case& c : cases) {
        const Outcome run = RunProgram(c.arguments, c.scaleVariable);
        SCOPED_TRACE(c.named);
        // Without a display the program would otherwise fail with 1, saying there is none.
        EXPECT_EQ(run.code, std::optional<int>(2));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("varnocle: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// A wrong VARNOCLE_SCALE, left in the environment by an earlier command, is one warning line: the
// program goes on to look for its display (here there is none: its own line and exit code 1).
TEST(ProgramCommandLine, AWrongScaleVariableIsAWarningAndTheProgramGoesOn)
{
    const Outcome run = RunProgram({}, "huge");
    EXPECT_EQ(run.code, std::optional<int>(1));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("varnocle: warning: VARNOCLE_SCALE: \"huge\"", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
}

} // namespace
