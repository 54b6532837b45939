// The "Button" class: push buttons drawn here and owner-drawn buttons drawn by the parent.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/SystemProcs.h"

#include <windowsx.h>

namespace platform::controls {

namespace {

struct ButtonState {
    HFONT font = nullptr;
    bool pressed = false;    // the pressed look
    bool mouseDown = false;  // a left-button press captured by the button
    bool spaceDown = false;  // Space held while focused
    bool clickAfterDouble = true; // false after a double click, whose release is not a second click
    UINT check = BST_UNCHECKED;
    bool focused = false; // kept here: during WM_KILLFOCUS the window manager may still name us
};

StateTable<ButtonState> buttons;

bool IsOwnerDrawn(HWND hwnd)
{
    return (StyleOf(hwnd) & BS_TYPEMASK) == BS_OWNERDRAW;
}

// A push button draws its own face; the parent's brush only matters to owner-drawn buttons.
void PaintPushButton(HWND hwnd, HDC hdc, const RECT& rc, const ButtonState& state)
{
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const bool focused = state.focused;
    RECT face = rc;
    if (focused || (StyleOf(hwnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        // The button Enter would press carries a dark outline.
        FrameRect(hdc, &face, GetSysColorBrush(COLOR_3DDKSHADOW));
        InflateRect(&face, -1, -1);
    }
    if (state.pressed)
        FrameRect(hdc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        DrawEdge3D(hdc, face, false);

    const int length = GetWindowTextLengthW(hwnd);
    WideString text(size_t(length) + 1, 0);
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(size_t(length));
    RECT textRect = rc;
    if (state.pressed)
        OffsetRect(&textRect, 1, 1);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(
        hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(hdc, text.c_str(), int(text.size()), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    if (focused) {
        RECT focus = rc;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(hdc, &focus);
    }
}

// One drawing of the button on `hdc`: the parent chooses colours (and may change the font) with
// WM_CTLCOLORBTN, then an owner-drawn button is drawn by the parent on the same DC, told what
// changed (`action`: ODA_DRAWENTIRE, ODA_SELECT or ODA_FOCUS).
void Draw(HWND hwnd, HDC hdc, UINT action = ODA_DRAWENTIRE)
{
    ButtonState* state = buttons.Find(hwnd);
    if (!state)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ oldFont = SelectObject(hdc, state->font ? state->font : DefaultControlFont());
    ControlColor(hwnd, hdc, WM_CTLCOLORBTN);
    state = buttons.Find(hwnd); // the parent may have done anything meanwhile
    if (state) {
        if (IsOwnerDrawn(hwnd)) {
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_BUTTON;
            item.CtlID = UINT(ControlId(hwnd));
            item.itemAction = action;
            if (state->pressed)
                item.itemState |= ODS_SELECTED;
            if (state->focused)
                item.itemState |= ODS_FOCUS;
            if (!IsWindowEnabled(hwnd))
                item.itemState |= ODS_DISABLED;
            item.hwndItem = hwnd;
            item.hDC = hdc;
            item.rcItem = rc;
            HWND parent = GetParent(hwnd);
            if (parent)
                SendMessageW(parent, WM_DRAWITEM, WPARAM(item.CtlID), LPARAM(&item));
        } else {
            PaintPushButton(hwnd, hdc, rc, *state);
        }
    }
    SelectObject(hdc, oldFont);
}

// A press, release or focus change: the parent draws an owner-drawn button at once, as the system
// has it do, told which of the two changed; a push button is painted with the next paint.
void Redraw(HWND hwnd, UINT action)
{
    if (!IsOwnerDrawn(hwnd)) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    Draw(hwnd, hdc, action);
    ReleaseDC(hwnd, hdc);
}

void SetPressed(HWND hwnd, ButtonState& state, bool pressed)
{
    if (state.pressed == pressed)
        return;
    state.pressed = pressed;
    Redraw(hwnd, ODA_SELECT);
}

bool PointInside(HWND hwnd, LPARAM lParam)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

// Releases the pressed look and reports the click; the parent may destroy the button in the
// notification, so nothing of its state is touched afterwards.
void Release(HWND hwnd, ButtonState& state, bool click)
{
    SetPressed(hwnd, state, false);
    if (click)
        NotifyParent(hwnd, BN_CLICKED);
}

// A press whose release went to another window (it was queued before the button took the mouse)
// must not hold the button down for good.
bool ForgetLostPress(HWND hwnd, ButtonState& state)
{
    if (!state.mouseDown || GetKeyState(VK_LBUTTON) < 0)
        return false;
    state.mouseDown = false;
    state.clickAfterDouble = true;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (ButtonState* again = buttons.Find(hwnd))
        SetPressed(hwnd, *again, false);
    return true;
}

// A left-button press: the button takes the mouse and the focus and looks pressed. `clickOnRelease`
// is false for the second press of a double click, whose release is not a click of its own.
// Taking the focus runs the program's code, which may destroy the button: its state is looked up
// again afterwards.
void PressWithMouse(HWND hwnd, ButtonState& state, bool clickOnRelease)
{
    state.clickAfterDouble = clickOnRelease;
    SetCapture(hwnd);
    state.mouseDown = true;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (ButtonState* again = buttons.Find(hwnd))
        SetPressed(hwnd, *again, true);
}

} // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ButtonState* state = buttons.ForMessage(hwnd, msg);
    if (!state)
        return DefWindowProcW(hwnd, msg, wParam, lParam);

    switch (msg) {
    case WM_NCDESTROY:
        buttons.Drop(hwnd);
        break;
    case WM_GETDLGCODE: {
        const DWORD type = StyleOf(hwnd) & BS_TYPEMASK;
        return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Draw(hwnd, hdc); });
    case WM_SETFONT:
        return SetControlFont(hwnd, state->font, wParam, lParam);
    case WM_GETFONT:
        return LRESULT(state->font);
    case WM_SETTEXT:
    case WM_ENABLE:
        if (msg == WM_ENABLE && !wParam) {
            state->mouseDown = state->spaceDown = false;
            state->pressed = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return DefaultThenRepaint(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        if (IsOwnerDrawn(hwnd)) {
            // An owner-drawn button reports the second click of a double click as its own code.
            PressWithMouse(hwnd, *state, false);
            NotifyParent(hwnd, BN_DBLCLK);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        PressWithMouse(hwnd, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (state->mouseDown && !ForgetLostPress(hwnd, *state))
            SetPressed(hwnd, *state, PointInside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (state->mouseDown) {
            const bool click = state->pressed && state->clickAfterDouble && PointInside(hwnd, lParam);
            state->mouseDown = false;
            state->clickAfterDouble = true;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if ((state = buttons.Find(hwnd)) != nullptr)
                Release(hwnd, *state, click);
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (state->mouseDown) {
            state->mouseDown = false;
            SetPressed(hwnd, *state, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            if (ForgetLostPress(hwnd, *state) && !(state = buttons.Find(hwnd)))
                return 0;
            if (!state->spaceDown && !state->mouseDown) {
                state->spaceDown = true;
                SetPressed(hwnd, *state, true);
            }
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            if (state->spaceDown) {
                state->spaceDown = false;
                Release(hwnd, *state, true);
            }
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == u' ')
            return 0;
        break;
    case WM_SETFOCUS:
        state->focused = true;
        Redraw(hwnd, ODA_FOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        if (state->spaceDown) {
            state->spaceDown = false;
            state->pressed = false;
        }
        if (state->mouseDown && GetCapture() == hwnd)
            ReleaseCapture();
        if ((state = buttons.Find(hwnd)) != nullptr) {
            state->pressed = false;
            Redraw(hwnd, ODA_FOCUS);
        }
        return 0;
    case BM_CLICK:
        NotifyParent(hwnd, BN_CLICKED);
        return 0;
    case BM_GETSTATE:
        return (state->pressed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0) | state->check;
    case BM_SETSTATE:
        SetPressed(hwnd, *state, wParam != 0);
        return 0;
    case BM_GETCHECK:
        return state->check;
    case BM_SETCHECK:
        state->check = UINT(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    HWND button = GetDlgItem(hDlg, nIDButton);
    return button ? UINT(SendMessageW(button, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    HWND button = GetDlgItem(hDlg, nIDButton);
    if (!button)
        return FALSE;
    SendMessageW(button, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

