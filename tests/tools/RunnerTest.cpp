// varnocle-sim: its arguments and script, its frames, the name entry, and whole autopilot games.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../game/GameFixture.h"
#include "leaderboard/PlayerName.h"
#include "tools/sim/Runner.h"

namespace VarnocleSim {
namespace {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

RunResult Simulate(std::vector<std::string> arguments, const std::string& script = "")
{
    std::istringstream input(script);
    std::ostringstream out, err;
    int code = RunSimulator(arguments, input, out, err);
    return {code, out.str(), err.str()};
}

std::vector<std::string> StatusLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind("tick=", 0) == 0)
            lines.push_back(line);
    return lines;
}

std::string Field(const std::string& status, const std::string& name)
{
    size_t start = status.find(" " + name + "=");
    if (start == std::string::npos)
        start = status.rfind(name + "=", 0) == 0 ? 0 : std::string::npos;
    else
        start += 1;
    if (start == std::string::npos)
        return "";
    start += name.size() + 1;
    if (status[start] == '"')
        return status.substr(start + 1, status.find('"', start + 1) - start - 1);
    return status.substr(start, status.find(' ', start) - start);
}

class RunnerTest : public ::testing::Test {
protected:
    MyGame::Testing::TemporaryDataHome dataHome;
};

TEST_F(RunnerTest, BadArgumentsAndScriptLinesStopWithOneLineAndCodeTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string script;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "", "--bogus"},
        {{"--ticks"}, "", "--ticks"},
        {{"--ticks", "ten"}, "", "ten"},
        {{"--ticks", "-5"}, "", "-5"},
        {{"--seed", "4294967296"}, "", "4294967296"},
        {{"--name", ""}, "", "--name"},
        {{"--name"}, "", "--name"},
        // Names of which the name box takes nothing: Enter would be ignored, the entry never close.
        {{"--autopilot", "--name", "\xE2\x82\xAC"}, "", "\"\xE2\x82\xAC\""},
        {{"--name", "\xC5\x81\xC5\x82\t"}, "", "\"\xC5\x81\xC5\x82\\x09\""},
        {{"--script"}, "", "--script"},
        {{"--script", "/nonexistent/varnocle.script"}, "", "/nonexistent/varnocle.script"},
        {{"--script", "-"}, "0 click play\n", "line 1"},
        {{"--script", "-"}, "# fine\n\n5 click play\nx click play\n", "line 4"},
        {{"--script", "-"}, "5\n", "line 1"},
        {{"--script", "-"}, "5 jump\n", "jump"},
        {{"--script", "-"}, "5 keys left space\n", "space"},
        {{"--script", "-"}, "5 click\n", "click play"},
        {{"--script", "-"}, "5 click info\n", "click play"},
        {{"--script", "-"}, "5 option sound\n", "option infinite"},
        {{"--script", "-"}, "5 option infinite joystick\n", "option infinite"},
        // Control characters are quoted, so the refusal stays one line.
        {{"--sc\r\nript"}, "", "\"--sc\\x0D\\x0Aript\""},
        {{"--ticks", "1\n2"}, "", "\"1\\x0A2\""},
        {{"--script", "-"}, "5 ju\x1B[2Jmp\n", "\"ju\\x1B[2Jmp\""},
    };
    for (const Case& c : cases) {
        RunResult run = Simulate(c.arguments, c.script);
        SCOPED_TRACE(c.arguments.back() + " " + c.script);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("varnocle-sim: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
}

TEST_F(RunnerTest, HelpAndVersionAnswerOnStandardOutputAndPlayNothing)
{
    // Met first, each answers whatever follows, even a bad argument.
    RunResult help = Simulate({"--help", "--bogus"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.find("tick="), std::string::npos) << help.out;
    for (const char* word : {"--script", "--autopilot", "--ticks", "--seed", "--name", "--trace", "--realtime",
                             "--help", "--version", "click play", "keys", "lctrl", "option infinite",
                             "option joystick"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    RunResult version = Simulate({"--ticks", "5", "--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "varnocle-sim " VARNOCLE_VERSION "\n");

    RunResult shortHelp = Simulate({"-h"});
    EXPECT_EQ(shortHelp.code, 0);
    EXPECT_EQ(shortHelp.out, help.out);
}

TEST_F(RunnerTest, TheFrameBeforeTheFirstTickShowsTheTitle)
{
    RunResult run = Simulate({"--ticks", "0"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "tick=0 score=0 level=0 lives=0 state=Title message=\"\" button=\"GIOCA\"\n"
              "+-------------+\n"
              "[.............]\n"
              "[.............]\n"
              "[.....G.W.....]\n"
              "[.............]\n"
              "[...W.....W...]\n"
              "[......A......]\n"
              "[...W.....W...]\n"
              "[.............]\n"
              "[.....W.W.....]\n"
              "[.............]\n"
              "[.............]\n"
              "[.............]\n"
              "[.............]\n"
              "+_____________+\n"
              "\n");
}

TEST_F(RunnerTest, ScriptedKeysAndClicksActBeforeTheirTick)
{
    RunResult run = Simulate({"--script", "-", "--ticks", "20", "--trace"},
                       "# start, walk right, then abandon\n2 click play\n2 keys right\n14 keys\n20 click play\n"
                       "20 option infinite\n");
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> status = StatusLines(run.out);
    ASSERT_EQ(status.size(), 20u);
    EXPECT_EQ(Field(status[0], "state"), "Title");
    EXPECT_EQ(Field(status[1], "state"), "Playing");
    EXPECT_EQ(Field(status[1], "button"), "ABBANDONA");
    EXPECT_EQ(Field(status[1], "lives"), "3");
    EXPECT_EQ(Field(status[19], "state"), "Title");
    EXPECT_EQ(Field(status[19], "button"), "GIOCA");
    // Player steps at ticks 7 and 13 moved the cannon two columns; the keys were gone by tick 19.
    std::string frame = run.out.substr(run.out.find(status[18]));
    std::istringstream rows(frame);
    std::string line;
    for (int skipped = 0; skipped < 14; ++skipped) // the status line and rows 0 to 12
        std::getline(rows, line);
    std::getline(rows, line);
    EXPECT_EQ(line, "[..A..........]");
}

TEST_F(RunnerTest, InfiniteLivesCannotBeChosenDuringAGame)
{
    RunResult run = Simulate({"--script", "-", "--ticks", "3"}, "1 click play\n2 option infinite\n2 click play\n3 click play\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Field(StatusLines(run.out).back(), "lives"), "3");

    run = Simulate({"--script", "-", "--ticks", "3"}, "1 option infinite\n3 click play\n");
    EXPECT_EQ(Field(StatusLines(run.out).back(), "lives"), "999");
}

TEST_F(RunnerTest, TheAutopilotClearsEveryLevelAndBothBonusRounds)
{
    RunResult run = Simulate({"--autopilot", "--seed", "11", "--trace", "--script", "-"}, "1 option infinite\n");
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> status = StatusLines(run.out);
    std::vector<std::string> stages;
    for (const std::string& line : status) {
        std::string stage = Field(line, "state") + " " + Field(line, "level");
        if (stages.empty() || stages.back() != stage)
            stages.push_back(stage);
    }
    const std::vector<std::string> expected = {
        "Playing 1",        "LevelDonePause 2", "Playing 2",        "BonusPause 2",
        "BonusRound 2",     "LevelDonePause 3", "Playing 3",        "LevelDonePause 4", "Playing 4",
        "BonusPause 4",     "BonusRound 4",     "LevelDonePause 5", "Playing 5",        "LevelDonePause 6",
        "Playing 6",        "LevelDonePause 7", "Playing 7",        "Over 7"};
    EXPECT_EQ(stages, expected);
    const std::string& last = status.back();
    EXPECT_EQ(Field(last, "message"), "Gioco completato!");
    EXPECT_EQ(Field(last, "score"), "1220") << "every alien and every bonus alien";
    EXPECT_EQ(Field(last, "lives"), "999");
    EXPECT_EQ(Field(last, "button"), "GIOCA");
    // The frame after the run is the last traced one, and a seed repeats the run exactly.
    RunResult again = Simulate({"--autopilot", "--seed", "11", "--script", "-"}, "1 option infinite\n");
    EXPECT_EQ(run.out.substr(run.out.rfind("tick=")), again.out);
}

TEST_F(RunnerTest, AFinishedGameGoesThroughTheNameEntryIntoTheLeaderboard)
{
    RunResult run = Simulate({"--autopilot", "--seed", "3", "--name", "mario rossi!"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Field(run.out, "message"), "Gioco completato!");
    std::ifstream file(dataHome.File(), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "00001220 MARIO ROSS   Livello 7\r\n");
}

// A result that cannot be saved does not stop the run: the status line counts it, standard error
// names the file and the reason, and the exit code tells it from a clean run and from bad arguments.
TEST_F(RunnerTest, AResultThatCannotBeSavedIsToldAndGivesExitCodeThree)
{
    std::ofstream(dataHome.Path() + "/Varnocle") << "a file where the program's folder goes";
    RunResult run = Simulate({"--script", "-", "--seed", "5", "--name", "abc"}, "1 click play\n2 keys lctrl\n");
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(Field(run.out, "state"), "Over") << "the game went to its end";
    const std::string status = StatusLines(run.out).back();
    EXPECT_EQ(status.substr(status.rfind(' ')), " unsaved=1") << status;
    EXPECT_EQ(run.err, "varnocle-sim: cannot save " + dataHome.Path() + "/Varnocle/Score: Not a directory\n");

    std::filesystem::remove(dataHome.Path() + "/Varnocle");
    run = Simulate({"--script", "-", "--seed", "5", "--name", "abc"}, "1 click play\n2 keys lctrl\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.find("unsaved="), std::string::npos);
}

// While the name entry is open the main window is disabled: the script's actions of that tick are
// lost, and the game is recorded with the name of the last confirmed entry (none: blanks).
TEST_F(RunnerTest, ScriptActionsWaitForTheNameEntry)
{
    VornUtility::PlayerName.clear(); // no name confirmed yet in this run
    const std::string script = "1 click play\n1 keys lctrl\n";
    RunResult first = Simulate({"--script", "-", "--seed", "5"}, script);
    ASSERT_EQ(first.code, 0) << first.err;
    int entryTick = std::stoi(Field(first.out, "tick"));
    EXPECT_EQ(Field(first.out, "state"), "Over");

    std::string later = script + std::to_string(entryTick) + " click play\n" + std::to_string(entryTick)
                        + " option infinite\n" + std::to_string(entryTick + 1) + " click play\n";
    RunResult second = Simulate({"--script", "-", "--seed", "5", "--ticks", std::to_string(entryTick + 1), "--trace"}, later);
    std::vector<std::string> status = StatusLines(second.out);
    ASSERT_EQ(status.size(), static_cast<size_t>(entryTick + 1));
    EXPECT_EQ(Field(status[static_cast<size_t>(entryTick - 1)], "state"), "Over");
    EXPECT_EQ(Field(status.back(), "state"), "Playing");
    EXPECT_EQ(Field(status.back(), "lives"), "3") << "the option was not chosen";

    std::ifstream file(dataHome.File(), std::ios::binary);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line.substr(8, 22), "              Livello ");
}

// A player lets go of the controls to type a name: a game that ends with keys held records the
// name all the same, the entry closes, and the keys stay up until the script holds them again.
TEST_F(RunnerTest, TheNameIsTypedWithEveryKeyLetGo)
{
    const std::string held[] = {"lctrl", "lctrl left", "lctrl rctrl up right"};
    for (const std::string& keys : held) {
        SCOPED_TRACE(keys);
        std::filesystem::remove(dataHome.File());
        RunResult run = Simulate({"--script", "-", "--seed", "5", "--name", "abc"}, "1 click play\n2 keys " + keys + "\n");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Field(run.out, "state"), "Over");
        std::ifstream file(dataHome.File(), std::ios::binary);
        std::string line;
        std::getline(file, line);
        ASSERT_GE(line.size(), 22u) << "nothing recorded";
        EXPECT_EQ(line.substr(8, 14), " ABC          ") << line;
    }

    // The entry is answered in the tick after the game ends; the next click starts a game, in
    // which fire is held only from the script's next keys line on.
    std::filesystem::remove(dataHome.File());
    const int entryTick = std::stoi(Field(Simulate({"--script", "-", "--seed", "5"}, "1 click play\n2 keys lctrl\n").out, "tick"));
    const int again = entryTick + 1;
    const int fire = again + 20;
    RunResult run = Simulate({"--script", "-", "--seed", "5", "--name", "abc", "--trace", "--ticks", std::to_string(fire + 20)},
                             "1 click play\n2 keys lctrl\n" + std::to_string(again) + " click play\n" + std::to_string(fire)
                                 + " keys lctrl\n");
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> status = StatusLines(run.out);
    ASSERT_EQ(status.size(), size_t(fire + 20));
    EXPECT_EQ(Field(status[size_t(again - 1)], "state"), "Playing");
    EXPECT_EQ(Field(status[size_t(again - 1)], "score"), "0");
    // Each frame is its status line and 15 rows; a shot shows as '|'.
    auto shotInFrames = [&](int from, int to) {
        for (int tick = from; tick <= to; ++tick) {
            const size_t start = run.out.find(status[size_t(tick - 1)]);
            const std::string grid = run.out.substr(start + status[size_t(tick - 1)].size(), 16 * 15);
            if (grid.find('|') != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(shotInFrames(again, fire - 1)) << "fire was still held after the name";
    EXPECT_TRUE(shotInFrames(fire, fire + 20)) << "the script's next keys line holds fire again";
    std::ifstream file(dataHome.File(), std::ios::binary);
    std::string line;
    std::getline(file, line);
    ASSERT_GE(line.size(), 22u) << "nothing recorded";
    EXPECT_EQ(line.substr(8, 14), " ABC          ") << line;
}

// The program as a process of its own, on a machine where fontconfig knows no font at all: the
// text cells have nothing to draw with, and a whole game still plays and is recorded.
TEST_F(RunnerTest, AWholeGamePlaysWithNoFontAtAll)
{
    const std::string config = dataHome.Path() + "/fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dataHome.Path()
                          << "/font-cache</cachedir></fontconfig>\n";
    const std::string output = dataHome.Path() + "/out.txt";
    const std::string command = "FONTCONFIG_FILE='" + config + "' '" VARNOCLE_SIM "' --autopilot --seed 3 --name luigi >'"
                                + output + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream result(output);
    std::stringstream printed;
    printed << result.rdbuf();
    EXPECT_EQ(Field(printed.str(), "message"), "Gioco completato!") << printed.str();
    std::ifstream file(dataHome.File(), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "00001220 LUIGI        Livello 7\r\n");
}

} // namespace
} // namespace VarnocleSim
