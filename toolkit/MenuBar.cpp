/*
 * Builds the form's native menu bar and attaches it with SetMenu after each registered menu is
 * made into it.
 */
#include "toolkit/MenuBar.h"

namespace VornUtility {

MenuBar::MenuBar(GUIElement* form) : Child(nullptr)
{
    parent = form;
    kind = "menubar";
}

void MenuBar::Create()
{
    HWND window = parent ? parent->handle : nullptr;
    if (!window)
        return;
    // Set before the items are made, because Menu::Create returns early while the bar has no menu.
    menuHandle = CreateMenu();
    for (GUIElement* item : items)
        item->Create();
    SetMenu(window, menuHandle);
    handle = reinterpret_cast<HWND>(menuHandle);
    created = true;
}

void MenuBar::AddItem(GUIElement* item)
{
    items.push_back(item);
    if (created)
        item->Create();
}

} // namespace VornUtility
