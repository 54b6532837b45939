#pragma once
// The real main form on the headless backend, with a fresh data folder for its leaderboard. A
// modal box (the close question) runs its own loop that a test cannot reach from outside, so the
// form used here runs queued steps from its game tick, the one thing that keeps happening there.

#include "FileBytes.h"
#include "TemporaryDataHome.h"
#include "app/Branding.h"
#include "app/FormMain.h"

#include "platform/backends/headless/HeadlessControl.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace app_test {

class TickHookForm : public MyGame::FormMain {
public:
    TickHookForm();
    void Tick() override;

    // Each tick runs the next step, if any, before the game's work.
    std::deque<std::function<void()>> steps;
};

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A click on a button as the button control reports it to its form.
    void Click(VornUtility::GUIElement* button);
    // A menu choice as the menu reports it.
    void Choose(VornUtility::SubMenu* item);
    // Lets virtual time pass with the message loop running.
    void Run(uint64_t ms);
    // Runs in 30 ms slices until `done` holds or `limitMs` passes; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, uint64_t limitMs);
    // The close question's next answer, typed at the next tick: 'S' for Sì, 'N' for No.
    void AnswerCloseQuestion(bool yes);
    bool MenuItemGreyed(VornUtility::SubMenu* item) const;
    bool MenuItemChecked(VornUtility::SubMenu* item) const;
    // An element's window rectangle in the form's client coordinates.
    RECT ClientRectOf(const VornUtility::GUIElement* element) const;
    std::string ScoreFile() const;

    TickHookForm* form = nullptr;
    test_support::TemporaryDataHome home{"varnocle-app"};
    const std::string dataHome = home.Path();
};

} // namespace app_test
