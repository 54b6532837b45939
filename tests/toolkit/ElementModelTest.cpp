// The element model: the registry's lookups, id numbering, handler defaults and the OnCreate guard.
#include "ToolkitTestSupport.h"

#include "toolkit/Button.h"
#include "toolkit/ElementRegistry.h"
#include "toolkit/Label.h"
#include "toolkit/SubMenu.h"

#include <memory>

namespace {

using namespace VornUtility;
using toolkit_test::ToolkitTest;

// Elements are built with null parents or counting forms, given fake handles, and checked through
// ElementRegistry lookups and their own flags. The registry holds each element from construction
// to destruction; FindByHandle prefers an exact handle match and otherwise falls back to the
// newest element while that element has no handle yet. Ids come from the global counter
// nextElementId, taken by a menu item at construction and by other elements at Create. Handlers
// are function pointers: an unset one is skipped and the event answers true. FakeWindow turns a
// number into an HWND that is only compared, never used as a real window.
HWND FakeWindow(uintptr_t value) { return reinterpret_cast<HWND>(value); }

class ElementModel : public ToolkitTest {};

TEST_F(ElementModel, FindByHandleFallsBackToTheNewestElementOnlyWhileItHasNoHandle)
{
    Label older(nullptr, "older");
    // Only the older label gets a handle, so the newest one still looks like a window in the
    // middle of creation.
    older.handle = FakeWindow(0x7001);
    Label newest(nullptr, "newest");

    EXPECT_EQ(ElementRegistry::FindByHandle(FakeWindow(0x7001)), &older) << "an exact match wins";
    // No element owns 0x7777, so the lookup falls back to the newest element, which has no handle
    // yet.
    EXPECT_EQ(ElementRegistry::FindByHandle(FakeWindow(0x7777)), &newest) << "a window still being made";

    newest.handle = FakeWindow(0x7002);
    // Once the newest element has a handle the fallback ends, and an unknown handle finds nothing.
    EXPECT_EQ(ElementRegistry::FindByHandle(FakeWindow(0x7777)), nullptr) << "the newest has its window";
}

TEST_F(ElementModel, DeletedElementsLeaveTheRegistry)
{
    auto label = std::make_unique<Label>(nullptr, "gone");
    label->handle = FakeWindow(0x7101);
    label->id = 987654;
    Label keeper(nullptr, "keeper");
    keeper.handle = FakeWindow(0x7102);

    // Destroying the label must drop both its handle and its id from the registry while leaving
    // other elements reachable.
    label.reset();
    EXPECT_EQ(ElementRegistry::FindByHandle(FakeWindow(0x7101)), nullptr);
    EXPECT_EQ(ElementRegistry::FindById(987654), nullptr);
    EXPECT_EQ(ElementRegistry::FindByHandle(FakeWindow(0x7102)), &keeper);
}

TEST_F(ElementModel, IdsAreTakenByIncrementingAndNeverReused)
{
    Label label(nullptr, "a");
    // Read after the Label is built: a plain label takes no id until Create, so the next two ids
    // go to the menu item and then the label.
    int32_t before = nextElementId;
    SubMenu item(nullptr, "item");
    EXPECT_EQ(item.id, before + 1) << "a menu item has its id from construction on";
    EXPECT_EQ(ElementRegistry::FindMenuItem(item.id), &item);
    // No element holds an id 1000 past the item's, so the lookup returns null.
    EXPECT_EQ(ElementRegistry::FindMenuItem(item.id + 1000), nullptr);

    // Create takes the next id, before + 2, after the one the menu item took at construction.
    label.Create();
    EXPECT_EQ(label.id, before + 2);
    EXPECT_TRUE(label.created);
    EXPECT_EQ(ElementRegistry::FindById(label.id), &label);
    EXPECT_EQ(ElementRegistry::FindMenuItem(label.id), nullptr) << "only menu items are menu items";
}

TEST_F(ElementModel, ChildrenOfListsChildElementsOfOneWindowInRegistryOrder)
{
    toolkit_test::CountingForm form;
    form.handle = FakeWindow(0x7201);
    toolkit_test::CountingForm other;
    other.handle = FakeWindow(0x7202);
    Label first(&form, "1");
    Label elsewhere(&other, "x");
    Button second(&form, "2");
    Label orphan(nullptr, "o");

    // Only the children whose parent's handle is 0x7201 are listed, in construction order; the
    // other form's child and the parentless label are skipped, and a Button counts like a Label.
    auto children = ElementRegistry::ChildrenOf(FakeWindow(0x7201));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], &first);
    EXPECT_EQ(children[1], &second);
}

// Handlers that always refuse show that a set handler's answer replaces the default true.
bool Refuse(GUIElement*) { return false; }
bool RefuseCharacter(GUIElement*, int32_t) { return false; }

TEST_F(ElementModel, UnsetHandlersAreSkippedAndAnswerYes)
{
    Label label(nullptr, "x");
    // With no handlers set, KeyPress and Closing answer true, the void events do nothing, and
    // Destroyed still sets the destroyed flag.
    EXPECT_TRUE(label.KeyPress('a'));
    EXPECT_TRUE(label.Closing());
    label.LeftButtonDown(1, 2);
    label.Paint();
    label.Destroyed();
    EXPECT_TRUE(label.destroyed);

    label.OnClosing = &Refuse;
    label.OnKeyPress = &RefuseCharacter;
    EXPECT_FALSE(label.Closing());
    EXPECT_FALSE(label.KeyPress('a'));
}

// Globals survive from test to test, so each test that reads them resets them first.
int createCalls = 0;
HWND createdWith = nullptr;
void CountCreate(GUIElement*, HWND window)
{
    ++createCalls;
    createdWith = window;
}

TEST_F(ElementModel, CreatedRunsOnCreateOnceAndKeepsTheFirstHandle)
{
    createCalls = 0;
    Label label(nullptr, "x");
    label.OnCreate = &CountCreate;
    label.Created(FakeWindow(0x7301));
    // The second Created is ignored: OnCreate ran once with the first handle, which the element
    // keeps, and createNotified records that the notice was given.
    label.Created(FakeWindow(0x7302));
    EXPECT_EQ(createCalls, 1);
    EXPECT_EQ(createdWith, FakeWindow(0x7301));
    EXPECT_EQ(label.handle, FakeWindow(0x7301));
    EXPECT_TRUE(label.createNotified);
}

int lostFocusCalls = 0;
int textChangedCalls = 0;
void CountLostFocus(GUIElement*) { ++lostFocusCalls; }
void CountTextChanged(GUIElement*) { ++textChangedCalls; }

TEST_F(ElementModel, TextChangedFiresOnlyWhenTheTextDiffersAtFocusLoss)
{
    lostFocusCalls = textChangedCalls = 0;
    Label label(nullptr, "same");
    label.OnLostFocus = &CountLostFocus;
    label.OnTextChanged = &CountTextChanged;
    label.GotFocus();
    // The text at GotFocus is compared at LostFocus; "same" is unchanged, so only OnLostFocus
    // runs.
    label.LostFocus();
    EXPECT_EQ(lostFocusCalls, 1);
    EXPECT_EQ(textChangedCalls, 0);

    label.GotFocus();
    label.SetText(std::string("other"));
    // The text differs from the one held at GotFocus, so both handlers run: each count rises by
    // one.
    label.LostFocus();
    EXPECT_EQ(lostFocusCalls, 2);
    EXPECT_EQ(textChangedCalls, 1);
}

TEST_F(ElementModel, SettersBeforeCreateOnlyStoreAndCreateAppliesThem)
{
    toolkit_test::CountingForm form;
    form.Create();
    Label label(&form, "before");
    label.SetPosition(7, 9);
    label.SetSize(61, 23);
    label.SetText(std::string("stored"));
    label.SetEnabled(false);
    // Setters on an element not yet created only store their values: no window exists.
    EXPECT_FALSE(label.created);
    EXPECT_EQ(label.handle, nullptr);

    label.Create();
    ASSERT_NE(label.handle, nullptr);
    RECT outer{};
    // The stored size is applied to the outer window rectangle, 61 x 23, and position, text and
    // the disabled state are applied too.
    GetWindowRect(label.handle, &outer);
    EXPECT_EQ(outer.right - outer.left, 61);
    EXPECT_EQ(outer.bottom - outer.top, 23);
    EXPECT_EQ(label.GetPosition(), std::make_pair(7, 9));
    EXPECT_EQ(label.GetTextNarrow(), "stored");
    EXPECT_FALSE(IsWindowEnabled(label.handle));
}

TEST_F(ElementModel, PositionOfAnElementWithoutParentIsInScreenCoordinates)
{
    toolkit_test::CountingForm form;
    form.x = 40;
    form.y = 30;
    form.Create();
    RECT outer{};
    GetWindowRect(form.handle, &outer);
    // Without a parent, GetPosition reports the window's screen rectangle corner.
    EXPECT_EQ(form.GetPosition(), std::make_pair(int32_t(outer.left), int32_t(outer.top)));
}

} // namespace
