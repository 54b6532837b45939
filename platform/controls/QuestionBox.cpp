// MessageBoxA and MessageBoxW: the question box as a window of its own with its own modal loop.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/SystemProcs.h"
#include "platform/core/ControlsServices.h"

#include <algorithm>
#include <cmath>

namespace platform::controls {

namespace {

// Layout sizes in pixels, shared by the sizing in MessageBoxW and by PaintBox.
constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kMaxTextWidth = 420;
constexpr int kMinTextWidth = 120;

struct BoxButton {
    int id;
    const WCHAR* text;
};

// One QuestionBox lives on MessageBoxW's stack for a single call. The window procedure reaches it
// only through the boxes table, and the modal loop watches done.
struct QuestionBox {
    UINT type = 0;
    WideString text;
    bool icon = false;
    RECT textRect{};
    int bandTop = 0; // where the button band starts
    std::vector<HWND> buttons;
    size_t defaultButton = 0; // what Enter presses when no button has the focus
    int result = 0;
    bool done = false;
};

StateTable<QuestionBox*> boxes; // the box's window -> the state living in MessageBoxW's frame

// Returns nullptr for messages that arrive before MessageBoxW registers the box, during
// CreateWindowExW, and after the entry is dropped. This is why every use in the procedure checks
// for null.
QuestionBox* BoxOf(HWND hwnd)
{
    QuestionBox** slot = boxes.Find(hwnd);
    return slot ? *slot : nullptr;
}

// The low four bits of the type choose the button set, and any unlisted value falls back to a lone
// OK. The '&' in each label marks the mnemonic that BoxKey matches against typed characters.
std::vector<BoxButton> ButtonsFor(UINT type)
{
    switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Annulla"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Interrompi"}, {IDRETRY, u"&Riprova"}, {IDIGNORE, u"&Ignora"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&S\u00EC"}, {IDNO, u"&No"}, {IDCANCEL, u"Annulla"}};
    case MB_YESNO: return {{IDYES, u"&S\u00EC"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Riprova"}, {IDCANCEL, u"Annulla"}};
    default: return {{IDOK, u"OK"}};
    }
}

// What Escape and the close request answer: Cancel when there is one, OK for a lone OK button,
// otherwise nothing (a Yes/No box must be answered).
int EscapeAnswer(UINT type)
{
    switch (type & 0xF) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return 0;
    }
}

HFONT BoxFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The first answer wins. Later clicks or keys in the same pass of the loop cannot overwrite the
// result.
void Answer(QuestionBox& box, int id)
{
    if (box.done)
        return;
    box.result = id;
    box.done = true;
}

// The question icon: a blue disc with a white question mark.
void PaintQuestionIcon(HDC hdc, int left, int top)
{
    // The disc is drawn as one-pixel rows whose half-width comes from the circle equation at the
    // row's centre. With r = 16 and y = 0, dy is -15.5, and sqrt(256 - 240.25) ≈ 3.97 rounds to 4,
    // giving an 8-pixel row. Rows that round to zero are skipped.
    const double r = kIconSize / 2.0;
    HBRUSH disc = CreateSolidBrush(RGB(0x1E, 0x5A, 0xC8));
    for (int y = 0; y < kIconSize; ++y) {
        const double dy = y + 0.5 - r;
        const int half = int(std::lround(std::sqrt(std::max(0.0, r * r - dy * dy))));
        if (half <= 0)
            continue;
        const RECT row{left + int(r) - half, top + y, left + int(r) + half, top + y + 1};
        FillRect(hdc, &row, disc);
    }
    DeleteObject(disc);
    // The font is created and deleted on every paint. The old font, colour and mode are put back
    // so the DC is returned as it was found.
    HFONT font = CreateFontW(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, u"Arial");
    HGDIOBJ old = SelectObject(hdc, font);
    const COLORREF oldColour = SetTextColor(hdc, RGB(0xFF, 0xFF, 0xFF));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    RECT box{left, top, left + kIconSize, top + kIconSize};
    DrawTextW(hdc, u"?", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldColour);
    SelectObject(hdc, old);
    DeleteObject(font);
}

void PaintBox(HWND hwnd, HDC hdc, const QuestionBox& box)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The text area takes the window colour and the button band the button-face colour. Together
    // they cover the whole client area, which is why WM_ERASEBKGND can skip erasing.
    FillSolid(hdc, RECT{0, 0, rc.right, box.bandTop}, GetSysColor(COLOR_WINDOW));
    FillSolid(hdc, RECT{0, box.bandTop, rc.right, rc.bottom}, GetSysColor(COLOR_BTNFACE));
    if (box.icon)
        PaintQuestionIcon(hdc, kMargin, kMargin);
    HGDIOBJ old = SelectObject(hdc, BoxFont());
    const COLORREF oldColour = SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    // Copied because DrawTextW takes a non-const rectangle.
    RECT textRect = box.textRect;
    DrawTextW(hdc, box.text.c_str(), int(box.text.size()), &textRect, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldColour);
    SelectObject(hdc, old);
}

// Returns -1 when the focus is on none of the box's buttons.
int FocusedButtonIndex(const QuestionBox& box)
{
    HWND focus = GetFocus();
    for (size_t i = 0; i < box.buttons.size(); ++i)
        if (box.buttons[i] == focus)
            return int(i);
    return -1;
}

void MoveFocus(QuestionBox& box, int step)
{
    if (box.buttons.empty())
        return;
    const int count = int(box.buttons.size());
    int index = FocusedButtonIndex(box);
    // Wraps in both directions. With 3 buttons, index 0 and step -1, the sum is ((-1 % 3) + 3) % 3
    // = 2. When no button has the focus, the first button receives it.
    index = index < 0 ? 0 : ((index + step) % count + count) % count;
    SetFocus(box.buttons[size_t(index)]);
}

// Keys the box answers itself, as a dialog does; false lets the message go its usual way.
bool BoxKey(QuestionBox& box, const MSG& msg)
{
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        switch (msg.wParam) {
        case VK_RETURN: {
            const int index = FocusedButtonIndex(box);
            if (index >= 0)
                Answer(box, ControlId(box.buttons[size_t(index)]));
            else if (box.defaultButton < box.buttons.size())
                Answer(box, ControlId(box.buttons[box.defaultButton]));
            return true;
        }
        case VK_ESCAPE:
            if (const int answer = EscapeAnswer(box.type))
                Answer(box, answer);
            return true;
        case VK_TAB:
            MoveFocus(box, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
            return true;
        case VK_LEFT:
        case VK_UP:
            MoveFocus(box, -1);
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(box, 1);
            return true;
        default:
            return false;
        }
    }
    // A typed character is matched against each button's '&' mnemonic, ignoring case. Every
    // printable character is consumed even when nothing matches, so it never reaches a button.
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        const WCHAR c = WCHAR(msg.wParam);
        if (c == u'\r' || c == 27 || c == u'\t')
            return true; // already handled as keys
        if (c <= u' ')
            return false; // Space presses the focused button through the button itself
        const WCHAR letter = ToUpperChar(c);
        for (HWND button : box.buttons) {
            WCHAR text[64] = {};
            GetWindowTextW(button, text, 64);
            // The loop stops before the last character, so text[i + 1] is always inside the
            // string.
            for (int i = 0; text[i] && text[i + 1]; ++i) {
                if (text[i] == u'&' && ToUpperChar(text[i + 1]) == letter) {
                    Answer(box, ControlId(button));
                    return true;
                }
            }
        }
        return true;
    }
    return false;
}

} // namespace

// The procedure answers only through the box found for this window. On WM_NCDESTROY the entry is
// dropped, so a destroyed window can never reach the stack-held state.
LRESULT CALLBACK QuestionBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    QuestionBox* box = BoxOf(hwnd);
    switch (msg) {
    case WM_NCDESTROY:
        boxes.Drop(hwnd);
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) {
            if (box)
                PaintBox(hwnd, hdc, *box);
        });
    // Only a notification whose lParam is one of the box's own buttons counts. LOWORD(wParam) is
    // then the button's control id, which MessageBoxW set to the answer value.
    case WM_COMMAND:
        if (box && lParam) {
            for (HWND button : box->buttons)
                if (button == reinterpret_cast<HWND>(lParam))
                    Answer(*box, LOWORD(wParam));
        }
        return 0;
    case WM_CLOSE:
        // A dialog's close request is its Cancel command: it answers like Escape, and a Yes/No box
        // ignores it.
        if (box)
            if (const int answer = EscapeAnswer(box->type))
                Answer(*box, answer);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls

using namespace platform::controls;

int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType)
{
    QuestionBox box;
    box.type = uType;
    box.text = lpText ? lpText : u"";
    // Any nonzero value in the 0xF0 bits shows the same question-mark icon.
    box.icon = (uType & 0xF0) != 0;
    const WideString caption = lpCaption ? lpCaption : u"Errore";
    const std::vector<BoxButton> buttonKinds = ButtonsFor(uType);

    // Measure the text to size the box.
    HDC measure = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(measure, BoxFont());
    RECT textSize{0, 0, kMaxTextWidth, 0};
    DrawTextW(measure, box.text.c_str(), int(box.text.size()), &textSize,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(measure, oldFont);
    DeleteDC(measure);
    // Example with an icon and text measuring 200×30. textLeft = 14 + 44 = 58, contentHeight = 32,
    // textTop = 15, bandTop = 60. For OK/Cancel, buttonsWidth = 158, so width = max(272, 186) =
    // 272 and height = 60 + 45 = 105.
    const int textWidth = std::max<int>(kMinTextWidth, textSize.right - textSize.left);
    const int textHeight = std::max<int>(textSize.bottom - textSize.top, 16);
    const int textLeft = kMargin + (box.icon ? kIconSize + 12 : 0);
    const int contentHeight = std::max(box.icon ? kIconSize : 0, textHeight);
    const int textTop = kMargin + (contentHeight - textHeight) / 2;
    box.textRect = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};
    box.bandTop = kMargin + contentHeight + kMargin;
    // ButtonsFor returns at least one button in every case, so size() - 1 cannot wrap around.
    const int buttonsWidth = int(buttonKinds.size()) * kButtonWidth + int(buttonKinds.size() - 1) * kButtonGap;
    const int width = std::max(textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin);
    const int height = box.bandTop + 11 + kButtonHeight + 11;

    // Modal to the whole program (MB_TASKMODAL, or no owner) or to the owner's window.
    HWND previousActive = GetActiveWindow();
    std::vector<HWND> disabled;
    HWND ownerTop = hWnd;
    // Climbs from a child control to its top-level ancestor, since that is the window to disable.
    while (ownerTop && (GetWindowLongW(ownerTop, GWL_STYLE) & WS_CHILD))
        ownerTop = GetParent(ownerTop);
    // Exactly the windows that were enabled are recorded in disabled. Only those are re-enabled
    // later, so windows the program had disabled itself stay disabled.
    const bool taskModal = (uType & MB_TASKMODAL) || !ownerTop;
    const std::vector<HWND> candidates = taskModal ? platform::core::TopLevelWindows() : std::vector<HWND>{ownerTop};
    for (HWND w : candidates) {
        if (IsWindow(w) && IsWindowEnabled(w)) {
            disabled.push_back(w);
            EnableWindow(w, FALSE);
        }
    }
    // Owned by the window the program was working in, so the desktop keeps the box in front of it
    // and a click on the disabled window brings the box forward.
    HWND owner = ownerTop ? ownerTop : previousActive;

    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // The box is centred on the screen and clamped at 0, so a box larger than the screen starts at
    // the top-left corner.
    const int x = std::max(0, (screenW - width) / 2);
    const int y = std::max(0, (screenH - height) / 2);
    HWND hwnd = CreateWindowExW(WS_EX_DLGMODALFRAME | ((uType & MB_TOPMOST) ? WS_EX_TOPMOST : 0), kQuestionBoxClass,
                                caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, width, height, owner,
                                nullptr, nullptr, nullptr);
    int result = 0;
    if (hwnd) {
        // Registered immediately after creation, before the buttons exist. The WM_COMMAND and key
        // handling can find the box from here on.
        boxes.Make(hwnd) = &box;
        // Buttons right-aligned in the band below the text, as on the desktop's own boxes.
        int bx = width - kMargin - buttonsWidth;
        const int by = box.bandTop + 11;
        for (const BoxButton& kind : buttonKinds) {
            HWND button = CreateWindowExW(0, u"Button", kind.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                          bx, by, kButtonWidth, kButtonHeight, hwnd,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kind.id)), nullptr, nullptr);
            if (button) {
                SendMessageW(button, WM_SETFONT, WPARAM(BoxFont()), FALSE);
                box.buttons.push_back(button);
            }
            bx += kButtonWidth + kButtonGap;
        }
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        // MB_DEFBUTTON3 is tested first, and the choice is clamped to the last button.
        // MB_DEFBUTTON3 on an OK/Cancel box therefore selects index 1.
        const size_t defaultIndex = (uType & MB_DEFBUTTON3) ? 2 : (uType & MB_DEFBUTTON2) ? 1 : 0;
        if (!box.buttons.empty()) {
            box.defaultButton = std::min(defaultIndex, box.buttons.size() - 1);
            SetFocus(box.buttons[box.defaultButton]);
        }
        UpdateWindow(hwnd);

        // The loop ends on an answer, when the box window is gone, or when the pump reports no
        // further message.
        ModalPump pump(owner, MSGF_DIALOGBOX, hwnd);
        while (!box.done && IsWindow(hwnd)) {
            MSG msg;
            if (!pump.Next(msg))
                break;
            // Only messages for the box or its buttons go through BoxKey first. Everything else is
            // translated and dispatched normally, so other windows keep painting.
            const bool forBox = msg.hwnd == hwnd || (msg.hwnd && IsChild(hwnd, msg.hwnd));
            if (forBox && BoxKey(box, msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // A loop left without an answer returns 0.
        result = box.done ? box.result : 0;
        // The program's windows come back before the box goes, so activation returns to them.
        for (HWND w : disabled)
            if (IsWindow(w))
                EnableWindow(w, TRUE);
        disabled.clear();
        // The entry is dropped before DestroyWindow, so messages sent during teardown find no box.
        if (IsWindow(hwnd)) {
            boxes.Drop(hwnd);
            DestroyWindow(hwnd);
        }
        if (previousActive && IsWindow(previousActive))
            SetForegroundWindow(previousActive);
        pump.RepostQuit();
    }
    // Reached with entries only when window creation failed, because the success path has already
    // emptied disabled.
    for (HWND w : disabled)
        if (IsWindow(w))
            EnableWindow(w, TRUE);
    return result;
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    // Narrow text is taken byte for byte as code units (0xEC is ì).
    auto widen = [](LPCSTR text) {
        WideString wide;
        for (const char* p = text; p && *p; ++p)
            wide.push_back(WCHAR(static_cast<unsigned char>(*p)));
        return wide;
    };
    const WideString text = widen(lpText);
    const WideString caption = widen(lpCaption);
    // A null caption is passed on as null, so the wide call's default caption applies, while a
    // null text becomes an empty string.
    return MessageBoxW(hWnd, text.c_str(), lpCaption ? caption.c_str() : nullptr, uType);
}
