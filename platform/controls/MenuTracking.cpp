// The menu bar in a window's non-client band, its drop-downs and the menu loop.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/MenuModel.h"
#include "platform/controls/SystemProcs.h"
#include "platform/core/ControlsServices.h"

#include <windowsx.h>

#include <algorithm>

namespace platform::controls {

namespace {

// Fixed pixel sizes of the bar and drop-down layout. LayoutPopup and PaintPopup share them, so
// painting and hit testing agree.
constexpr int kBarPadding = 7;   // left and right of a bar entry's text
constexpr int kPopupFrame = 3;   // the drop-down's raised frame
constexpr int kCheckColumn = 20; // room for the check mark
constexpr int kArrowColumn = 16; // room for a nested drop-down's arrow
constexpr int kSeparatorHeight = 8;

// The stock GUI font is used both for measuring and for drawing the bar and the drop-downs, so
// measured widths match drawn text.
HFONT MenuFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int ItemHeight()
{
    // Items are one less than SM_CYMENU tall, never under 18 px.
    return std::max(18, GetSystemMetrics(SM_CYMENU) - 1);
}

// Text without its `&` markers, for measuring.
WideString StripPrefix(const WideString& text)
{
    // Each `&` with a character after it is dropped and that character kept. So "Save &As" becomes
    // "Save As", "&&" becomes one "&", and a trailing `&` stays.
    WideString out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out.push_back(text[i]);
    }
    return out;
}

int MeasureText(HDC hdc, const WideString& text)
{
    const WideString plain = StripPrefix(text);
    return TextWidth(hdc, plain.c_str(), int(plain.size()));
}

// Bar entries in window coordinates (the band is the window's top `band` pixels).
std::vector<RECT> BarLayout(HWND hwnd, HMENU menu)
{
    // Entries run left to right from x 0. Each is its text width plus kBarPadding on both sides,
    // and each is as tall as the band. A handle with no menu data gives no rectangles.
    std::vector<RECT> rects;
    MenuData* data = FindMenu(menu);
    if (!data)
        return rects;
    RECT window;
    GetWindowRect(hwnd, &window);
    const int band = MenuBandHeight(menu);
    // A memory DC with the menu font selected is used only for measuring. The old object is put
    // back before the DC is deleted.
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    int x = 0;
    for (const MenuItem& item : data->items) {
        const int w = MeasureText(hdc, item.text) + 2 * kBarPadding;
        rects.push_back(RECT{x, 0, x + w, band});
        x += w;
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return rects;
}

void DrawMenuText(HDC hdc, const WideString& text, RECT r, UINT align, COLORREF colour)
{
    // The text is drawn as a single, vertically centred line on a transparent background. The DC's
    // colour and mode are restored afterwards.
    const COLORREF oldColour = SetTextColor(hdc, colour);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, text.c_str(), int(text.size()), &r, align | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldColour);
}

void FillColour(HDC hdc, const RECT& r, int colour)
{
    FillRect(hdc, &r, GetSysColorBrush(colour));
}

// ---- The loop's state ------------------------------------------------------------------------

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr; // the drop-down's window
    // -1 means no item in this drop-down is highlighted.
    int selected = -1;
};

// State of the one running menu loop. It lives on TrackMenuBar's stack and is reached through
// `tracker`. `done` stops the loop, and `chosen` is only meaningful when `haveChoice` is set.
struct Tracker {
    HWND owner = nullptr;
    HMENU bar = nullptr;
    int barItem = -1;          // highlighted bar entry
    std::vector<Level> levels; // open drop-downs, outermost first
    bool done = false;
    UINT_PTR chosen = 0;
    bool haveChoice = false;
    // A click outside the bar while no drop-down is open ends the loop and still reaches its window.
    bool passClickOn = false;
};

// Points at the running loop's state, and is null otherwise. TrackMenuBar refuses to start while
// it is set and clears it before returning. That is why the helpers recheck it after any call that
// runs other code.
Tracker* tracker = nullptr;

// Maps a drop-down window back to its level. A window that is not in the running loop gets null,
// and PaintPopup then draws nothing.
Level* LevelOfWindow(HWND hwnd)
{
    if (!tracker)
        return nullptr;
    for (Level& level : tracker->levels)
        if (level.window == hwnd)
            return &level;
    return nullptr;
}

struct PopupLayout {
    SIZE size{0, 0};
    std::vector<RECT> items; // client coordinates
};

// The layout is built in two passes. First the widths: the check column, the widest label before a
// tab (at least 60), the widest accelerator plus a 16 px gap, and the arrow column. Then the rows
// are stacked below the frame. Two 18 px items and a separator give rows at y 3, 21 and 39 and a
// height of 50.
PopupLayout LayoutPopup(HMENU menu)
{
    PopupLayout layout;
    MenuData* data = FindMenu(menu);
    if (!data)
        return layout;
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    int textWidth = 60;
    int accelWidth = 0;
    for (const MenuItem& item : data->items) {
        const size_t tab = item.text.find(u'\t');
        textWidth = std::max(textWidth, MeasureText(hdc, item.text.substr(0, tab)));
        if (tab != WideString::npos)
            accelWidth = std::max(accelWidth, MeasureText(hdc, item.text.substr(tab + 1)) + 16);
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    const int width = kCheckColumn + textWidth + accelWidth + kArrowColumn;
    int y = kPopupFrame;
    for (const MenuItem& item : data->items) {
        const int h = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : ItemHeight();
        layout.items.push_back(RECT{kPopupFrame, y, kPopupFrame + width, y + h});
        y += h;
    }
    layout.size = SIZE{width + 2 * kPopupFrame, y + kPopupFrame};
    return layout;
}

void DrawCheckMark(HDC hdc, const RECT& item, COLORREF colour)
{
    // A tick: a short stroke down to the right, then a long one up, two pixels thick.
    const int x = item.left + 6;
    const int y = (item.top + item.bottom) / 2 - 1;
    HBRUSH brush = CreateSolidBrush(colour);
    for (int i = 0; i < 3; ++i) {
        const RECT r{x + i, y + i, x + i + 1, y + i + 3};
        FillRect(hdc, &r, brush);
    }
    for (int i = 0; i < 5; ++i) {
        const RECT r{x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i};
        FillRect(hdc, &r, brush);
    }
    DeleteObject(brush);
}

void DrawSubmenuArrow(HDC hdc, const RECT& item, COLORREF colour)
{
    // A right-pointing triangle 10 px in from the item's right edge. Its four columns are 7, 5, 3
    // and 1 px tall, centred on the row.
    HBRUSH brush = CreateSolidBrush(colour);
    const int x = item.right - 10;
    const int cy = (item.top + item.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        const RECT r{x + i, cy - 3 + i, x + i + 1, cy + 4 - i};
        FillRect(hdc, &r, brush);
    }
    DeleteObject(brush);
}

void PaintPopup(HWND hwnd, HDC hdc)
{
    Level* level = LevelOfWindow(hwnd);
    if (!level)
        return;
    MenuData* data = FindMenu(level->menu);
    if (!data)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillColour(hdc, rc, COLOR_MENU);
    DrawEdge3D(hdc, rc, false);
    // The layout is recomputed on every paint from the same function HitTest uses, so drawn rows
    // and hit rows always match.
    const PopupLayout layout = LayoutPopup(level->menu);
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    for (size_t i = 0; i < data->items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = data->items[i];
        const RECT& r = layout.items[i];
        // A separator is an etched line: a shadow row over a highlight row. It is never
        // highlighted and has no text.
        if (item.flags & MF_SEPARATOR) {
            const int y = (r.top + r.bottom) / 2 - 1;
            FillColour(hdc, RECT{r.left + 1, y, r.right - 1, y + 1}, COLOR_BTNSHADOW);
            FillColour(hdc, RECT{r.left + 1, y + 1, r.right - 1, y + 2}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        const bool selected = int(i) == level->selected;
        if (selected)
            FillColour(hdc, r, COLOR_HIGHLIGHT);
        // A disabled item stays grey even while highlighted. Otherwise a highlighted item uses
        // highlight text and the rest use menu text.
        const COLORREF colour = GetSysColor(!ItemEnabled(item) ? COLOR_GRAYTEXT
                                            : selected      ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_MENUTEXT);
        if (item.flags & MF_CHECKED)
            DrawCheckMark(hdc, r, colour);
        const size_t tab = item.text.find(u'\t');
        // The text rectangle leaves out the check and arrow columns. The label is left-aligned and
        // any accelerator after the tab is right-aligned in the same rectangle.
        RECT textRect{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
        DrawMenuText(hdc, item.text.substr(0, tab), textRect, DT_LEFT, colour);
        if (tab != WideString::npos)
            DrawMenuText(hdc, item.text.substr(tab + 1), textRect, DT_RIGHT, colour);
        if (item.flags & MF_POPUP)
            DrawSubmenuArrow(hdc, r, colour);
    }
    SelectObject(hdc, old);
}

void RedrawLevel(const Level& level)
{
    // Invalidating and then calling UpdateWindow repaints at once, so a highlight change shows
    // without waiting for a later WM_PAINT.
    if (level.window) {
        InvalidateRect(level.window, nullptr, TRUE);
        UpdateWindow(level.window);
    }
}

void CloseLevelsFrom(size_t depth)
{
    // Levels are closed innermost first until `depth` remain. Each level is popped before its
    // window is destroyed, so LevelOfWindow no longer finds a window that is going away.
    while (tracker && tracker->levels.size() > depth) {
        HWND window = tracker->levels.back().window;
        tracker->levels.pop_back();
        if (window)
            DestroyWindow(window);
    }
}

// Opens `menu` as a drop-down with its top-left at `screenPt`.
void OpenLevel(HMENU menu, POINT screenPt)
{
    MenuData* data = FindMenu(menu);
    if (!tracker || !data)
        return;
    // WM_INITMENUPOPUP goes to the owner before the layout is measured, so items it changes are
    // laid out as changed. `tracker` is checked again because the owner's handler ran in between.
    SendMessageW(tracker->owner, WM_INITMENUPOPUP, WPARAM(menu), MAKELPARAM(0, 0));
    if (!tracker)
        return;
    const PopupLayout layout = LayoutPopup(menu);
    // Kept on the screen: a drop-down near the right or bottom edge opens the other way.
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // On a 1024 px wide screen, a 200 px drop-down asked for at x 900 moves to x 824. It never
    // goes left of 0.
    if (screenW > 0 && screenPt.x + layout.size.cx > screenW)
        screenPt.x = std::max(0, screenW - int(layout.size.cx));
    if (screenH > 0 && screenPt.y + layout.size.cy > screenH)
        screenPt.y = std::max(0, screenH - int(layout.size.cy));
    Level level;
    level.menu = menu;
    // The level is added before its window exists and gets the handle afterwards. A failed
    // creation leaves a level with no window, which HitTest and RedrawLevel skip.
    tracker->levels.push_back(level);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuPopupClass, nullptr, WS_POPUP,
                                  screenPt.x, screenPt.y, layout.size.cx, layout.size.cy,
                                  tracker->owner, nullptr, nullptr, nullptr);
    if (!tracker)
        return;
    tracker->levels.back().window = window;
    if (window) {
        // SW_SHOWNA shows the drop-down without activating it. The owner therefore stays the
        // active window, which the loop requires to keep running.
        ShowWindow(window, SW_SHOWNA);
        UpdateWindow(window);
    }
}

POINT BarItemScreenBottomLeft(int index)
{
    // BarLayout's rectangles are window-relative, so adding the window's screen origin gives the
    // entry's bottom-left on the screen. An out-of-range index falls back to the window's
    // top-left.
    const std::vector<RECT> rects = BarLayout(tracker->owner, tracker->bar);
    RECT window;
    GetWindowRect(tracker->owner, &window);
    if (index < 0 || size_t(index) >= rects.size())
        return POINT{window.left, window.top};
    return POINT{window.left + rects[size_t(index)].left, window.top + rects[size_t(index)].bottom};
}

// Closes every drop-down, moves the bar highlight and repaints the bar. When `open` is set, an
// enabled entry with a drop-down then opens it below itself. A command entry on the bar is only
// highlighted.
void SelectBarItem(int index, bool open)
{
    MenuData* bar = tracker ? FindMenu(tracker->bar) : nullptr;
    if (!bar || bar->items.empty())
        return;
    CloseLevelsFrom(0);
    if (!tracker)
        return;
    tracker->barItem = index;
    PaintMenuBar(tracker->owner);
    if (!open || index < 0 || size_t(index) >= bar->items.size())
        return;
    const MenuItem& item = bar->items[size_t(index)];
    if (item.flags & MF_POPUP) {
        if (!ItemEnabled(item))
            return;
        OpenLevel(item.submenu, BarItemScreenBottomLeft(index));
    }
}

// Declared ahead because HighlightFirstItem needs it.
int NextSelectable(const MenuData& data, int from, int step);

// A drop-down opened from the keyboard shows its first enabled item highlighted, so that Enter
// chooses it at once.
void HighlightFirstItem()
{
    if (!tracker || tracker->levels.empty())
        return;
    Level& level = tracker->levels.back();
    if (MenuData* data = FindMenu(level.menu)) {
        level.selected = NextSelectable(*data, -1, 1);
        RedrawLevel(level);
    }
}

void OpenBarItemByKey(int index)
{
    SelectBarItem(index, true);
    HighlightFirstItem();
}

int NextSelectable(const MenuData& data, int from, int step)
{
    // Steps around the list circularly, visiting each item at most once. The double modulo keeps
    // negative steps in range: with 5 items, from 0 with step -1 gives 4, and from -1 with step 1
    // gives 0. It returns -1 when nothing is selectable.
    const int count = int(data.items.size());
    if (count == 0)
        return -1;
    int i = from;
    for (int n = 0; n < count; ++n) {
        i = ((i + step) % count + count) % count;
        if (ItemSelectable(data.items[size_t(i)]))
            return i;
    }
    return -1;
}

void SelectInLevel(size_t depth, int index)
{
    if (!tracker || depth >= tracker->levels.size())
        return;
    // Deeper levels close first, so a drop-down opened from the previously highlighted item does
    // not stay open. The level is redrawn only when its highlight actually changes.
    CloseLevelsFrom(depth + 1);
    if (!tracker || depth >= tracker->levels.size())
        return; // closing a drop-down may have ended the loop
    Level& level = tracker->levels[depth];
    if (level.selected != index) {
        level.selected = index;
        RedrawLevel(level);
    }
}

void OpenSelectedSubmenu()
{
    if (!tracker || tracker->levels.empty())
        return;
    // The nested drop-down opens beside the innermost level's highlighted item. Its left edge is
    // the parent's right edge minus the frame, and its first row is level with that item. It then
    // highlights its own first selectable item, once a new level was actually added.
    const size_t depth = tracker->levels.size() - 1;
    Level& level = tracker->levels[depth];
    MenuData* data = FindMenu(level.menu);
    if (!data || level.selected < 0)
        return;
    const MenuItem& item = data->items[size_t(level.selected)];
    if (!(item.flags & MF_POPUP) || !ItemEnabled(item))
        return;
    const PopupLayout layout = LayoutPopup(level.menu);
    RECT window;
    GetWindowRect(level.window, &window);
    const RECT& r = layout.items[size_t(level.selected)];
    OpenLevel(item.submenu, POINT{window.right - kPopupFrame, window.top + r.top - kPopupFrame});
    if (tracker && tracker->levels.size() > depth + 1) {
        Level& inner = tracker->levels.back();
        if (MenuData* innerData = FindMenu(inner.menu)) {
            inner.selected = NextSelectable(*innerData, -1, 1);
            RedrawLevel(inner);
        }
    }
}

// Chooses the item at `index` of the innermost drop-down: a command ends the loop, an entry with
// a drop-down opens it, a greyed item does nothing.
void Choose(size_t depth, int index)
{
    // An index of -1, such as Enter with nothing highlighted, does nothing. A command records its
    // id and stops the loop, and TrackMenuBar posts WM_COMMAND only after everything has closed.
    Level& level = tracker->levels[depth];
    MenuData* data = FindMenu(level.menu);
    if (!data || index < 0 || size_t(index) >= data->items.size())
        return;
    const MenuItem& item = data->items[size_t(index)];
    if (!ItemEnabled(item))
        return;
    if (item.flags & MF_POPUP) {
        SelectInLevel(depth, index);
        OpenSelectedSubmenu();
        return;
    }
    tracker->chosen = item.id;
    tracker->haveChoice = true;
    tracker->done = true;
}

// Where a screen point falls: a drop-down item (depth, index) or a bar entry.
struct Hit {
    int depth = -1;
    int index = -1;
    int barItem = -1;
    bool inside = false;
};

Hit HitTest(POINT screenPt)
{
    Hit hit;
    // Levels are searched innermost first, so a nested drop-down overlapping its parent wins. A
    // point on a drop-down's frame counts as inside with index -1. Points outside every drop-down
    // fall through to the bar.
    for (int d = int(tracker->levels.size()) - 1; d >= 0; --d) {
        const Level& level = tracker->levels[size_t(d)];
        RECT window;
        if (!level.window || !GetWindowRect(level.window, &window) || !PtInRect(&window, screenPt))
            continue;
        hit.inside = true;
        hit.depth = d;
        const PopupLayout layout = LayoutPopup(level.menu);
        const POINT local{screenPt.x - window.left, screenPt.y - window.top};
        for (size_t i = 0; i < layout.items.size(); ++i)
            if (PtInRect(&layout.items[i], local))
                hit.index = int(i);
        return hit;
    }
    hit.barItem = MenuBarItemAt(tracker->owner, screenPt);
    hit.inside = hit.barItem >= 0;
    return hit;
}

void OnMouse(UINT message, POINT screenPt)
{
    const Hit hit = HitTest(screenPt);
    const bool down = message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
                      message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK;
    const bool up = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
    if (hit.barItem >= 0) {
        // A second press on the entry whose drop-down is open closes the menu.
        if (down && hit.barItem == tracker->barItem && !tracker->levels.empty()) {
            tracker->done = true; // a second click on the open entry closes the menu
            return;
        }
        // Moving onto another entry while a drop-down is open switches to that entry's drop-down.
        // A press on any entry opens it, including the highlighted one when nothing is open.
        if ((down || !tracker->levels.empty()) && hit.barItem != tracker->barItem)
            SelectBarItem(hit.barItem, true);
        else if (down && tracker->levels.empty())
            SelectBarItem(hit.barItem, true);
        return;
    }
    if (hit.depth >= 0) {
        // Hovering highlights the item and opens its nested drop-down if it has one. Hovering the
        // frame, index -1, clears the highlight and closes deeper levels.
        if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
            SelectInLevel(size_t(hit.depth), hit.index);
            if (hit.index >= 0)
                OpenSelectedSubmenu();
        } else if (up && hit.index >= 0) {
            Choose(size_t(hit.depth), hit.index);
        }
        return;
    }
    if (down) {
        tracker->done = true; // a press outside the menu closes it
        // With no drop-down open (after Escape, or Alt), the press was meant for what it is on.
        tracker->passClickOn = tracker->levels.empty();
    }
}

void OnKey(WPARAM key)
{
    MenuData* bar = FindMenu(tracker->bar);
    const int barCount = bar ? int(bar->items.size()) : 0;
    const bool dropped = !tracker->levels.empty();
    switch (key) {
    // Left closes the innermost nested drop-down first. At the top level it moves to the previous
    // bar entry, wrapping around, and opens that entry's drop-down if one was open. With 4
    // entries, entry 0 goes to entry 3.
    case VK_LEFT:
        if (tracker->levels.size() > 1)
            CloseLevelsFrom(tracker->levels.size() - 1);
        else if (barCount && dropped)
            OpenBarItemByKey((tracker->barItem - 1 + barCount) % barCount);
        else if (barCount)
            SelectBarItem((tracker->barItem - 1 + barCount) % barCount, false);
        return;
    case VK_RIGHT:
        // Right opens the highlighted item's nested drop-down when it has one. Otherwise it moves
        // to the next bar entry, wrapping around.
        if (dropped) {
            Level& level = tracker->levels.back();
            MenuData* data = FindMenu(level.menu);
            if (data && level.selected >= 0 && (data->items[size_t(level.selected)].flags & MF_POPUP)) {
                OpenSelectedSubmenu();
                return;
            }
        }
        if (barCount && dropped)
            OpenBarItemByKey((tracker->barItem + 1) % barCount);
        else if (barCount)
            SelectBarItem((tracker->barItem + 1) % barCount, false);
        return;
    case VK_UP:
    case VK_DOWN: {
        // With nothing open, Up or Down opens the highlighted entry's drop-down. Down highlights
        // the first selectable item, and Up starts from 0 stepping back, which wraps to the last.
        if (!dropped) {
            SelectBarItem(tracker->barItem, true);
            if (!tracker->levels.empty()) {
                Level& level = tracker->levels.back();
                if (MenuData* data = FindMenu(level.menu)) {
                    level.selected = NextSelectable(*data, key == VK_DOWN ? -1 : 0, key == VK_DOWN ? 1 : -1);
                    RedrawLevel(level);
                }
            }
            return;
        }
        const size_t depth = tracker->levels.size() - 1;
        Level& level = tracker->levels[depth];
        if (MenuData* data = FindMenu(level.menu)) {
            // With nothing highlighted, Down starts before the first item and Up starts at 0, so
            // they land on the first and the last selectable item.
            const int start = level.selected < 0 ? (key == VK_DOWN ? -1 : 0) : level.selected;
            SelectInLevel(depth, NextSelectable(*data, start, key == VK_DOWN ? 1 : -1));
        }
        return;
    }
    case VK_RETURN:
        if (!dropped) {
            // Enter opens the highlighted bar entry when nothing is dropped. Otherwise it chooses
            // the innermost highlighted item, or does nothing when none is highlighted.
            OpenBarItemByKey(tracker->barItem);
        } else {
            Choose(tracker->levels.size() - 1, tracker->levels.back().selected);
        }
        return;
    case VK_ESCAPE:
        // Escape backs out one level at a time. Closing the top drop-down leaves its bar entry
        // highlighted, and Escape with nothing open ends the loop.
        if (tracker->levels.size() > 1) {
            CloseLevelsFrom(tracker->levels.size() - 1);
        } else if (dropped) {
            CloseLevelsFrom(0); // back to the highlighted bar entry, in keyboard mode
            if (tracker)
                PaintMenuBar(tracker->owner);
        } else
            tracker->done = true;
        return;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_F10:
        tracker->done = true;
        return;
    default:
        return;
    }
}

void OnChar(WCHAR c)
{
    // With only the bar highlighted, a letter opens the matching bar entry. Inside a drop-down,
    // only selectable items count. A letter unique to one item chooses it, while a letter shared
    // by several only highlights the first of them.
    const WCHAR letter = ToUpperChar(c);
    if (tracker->levels.empty()) {
        const int index = MenuBarItemForMnemonic(tracker->owner, letter);
        if (index >= 0)
            OpenBarItemByKey(index);
        return;
    }
    const size_t depth = tracker->levels.size() - 1;
    MenuData* data = FindMenu(tracker->levels[depth].menu);
    if (!data)
        return;
    int match = -1;
    int matches = 0;
    for (size_t i = 0; i < data->items.size(); ++i) {
        if (ItemSelectable(data->items[i]) && MnemonicOf(data->items[i].text) == letter) {
            if (match < 0)
                match = int(i);
            ++matches;
        }
    }
    if (match < 0)
        return;
    if (matches == 1)
        Choose(depth, match);
    else
        SelectInLevel(depth, match); // several share the letter: the first is highlighted
}

POINT MessageScreenPoint(const MSG& msg)
{
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    // Client-area mouse messages carry client coordinates and are converted to screen. Non-client
    // messages and the wheel already carry screen coordinates.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.message != WM_MOUSEWHEEL)
        ClientToScreen(msg.hwnd, &pt);
    return pt;
}

} // namespace

// ---- The bar ----------------------------------------------------------------------------------

int MenuBandHeight(HMENU menu)
{
    // Any menu handle gets a band SM_CYMENU tall. A null handle gets none.
    return menu ? GetSystemMetrics(SM_CYMENU) : 0;
}

int MenuBarItemAt(HWND hwnd, POINT screenPt)
{
    HMENU menu = platform::core::AttachedMenuBar(hwnd);
    if (!menu)
        return -1;
    RECT window;
    GetWindowRect(hwnd, &window);
    // The screen point is made window-relative to match BarLayout's rectangles.
    const POINT local{screenPt.x - window.left, screenPt.y - window.top};
    const std::vector<RECT> rects = BarLayout(hwnd, menu);
    for (size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], local))
            return int(i);
    return -1;
}

int MenuBarItemForMnemonic(HWND hwnd, WCHAR letter)
{
    MenuData* data = FindMenu(platform::core::AttachedMenuBar(hwnd));
    if (!data)
        return -1;
    letter = ToUpperChar(letter);
    // Returns the first entry whose mnemonic matches. Unlike OnChar's drop-down search, it does
    // not check whether the entry is selectable.
    for (size_t i = 0; i < data->items.size(); ++i)
        if (MnemonicOf(data->items[i].text) == letter)
            return int(i);
    return -1;
}

void PaintMenuBar(HWND hwnd)
{
    HMENU menu = platform::core::AttachedMenuBar(hwnd);
    MenuData* data = FindMenu(menu);
    if (!data)
        return;
    // The band is painted straight through the window DC, outside WM_PAINT, so it can be redrawn
    // whenever the loop moves the highlight.
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc)
        return;
    RECT window;
    GetWindowRect(hwnd, &window);
    const int band = MenuBandHeight(menu);
    FillColour(hdc, RECT{0, 0, window.right - window.left, band}, COLOR_MENU);
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    const std::vector<RECT> rects = BarLayout(hwnd, menu);
    // An entry is highlighted only while this window's own menu loop is running.
    const bool active = tracker && tracker->owner == hwnd;
    for (size_t i = 0; i < data->items.size() && i < rects.size(); ++i) {
        const MenuItem& item = data->items[i];
        const bool highlighted = active && int(i) == tracker->barItem;
        if (highlighted)
            FillColour(hdc, rects[i], COLOR_HIGHLIGHT);
        // An entry that is not enabled and has no drop-down, or that carries MF_GRAYED or
        // MF_DISABLED, is grey. Otherwise a highlighted entry uses highlight text and the rest use
        // menu text.
        const COLORREF colour = GetSysColor(!ItemEnabled(item) && !(item.flags & MF_POPUP) ? COLOR_GRAYTEXT
                                            : (item.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT
                                            : highlighted ? COLOR_HIGHLIGHTTEXT
                                                          : COLOR_MENUTEXT);
        DrawMenuText(hdc, item.text, rects[i], DT_CENTER, colour);
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
}

void CancelMenuOf(HWND hwnd)
{
    // Acts only on the window whose loop is running, and only once.
    if (!tracker || tracker->owner != hwnd || tracker->done)
        return;
    tracker->done = true;
    PostMessageW(hwnd, WM_NULL, 0, 0); // wakes the loop so it sees it is done
}

// While a drop-down is open the bar's window holds the mouse, so every click comes to the loop;
// with only the bar highlighted, clicks go where they are aimed and the loop looks at them there.
void KeepCapture(HWND hwnd)
{
    // Capture follows whether a drop-down is open. It is rechecked after every input the loop
    // handles.
    const bool dropped = tracker && !tracker->levels.empty();
    if (dropped && GetCapture() != hwnd && IsWindow(hwnd))
        SetCapture(hwnd);
    else if (!dropped && GetCapture() == hwnd)
        ReleaseCapture();
}

void TrackMenuBar(HWND hwnd, int item, MenuStart start)
{
    HMENU bar = platform::core::AttachedMenuBar(hwnd);
    MenuData* data = FindMenu(bar);
    // A second loop never starts while one runs. An empty bar or a disabled window gets no loop.
    if (tracker || !data || data->items.empty() || !IsWindowEnabled(hwnd))
        return;
    Tracker state;
    state.owner = hwnd;
    state.bar = bar;
    // The state lives on this stack frame, so `tracker` is cleared below before the function
    // returns.
    tracker = &state;
    // The owner hears WM_ENTERMENULOOP and WM_INITMENU before anything is highlighted or opened.
    SendMessageW(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageW(hwnd, WM_INITMENU, WPARAM(bar), 0);
    if (start == MenuStart::Mnemonic)
        OpenBarItemByKey(item < 0 ? 0 : item);
    else
        SelectBarItem(item < 0 ? 0 : item, start == MenuStart::Click);
    KeepCapture(hwnd);
    ModalPump pump(hwnd, MSGF_MENU, hwnd);
    MSG passed{};
    while (!state.done && IsWindow(hwnd)) {
        MSG msg;
        if (!pump.Next(msg))
            break;
        // Capture changes come from the loop's own SetCapture and ReleaseCapture calls and are
        // ignored.
        if (msg.message == WM_CAPTURECHANGED)
            continue;
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.message != WM_MOUSEWHEEL) ||
            (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCLBUTTONUP)) {
            OnMouse(msg.message, MessageScreenPoint(msg));
            // A press outside the menu with nothing dropped is kept, so it can be delivered after
            // the loop ends.
            if (state.passClickOn)
                passed = msg;
            KeepCapture(hwnd);
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            const WPARAM key = msg.wParam;
            if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_RETURN ||
                key == VK_ESCAPE || key == VK_MENU || key == VK_LMENU || key == VK_RMENU || key == VK_F10) {
                OnKey(key);
            } else {
                // Keys the loop does not handle are not dispatched. Translating them makes letters
                // come back as WM_CHAR or WM_SYSCHAR for OnChar.
                TranslateMessage(&msg); // the letters come back as characters for the mnemonics
            }
            KeepCapture(hwnd);
            continue;
        }
        if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            OnChar(WCHAR(msg.wParam));
            KeepCapture(hwnd);
            continue;
        }
        // Key releases and the wheel are swallowed while the loop runs.
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_MOUSEWHEEL)
            continue;
        DispatchMessageW(&msg); // timers, paints and posted messages keep flowing
        // A menu closes when its window stops being the active one (another program, a dialog).
        if (GetActiveWindow() != hwnd || !IsWindowEnabled(hwnd)) {
            state.done = true;
            break;
        }
        if (!state.done)
            KeepCapture(hwnd);
    }
    // Cleanup runs in order. Drop-downs are closed and `tracker` is cleared, so PaintMenuBar draws
    // no highlight. Then capture is released, the bar repainted and WM_EXITMENULOOP sent.
    CloseLevelsFrom(0);
    tracker = nullptr;
    if (IsWindow(hwnd)) {
        if (GetCapture() == hwnd)
            ReleaseCapture();
        PaintMenuBar(hwnd);
        SendMessageW(hwnd, WM_EXITMENULOOP, FALSE, 0);
        if (state.haveChoice)
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(WORD(state.chosen), 0), 0);
    }
    // The kept click is redelivered only now, after capture is gone, so its own window handles it.
    if (state.passClickOn && IsWindow(passed.hwnd))
        DispatchMessageW(&passed);
    pump.RepostQuit();
}

LRESULT CALLBACK MenuPopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // PaintPopup fills the whole client area itself, so erasing is skipped.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { PaintPopup(hwnd, hdc); });
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::controls

using namespace platform::controls;

BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu)
{
    // A handle with no menu data is refused. A null handle detaches the bar, and a newly attached
    // bar is painted at once when the window is visible.
    if (hMenu && !FindMenu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!platform::core::AttachMenuBar(hWnd, hMenu, MenuBandHeight(hMenu)))
        return FALSE;
    if (hMenu && IsWindowVisible(hWnd))
        PaintMenuBar(hWnd);
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hWnd)
{
    // Returns the bar attached to the window through SetMenu.
    return platform::core::AttachedMenuBar(hWnd);
}
