/*
 * A drop-down registers with its bar at construction and is made as a popup appended to the bar's
 * native menu.
 */
#include "toolkit/Menu.h"

#include "toolkit/MenuBar.h"

namespace VornUtility {

Menu::Menu(MenuBar* bar, const std::string& caption) : Child(nullptr)
{
    text = ToWide(caption);
    parent = bar;
    if (bar)
        bar->AddItem(this);
    kind = "menu";
}

void Menu::Create()
{
    if (created)
        return;
    auto* bar = dynamic_cast<MenuBar*>(parent);
    if (!bar || !bar->menuHandle)
        return;
    // The handle exists before the items are made, because each item's Create looks up this menu
    // to append itself.
    menuHandle = CreateMenu();
    for (GUIElement* item : items)
        item->Create();
    AppendMenuW(bar->menuHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(menuHandle), text.c_str());
    handle = reinterpret_cast<HWND>(menuHandle);
    created = true;
}

void Menu::AddItem(GUIElement* item)
{
    items.push_back(item);
    if (created)
        item->Create();
}

} // namespace VornUtility
