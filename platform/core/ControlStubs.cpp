// Scroll-bar state, menus as data, the question box and the common-controls entry: what the
// window manager can answer now. Drawing and mouse/keyboard handling of scroll bars and menus, and
// the question box itself, come with the system controls (marked FIXME below).
#include "platform/core/WindowManager.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

namespace {

using namespace platform::core;

// The defaults give a range of 0 to 100 with no page, which is what a bar reports before anything
// has set it.
struct ScrollState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
};

// Keyed by window and bar kind, so one window keeps separate SB_HORZ, SB_VERT and SB_CTL state; a
// function-local static is built on first use.
std::map<std::pair<HWND, int>, ScrollState>& ScrollBars()
{
    static std::map<std::pair<HWND, int>, ScrollState> bars;
    return bars;
}

ScrollState* BarOf(HWND hwnd, int bar)
{
    if (!FindOrFail(hwnd) || (bar != SB_HORZ && bar != SB_VERT && bar != SB_CTL))
        return nullptr;
    // The map's operator[] creates a default state on first touch, so any existing window answers
    // for any of the three bar kinds.
    return &ScrollBars()[{hwnd, bar}];
}

int MaxPosition(const ScrollState& s)
{
    // A page covers page positions, so the last reachable position is max - page + 1; with min 0,
    // max 100 and page 10 that is 91, and with no page it is max itself.
    const int page = s.page ? int(s.page) - 1 : 0;
    return std::max(s.min, s.max - page);
}

struct MenuItem {
    UINT flags = 0;
    UINT_PTR id = 0;
    WideString text;
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

std::map<HMENU, Menu>& Menus()
{
    static std::map<HMENU, Menu> menus;
    return menus;
}

Menu* MenuOf(HMENU menu)
{
    auto it = Menus().find(menu);
    if (it == Menus().end()) {
        SetError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return &it->second;
}

// MF_BYPOSITION indexes this menu only; otherwise the id is searched depth-first, descending into
// each submenu in item order.
MenuItem* ItemOf(HMENU menu, UINT item, UINT flags)
{
    Menu* m = MenuOf(menu);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < m->items.size() ? &m->items[item] : nullptr;
    for (MenuItem& i : m->items) {
        // A popup item's id holds its submenu's handle, so only non-popup items are matched by
        // command id, and popup ids are followed instead.
        if (!(i.flags & MF_POPUP) && i.id == item)
            return &i;
        if (i.flags & MF_POPUP)
            if (MenuItem* inner = ItemOf(reinterpret_cast<HMENU>(i.id), item, flags))
                return inner;
    }
    return nullptr;
}

HMENU NewMenu(bool popup)
{
    // Menu handles come from the same sequence as window handles, so a menu handle never collides
    // with a window handle.
    const HMENU menu = reinterpret_cast<HMENU>(NewHandleValue());
    Menus()[menu].popup = popup;
    return menu;
}

// The bits GetMenuState reports; AppendMenuW also keeps the break and right-justify bits.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_POPUP | MF_SEPARATOR | MF_DEFAULT;

} // namespace

// ---- Scroll bars ----------------------------------------------------------------------------

BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi)
{
    ScrollState* s = BarOf(hwnd, nBar);
    if (!s || !lpsi || lpsi->cbSize != sizeof(SCROLLINFO))
        return FALSE;
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = s->min;
        lpsi->nMax = s->max;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = s->page;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = s->pos;
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = s->trackPos;
    return TRUE;
}

int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL)
{
    ScrollState* s = BarOf(hwnd, nBar);
    if (!s || !lpsi || lpsi->cbSize != sizeof(SCROLLINFO))
        return 0;
    if (lpsi->fMask & SIF_RANGE) {
        s->min = lpsi->nMin;
        // A maximum below the minimum is raised to it, so the range is never empty.
        s->max = std::max(lpsi->nMin, lpsi->nMax);
    }
    if (lpsi->fMask & SIF_PAGE)
        s->page = std::min<UINT>(lpsi->nPage, UINT(s->max - s->min + 1));
    if (lpsi->fMask & SIF_POS)
        s->pos = lpsi->nPos;
    // The position stays within min .. max - page + 1, whatever was asked.
    s->pos = std::clamp(s->pos, s->min, MaxPosition(*s));
    // Any set resets the tracking position to the clamped position.
    s->trackPos = s->pos;
    // FIXME: the window's scroll bars are drawn and answer the mouse with the system controls.
    return s->pos;
}

int WINAPI GetScrollPos(HWND hWnd, int nBar)
{
    ScrollState* s = BarOf(hWnd, nBar);
    return s ? s->pos : 0;
}

int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    ScrollState* s = BarOf(hWnd, nBar);
    if (!s)
        return 0;
    // The old position is read first because SetScrollInfo overwrites it; the new one, after
    // clamping, is not returned.
    const int previous = s->pos;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return previous;
}

BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    // Once the bar exists this is always TRUE, since the clamp keeps the position at or above the
    // new minimum.
    return BarOf(hWnd, nBar) && SetScrollInfo(hWnd, nBar, &si, bRedraw) >= nMinPos;
}

BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    // SB_CTL and unknown values give no bits, so the style is left alone and nothing is
    // recomputed.
    DWORD bits = wBar == SB_HORZ ? WS_HSCROLL : wBar == SB_VERT ? WS_VSCROLL : wBar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
    const DWORD style = bShow ? (w->style | bits) : (w->style & ~bits);
    if (style != w->style) {
        w->style = style;
        // SWP_FRAMECHANGED makes the frame and client area be recomputed for the added or removed
        // bar.
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND hWnd, UINT, UINT)
{
    // FIXME: disabled arrows are drawn with the scroll bars.
    return FindOrFail(hWnd) ? TRUE : FALSE;
}

// The scroll and clip rectangles are ignored.
BOOL WINAPI ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT*, const RECT*)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    // Children move with the content; the whole client area is painted again rather than copied.
    for (HWND child : w->children)
        if (Window* c = Find(child))
            OffsetRect(&c->rect, XAmount, YAmount);
    // Repainting the whole client area stands in for copying the moved pixels.
    InvalidateWindow(*w, nullptr, true, false, Children::Unclipped);
    return TRUE;
}

// ---- Menus ----------------------------------------------------------------------------------

HMENU WINAPI CreateMenu()
{
    return NewMenu(false);
}

HMENU WINAPI CreatePopupMenu()
{
    return NewMenu(true);
}

BOOL WINAPI DestroyMenu(HMENU hMenu)
{
    Menu* m = MenuOf(hMenu);
    if (!m)
        return FALSE;
    // The item list is copied before the nested calls erase entries from the menu map.
    const std::vector<MenuItem> items = m->items;
    for (const MenuItem& i : items)
        if (i.flags & MF_POPUP)
            DestroyMenu(reinterpret_cast<HMENU>(i.id));
    Menus().erase(hMenu);
    return TRUE;
}

BOOL WINAPI AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    Menu* m = MenuOf(hMenu);
    if (!m)
        return FALSE;
    // A popup item must name a menu that already exists, since its id is later followed as a
    // submenu handle.
    if ((uFlags & MF_POPUP) && !MenuOf(reinterpret_cast<HMENU>(uIDNewItem)))
        return FALSE;
    MenuItem item;
    item.flags = uFlags & (kStateBits | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY);
    item.id = uIDNewItem;
    // Bitmap, owner-drawn and separator items keep no text.
    if (lpNewItem && !(uFlags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)))
        item.text = lpNewItem;
    m->items.push_back(item);
    return TRUE;
}

BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu)
{
    Window* w = FindOrFail(hWnd);
    // Child windows cannot carry a menu bar, and a non-null handle must be a live menu.
    if (!w || w->IsChild() || (hMenu && !MenuOf(hMenu)))
        return FALSE;
    w->menu = hMenu;
    // The bar takes a band above the client area; the window keeps its size, so the client shrinks.
    // FIXME: the band is drawn, and opens its drop-downs, with the menus.
    w->menuBand = hMenu ? GetSystemMetrics(SM_CYMENU) : 0;
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hWnd)
{
    Window* w = FindOrFail(hWnd);
    return w && !w->IsChild() ? w->menu : nullptr;
}

BOOL WINAPI DrawMenuBar(HWND hWnd)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    // Only marks the frame for redrawing; nothing is painted here.
    w->framePending = true;
    return TRUE;
}

BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    MenuItem* item = ItemOf(hMenu, uIDEnableItem, uEnable);
    if (!item)
        return -1;
    // Returns the item's previous grayed and disabled bits; only those two bits of uEnable are
    // applied, and MF_BYPOSITION chooses the lookup.
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return BOOL(previous);
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    MenuItem* item = ItemOf(hMenu, uIDCheckItem, uCheck);
    if (!item)
        return DWORD(-1);
    // Same pattern for the check mark: the old MF_CHECKED bit is returned and only that bit of
    // uCheck is stored.
    const DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
    return previous;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    MenuItem* item = ItemOf(hMenu, uId, uFlags);
    if (!item)
        return UINT(-1);
    UINT state = item->flags & kStateBits;
    // For a submenu the low byte keeps the flags and the item count goes above it; a submenu of 3
    // items with no state bits set reports 0x300.
    if (item->flags & MF_POPUP)
        if (Menu* sub = MenuOf(reinterpret_cast<HMENU>(item->id)))
            state = (state & 0xFF) | UINT(sub->items.size()) << 8;
    return state;
}

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos)
{
    Menu* m = MenuOf(hMenu);
    // Looks only at the given position in this menu, never into submenus, and returns null for a
    // plain item.
    if (!m || nPos < 0 || size_t(nPos) >= m->items.size() || !(m->items[size_t(nPos)].flags & MF_POPUP))
        return nullptr;
    return reinterpret_cast<HMENU>(m->items[size_t(nPos)].id);
}

int WINAPI GetMenuItemCount(HMENU hMenu)
{
    Menu* m = MenuOf(hMenu);
    return m ? int(m->items.size()) : -1;
}

// ---- The question box -----------------------------------------------------------------------

int WINAPI MessageBoxW(HWND, LPCWSTR, LPCWSTR, UINT)
{
    // FIXME: the question box (a window of its own with a modal loop) comes with the system
    // controls; until then it fails as the system does when it cannot show the box.
    SetError(ERROR_CALL_NOT_IMPLEMENTED);
    // Zero is returned as the failure value, together with ERROR_CALL_NOT_IMPLEMENTED.
    return 0;
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    WideString text;
    WideString caption;
    // Each byte becomes the UTF-16 unit of the same value; null text becomes an empty string,
    // while a null caption stays null.
    for (const char* p = lpText; p && *p; ++p)
        text.push_back(WCHAR(static_cast<unsigned char>(*p)));
    for (const char* p = lpCaption; p && *p; ++p)
        caption.push_back(WCHAR(static_cast<unsigned char>(*p)));
    return MessageBoxW(hWnd, text.c_str(), lpCaption ? caption.c_str() : nullptr, uType);
}

// ---- Common controls and dialog buttons -----------------------------------------------------

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    // The tooltip class, like the other system classes, exists from the start.
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    const HWND button = GetDlgItem(hDlg, nIDButton);
    // A missing control reads as unchecked, so the caller cannot tell it apart from an unchecked
    // button.
    return button ? UINT(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    const HWND button = GetDlgItem(hDlg, nIDButton);
    if (!button)
        return FALSE;
    SendMessageW(button, BM_SETCHECK, uCheck, 0);
    return TRUE;
}
