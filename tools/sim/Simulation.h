#pragma once
// One run of the program on the headless backend: the real main form, driven as a player drives
// it. Each tick lets 30 ms of virtual time pass, so the form's own timer runs the game; clicks go
// to the play button, keys through the key state, the name through the name form, and frames are
// read back from the tiles, cells and button on the screen. The runner, its tests and the
// benchmark drive games through it.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/FormMain.h"
#include "app/GameAdapters.h"

namespace VarnocleSim {

constexpr int64_t TickMs = 30;

class Simulation {
public:
    // Makes the main form as the program does at start-up (playfield, leaderboard for the ticker,
    // title picture) and gives it the keyboard. Without a seed the random source seeds from the
    // calendar time. One Simulation at a time: it is the process's main window.
    explicit Simulation(std::optional<uint32_t> seed);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // A click on the play button: it starts a game under "GIOCA" and abandons one under
    // "ABBANDONA". Returns true when it started a game.
    bool ClickPlay();
    // The option items, as the menu reports a choice: nothing while the window is disabled or the
    // item greyed ("Vite infinite" during a game).
    void ChooseInfiniteLives();
    void ChooseJoystick();
    // From now on exactly these virtual keys are held: presses and releases for the difference.
    void HoldKeys(const std::set<int>& keys);

    // The name form is open over the disabled main window.
    bool NameEntryOpen() const;
    // Lets go of every held key, then types the name and presses Enter (the form closes when it
    // accepts the name), or, without a name, closes the form from its title bar; the form records
    // the game as it goes. No key is held afterwards until HoldKeys says so.
    void HandleNameEntry(const std::optional<std::string>& name);

    // Lets one tick's time pass: the form's timer runs the game's tick once.
    void RunTick();

    // The results that could not be saved since the last call, each with its file and reason.
    std::vector<VornUtility::FileProblem> TakeSaveFailures();

    // The status line and the 15 rows of tiles, then an empty line. After a result that could not
    // be saved the status line ends with the count of such results, " unsaved=N".
    std::string Frame() const;
    std::string Message() const;

    const MyGame::Game& Game() const { return form->game; }
    // The game clock's reading when the next tick runs.
    int64_t NextTickTimeMs() { return clock.NowMs() + TickMs; }
    int64_t Ticks() const { return form->ticks; }
    HWND MainWindow() const { return form->handle; }

private:
    // The program's main form, counting the ticks of its timer.
    class CountingForm : public MyGame::FormMain {
    public:
        using FormMain::FormMain;
        void Tick() override;
        // Kept for the runner to tell, in place of the program's own report.
        void SaveFailed(const VornUtility::FileProblem& problem) override;
        int64_t ticks = 0;
        int64_t unsaved = 0;
        std::vector<VornUtility::FileProblem> saveFailures;
    };

    void Choose(VornUtility::SubMenu* item);

    CountingForm* form = nullptr;
    // The same reading as the game's clock: both widen GetTickCount from the same start.
    MyGame::TickClock clock;
    std::set<int> held;
};

char TileCharacter(MyGame::Sprite sprite);

} // namespace VarnocleSim
