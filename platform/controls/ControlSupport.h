#pragma once
// Helpers shared by the system controls: per-window state, notifications to the parent, the
// WM_CTLCOLOR* exchange, fonts and the few host services the controls need.

#include "platform/core/ControlsServices.h"

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace platform::controls {

using WideString = std::basic_string<WCHAR>;

// Per-window state of one control class, made on WM_NCCREATE and dropped on WM_NCDESTROY.
// Handles are never reused within a run, so a stale lookup simply finds nothing.
template <typename T>
class StateTable {
public:
    T* Find(HWND hwnd)
    {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second.get();
    }
    T& Make(HWND hwnd)
    {
        auto& slot = states_[hwnd];
        slot = std::make_unique<T>();
        return *slot;
    }
    void Drop(HWND hwnd) { states_.erase(hwnd); }
    // The state of the window a message is for, made when the message is WM_NCCREATE. Null for a
    // message that comes before it or after WM_NCDESTROY dropped the state: the procedure leaves
    // such a message to DefWindowProcW.
    T* ForMessage(HWND hwnd, UINT msg)
    {
        if (msg == WM_NCCREATE)
            Make(hwnd);
        return Find(hwnd);
    }

private:
    std::unordered_map<HWND, std::unique_ptr<T>> states_;
};

inline int ControlId(HWND hwnd)
{
    return int(GetWindowLongPtrW(hwnd, GWLP_ID));
}

inline DWORD StyleOf(HWND hwnd)
{
    return DWORD(GetWindowLongW(hwnd, GWL_STYLE));
}

// WM_COMMAND to the parent with the control's id and a notification code (sent, as the real
// controls do, so the parent has acted on it when this returns).
void NotifyParent(HWND hwnd, WORD code);

// Sends WM_CTLCOLOR`msg` to the parent for `hdc` after putting the default colours in the DC, so a
// parent that answers with 0 leaves them in place. Returns the brush to paint the background with.
HBRUSH ControlColor(HWND hwnd, HDC hdc, UINT msg);

// The font controls use until WM_SETFONT gives them another.
HFONT DefaultControlFont();

// A control's WM_PAINT: `draw(hdc)` between BeginPaint and EndPaint (not called without a DC).
template <typename Draw>
LRESULT PaintWith(HWND hwnd, Draw draw)
{
    PAINTSTRUCT ps;
    if (HDC hdc = BeginPaint(hwnd, &ps))
        draw(hdc);
    EndPaint(hwnd, &ps);
    return 0;
}

// WM_SETFONT for a control that keeps its font in `font`: takes the new one and repaints when the
// message asks for it.
LRESULT SetControlFont(HWND hwnd, HFONT& font, WPARAM wParam, LPARAM lParam);
// A message whose default handling changes what the control shows (its text, its enabled state):
// DefWindowProcW, then the whole control is repainted.
LRESULT DefaultThenRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Text extent of `text` in `hdc`'s selected font.
int TextWidth(HDC hdc, const WCHAR* text, int count);

// Solid rectangle in a COLORREF, without keeping a brush around.
void FillSolid(HDC hdc, const RECT& rect, COLORREF colour);
// A sunken (or raised) two-pixel 3D edge inside `rect`.
void DrawEdge3D(HDC hdc, const RECT& rect, bool sunken);

// The host clipboard and primary selection, as the window manager exports them.
using core::ReadClipboardText;
using core::WriteClipboardText;
using core::WritePrimarySelection;

// Capital and small letters for the edit control's ES_UPPERCASE and ES_LOWERCASE (Latin-1 and
// Latin Extended-A; others unchanged).
WCHAR ToUpperChar(WCHAR c);
WCHAR ToLowerChar(WCHAR c);

// The message pump of the system's own modal loops (menu tracking, the question box, a held
// scroll-bar part): they keep dispatching the thread's messages, so the program's timers keep
// ticking. A WM_QUIT ends such a loop; RepostQuit hands it on to the program's own loop once the
// modal one has cleaned up. A menu's or dialog's loop tells its owner each time its queue runs
// empty after messages (WM_ENTERIDLE, with the loop's kind and the window it shows).
class ModalPump {
public:
    ModalPump() = default;
    ModalPump(HWND owner, WPARAM idleKind, HWND shownWindow) : idleOwner(owner), kind(idleKind), shown(shownWindow) {}

    // The next message; false when the loop must end (the quit message or a failed wait).
    bool Next(MSG& msg)
    {
        if (idleOwner && busy && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            busy = false;
            SendMessageW(idleOwner, WM_ENTERIDLE, kind, reinterpret_cast<LPARAM>(shown));
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        busy = true;
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
        }
        return got > 0;
    }
    void RepostQuit() const
    {
        if (quit)
            PostQuitMessage(int(quitCode));
    }

private:
    HWND idleOwner = nullptr;
    WPARAM kind = 0;
    HWND shown = nullptr;
    bool busy = true; // messages came since the last idle notice
    bool quit = false;
    WPARAM quitCode = 0;
};

} // namespace platform::controls
