/*
 * RunSimulator checks the arguments, reads and orders an optional script, then drives one
 * Simulation tick by tick and prints its frames. Each tick applies the script actions due at it,
 * then the autopilot's opening click, any open name entry and the autopilot's keys, and then lets
 * the tick's time pass and reports failed saves. Without --ticks the run stops once a started game
 * is over and its name entry has closed. Otherwise it runs the given number of ticks.
 */
#include "tools/sim/Runner.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "tools/sim/Autopilot.h"
#include "tools/sim/Options.h"
#include "tools/sim/Simulation.h"

namespace VarnocleSim {

namespace {

// Cap on ticks when --ticks is absent; it bounds a run in which no game ever starts and so never
// ends.
constexpr int64_t DefaultTickLimit = 1000000;

// Every early exit goes through here, so a failed run writes exactly one prefixed line on err.
int Fail(std::ostream& err, const std::string& problem)
{
    err << "varnocle-sim: " << problem << '\n';
    return ExitBadArguments;
}

} // namespace

int RunSimulator(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& out,
                 std::ostream& err)
{
    auto parsed = ParseArguments(arguments);
    if (auto* problem = std::get_if<std::string>(&parsed))
        return Fail(err, *problem);
    const Options options = std::get<Options>(parsed);
    // With both flags, help is printed.
    if (options.help || options.version) {
        out << (options.help ? HelpText() : VersionText()) << std::flush;
        return 0;
    }

    std::vector<ScriptAction> actions;
    if (options.scriptPath) {
        std::ifstream file;
        std::istream* input = &standardInput;
        // A path of "-" reads the script from standard input instead of a file.
        if (*options.scriptPath != "-") {
            file.open(*options.scriptPath, std::ios::binary);
            if (!file)
                return Fail(err, "--script: cannot read " + Quoted(*options.scriptPath));
            input = &file;
        }
        auto script = ParseScript(*input);
        if (auto* problem = std::get_if<std::string>(&script))
            return Fail(err, *problem);
        actions = std::get<std::vector<ScriptAction>>(script);
        // A stable sort keeps actions that share a tick in script order; keys then a click at tick
        // 5 stay keys first.
        std::stable_sort(actions.begin(), actions.end(),
                         [](const ScriptAction& a, const ScriptAction& b) { return a.tick < b.tick; });
    }
    // A script that clicks play anywhere takes the opening click away from the autopilot.
    bool scriptClicksPlay = std::any_of(actions.begin(), actions.end(), [](const ScriptAction& action) {
        return action.kind == ScriptAction::Kind::ClickPlay;
    });

    Simulation sim(options.seed);
    Autopilot autopilot;
    const int64_t lastTick = options.ticks.value_or(DefaultTickLimit);
    bool started = false;
    bool notSaved = false;
    // Index of the first action not yet consumed; each action is looked at once.
    size_t next = 0;
    // The deadline advances by TickMs per tick, so real-time pacing does not drift with drawing
    // time.
    auto deadline = std::chrono::steady_clock::now();
    if (options.realtime)
        out << "\x1b[2J";

    for (int64_t tick = 1; tick <= lastTick; ++tick) {
        for (; next < actions.size() && actions[next].tick <= tick; ++next) {
            const ScriptAction& action = actions[next];
            // Actions are consumed either way, so they are dropped, not deferred: one at tick 0 is
            // skipped at tick 1, and one due while the name form is open is lost.
            if (action.tick < tick || sim.NameEntryOpen())
                continue; // the main window is disabled while the entry is open
            switch (action.kind) {
            // ClickPlay comes first in the expression, so the click always happens; started stays
            // true once any click has started a game.
            case ScriptAction::Kind::ClickPlay: started = sim.ClickPlay() || started; break;
            case ScriptAction::Kind::Keys: sim.HoldKeys(action.keys); break;
            case ScriptAction::Kind::OptionInfinite: sim.ChooseInfiniteLives(); break;
            case ScriptAction::Kind::OptionJoystick: sim.ChooseJoystick(); break;
            }
        }
        if (options.autopilot && tick == 1 && !scriptClicksPlay && !sim.NameEntryOpen())
            started = sim.ClickPlay() || started;
        // Name entry is handled before the autopilot's keys, because it lets go of every key.
        if (sim.NameEntryOpen())
            sim.HandleNameEntry(options.name);
        if (options.autopilot)
            sim.HoldKeys(KeysFor(autopilot.Decide(sim.Game(), sim.NextTickTimeMs())));

        sim.RunTick();
        for (const VornUtility::FileProblem& problem : sim.TakeSaveFailures()) {
            err << "varnocle-sim: cannot save " << problem.path.string() << ": " << problem.reason.message() << '\n';
            notSaved = true;
        }

        // Decided before drawing, so the frame of the final tick is still printed before the
        // break.
        bool over = !options.ticks && started && !sim.Game().gameRunning && !sim.NameEntryOpen();
        if (options.realtime) {
            deadline += std::chrono::milliseconds(TickMs);
            std::this_thread::sleep_until(deadline);
            out << "\x1b[H" << sim.Frame() << std::flush;
        } else if (options.trace) {
            out << sim.Frame();
        }
        if (over)
            break;
    }
    // Traced and real-time runs have shown the frame after their last tick already.
    if ((!options.trace && !options.realtime) || sim.Ticks() == 0)
        out << sim.Frame();
    out.flush();
    err.flush();
    // A failed save changes only the exit code; the run still plays to its end.
    return notSaved ? ExitNotSaved : 0;
}

} // namespace VarnocleSim
