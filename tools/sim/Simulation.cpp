/*
 * Simulation runs the program's real main form on the headless backend and drives it through
 * synthetic clicks, keys, menu commands and typing. Each input call ends with ProcessPending, so
 * its messages are handled before the call returns. RunTick lets virtual time pass so that the
 * form's own timer runs the game. Frame reads the state back from the form's controls.
 * CountingForm counts those timer ticks and collects failed saves in place of the program's
 * report. The destructor releases keys, destroys the window without the close question and empties
 * the message queue, so a later Simulation starts clean.
 */
#include "tools/sim/Simulation.h"

#include "app/Branding.h"
#include "app/ProgramResources.h"
#include "platform/backends/headless/HeadlessControl.h"
#include "platform/codec/Utf8.h"
#include "toolkit/Button.h"
#include "toolkit/SubMenu.h"
#include "toolkit/WindowProcedure.h"
#include "toolkit/dialogs/FormNamePlayer.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"

#include <windows.h>

#include <utility>

namespace VarnocleSim {

namespace hl = platform::headless;
using MyGame::Sprite;

// Counts the tick before running the game's tick, so Ticks() matches the number of game ticks run.
void Simulation::CountingForm::Tick()
{
    ++ticks;
    FormMain::Tick();
}

// The list is drained by TakeSaveFailures, but unsaved keeps the running total, so " unsaved=N"
// stays in every later frame.
void Simulation::CountingForm::SaveFailed(const VornUtility::FileProblem& problem)
{
    saveFailures.push_back(problem);
    ++unsaved;
}

std::vector<VornUtility::FileProblem> Simulation::TakeSaveFailures()
{
    // std::exchange returns the collected failures and leaves the list empty, so each failure is
    // reported once.
    return std::exchange(form->saveFailures, {});
}

Simulation::Simulation(std::optional<uint32_t> seed)
{
    // The headless backend must be selected before any window is made.
    hl::Use();
    // This run's form is the main window, whatever ran in the process before it.
    VornUtility::mainWindowHandle = nullptr;
    MyGame::RegisterProgramResources();
    form = new CountingForm(GetModuleHandleW(nullptr), MyGame::WindowCaption(), seed);
    hl::FocusWindow(form->handle);
    // Delivers the creation and focus messages before the first input arrives.
    hl::ProcessPending();
}

Simulation::~Simulation()
{
    // Releases every held key before the window goes.
    HoldKeys({});
    // Gone as the program's window goes at the end, without the close question.
    if (form->handle && IsWindow(form->handle)) {
        form->OnClosing = nullptr;
        DestroyWindow(form->handle);
    }
    hl::ProcessPending();
    // Deleted only after the destroy messages have been handled, while the form object still
    // exists.
    delete form;
    // The quit message the main window's end posts is this run's; the next starts clean.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

bool Simulation::ClickPlay()
{
    // True only for a change from not running to running; a click that abandons a game returns
    // false.
    const bool wasRunning = form->game.gameRunning;
    RECT button{};
    GetClientRect(form->buttonPlay->handle, &button);
    // Clicks the centre of the button's client area; a 100×30 button is clicked at (50, 15).
    hl::Click(form->buttonPlay->handle, button.right / 2, button.bottom / 2);
    hl::MouseLeave(form->handle);
    hl::ProcessPending();
    return !wasRunning && form->game.gameRunning;
}

void Simulation::ChooseInfiniteLives()
{
    Choose(form->itemInfiniteLives);
}

void Simulation::ChooseJoystick()
{
    Choose(form->itemJoystick);
}

void Simulation::Choose(VornUtility::SubMenu* item)
{
    // Applies the same checks the menu would, so a greyed item or a disabled window gives no
    // command.
    const UINT state = GetMenuState(item->ParentMenuHandle(), UINT(item->id), MF_BYCOMMAND);
    if (!IsWindowEnabled(form->handle) || (state & MF_GRAYED))
        return;
    // Posted as the WM_COMMAND a menu choice sends, with the item's id.
    PostMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
    hl::ProcessPending();
}

void Simulation::HoldKeys(const std::set<int>& keys)
{
    // An unchanged set sends nothing and skips message processing.
    if (keys == held)
        return;
    // Releases come before presses. With {A, B} held and {B, C} asked for, A goes up, then C goes
    // down.
    for (int key : held)
        if (!keys.count(key))
            hl::KeyUp(UINT(key));
    for (int key : keys)
        if (!held.count(key))
            hl::KeyDown(UINT(key));
    held = keys;
    hl::ProcessPending();
}

bool Simulation::NameEntryOpen() const
{
    // The pointer can outlive its window, so the window itself is checked too.
    return form->namePlayerForm && IsWindow(form->namePlayerForm->handle);
}

void Simulation::HandleNameEntry(const std::optional<std::string>& name)
{
    if (!NameEntryOpen())
        return;
    // A player lets go of the controls to type a name: a key still held would turn the letters
    // into shortcuts of the text box (Ctrl+A, Ctrl+C, ...). The keys stay up until the script
    // holds them again.
    HoldKeys({});
    if (name) {
        // Typed one UTF-16 unit at a time; a character outside the basic plane goes in as its two
        // surrogates.
        for (char16_t character : platform::Utf16FromUtf8(*name))
            hl::Type(std::u16string(1, character));
        hl::Key(VK_RETURN, u"\r");
    } else {
        hl::RequestClose(form->namePlayerForm->handle);
    }
    hl::ProcessPending();
}

void Simulation::RunTick()
{
    hl::RunFor(TickMs);
}

// Any value outside the listed sprites shows as '?'.
char TileCharacter(Sprite sprite)
{
    switch (sprite) {
    case Sprite::Empty: return '.';
    case Sprite::WhiteAlien: return 'W';
    case Sprite::GreenAlien: return 'G';
    case Sprite::YellowAlien: return 'Y';
    case Sprite::Boss: return 'B';
    case Sprite::Cannon: return 'A';
    case Sprite::Shot: return '|';
    case Sprite::FrameTopLeft:
    case Sprite::FrameTopRight:
    case Sprite::FrameBottomLeft:
    case Sprite::FrameBottomRight: return '+';
    case Sprite::FrameLeft: return '[';
    case Sprite::FrameRight: return ']';
    case Sprite::FrameTop: return '-';
    case Sprite::FrameBottom: return '_';
    }
    return '?';
}

std::string Simulation::Message() const
{
    return form->cellMessage->GetTextNarrow();
}

std::string Simulation::Frame() const
{
    const MyGame::Game& game = form->game;
    std::string frame;
    frame.reserve(400);
    // The unsaved field appears only once a save has failed.
    frame += "tick=" + std::to_string(form->ticks) + " score=" + std::to_string(game.score)
             + " level=" + std::to_string(game.level) + " lives=" + std::to_string(game.lives)
             + " state=" + MyGame::GameStateName(game.State()) + " message=\"" + Message() + "\" button=\""
             + form->buttonPlay->GetTextNarrow() + "\""
             + (form->unsaved ? " unsaved=" + std::to_string(form->unsaved) : std::string()) + "\n";
    for (int row = 0; row < MyGame::GridSize; ++row) {
        for (int col = 0; col < MyGame::GridSize; ++col)
            frame += TileCharacter(static_cast<Sprite>(form->tiles[size_t(MyGame::TileIndex(col, row))]->tileColumn));
        frame += '\n';
    }
    frame += '\n';
    return frame;
}

} // namespace VarnocleSim
