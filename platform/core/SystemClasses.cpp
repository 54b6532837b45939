// The system window classes that exist without registration: "Button", "Static", "Edit",
// "ScrollBar" and "tooltips_class32". What they do here is the part that needs no drawing of its
// own: notifications, owner drawing, text and its rules. An application class of the same name
// registered later takes precedence.
#include "platform/core/GdiServices.h"
#include "platform/core/WindowManager.h"

#include <unordered_map>

namespace platform::core {

namespace {

struct ControlState {
    HFONT font = nullptr;
    bool pressed = false;  // button: held down by the mouse or Space
    bool captured = false;
    UINT check = BST_UNCHECKED;
    HANDLE image = nullptr; // static: STM_SETIMAGE
    size_t limit = 30000;   // edit: EM_LIMITTEXT
    WCHAR passwordChar = 0;
    DWORD selStart = 0;
    DWORD selEnd = 0;
};

std::unordered_map<HWND, ControlState>& States()
{
    static std::unordered_map<HWND, ControlState> states;
    return states;
}

DWORD StyleOf(HWND hwnd)
{
    return DWORD(GetWindowLongW(hwnd, GWL_STYLE));
}

void Notify(HWND hwnd, WORD code)
{
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// Messages every system control answers the same way.
bool CommonMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETFONT:
        States()[hwnd].font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(States()[hwnd].font);
        return true;
    case WM_NCDESTROY:
        States().erase(hwnd);
        result = 0;
        return true;
    default:
        return false;
    }
}

// FIXME: push buttons draw their face, text, pressed look and focus rectangle with the system
// controls; owner-drawn buttons are complete here.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (CommonMessage(hwnd, message, wParam, lParam, result))
        return result;
    ControlState& state = States()[hwnd];
    const bool ownerDraw = (StyleOf(hwnd) & BS_TYPEMASK) == BS_OWNERDRAW;
    switch (message) {
    case WM_LBUTTONDBLCLK:
        if (ownerDraw) {
            // The second click of a double click is a notification of its own.
            Notify(hwnd, BN_DBLCLK);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        state.pressed = true;
        state.captured = true;
        SetCapture(hwnd);
        SetFocus(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        ControlState& s = States()[hwnd];
        if (!s.captured)
            return 0;
        const bool wasPressed = s.pressed;
        s.pressed = false;
        s.captured = false;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        RECT client{};
        GetClientRect(hwnd, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (wasPressed && PtInRect(&client, at))
            Notify(hwnd, BN_CLICKED);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd && state.captured) {
            state.captured = false;
            state.pressed = false;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !(lParam & (LPARAM(1) << 30))) {
            state.pressed = true;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && state.pressed) {
            state.pressed = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            Notify(hwnd, BN_CLICKED);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT:
        DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_GETDLGCODE:
        return DLGC_BUTTON |
               ((StyleOf(hwnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_GETCHECK:
        return state.check;
    case BM_SETCHECK:
        state.check = UINT(wParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case BM_GETSTATE:
        return state.check | (state.pressed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_CLICK:
        Notify(hwnd, BN_CLICKED);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        const HWND parent = GetParent(hwnd);
        if (hdc && parent) {
            // The colours the parent sets on the DC are the ones the drawing then finds there.
            SendMessageW(parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
            if (ownerDraw && IsWindow(hwnd)) {
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_BUTTON;
                dis.CtlID = UINT(GetDlgCtrlID(hwnd));
                dis.itemAction = ODA_DRAWENTIRE;
                const ControlState& s = States()[hwnd];
                dis.itemState = (s.pressed ? ODS_SELECTED : 0) | (GetFocus() == hwnd ? ODS_FOCUS : 0) |
                                (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
                dis.hwndItem = hwnd;
                dis.hDC = hdc;
                GetClientRect(hwnd, &dis.rcItem);
                SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            }
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// FIXME: text, bitmaps and borders are drawn with the system controls; the image is kept, not
// yet measured (the control keeps its size).
LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (CommonMessage(hwnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (StyleOf(hwnd) & SS_NOTIFY)
            Notify(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (StyleOf(hwnd) & SS_NOTIFY)
            Notify(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE: {
        ControlState& state = States()[hwnd];
        const HANDLE previous = state.image;
        state.image = reinterpret_cast<HANDLE>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(States()[hwnd].image);
    case WM_SETTEXT:
        DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

WCHAR Upper(WCHAR c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return WCHAR(c - 32);
    return c;
}

WCHAR Lower(WCHAR c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return WCHAR(c + 32);
    return c;
}

void SetEditText(HWND hwnd, const WideString& text)
{
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(hwnd, nullptr, TRUE);
}

WideString TextOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? w->text : WideString();
}

// FIXME: caret, selection, cursor keys, clipboard, scrolling and drawing come with the system
// controls; here typing appends at the end and Backspace removes the last character, with the
// style rules (limit, capitals, digits only, read-only) applied.
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (CommonMessage(hwnd, message, wParam, lParam, result))
        return result;
    ControlState& state = States()[hwnd];
    const DWORD style = StyleOf(hwnd);
    switch (message) {
    case WM_CHAR: {
        if (style & ES_READONLY)
            return 0;
        WideString text = TextOf(hwnd);
        WCHAR c = WCHAR(wParam);
        if (c == 8) {
            if (text.empty())
                return 0;
            text.pop_back();
        } else if (c == 13 && (style & ES_MULTILINE)) {
            if (text.size() + 2 > state.limit)
                return 0;
            text += u"\r\n";
        } else if (c < 32) {
            return 0; // a single-line edit ignores Enter; Tab and Escape type nothing
        } else {
            if ((style & ES_NUMBER) && (c < u'0' || c > u'9'))
                return 0;
            if (style & ES_UPPERCASE)
                c = Upper(c);
            else if (style & ES_LOWERCASE)
                c = Lower(c);
            if (text.size() >= state.limit) {
                Notify(hwnd, EN_MAXTEXT);
                return 0;
            }
            text.push_back(c);
        }
        SetEditText(hwnd, text);
        States()[hwnd].selStart = States()[hwnd].selEnd = DWORD(text.size());
        Notify(hwnd, EN_UPDATE);
        Notify(hwnd, EN_CHANGE);
        return 0;
    }
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        SetEditText(hwnd, text ? WideString(text) : WideString());
        state.selStart = state.selEnd = 0;
        Notify(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | ((style & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
    case EM_LIMITTEXT:
        state.limit = wParam ? size_t(wParam) : size_t(0x7FFFFFFE);
        return 0;
    case EM_GETLIMITTEXT:
        return LRESULT(state.limit);
    case EM_SETREADONLY:
        SetWindowLongW(hwnd, GWL_STYLE, LONG(wParam ? (style | ES_READONLY) : (style & ~DWORD(ES_READONLY))));
        return TRUE;
    case EM_SETPASSWORDCHAR:
        state.passwordChar = WCHAR(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return state.passwordChar;
    case EM_SETSEL: {
        const DWORD length = DWORD(TextOf(hwnd).size());
        const auto clampPos = [length](LONG_PTR v) { return v < 0 || DWORD(v) > length ? length : DWORD(v); };
        state.selStart = clampPos(LONG_PTR(wParam));
        state.selEnd = clampPos(lParam);
        return 0;
    }
    case EM_GETSEL:
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = state.selStart;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = state.selEnd;
        return MAKELRESULT(state.selStart, state.selEnd);
    case WM_CTLCOLOREDIT:
    case WM_PAINT:
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// FIXME: scroll-bar controls and tooltips draw and track the mouse with the system controls.
LRESULT CALLBACK PlainControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (CommonMessage(hwnd, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void AddSystemClass(const WCHAR* name, UINT style, WNDPROC proc, LPCWSTR cursor)
{
    State& s = GetState();
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->key = FoldClassName(c->name);
    c->atom = s.nextAtom++;
    c->system = true;
    c->info.style = style;
    c->info.lpfnWndProc = proc;
    c->info.hCursor = LoadCursorW(nullptr, cursor);
    s.classes.push_back(std::move(c));
}

} // namespace

void EnsureSystemClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    AddSystemClass(u"Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, ButtonProc, IDC_ARROW);
    AddSystemClass(u"Static", CS_DBLCLKS | CS_PARENTDC, StaticProc, IDC_ARROW);
    AddSystemClass(u"Edit", CS_DBLCLKS | CS_PARENTDC, EditProc, IDC_IBEAM);
    AddSystemClass(u"ScrollBar", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, PlainControlProc, IDC_ARROW);
    AddSystemClass(u"tooltips_class32", CS_DBLCLKS | CS_SAVEBITS, PlainControlProc, IDC_ARROW);
}

} // namespace platform::core
