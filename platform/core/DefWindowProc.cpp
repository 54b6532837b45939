// The default processing of window messages, and calling a saved procedure.
#include "platform/core/ControlsTable.h"
#include "platform/core/WindowManager.h"
#include "platform/gdi/IconImage.h"

#include <windowsx.h>

#include <algorithm>

namespace platform::core {

namespace {

HBRUSH ClassBrush(const Window& w)
{
    HBRUSH brush = w.windowClass ? w.windowClass->info.hbrBackground : nullptr;
    // A class may name a system colour as COLOR_x + 1 instead of a brush.
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    // Values from 1 to 31 are system colour indexes plus one; for example 6 gives
    // GetSysColorBrush(5), COLOR_WINDOW.
    if (value > 0 && value <= 31)
        brush = GetSysColorBrush(int(value - 1));
    return brush;
}

void Fill(HDC hdc, LONG left, LONG top, LONG right, LONG bottom, int color)
{
    const RECT r{left, top, right, bottom};
    FillRect(hdc, &r, GetSysColorBrush(color));
}

// The frame of a window that has one of its own: a thin border and the sunken client edge.
void PaintFrame(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    const SIZE size = WindowSize(*w);
    // A top-level window with a caption is framed by the desktop, so its WS_BORDER is not drawn
    // here.
    const bool desktopFramed = !w->IsChild() && (w->style & WS_CAPTION) == WS_CAPTION;
    const bool border = !desktopFramed && (w->style & WS_BORDER);
    const bool clientEdge = (w->exStyle & WS_EX_CLIENTEDGE) != 0;
    if (!border && !clientEdge)
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc)
        return;
    LONG l = 0;
    // Drawing starts below the menu band, so the frame surrounds only the area beneath the menu
    // bar.
    LONG t = w->menuBand;
    LONG r = size.cx;
    LONG b = size.cy;
    if (border) {
        Fill(hdc, l, t, r, t + 1, COLOR_WINDOWFRAME);
        Fill(hdc, l, b - 1, r, b, COLOR_WINDOWFRAME);
        Fill(hdc, l, t, l + 1, b, COLOR_WINDOWFRAME);
        Fill(hdc, r - 1, t, r, b, COLOR_WINDOWFRAME);
        // Each ring drawn moves the edges one pixel inward; with a border and a client edge the
        // client is inset by three pixels on each side.
        ++l, ++t, --r, --b;
    }
    if (clientEdge) {
        // The outer ring is dark at the top and left and light at the bottom and right, which
        // gives the sunken look; the inner ring repeats this in deeper shades.
        Fill(hdc, l, t, r, t + 1, COLOR_BTNSHADOW);
        Fill(hdc, l, t, l + 1, b, COLOR_BTNSHADOW);
        Fill(hdc, l, b - 1, r, b, COLOR_BTNHIGHLIGHT);
        Fill(hdc, r - 1, t, r, b, COLOR_BTNHIGHLIGHT);
        ++l, ++t, --r, --b;
        Fill(hdc, l, t, r, t + 1, COLOR_3DDKSHADOW);
        Fill(hdc, l, t, l + 1, b, COLOR_3DDKSHADOW);
        Fill(hdc, l, b - 1, r, b, COLOR_3DLIGHT);
        Fill(hdc, r - 1, t, r, b, COLOR_3DLIGHT);
    }
    ReleaseDC(hwnd, hdc);
}

LRESULT ControlColors(HDC hdc, UINT message)
{
    // Edit and list boxes get the window colour, and every other control gets the button face.
    const bool editLike = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = editLike ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void ApplyText(HWND hwnd, Window& w, LPCWSTR text)
{
    // Null text is stored as empty; the native title follows only for windows that have a host
    // window.
    w.text = text ? text : u"";
    if (w.native) {
        Backend& backend = TheBackend();
        backend.SetNativeTitle(backend, w.native, w.text.c_str());
    }
    (void)hwnd;
}

void ApplyIcon(Window& w, HICON icon)
{
    Backend& backend = TheBackend();
    if (!w.native || !icon || !backend.SetNativeIcon)
        return;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // A native icon is set only when the decoded pixels exactly fill width times height.
    if (IconImage(icon, width, height, pixels) && pixels.size() == size_t(width) * size_t(height))
        backend.SetNativeIcon(backend, w.native, width, height, pixels.data());
}

} // namespace

} // namespace platform::core

using namespace platform::core;

LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // A null procedure answers 0 without calling anything.
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hWnd);
    if (!w)
        return 0;
    // Menu bars, window scroll bars and keyboard menu access belong to the controls layer.
    const ControlsTable& controls = RegisteredControls();
    // The controls layer sees every message before the core and can answer it completely.
    if (LRESULT handled = 0; controls.defaultProc && controls.defaultProc(hWnd, Msg, wParam, lParam, handled))
        return handled;
    // The controls' handler can run arbitrary window code, so the window is looked up again before
    // any use.
    if (!(w = Find(hWnd)))
        return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Integer resource ids in the name are not text, so they are not stored.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            ApplyText(hWnd, *w, cs->lpszName);
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_PAINT: {
        // Validates what the window did not paint itself (and erases it when that was asked for).
        PAINTSTRUCT ps;
        if (BeginPaint(hWnd, &ps))
            EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_NCPAINT:
        PaintFrame(hWnd);
        if (controls.paintNonClient)
            controls.paintNonClient(hWnd);
        return 0;
    case WM_ERASEBKGND: {
        const HBRUSH brush = ClassBrush(*w);
        // Without a class brush or a device context the background stays unerased and 0 reports
        // this.
        if (!brush || !wParam)
            return 0;
        const RECT client = ClientRectOf(*w);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_SETCURSOR: {
        // The parent gets the first say, then the class cursor applies in the client area.
        if (w->IsChild() && w->parent && SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // Asked on behalf of a child, a parent only decides when its own procedure says so.
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == hWnd) {
            // The window is looked up again because the parent's handler could have destroyed it.
            if (Window* again = Find(hWnd); again && again->windowClass && again->windowClass->info.hCursor) {
                SetCursor(again->windowClass->info.hCursor);
                return TRUE;
            }
        }
        return FALSE;
    }
    case WM_SYSCOMMAND:
        // The low four bits of the command are masked off; only SC_CLOSE does anything, by going
        // through WM_CLOSE so that the window procedure can refuse.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageW(hWnd, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
        }
    case WM_SYSKEYDOWN:
        // Bit 29 means Alt is held and bit 30 means a repeat, so Alt+F4 closes once per press, not
        // on auto-repeat.
        if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29)) && !(lParam & (LPARAM(1) << 30)))
            PostMessageW(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSKEYUP: {
        // Alt opens the menu bar only when pressed and released on its own in the same window (not
        // after Alt+F4, nor when the desktop closed the window that saw it go down).
        const State& s = GetState();
        if ((wParam == VK_MENU && s.altAlone && s.altWindow == hWnd) || wParam == VK_F10)
            SendMessageW(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    case WM_SYSCHAR:
        // These keys are left alone; any other Alt+character goes to the menu bar as a mnemonic.
        if (wParam != VK_RETURN && wParam != VK_ESCAPE && wParam != VK_TAB && wParam != VK_BACK)
            SendMessageW(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU, wParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            // The focus returns where it was when the window was left, else to the window itself.
            HWND target = hWnd;
            if (Window* last = Find(w->lastFocus);
                last && IsDescendant(hWnd, w->lastFocus) && IsVisibleOnScreen(*last) && IsEnabledForInput(*last))
                target = w->lastFocus;
            // Focus is moved only when it is not already inside this window, so a focused child
            // keeps it.
            if (!GetState().focus || !IsDescendant(hWnd, GetState().focus))
                SetFocus(target);
        }
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_MOUSEWHEEL:
        // Wheel messages bubble up through the parents until a window answers.
        if (w->IsChild() && w->parent)
            return SendMessageW(w->parent, Msg, wParam, lParam);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!wp)
            return 0;
        if (!(wp->flags & SWP_NOSIZE)) {
            const RECT client = ClientRectOf(*w);
            SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        }
        // WM_SIZE handlers may destroy the window, so it is looked up again before the move is
        // reported.
        if (!(wp->flags & SWP_NOMOVE) && (w = Find(hWnd))) {
            POINT origin = ClientOriginOnScreen(*w);
            if (w->IsChild())
                if (const Window* parent = Find(w->parent)) {
                    const POINT p = ClientOriginOnScreen(*parent);
                    // A child's position is relative to its parent's client origin, while a
                    // top-level window's position is on the screen.
                    origin = POINT{origin.x - p.x, origin.y - p.y};
                }
            SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        }
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColors(reinterpret_cast<HDC>(wParam), Msg);
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminator; for text "Hello" and wParam 4 the buffer receives "Hel"
        // and 3 is returned.
        const size_t count = std::min<size_t>(w->text.size(), size_t(wParam) - 1);
        std::copy_n(w->text.begin(), count, buffer);
        buffer[count] = 0;
        return LRESULT(count);
    }
    case WM_SETTEXT:
        ApplyText(hWnd, *w, reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case WM_SETICON: {
        HICON& slot = wParam == ICON_SMALL ? w->iconSmall : w->iconBig;
        const HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        // The small icon is preferred for the host window; the big one is applied only when no
        // small icon is set.
        if (wParam == ICON_SMALL || !w->iconSmall)
            ApplyIcon(*w, slot);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_SMALL ? w->iconSmall : w->iconBig);
    case WM_NCHITTEST: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hWnd, &pt);
        const RECT client = ClientRectOf(*w);
        if (PtInRect(&client, pt))
            return HTCLIENT;
        // Points in the rows above the client area that the menu band covers hit the menu; with a
        // band of 20, y = -5 gives HTMENU and y = -25 gives HTBORDER.
        return pt.y < 0 && pt.y >= -w->menuBand ? HTMENU : HTBORDER;
    }
    default:
        return 0;
    }
}
