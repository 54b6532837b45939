/*
 * Builds a fresh main window for each test on the headless backend and drives it the way the
 * program's own controls would: commands arrive as WM_COMMAND messages and time passes on the
 * backend's virtual clock. SetUp clears the previous main window and player name and registers
 * resources before creating the form; TearDown destroys the window, lets its messages run, then
 * deletes the form and empties the queue. Answers to a modal box travel through the form's step
 * queue and run at its next tick.
 */
#include "MainFormFixture.h"

#include "app/ProgramResources.h"
#include "leaderboard/PlayerName.h"
#include "toolkit/SubMenu.h"
#include "toolkit/WindowProcedure.h"

#include <fstream>
#include <sstream>

namespace app_test {

namespace hl = platform::headless;

TickHookForm::TickHookForm() : FormMain(GetModuleHandleW(nullptr), MyGame::WindowCaption()) {}

void TickHookForm::Tick()
{
    // The step is moved out and popped before it runs, so a step may queue another without
    // disturbing this one; at most one step runs per tick.
    if (!steps.empty()) {
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
    FormMain::Tick();
}

void MainFormTest::SetUp()
{
    hl::Use();
    // Each test makes its own main window, as a fresh run of the program does.
    VornUtility::mainWindowHandle = nullptr;
    ASSERT_FALSE(dataHome.empty());
    VornUtility::PlayerName.clear();
    MyGame::RegisterProgramResources();
    form = new TickHookForm();
    hl::ProcessPending();
}

void MainFormTest::TearDown()
{
    if (form) {
        form->steps.clear();
        // The program deletes its form after the window has gone; a test that left it open closes
        // it the same way, without the question.
        if (form->handle && IsWindow(form->handle)) {
            form->OnClosing = nullptr;
            DestroyWindow(form->handle);
        }
        // Pending destroy messages are handled while the form object still exists, and only then
        // is it deleted.
        hl::ProcessPending();
        delete form;
        form = nullptr;
    }
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void MainFormTest::Click(VornUtility::GUIElement* button)
{
    ASSERT_NE(button, nullptr);
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(button->id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button->handle));
    hl::ProcessPending();
}

void MainFormTest::Choose(VornUtility::SubMenu* item)
{
    ASSERT_NE(item, nullptr);
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
    hl::ProcessPending();
}

void MainFormTest::Run(uint64_t ms)
{
    hl::RunFor(ms);
}

bool MainFormTest::RunUntil(const std::function<bool()>& done, uint64_t limitMs)
{
    // The condition is checked before each 30 ms slice and once more at the end: with limitMs 100,
    // checks fall at 0, 30, 60, 90 and 120 ms.
    for (uint64_t spent = 0; spent < limitMs; spent += 30) {
        if (done())
            return true;
        hl::RunFor(30);
    }
    return done();
}

void MainFormTest::AnswerCloseQuestion(bool yes)
{
    form->steps.push_back([yes] {
        if (yes)
            hl::Key('S', u"s");
        else
            hl::Key('N', u"n");
    });
}

bool MainFormTest::MenuItemGreyed(VornUtility::SubMenu* item) const
{
    return (GetMenuState(item->ParentMenuHandle(), UINT(item->id), MF_BYCOMMAND) & MF_GRAYED) != 0;
}

bool MainFormTest::MenuItemChecked(VornUtility::SubMenu* item) const
{
    return (GetMenuState(item->ParentMenuHandle(), UINT(item->id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

RECT MainFormTest::ClientRectOf(const VornUtility::GUIElement* element) const
{
    RECT rect{};
    GetWindowRect(element->handle, &rect);
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ScreenToClient(form->handle, &topLeft);
    ScreenToClient(form->handle, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::string MainFormTest::ScoreFile() const
{
    return dataHome + "/Varnocle/Score/Classifica.txt";
}


} // namespace app_test
