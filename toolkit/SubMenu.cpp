/*
 * A menu item joins its parent Menu or SubMenu at construction and is made by the parent's Create
 * or AddItem. It is appended to the parent's native menu either as a command under its id or, when
 * it has items, as a popup built first. Check and enabled states live in fields and reach the
 * native item by command id once it is made.
 */
#include "toolkit/SubMenu.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/Menu.h"

namespace VornUtility {

SubMenu::SubMenu(GUIElement* parentElement, const std::string& caption) : Child(nullptr)
{
    text = ToWide(caption);
    parent = parentElement;
    kind = "submenu";
    // Taken here rather than in Create, so the command id is known before the item is appended.
    id = ++nextElementId;
    if (auto* menu = dynamic_cast<Menu*>(parentElement))
        menu->AddItem(this);
    else if (auto* item = dynamic_cast<SubMenu*>(parentElement))
        item->AddItem(this);
}

HMENU SubMenu::ParentMenuHandle() const
{
    if (auto* menu = dynamic_cast<Menu*>(parent))
        return menu->menuHandle;
    if (auto* item = dynamic_cast<SubMenu*>(parent))
        return item->popupHandle;
    return nullptr;
}

void SubMenu::Create()
{
    if (created)
        return;
    HMENU menu = ParentMenuHandle();
    if (!menu)
        return;
    if (items.empty()) {
        AppendMenuW(menu, appendFlags, UINT_PTR(id), text.empty() ? nullptr : text.c_str());
        if (checkable)
            CheckMenuItem(menu, UINT(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    } else {
        // The popup exists before the items are made, because their ParentMenuHandle returns it.
        popupHandle = CreatePopupMenu();
        for (GUIElement* item : items)
            item->Create();
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popupHandle), text.c_str());
    }
    created = true;
    handle = reinterpret_cast<HWND>(popupHandle);
    // A disabled state set before Create is applied now, by command id.
    if (!enabled)
        SetEnabled(false);
}

void SubMenu::SetEnabled(bool value)
{
    enabled = value;
    if (created)
        EnableMenuItem(ParentMenuHandle(), UINT(id), MF_BYCOMMAND | (value ? MF_ENABLED : MF_GRAYED));
}

void SubMenu::AddItem(GUIElement* item)
{
    items.push_back(item);
    if (created)
        item->Create();
}

bool SubMenu::IsChecked()
{
    HMENU menu = ParentMenuHandle();
    if (created && menu) {
        // The state combines the check mark with other flags (greyed, highlighted), and is -1 for an
        // item the menu does not have: only the check bit of a found item counts.
        UINT state = GetMenuState(menu, UINT(id), MF_BYCOMMAND);
        checked = state != UINT(-1) && (state & MF_CHECKED) != 0;
    }
    return checked;
}

void SubMenu::ApplyCheck()
{
    if (HMENU menu = ParentMenuHandle())
        CheckMenuItem(menu, UINT(id), MF_BYCOMMAND | (checked && checkable ? MF_CHECKED : MF_UNCHECKED));
}

void SubMenu::SetCheckable(bool value)
{
    checkable = value;
    if (created)
        ApplyCheck();
}

void SubMenu::SetChecked(bool value)
{
    checked = value;
    if (created)
        ApplyCheck();
}

} // namespace VornUtility
