// Menu handles and the calls that build and query menus.
#include "platform/controls/MenuModel.h"

#include "platform/core/ControlsServices.h"

#include <memory>
#include <unordered_map>

namespace platform::controls {

namespace {

// Function-local static registry mapping each menu handle to the MenuData it owns. It is built on
// first use, so it exists before any caller needs it, and every creation, lookup and destruction
// below goes through this one map.
std::unordered_map<HMENU, std::unique_ptr<MenuData>>& Menus()
{
    static std::unordered_map<HMENU, std::unique_ptr<MenuData>> menus;
    return menus;
}

// Takes a fresh handle value from core, registers an empty MenuData marked as popup or not, and
// returns the handle. The map owns the data until DestroyMenu erases it.
HMENU NewMenu(bool popup)
{
    HMENU handle = reinterpret_cast<HMENU>(platform::core::NewMenuHandleValue());
    auto data = std::make_unique<MenuData>();
    data->popup = popup;
    Menus()[handle] = std::move(data);
    return handle;
}

// Searches in two passes: first this menu's own items, then each popup's submenu. A command on
// this level therefore wins over one with the same id deeper down. Past depth 16 the search
// returns nullptr, which bounds the recursion even when submenus refer back to an ancestor.
MenuItem* FindByCommand(HMENU menu, UINT id, int depth)
{
    MenuData* data = FindMenu(menu);
    if (!data || depth > 16)
        return nullptr;
    for (MenuItem& item : data->items) {
        // Popup items are skipped here because AppendMenuW stores the submenu handle value in
        // their id, and that value must not match a command.
        if (!(item.flags & MF_POPUP) && !(item.flags & MF_SEPARATOR) && item.id == id)
            return &item;
    }
    for (MenuItem& item : data->items) {
        if (item.flags & MF_POPUP) {
            if (MenuItem* found = FindByCommand(item.submenu, id, depth + 1))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// Gives nullptr for an unknown or already destroyed handle. The pointer stays valid only until
// that menu is destroyed.
MenuData* FindMenu(HMENU menu)
{
    auto it = Menus().find(menu);
    return it == Menus().end() ? nullptr : it->second.get();
}

MenuItem* FindMenuItem(HMENU menu, UINT id, UINT flags)
{
    // With MF_BYPOSITION the id is a zero-based index into this menu only, with no descent into
    // submenus. An index equal to the item count returns nullptr.
    if (flags & MF_BYPOSITION) {
        MenuData* data = FindMenu(menu);
        if (!data || id >= data->items.size())
            return nullptr;
        return &data->items[id];
    }
    return FindByCommand(menu, id, 0);
}

// Finds the first '&' that is not doubled. In "Save && &Quit" the "&&" pair is skipped as a
// literal ampersand, and the next '&' yields 'Q'. A trailing '&' has no following character, so
// the loop ends and the function returns 0.
WCHAR MnemonicOf(const WideString& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] == u'&') {
                ++i;
                continue;
            }
            return ToUpperChar(text[i + 1]);
        }
    }
    return 0;
}

bool ItemSelectable(const MenuItem& item)
{
    return !(item.flags & MF_SEPARATOR);
}

bool ItemEnabled(const MenuItem& item)
{
    return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

} // namespace platform::controls

using namespace platform::controls;

HMENU WINAPI CreateMenu()
{
    return NewMenu(false);
}

HMENU WINAPI CreatePopupMenu()
{
    return NewMenu(true);
}

// Child handles are copied out before the erase, because erasing frees the MenuData whose items
// are being read. A child that is already gone just fails its own lookup and sets the error code.
BOOL WINAPI DestroyMenu(HMENU hMenu)
{
    auto it = Menus().find(hMenu);
    if (it == Menus().end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // Drop-downs go with the menu that holds them.
    std::vector<HMENU> children;
    for (const MenuItem& item : it->second->items)
        if (item.flags & MF_POPUP)
            children.push_back(item.submenu);
    Menus().erase(it);
    for (HMENU child : children)
        DestroyMenu(child);
    return TRUE;
}

BOOL WINAPI AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    MenuData* data = FindMenu(hMenu);
    if (!data) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    MenuItem item;
    // Only these state bits are kept; any other bits in uFlags are dropped.
    item.flags = uFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (uFlags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(uIDNewItem);
        if (!FindMenu(item.submenu)) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        item.id = uIDNewItem;
    } else {
        item.id = uIDNewItem;
    }
    // Text is copied only for string items. An IS_INTRESOURCE value is a small integer, not a
    // pointer, so it is never read as text.
    if (!(uFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && lpNewItem && !IS_INTRESOURCE(lpNewItem))
        item.text = lpNewItem;
    if (!(uFlags & MF_POPUP) && !(uFlags & MF_SEPARATOR) && item.text.empty() && !lpNewItem)
        item.flags |= MF_SEPARATOR; // an item with no text is shown as a separator
    data->items.push_back(std::move(item));
    return TRUE;
}

// Returns the item's previous grayed and disabled bits, or -1 when no item is found. Only those
// two bits of uEnable are applied, while its MF_BYPOSITION bit chooses how the item is looked up.
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    MenuItem* item = FindMenuItem(hMenu, uIDEnableItem, uEnable);
    if (!item)
        return -1;
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return BOOL(previous);
}

// Same scheme as EnableMenuItem, but for MF_CHECKED alone: it returns the old check bit, or
// DWORD(-1) when the item is missing.
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    MenuItem* item = FindMenuItem(hMenu, uIDCheckItem, uCheck);
    if (!item)
        return DWORD(-1);
    const DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
    return previous;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    MenuItem* item = FindMenuItem(hMenu, uId, uFlags);
    if (!item)
        return UINT(-1);
    // For a popup, the submenu's item count goes into the bits above the low byte. A popup (0x10)
    // holding 3 items reports 0x310.
    UINT state = item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (item->flags & MF_POPUP) {
        const MenuData* sub = FindMenu(item->submenu);
        state = (UINT(sub ? sub->items.size() : 0) << 8) | (state & 0xFF);
    }
    return state;
}
