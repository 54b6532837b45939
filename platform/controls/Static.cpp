// The "static" class: text labels and pictures.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/SystemProcs.h"

namespace platform::controls {

namespace {

// Per-window data for a static control: `font` comes from WM_SETFONT, and while it is null Paint
// uses DefaultControlFont(); `bitmap` comes from STM_SETIMAGE.
struct StaticState {
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr; // not owned: the program deletes it
};

// Entries are looked up through ForMessage on every message and removed on WM_NCDESTROY.
StateTable<StaticState> statics;

DWORD TypeOf(HWND hwnd)
{
    // The type is a value in the low bits, not a set of flags, so callers compare it with == (for
    // example, == SS_BITMAP).
    return StyleOf(hwnd) & SS_TYPEMASK;
}

void PaintBitmap(HDC hdc, HBITMAP bitmap)
{
    BITMAP info{};
    // GetObjectW fails for a handle that is not a GDI bitmap, and then nothing is drawn.
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // The bitmap is copied at its natural size to the client origin, with no scaling; FitToBitmap
    // has already made the client area that size.
    BitBlt(hdc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void PaintText(HWND hwnd, HDC hdc, const RECT& rc, DWORD style)
{
    const int length = GetWindowTextLengthW(hwnd);
    // The buffer holds one extra slot for the terminator GetWindowTextW writes, and resize then
    // drops it.
    WideString text(size_t(length) + 1, 0);
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(size_t(length));
    // Any other type, such as SS_LEFT, draws left-aligned and wrapped; SS_LEFTNOWORDWRAP and
    // SS_SIMPLE keep the text on one line.
    UINT format = DT_WORDBREAK;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP:
    case SS_SIMPLE: format = DT_LEFT; break;
    default: break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // Only a disabled control changes the text colour; otherwise the colour set by ControlColor
    // stays.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    RECT textRect = rc;
    DrawTextW(hdc, text.c_str(), int(text.size()), &textRect, format);
}

void Paint(HWND hwnd, HDC hdc)
{
    StaticState* state = statics.Find(hwnd);
    if (!state)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ oldFont = SelectObject(hdc, state->font ? state->font : DefaultControlFont());
    // The brush is the parent's answer to WM_CTLCOLORSTATIC.
    HBRUSH brush = ControlColor(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (!(state = statics.Find(hwnd))) // the parent may have destroyed it
        return;
    // The whole client area is filled here because WM_ERASEBKGND returns 1 without erasing.
    FillRect(hdc, &rc, brush);
    if (TypeOf(hwnd) == SS_BITMAP)
        PaintBitmap(hdc, state->bitmap);
    else
        PaintText(hwnd, hdc, rc, StyleOf(hwnd));
    SelectObject(hdc, oldFont);
}

// A picture control takes its bitmap's size: the client area becomes the bitmap, the frame
// stays around it.
void FitToBitmap(HWND hwnd, HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    RECT window;
    RECT client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // The frame is the window size minus the client size: for a 110x60 window with a 100x50 client
    // area and a 32x32 bitmap, the frame is 10x10 and the window becomes 42x42.
    const int frameX = (window.right - window.left) - client.right;
    const int frameY = (window.bottom - window.top) - client.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, info.bmWidth + frameX, info.bmHeight + frameY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Without state the message goes straight to DefWindowProcW.
    StaticState* state = statics.ForMessage(hwnd, msg);
    if (!state)
        return DefWindowProcW(hwnd, msg, wParam, lParam);

    switch (msg) {
    case WM_NCDESTROY:
        statics.Drop(hwnd);
        break;
    case WM_NCHITTEST:
        // Without SS_NOTIFY the mouse goes through to the parent, as on the real system.
        if (!(StyleOf(hwnd) & SS_NOTIFY))
            return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Paint(hwnd, hdc); });
    case WM_SETFONT:
        return SetControlFont(hwnd, state->font, wParam, lParam);
    case WM_GETFONT:
        return LRESULT(state->font);
    case WM_SETTEXT:
    case WM_ENABLE:
        return DefaultThenRepaint(hwnd, msg, wParam, lParam);
    // Only IMAGE_BITMAP is stored. The previous handle is returned so the caller can delete it.
    // The window is resized only when its type is SS_BITMAP.
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        HBITMAP previous = state->bitmap;
        state->bitmap = reinterpret_cast<HBITMAP>(lParam);
        if (TypeOf(hwnd) == SS_BITMAP)
            FitToBitmap(hwnd, state->bitmap);
        InvalidateRect(hwnd, nullptr, TRUE);
        return LRESULT(previous);
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? LRESULT(state->bitmap) : 0;
    // Clicks are reported only with SS_NOTIFY, and without that style WM_NCHITTEST already lets
    // them pass through.
    case WM_LBUTTONDOWN:
        if (StyleOf(hwnd) & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (StyleOf(hwnd) & SS_NOTIFY)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls
