// The demonstration form on the headless backend: everything is built, and clicks, menu choices,
// typing and ticks reach its handlers, as the end-to-end tests will drive it in a real window.
#include "ToolkitTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"
#include "resources/Resources.h"
#include "toolkit/Button.h"
#include "toolkit/SubMenu.h"
#include "toolkit/TextBox.h"
#include "toolkit/Timer.h"
#include "toolkit/panels/ImageFrame.h"
#include "toolkit/panels/CellControl.h"
#include "tools/toolkit-demo/DemoForm.h"
#include "varnocle/ModuleResources.h"

namespace {

using toolkit_test::PumpMessages;
using toolkit_test::ToolkitTest;

// Builds a fresh DemoForm for every test on the headless backend after registering the module
// resources, and gives it the focus.
class Demo : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // The table is filled once but registered again before each test. It is static so that the
        // pointer handed over stays valid after SetUp returns.
        static std::vector<platform::ModuleResource> table;
        if (table.empty())
            for (auto it = VarnocleResources::begin(); it != VarnocleResources::end(); ++it)
                table.push_back({it->id, platform::ResourceKind(int(it->kind)), it->data, it->size});
        platform::RegisterModuleResources(table.data(), table.size());
        form = std::make_unique<ToolkitDemo::DemoForm>(GetModuleHandleW(nullptr));
        // The messages queued by construction and by focusing are handled before the test starts
        // to drive the form.
        platform::headless::FocusWindow(form->handle);
        PumpMessages();
    }
    void TearDown() override
    {
        // The form is destroyed before ToolkitTest's own teardown runs.
        form.reset();
        ToolkitTest::TearDown();
    }
    std::string Status() { return VornUtility::ToNarrow(form->cellStatus->text); }
    std::unique_ptr<ToolkitDemo::DemoForm> form;
};

TEST_F(Demo, BuildsEveryElementWithinA640By480ClientArea)
{
    RECT client{};
    GetClientRect(form->handle, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_EQ(Status(), "Pronto");
    EXPECT_NE(GetMenu(form->handle), nullptr);
    for (auto& frame : form->frames)
        EXPECT_TRUE(IsWindow(frame->handle));
    EXPECT_TRUE(form->timer->running);
}

TEST_F(Demo, ClicksMenusTypingAndTicksReachTheHandlers)
{
    RECT button{};
    GetClientRect(form->buttonDrawn->handle, &button);
    // Clicks the button's centre, in the button's own client coordinates.
    platform::headless::Click(form->buttonDrawn->handle, button.right / 2, button.bottom / 2);
    PumpMessages();
    EXPECT_EQ(Status(), "click Disegnato");

    // The menu choice is sent directly as WM_COMMAND with the item's id, so its handler runs
    // inside SendMessageW without any pumping.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(form->itemOption->id, 0), 0);
    EXPECT_EQ(Status(), "menu Opzione 1");

    form->textName->Focus();
    for (char16_t c : std::u16string(u"abc"))
        platform::headless::Key(UINT('A' + (c - u'a')), std::u16string(1, c));
    platform::headless::Key(VK_RETURN);
    PumpMessages();
    EXPECT_EQ(Status(), "enter ABC");
    EXPECT_EQ(form->textName->GetTextNarrow(), "ABC") << "Enter never reached the box";

    // One second of headless time gives the timer its first tick.
    platform::headless::RunFor(1000);
    EXPECT_EQ(VornUtility::ToNarrow(form->cellTicks->text), "Tick 1");
}

} // namespace
