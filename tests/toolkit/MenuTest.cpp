// Menus: ids from construction, check marks, the toggle before OnClick, greyed items and nested
// drop-downs, read back from the layer's menus.
#include "ToolkitTestSupport.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/SubMenu.h"
#include "TestHost.h"

namespace {

using namespace VornUtility;
using toolkit_test::CountingForm;
using toolkit_test::ToolkitTest;

// A MenuBar on a created CountingForm is filled with Menus and SubMenus, built with one Create on
// the bar, and read back through GetMenu, GetMenuState and the testhost helpers. Items take ids
// when constructed, so the registry finds them before any menu exists. Choose sends WM_COMMAND
// with an item's id, the message a menu choice sends to the form; a checkable item flips its check
// mark before OnClick runs, so the handler sees the new state.
class Menus : public ToolkitTest {};

// Set by RecordClick; the checked state seen inside OnClick shows whether the toggle came first.
bool checkedSeenByClick = false;
int menuClicks = 0;
void RecordClick(GUIElement* element)
{
    ++menuClicks;
    checkedSeenByClick = static_cast<SubMenu*>(element)->checked;
}

void Choose(CountingForm& form, SubMenu& item)
{
    // Low word is the item's id and high word 0, the form a menu choice takes.
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
}

TEST_F(Menus, OneMenuBarCreateBuildsTheWholeTree)
{
    CountingForm form;
    form.Create();
    MenuBar bar(&form);
    Menu file(&bar, "&File");
    SubMenu exit(&file, "&Esci");
    Menu options(&bar, "&Opzioni");
    SubMenu checkedItem(&options, "&Vite infinite");
    // Checkable and checked shows a mark, while notCheckable is checked without being checkable
    // and shows none.
    checkedItem.checkable = true;
    checkedItem.checked = true;
    SubMenu notCheckable(&options, "&Abilita Joystick");
    notCheckable.checked = true;
    SubMenu greyed(&options, "greyed");
    // A disabled state set before Create comes out greyed once the menus exist.
    greyed.SetEnabled(false);
    SubMenu nested(&options, "more");
    // An item with children becomes a drop-down of its own.
    SubMenu inner(&nested, "inner");

    int32_t exitId = exit.id;
    EXPECT_EQ(ElementRegistry::FindMenuItem(exitId), &exit) << "found before Create";
    // One Create on the bar builds the whole tree and leaves the ids taken at construction
    // unchanged.
    bar.Create();
    EXPECT_EQ(exit.id, exitId);
    EXPECT_EQ(ElementRegistry::FindMenuItem(exitId), &exit);

    HMENU menu = GetMenu(form.handle);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, bar.menuHandle);
    // The bar holds File and Opzioni, so the options drop-down sits at index 1, and nested is its
    // fourth item at index 3 after the check, no-check and greyed items.
    EXPECT_EQ(testhost::MenuItemCount(menu), 2);
    EXPECT_EQ(testhost::MenuDropDown(menu, 1), options.menuHandle);
    EXPECT_EQ(testhost::MenuItemCount(options.menuHandle), 4);
    EXPECT_TRUE(GetMenuState(options.menuHandle, UINT(checkedItem.id), MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(options.menuHandle, UINT(notCheckable.id), MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(options.menuHandle, UINT(greyed.id), MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(testhost::MenuDropDown(options.menuHandle, 3), nested.popupHandle);
    EXPECT_EQ(testhost::MenuItemCount(nested.popupHandle), 1);

    // On a live item SetEnabled updates the greyed state at once.
    greyed.SetEnabled(true);
    EXPECT_FALSE(GetMenuState(options.menuHandle, UINT(greyed.id), MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(Menus, ACheckableItemTogglesBeforeOnClickAndAPlainItemOnlyClicks)
{
    CountingForm form;
    form.Create();
    MenuBar bar(&form);
    Menu options(&bar, "&Opzioni");
    SubMenu option(&options, "&Vite infinite");
    option.checkable = true;
    option.OnClick = &RecordClick;
    SubMenu plain(&options, "&Guida");
    plain.OnClick = &RecordClick;
    bar.Create();

    menuClicks = 0;
    // The unchecked item is checked before OnClick runs, so the handler reads true and the menu
    // shows the mark.
    Choose(form, option);
    EXPECT_EQ(menuClicks, 1);
    EXPECT_TRUE(checkedSeenByClick);
    EXPECT_TRUE(GetMenuState(options.menuHandle, UINT(option.id), MF_BYCOMMAND) & MF_CHECKED);

    Choose(form, option);
    EXPECT_FALSE(checkedSeenByClick) << "a checked item unchecks, then OnClick reads false";
    EXPECT_FALSE(GetMenuState(options.menuHandle, UINT(option.id), MF_BYCOMMAND) & MF_CHECKED);

    // A plain item only clicks: the count reaches 3 and no mark appears.
    Choose(form, plain);
    EXPECT_EQ(menuClicks, 3);
    EXPECT_FALSE(plain.checked);
    EXPECT_FALSE(GetMenuState(options.menuHandle, UINT(plain.id), MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(Menus, AMenuWithoutABarIsNotMadeAndItemsAddedLaterAreMadeAtOnce)
{
    CountingForm form;
    form.Create();
    Menu loose(nullptr, "loose");
    // A Menu without a bar has nowhere to go, so Create leaves it uncreated.
    loose.Create();
    EXPECT_FALSE(loose.created);

    MenuBar bar(&form);
    Menu file(&bar, "&File");
    bar.Create();
    // An item added after its bar was created is made immediately and appended to its menu.
    SubMenu late(&file, "late");
    EXPECT_TRUE(late.created);
    EXPECT_EQ(testhost::MenuItemCount(file.menuHandle), 1);
}

} // namespace
