#pragma once
// Test access to menus as the controls keep them: the entries of a menu and the drop-down behind
// an entry, read from the menu model rather than through calls the program does not make.

#include <windows.h>

#include "platform/controls/MenuModel.h"

namespace menu_access {

// The number of entries of `menu`; -1 when no such menu exists.
inline int ItemCount(HMENU menu)
{
    const platform::controls::MenuData* data = platform::controls::FindMenu(menu);
    return data ? int(data->items.size()) : -1;
}

// The drop-down behind the entry at `position` of `menu`; null for a command, a separator or no
// such entry.
inline HMENU DropDown(HMENU menu, int position)
{
    const platform::controls::MenuData* data = platform::controls::FindMenu(menu);
    if (!data || position < 0 || size_t(position) >= data->items.size())
        return nullptr;
    const platform::controls::MenuItem& item = data->items[size_t(position)];
    return (item.flags & MF_POPUP) ? item.submenu : nullptr;
}

} // namespace menu_access
