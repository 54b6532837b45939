#pragma once
// Menus as this layer keeps them: a menu is a list of items; an item is a command, a separator or
// an entry opening a drop-down. The state bits are the documented MF_ values, minus MF_HILITE,
// which lives only in the menu loop so a closed menu never reports it.
#include "platform/controls/ControlSupport.h"

#include <vector>

namespace platform::controls {

struct MenuItem {
    UINT flags = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    UINT_PTR id = 0;         // command id (the drop-down's handle for MF_POPUP items)
    HMENU submenu = nullptr; // MF_POPUP items
    WideString text;
};

struct MenuData {
    bool popup = false;
    std::vector<MenuItem> items;
};

MenuData* FindMenu(HMENU menu);

// The item with command `id` anywhere in `menu` and its drop-downs, or the one at position `id`.
MenuItem* FindMenuItem(HMENU menu, UINT id, UINT flags);

// The letter after a single `&` in an item's text, folded to a capital (0 when none).
WCHAR MnemonicOf(const WideString& text);

bool ItemSelectable(const MenuItem& item);
bool ItemEnabled(const MenuItem& item);


// The menu bar: layout and drawing in the window's non-client band, and the menu loop.
int MenuBarItemAt(HWND hwnd, POINT screenPt); // -1 when none
void PaintMenuBar(HWND hwnd);
// Height of the menu band a window shows for `menu` (0 for none).
int MenuBandHeight(HMENU menu);
// How the menu loop starts: the bar entry only highlighted (Alt or F10), or its drop-down open at
// once, by a click (no item highlighted) or by a mnemonic (its first enabled item highlighted).
enum class MenuStart { Highlight, Click, Mnemonic };
// Runs the menu loop for `hwnd`'s bar, starting on bar entry `item` (-1: the first).
void TrackMenuBar(HWND hwnd, int item, MenuStart start);
// Ends the menu loop of `hwnd` (the window was deactivated or disabled).
void CancelMenuOf(HWND hwnd);
// Alt + letter: the bar entry whose mnemonic is `letter`, -1 when none.
int MenuBarItemForMnemonic(HWND hwnd, WCHAR letter);

} // namespace platform::controls
