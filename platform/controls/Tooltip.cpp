// The "tooltips_class32" class: tools registered with TTM_ADDTOOLW show their text in a small
// window near the pointer after it rests on them.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/SystemProcs.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace platform::controls {

namespace {

// A single timer id serves the show delay, which is 500 ms after the pointer moves onto a tool
// window.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT kShowDelay = 500;
// Tip text is cut to this many characters.
constexpr size_t kMaxTipText = 1023;

// Tools are matched by the pair (window, id); TTM_ADDTOOLW does not reject duplicates.
struct Tool {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT flags = 0;
    RECT rect{};
    WideString text;
};

struct TooltipState {
    std::vector<Tool> tools;
    bool active = true;
    HWND pending = nullptr; // the tool the pointer rests on
    // A copy of the text being shown, which WM_PAINT draws; it survives later edits to the tool
    // until the next show.
    WideString shown;
};

StateTable<TooltipState> tooltips;

// Chains to `previous` and reports pointer activity to `tooltip`.
struct Subclass {
    WNDPROC previous = nullptr;
    HWND tooltip = nullptr;
};
StateTable<Subclass> subclassed;

// Returns the first tool that matches, so with duplicates only the first one is updated.
Tool* FindTool(TooltipState& state, const TOOLINFOW& info)
{
    for (Tool& tool : state.tools)
        if (tool.window == info.hwnd && tool.id == info.uId)
            return &tool;
    return nullptr;
}

WideString CopyText(const TOOLINFOW& info)
{
    // Null, callback and resource-id texts become empty, and ShowFor never shows an empty tip.
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(info.lpszText))
        return WideString();
    WideString text(info.lpszText);
    if (text.size() > kMaxTipText)
        text.resize(kMaxTipText);
    return text;
}

void Hide(HWND tip, TooltipState& state)
{
    KillTimer(tip, kShowTimer);
    // Clearing `pending` makes the next WM_MOUSEMOVE on any tool restart the delay.
    state.pending = nullptr;
    if (IsWindowVisible(tip))
        ShowWindow(tip, SW_HIDE);
}

void ShowFor(HWND tip, TooltipState& state, HWND toolWindow)
{
    const Tool* tool = nullptr;
    // Matching is by window alone and ignores the id, so the last tool added for that window wins.
    for (const Tool& t : state.tools)
        if (t.window == toolWindow)
            tool = &t;
    if (!tool || tool->text.empty() || !state.active)
        return;
    state.shown = tool->text;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, DefaultControlFont());
    // The text wraps at 300 pixels, and DT_CALCRECT writes back its extent: a 120x26 result gives
    // a 128x32 window at the cursor plus (2, 20).
    RECT size{0, 0, 300, 0};
    DrawTextW(dc, state.shown.c_str(), int(state.shown.size()), &size, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    POINT at{0, 0};
    GetCursorPos(&at);
    // The window is made topmost, and SWP_NOACTIVATE with SW_SHOWNA keeps the focus where it is.
    SetWindowPos(tip, HWND_TOPMOST, at.x + 2, at.y + 20, size.right + 8, size.bottom + 6, SWP_NOACTIVATE);
    ShowWindow(tip, SW_SHOWNA);
    InvalidateRect(tip, nullptr, TRUE);
}

// The tool's own procedure runs first; the tooltip only watches the pointer.
LRESULT CALLBACK ToolSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Subclass* sub = subclassed.Find(hwnd);
    if (!sub)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Both values are copied first because Drop on WM_NCDESTROY removes the entry `sub` points to.
    const WNDPROC previous = sub->previous;
    const HWND tip = sub->tooltip;
    if (msg == WM_NCDESTROY)
        subclassed.Drop(hwnd);
    if (TooltipState* state = tooltips.Find(tip)) {
        switch (msg) {
        case WM_MOUSEMOVE:
            // Moves within the same tool window do not restart the delay.
            if (state->pending != hwnd) {
                Hide(tip, *state);
                state->pending = hwnd;
                // The timer is set on the tooltip window, so TooltipProc receives WM_TIMER.
                SetTimer(tip, kShowTimer, kShowDelay, nullptr);
            }
            break;
        case WM_MOUSELEAVE:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_KEYDOWN:
            Hide(tip, *state);
            break;
        default:
            break;
        }
    }
    // Every message, WM_NCDESTROY included, still reaches the tool's previous procedure.
    return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
}

} // namespace

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TooltipState* state = tooltips.ForMessage(hwnd, msg);
    if (!state)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
    switch (msg) {
    case WM_NCDESTROY:
        tooltips.Drop(hwnd);
        break;
    case TTM_ADDTOOLW: {
        if (!info || !info->hwnd)
            return FALSE;
        Tool tool;
        tool.window = info->hwnd;
        tool.id = info->uId;
        tool.flags = info->uFlags;
        tool.rect = info->rect;
        tool.text = CopyText(*info);
        state->tools.push_back(tool);
        // A window is subclassed only once, so one already watched keeps reporting to its first
        // tooltip.
        if ((info->uFlags & TTF_SUBCLASS) && !subclassed.Find(info->hwnd)) {
            Subclass& sub = subclassed.Make(info->hwnd);
            sub.tooltip = hwnd;
            sub.previous = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(info->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolSubclassProc)));
        }
        return TRUE;
    }
    case TTM_DELTOOLW:
        if (info)
            std::erase_if(state->tools, [&](const Tool& t) { return t.window == info->hwnd && t.id == info->uId; });
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (info)
            if (Tool* tool = FindTool(*state, *info))
                tool->text = CopyText(*info);
        return 0;
    case TTM_NEWTOOLRECTW:
        if (info)
            if (Tool* tool = FindTool(*state, *info))
                tool->rect = info->rect;
        return 0;
    case TTM_ACTIVATE:
        state->active = wParam != 0;
        if (!state->active)
            Hide(hwnd, *state);
        return 0;
    case TTM_SETMAXTIPWIDTH:
    case TTM_SETDELAYTIME:
    // These messages are accepted and ignored.
    case TTM_RELAYEVENT:
        return 0;
    case WM_TIMER:
        if (wParam == kShowTimer) {
            // The timer is one-shot, and `pending` may have been cleared since it was set.
            KillTimer(hwnd, kShowTimer);
            if (state->pending)
                ShowFor(hwnd, *state, state->pending);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
            FrameRect(hdc, &rc, GetSysColorBrush(COLOR_INFOTEXT));
            HGDIOBJ old = SelectObject(hdc, DefaultControlFont());
            SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
            SetBkMode(hdc, TRANSPARENT);
            // The 4/3 inset matches the 8x6 padding ShowFor added to the measured size.
            InflateRect(&rc, -4, -3);
            DrawTextW(hdc, state->shown.c_str(), int(state->shown.size()), &rc, DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(hdc, old);
        });
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls
