// Helpers shared by the system controls.
#include "platform/controls/ControlSupport.h"

namespace platform::controls {

void NotifyParent(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    // The control id goes in the low word, cut to 16 bits, and the notification code in the high
    // word; the control's own handle travels in lParam.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(WORD(ControlId(hwnd)), code), LPARAM(hwnd));
}

HBRUSH ControlColor(HWND hwnd, HDC hdc, UINT msg)
{
    // Only WM_CTLCOLOREDIT gets the field colours; any other message gets the button-face colours.
    const bool field = msg == WM_CTLCOLOREDIT;
    SetTextColor(hdc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    HWND parent = GetParent(hwnd);
    HBRUSH brush = nullptr;
    if (parent)
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, msg, WPARAM(hdc), LPARAM(hwnd)));
    // With no parent, or a parent that answers 0, the brush is the system one that matches the
    // background colour set above.
    if (!brush)
        brush = GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
    return brush;
}

HFONT DefaultControlFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int TextWidth(HDC hdc, const WCHAR* text, int count)
{
    if (count <= 0)
        return 0;
    SIZE size{0, 0};
    GetTextExtentPoint32W(hdc, text, count, &size);
    return size.cx;
}

LRESULT SetControlFont(HWND hwnd, HFONT& font, WPARAM wParam, LPARAM lParam)
{
    // The handle is stored as it comes, null included; the low word of lParam asks for a repaint.
    font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam))
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT DefaultThenRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
    // The repaint comes after the default handling so that it draws the new text or enabled state.
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void DrawEdge3D(HDC hdc, const RECT& r, bool sunken)
{
    const COLORREF outerTopLeft = GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
    const COLORREF outerBottomRight = GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
    const COLORREF innerTopLeft = GetSysColor(sunken ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
    const COLORREF innerBottomRight = GetSysColor(sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
    // Top and left lines stop one pixel short, so the bottom and right lines own the far corners.
    auto frame = [&](const RECT& f, COLORREF topLeft, COLORREF bottomRight) {
        FillSolid(hdc, RECT{f.left, f.top, f.right - 1, f.top + 1}, topLeft);
        FillSolid(hdc, RECT{f.left, f.top, f.left + 1, f.bottom - 1}, topLeft);
        FillSolid(hdc, RECT{f.left, f.bottom - 1, f.right, f.bottom}, bottomRight);
        FillSolid(hdc, RECT{f.right - 1, f.top, f.right, f.bottom}, bottomRight);
    };
    frame(r, outerTopLeft, outerBottomRight);
    // The inner frame is inset one pixel; raised gives light then highlight at top-left, dark
    // shadow then shadow at bottom-right.
    frame(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, innerTopLeft, innerBottomRight);
}

WCHAR ToUpperChar(WCHAR c)
{
    if (c >= u'a' && c <= u'z')
        return WCHAR(c - 32);
    // 0xF7 is skipped as the one non-letter in this run; 0xFF's capital lies outside Latin-1, at
    // 0x178.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return WCHAR(c - 32);
    if (c == 0xFF)
        return 0x178;
    // For example 0x101 is odd in an even run, so it is small and gives 0x100; 0x13A is even in an
    // odd run and gives 0x139.
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs capitals and small letters; the odd runs flip parity.
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool small = oddRun ? (c % 2 == 0) : (c % 2 == 1);
        return small ? WCHAR(c - 1) : c;
    }
    return c;
}

WCHAR ToLowerChar(WCHAR c)
{
    if (c >= u'A' && c <= u'Z')
        return WCHAR(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return WCHAR(c + 32);
    if (c == 0x178)
        return 0xFF;
    // The same parity rule read the other way: 0x100 is even in an even run, so it is capital and
    // gives 0x101.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool capital = oddRun ? (c % 2 == 1) : (c % 2 == 0);
        return capital ? WCHAR(c + 1) : c;
    }
    return c;
}

} // namespace platform::controls

DWORD WINAPI CharUpperBuffW(LPWSTR lpsz, DWORD cchLength)
{
    if (!lpsz)
        return 0;
    // The buffer is changed in place for exactly cchLength units, zeros included, and that count
    // is returned.
    for (DWORD i = 0; i < cchLength; ++i)
        lpsz[i] = platform::controls::ToUpperChar(lpsz[i]);
    return cchLength;
}
