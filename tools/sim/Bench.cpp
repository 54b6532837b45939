// varnocle-sim-bench: ticks per second over whole autopilot games (infinite lives on) in one process.
// Usage: varnocle-sim-bench [GAMES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/sim/Autopilot.h"
#include "tools/sim/Simulation.h"

int main(int argc, char** argv)
{
    // atoi yields 0 for text that is not a number, and the check below raises that to one game.
    int games = argc > 1 ? std::atoi(argv[1]) : 20;
    if (games < 1)
        games = 1;
    // The leaderboard is loaded at start-up: keep it away from the user's own.
    std::string folder = (std::filesystem::temp_directory_path() / "varnocle-bench-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX inside folder's buffer, so folder then names the directory it
    // made.
    if (!mkdtemp(folder.data())) {
        std::perror("varnocle-sim-bench: mkdtemp");
        return 1;
    }
    // This is set before any Simulation exists, so every game's leaderboard lives in the temporary
    // folder.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);

    int64_t totalTicks = 0;
    double totalSeconds = 0;
    int completed = 0;
    for (int game = 0; game < games; ++game) {
        // Seeds 1, 2, 3… make each run replay the same games.
        VarnocleSim::Simulation sim(static_cast<uint32_t>(game + 1));
        VarnocleSim::Autopilot autopilot;
        auto start = std::chrono::steady_clock::now();
        sim.ChooseInfiniteLives();
        sim.ClickPlay();
        // The tick cap stops a game that never ends from looping forever.
        while (sim.Game().gameRunning && sim.Ticks() < 1000000) {
            // Keys are chosen with the time of the tick about to run, then held for that tick.
            sim.HoldKeys(VarnocleSim::KeysFor(autopilot.Decide(sim.Game(), sim.NextTickTimeMs())));
            sim.RunTick();
        }
        totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totalTicks += sim.Ticks();
        completed += sim.Message() == "Gioco completato!" ? 1 : 0;
    }
    std::filesystem::remove_all(folder);
    std::printf("%d autopilot games (%d completed), %lld ticks in %.3f s: %.0f ticks per second\n", games,
                completed, static_cast<long long>(totalTicks), totalSeconds, double(totalTicks) / totalSeconds);
    // Exits with status 1 unless every game ended with the completion message.
    return completed == games ? 0 : 1;
}
