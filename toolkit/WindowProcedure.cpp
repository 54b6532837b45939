/*
 * Each message is handled by one switch that looks up the window's element and loads the two
 * cursors on the first message. Harder cases go to helpers in the anonymous namespace. These
 * helpers share the process-wide state defined here: activeForm and activePanel follow activation,
 * scrollTarget picks the panel for the wheel, and mouseTracking blocks a second hover/leave
 * request until WM_MOUSELEAVE clears it. A helper that returns true has answered the message, and
 * the default procedure is skipped. Every other path ends in DefaultProcessing.
 */
#include "toolkit/WindowProcedure.h"

#include "toolkit/Button.h"
#include "toolkit/Child.h"
#include "toolkit/ElementRegistry.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"
#include "toolkit/RoutedControls.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"
#include "toolkit/drawing/Drawing.h"
#include "toolkit/panels/PanelChildren.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>

namespace VornUtility {

HWND mainWindowHandle = nullptr;
Form* activeForm = nullptr;
PanelChildren* activePanel = nullptr;
PanelChildren* scrollTarget = nullptr;
bool mouseTracking = false;
bool applicationBusy = false;
bool blockScreenSaver = false;
HCURSOR waitCursorHandle = nullptr;
HCURSOR handCursorHandle = nullptr;

namespace {

// The text a toolbar item's tooltip asks for; the tooltip reads it after the procedure returned.
std::array<WCHAR, toolTipBufferLength> toolTipDisplayText{};

// A subclassed control keeps its native behaviour only through this call, so returning early for a
// message removes the control's own handling of it.
LRESULT DefaultProcessing(WNDPROC base, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (base)
        return CallWindowProcW(base, window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// WM_ACTIVATE comes both when a window gains activation and when it loses it. The foreground
// window decides which case applies, not wParam. A newly active form first makes the previous form
// give up its hot keys and closes the active panel, and only then registers its own.
void Activation(GUIElement* element, HWND window)
{
    HWND foreground = GetForegroundWindow();
    if (auto* form = dynamic_cast<Form*>(element)) {
        // Any change in a form's activation forgets the wheel target, so a panel clicked earlier
        // no longer takes the wheel.
        scrollTarget = nullptr;
        if (foreground != window) {
            form->UnregisterHotKeys();
            form->Deactivated();
            return;
        }
        if (activeForm) {
            activeForm->UnregisterHotKeys();
            activeForm->Deactivated();
        }
        if (activePanel) {
            activePanel->Deactivated();
            activePanel = nullptr;
        }
        form->RegisterHotKeys();
        form->Activated();
        activeForm = form;
        // The dialog forms stay in front of the form they were opened over, the newest in front,
        // so none can hide behind its disabled owner.
        for (Form* dialog : form->openDialogs)
            if (dialog->created && form->handle)
                SetWindowPos(dialog->handle, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    } else if (auto* panel = dynamic_cast<PanelChildren*>(element)) {
        // A panel becomes activePanel only while its own window is in front, and the panel before
        // it is told it was deactivated.
        if (foreground == window) {
            if (activePanel)
                activePanel->Deactivated();
            panel->Activated();
            activePanel = panel;
        } else {
            panel->Deactivated();
        }
    }
}

// wParam is the hot key id, read as a 1-based index into the form's hotKeys: id 1 is hotKeys[0],
// and 0 or any id above the count is ignored. If the registering form is not in front, the
// foreground form's first entry with the same modifiers and key runs instead. Nothing runs when
// the foreground window is not a form.
void HotKeyMessage(GUIElement* element, HWND window, WPARAM wParam)
{
    HWND foreground = GetForegroundWindow();
    auto* form = dynamic_cast<Form*>(element);
    if (!form)
        return;
    size_t count = form->hotKeys.size();
    if (wParam < 1 || wParam > count)
        return;
    // The entry is a copy, so it stays valid even if the handler changes hotKeys.
    const HotKey entry = form->hotKeys[wParam - 1];
    if (foreground == window) {
        if (entry.handler)
            entry.handler(form, entry.modifiers, entry.virtualKey);
        return;
    }
    auto* other = dynamic_cast<Form*>(ElementRegistry::FindByHandle(foreground));
    if (!other)
        return;
    for (const HotKey& candidate : other->hotKeys) {
        if (candidate.modifiers == entry.modifiers && candidate.virtualKey == entry.virtualKey) {
            if (candidate.handler)
                candidate.handler(other, candidate.modifiers, candidate.virtualKey);
            return;
        }
    }
}

// WM_COMMAND's high word when no control sends it: a menu item, or an accelerator key.
constexpr WORD kFromMenu = 0;
constexpr WORD kFromAccelerator = 1;

// Returns true with `result` set when the message is answered here.
bool Command(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // A menu click has no control handle and code 0, and its item is found by the id in the low
    // word. A checkable item flips its flag before OnClick, so the handler sees the new state.
    WORD code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (!control && code == kFromMenu) {
        SubMenu* item = ElementRegistry::FindMenuItem(LOWORD(wParam));
        if (!item)
            return false;
        if (item->checkable) {
            item->checked = !item->IsChecked();
            if (item->created)
                item->ApplyCheck();
        }
        if (item->OnClick)
            item->OnClick(item);
        // A handled menu click still returns false, so the message goes on to default processing.
        return false;
    }
    // An accelerator command has no control to look up, so it passes through untouched.
    if (!control && code == kFromAccelerator)
        return false;
    GUIElement* ctl = ElementRegistry::FindByHandle(control);
    if (!ctl)
        return false;
    if (auto* command = dynamic_cast<CommandElement*>(ctl)) {
        // The check box's state is read from the live button when its window exists, otherwise
        // from the stored flag. The inverse is written to the flag and, when the window exists, to
        // the button. After that the check box fires OnClick below, as other command elements do.
        if (auto* checkBox = dynamic_cast<CheckBox*>(ctl)) {
            HWND parentWindow = checkBox->parent ? checkBox->parent->handle : nullptr;
            bool current = checkBox->created ? IsDlgButtonChecked(parentWindow, checkBox->id) == BST_CHECKED
                                             : checkBox->checked;
            checkBox->checked = !current;
            if (checkBox->created)
                CheckDlgButton(parentWindow, checkBox->id, checkBox->checked ? BST_CHECKED : BST_UNCHECKED);
        }
        // A combo box fires OnClick only for a selection change, and a plain click opens its list.
        // When CloseUp or DropDown returns false, the message is answered with 1 and the default
        // procedure is skipped.
        if (auto* combo = dynamic_cast<ComboBox*>(ctl)) {
            if (code == CBN_SELCHANGE && command->OnClick) {
                command->OnClick(ctl);
            } else if (code == BN_CLICKED) { // clicked as a button is
                if (combo->created)
                    SendMessageW(combo->handle, CB_SHOWDROPDOWN, TRUE, 0);
            } else if (code == CBN_CLOSEUP) {
                if (!combo->CloseUp()) {
                    result = 1;
                    return true;
                }
            } else if (code == CBN_DROPDOWN) {
                if (!combo->DropDown()) {
                    result = 1;
                    return true;
                }
            }
        } else if (dynamic_cast<ListBox*>(ctl)) {
            // A list box ignores every notification except a selection change.
            if (code == LBN_SELCHANGE && command->OnClick)
                command->OnClick(ctl);
        } else if (command->OnClick) {
            // Every other command element fires OnClick for any notification code it sends.
            command->OnClick(ctl);
        }
    } else if (ctl->kind == "toolbar") {
        // Toolbar buttons report through the toolbar's handle. The low word is the clicked item's
        // id, and that item is looked up as its own element.
        GUIElement* item = ElementRegistry::FindById(LOWORD(wParam));
        if (auto* clickable = dynamic_cast<CommandElement*>(item); clickable && clickable->OnClick)
            clickable->OnClick(item);
    }
    return false;
}

// wParam is the control id. The function returns false for anything that is not a registered
// Button of type ODT_BUTTON, which lets default handling run. It paints background, frame, image,
// text and focus rectangle in that order, so each layer lies over the one before.
bool DrawButton(WPARAM wParam, LPARAM lParam)
{
    auto* button = dynamic_cast<Button*>(ElementRegistry::FindById(int32_t(wParam)));
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (!button || !item || item->CtlType != ODT_BUTTON)
        return false;
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    int32_t w = r.right - r.left;
    int32_t h = r.bottom - r.top;
    COLORREF textColour = GetTextColor(dc);

    // The text is centred vertically by the height of the font the system selected into the dc.
    FontSpec measure;
    // Selecting a font only to get back the handle it replaced reveals the dc's current font. Its
    // LOGFONT height sets the text offset, and the old font is put back at once.
    HGDIOBJ previous = SelectObject(dc, measure.GetFontHandle());
    LOGFONTW current{};
    GetObjectW(previous, sizeof(LOGFONTW), &current);
    SelectObject(dc, previous);
    // Example: an item 25 high with an lfHeight of 16 gives (25 - 16) / 2 = 4. A font taller than
    // the item is clamped to an offset of 0.
    int32_t offset = std::max<int32_t>((h - current.lfHeight) / 2, 0);

    // The item's dc belongs to the system: drawn into, never released.
    Drawing drawing(button);
    drawing.AttachDC(dc);
    drawing.FillRectangle(r.left, r.top, w, h, GetBkColor(dc));
    COLORREF frame = textColour;
    if (item->itemState & ODS_DISABLED) {
        // A disabled button gets fixed grey text and a darker grey frame, whatever the dc's
        // colours are.
        textColour = 0x969696;
        frame = 0x696969;
    } else if (item->itemState & ODS_SELECTED) {
        // While pressed, the frame takes the inverse of the text colour: black text 0x000000 gives
        // a white frame 0xFFFFFF.
        frame = 0xFFFFFF - textColour;
    }
    drawing.FrameRectangle(r.left, r.top, w, h, frame);
    // DrawImage returns the horizontal space the image took, and the text is drawn after it in the
    // width that is left.
    int32_t start = button->DrawImage(drawing, r, (item->itemState & ODS_SELECTED) != 0);
    drawing.PaintTextNarrow(r.left + start, r.top + offset, w - start, h, button->GetTextNarrow(), start > 0 ? 0 : 2,
        textColour, nullptr);
    if (item->itemState & ODS_FOCUS) {
        RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        DrawFocusRect(dc, &focus);
    }
    drawing.End();
    // Returning true answers WM_DRAWITEM, so nothing else draws the item.
    return true;
}

// The sender is found by the notifying window's handle, and codes without a case are ignored. No
// case answers the message, so every notification still reaches default processing.
void NotifyMessage(LPARAM lParam)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return;
    int code = int(header->code);
    GUIElement* sender = ElementRegistry::FindByHandle(header->hwndFrom);
    switch (code) {
    case int(HDN_ITEMCHANGEDW): {
        auto* info = reinterpret_cast<NMHEADERW*>(lParam);
        if (sender)
            sender->Notify(NotifyHeaderItemChanged, {info->iItem, info->pitem ? info->pitem->cxy : 0}, {});
        break;
    }
    case int(HDN_ITEMCLICKW): {
        auto* info = reinterpret_cast<NMHEADERW*>(lParam);
        if (sender)
            sender->Notify(NotifyHeaderItemClicked, {info->iItem}, {});
        break;
    }
    case int(NM_RCLICK):
        if (sender)
            sender->Notify(NotifyRightClick, {}, {});
        break;
    case int(DTN_DATETIMECHANGE):
        if (auto* picker = dynamic_cast<DatePicker*>(sender)) {
            if (picker->OnDateChanged) {
                // When the picker's window is gone, the date stored last is reported unchanged.
                if (picker->created) {
                    LRESULT got = SendMessageW(picker->handle, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picker->date));
                    // GDT_NONE means no date is set, and the date becomes an all-zero SYSTEMTIME.
                    // A valid date has its time fields cleared, so handlers get a date only.
                    if (got == GDT_NONE) {
                        picker->date = SYSTEMTIME{};
                    } else {
                        picker->date.wHour = picker->date.wMinute = picker->date.wSecond = 0;
                        picker->date.wMilliseconds = 0;
                    }
                }
                picker->OnDateChanged(picker, picker->date);
            }
            if (picker->OnTextChanged)
                picker->OnTextChanged(picker);
        }
        break;
    case int(MCN_SELECT):
        if (auto* calendar = dynamic_cast<Calendar*>(sender)) {
            if (calendar->OnDateChanged) {
                if (calendar->created)
                    SendMessageW(calendar->handle, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&calendar->date));
                // The time fields are cleared even when the window does not exist and nothing was
                // read.
                calendar->date.wHour = calendar->date.wMinute = calendar->date.wSecond = 0;
                calendar->date.wMilliseconds = 0;
                calendar->OnDateChanged(calendar, calendar->date);
            }
            if (calendar->OnTextChanged)
                calendar->OnTextChanged(calendar);
        }
        break;
    case int(UDN_DELTAPOS):
        if (auto* numeric = dynamic_cast<NumericBox*>(sender)) {
            auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
            // The control reports the position before the change and the delta. Their sum is
            // clamped to the element's range before the handler sees it. Example: minimum 0,
            // maximum 10, iPos 10 and iDelta 1 give 11, reported as 10. A maximum below the
            // minimum is raised to the minimum, so clamp's bounds stay ordered.
            int32_t value = change->iPos + change->iDelta;
            if (numeric->OnValueChanged)
                numeric->OnValueChanged(numeric, std::clamp(value, numeric->minimum, std::max(numeric->minimum, numeric->maximum)));
            if (numeric->OnTextChanged)
                numeric->OnTextChanged(numeric);
        }
        break;
    case int(TCN_SELCHANGE):
        if (auto* tabs = dynamic_cast<TabControl*>(sender); tabs && tabs->created && tabs->OnSelectionChanged)
            tabs->OnSelectionChanged(tabs, int32_t(SendMessageW(tabs->handle, TCM_GETCURSEL, 0, 0)));
        break;
    case int(TTN_GETDISPINFOW): {
        // A toolbar tooltip asks for its text by item id. The text is copied into the static
        // buffer, cut to the buffer's length less one for the terminator, because lpszText must
        // point at memory that outlives this call.
        GUIElement* item = ElementRegistry::FindById(int32_t(header->idFrom));
        if (item && item->kind == "toolbaritem" && !item->toolTipText.empty()) {
            WideString tip = ToWide(item->toolTipText);
            size_t length = std::min(tip.size(), toolTipDisplayText.size() - 1);
            std::copy_n(tip.begin(), length, toolTipDisplayText.begin());
            toolTipDisplayText[length] = 0;
            reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = toolTipDisplayText.data();
        }
        break;
    }
    default:
        break;
    }
}

// Steps 2 to 7 of a panel scroll on `window`'s bar; `requestedFor` maps the old position and the
// page to the position asked for.
template <typename Request>
void ScrollPanel(PanelChildren* panel, HWND window, int bar, Request requestedFor)
{
    // Range, page, position and track position are read together, so the request function can use
    // any of them.
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(window, bar, &info);
    int32_t old = info.nPos;
    int32_t requested = requestedFor(info);

    // The scroll bar keeps the position inside its range, so the position read back can differ
    // from the one asked for, and the window moves only by what really changed. Example: at 95, if
    // the bar stops at 100, a page of 20 asks for 115. The content then shifts by 95 - 100 = -5
    // pixels.
    SetScrollPos(window, bar, requested, TRUE);
    SCROLLINFO now{};
    now.cbSize = sizeof(SCROLLINFO);
    now.fMask = SIF_POS;
    GetScrollInfo(window, bar, &now);
    int32_t current = now.nPos;

    if (current != old) {
        if (bar == SB_HORZ)
            ScrollWindow(window, old - current, 0, nullptr, nullptr);
        else
            ScrollWindow(window, 0, old - current, nullptr, nullptr);
        // The uncovered strip is painted at once instead of waiting for a later WM_PAINT.
        UpdateWindow(window);
    }
    // The handler fires whenever a move was asked for, even at the end of the range. It receives
    // old minus requested, so in the example above it gets -20 and scrolling down always gives a
    // negative amount.
    if (requested != old) {
        ScrollHandler handler = bar == SB_HORZ ? panel->OnHScroll : panel->OnVScroll;
        if (handler)
            handler(panel, old - requested);
    }
}

// Returns true when a panel scrolled (the message is answered with 0).
bool ScrollMessage(GUIElement* element, UINT message, WPARAM wParam, LPARAM lParam, HWND window)
{
    // SB_ENDSCROLL from a control carries that control's handle in lParam, and the message then
    // goes to the control's element. Every other code stays with the receiving window's element.
    if (lParam > 0 && LOWORD(wParam) == SB_ENDSCROLL)
        element = ElementRegistry::FindByHandle(reinterpret_cast<HWND>(lParam));
    if (!element)
        return false;
    // The slider's stored value is refreshed from the control before its handler runs, while a
    // missing window reports the value stored last.
    if (auto* slider = dynamic_cast<Slider*>(element); slider && element->kind == "slider") {
        if (slider->OnValueChanged) {
            if (slider->created)
                slider->value = int32_t(SendMessageW(slider->handle, TBM_GETPOS, 0, 0));
            slider->OnValueChanged(slider, slider->value);
        }
        if (slider->OnTextChanged)
            slider->OnTextChanged(slider);
    }
    auto* panel = dynamic_cast<PanelChildren*>(element);
    bool vertical = message == WM_VSCROLL;
    if (!panel || !(vertical ? panel->verticalScroll : panel->horizontalScroll))
        return false;
    // A vertical scroll on a panel makes that panel the wheel target.
    if (vertical)
        scrollTarget = panel;
    WORD request = LOWORD(wParam);
    ScrollPanel(panel, window, vertical ? SB_VERT : SB_HORZ, [&](const SCROLLINFO& info) {
        int32_t old = info.nPos;
        // Line and page requests step from the old position by 1 or by the page size. SB_TOP and
        // SB_BOTTOM act only on the vertical bar. Other codes, such as SB_THUMBPOSITION and
        // SB_ENDSCROLL, keep the position, so only tracking moves the thumb.
        switch (request) {
        case SB_LINEUP: return old - 1;
        case SB_LINEDOWN: return old + 1;
        case SB_PAGEUP: return old - int32_t(info.nPage);
        case SB_PAGEDOWN: return old + int32_t(info.nPage);
        case SB_THUMBTRACK: return int32_t(info.nTrackPos);
        case SB_TOP: return vertical ? info.nMin : old;
        case SB_BOTTOM: return vertical ? info.nMax : old;
        default: return old;
        }
    });
    return true;
}

bool WheelMessage(GUIElement* element, WPARAM wParam)
{
    if (!element)
        return false;
    auto* panel = dynamic_cast<PanelChildren*>(element);
    // A wheel turn over anything that is not a panel goes to scrollTarget.
    if (!panel)
        panel = scrollTarget;
    if (!panel || !panel->verticalScroll)
        return false;
    // Each wheel message moves one full page, whatever the size of the delta. Example: position
    // 200, page 50 and a positive delta (a turn away from the user) ask for 150.
    short delta = GET_WHEEL_DELTA_WPARAM(wParam);
    // The panel's own window scrolls, which need not be the window that got the message.
    ScrollPanel(panel, panel->handle, SB_VERT, [&](const SCROLLINFO& info) {
        return delta > 0 ? info.nPos - int32_t(info.nPage) : info.nPos + int32_t(info.nPage);
    });
    return true;
}

bool SetCursorMessage(GUIElement* element, LPARAM lParam)
{
    // Only the client area is changed, so borders and caption keep their system cursors. The busy
    // flag overrides every element setting. Returning true stops the default procedure from
    // setting the cursor back.
    if (LOWORD(lParam) != HTCLIENT)
        return false;
    if (applicationBusy) {
        SetCursor(waitCursorHandle);
        return true;
    }
    if (!element)
        return false;
    if (element->GetHandCursor()) {
        SetCursor(handCursorHandle);
        return true;
    }
    if (element->GetWaitCursor()) {
        SetCursor(waitCursorHandle);
        return true;
    }
    return false;
}

// Tab order comes from the parent's dialog tab stops, and Shift held (the high bit of GetKeyState)
// goes backwards.
void TabNavigation(GUIElement* element, HWND window)
{
    HWND dialog = window;
    if (auto* child = dynamic_cast<Child*>(element); child && child->parent)
        dialog = child->parent->handle;
    bool previous = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND next = GetNextDlgTabItem(dialog, window, previous);
    if (!next)
        return;
    // The fallback to the newest element would hand the focus to an unrelated element.
    GUIElement* target = ElementRegistry::FindByHandle(next);
    if (target && target->handle == next)
        target->Focus();
}

void TrackMouse(GUIElement* element)
{
    // One hover/leave request is active at a time. A failed request leaves the flag false, so the
    // next move tries again.
    if (mouseTracking)
        return;
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof(TRACKMOUSEEVENT);
    request.dwFlags = TME_HOVER | TME_LEAVE;
    request.hwndTrack = element->handle;
    request.dwHoverTime = HOVER_DEFAULT;
    mouseTracking = TrackMouseEvent(&request) != 0;
}

} // namespace

// element is null for a window missing from the registry, so the element cases check it before
// making a call.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    GUIElement* element = ElementRegistry::FindByHandle(window);
    // Each cursor is loaded once, on the first message, and kept for the whole process.
    if (!waitCursorHandle)
        waitCursorHandle = LoadCursorW(nullptr, IDC_WAIT);
    if (!handCursorHandle)
        handCursorHandle = LoadCursorW(nullptr, IDC_HAND);
    // Unhandled messages go on to the procedure of the element found here, whatever a step does.
    WNDPROC base = element ? element->baseWindowProc : nullptr;
    // Coordinates are unpacked for every message but only the mouse cases use them. They are
    // signed, so points left of or above the client area come through negative.
    int32_t px = GET_X_LPARAM(lParam);
    int32_t py = GET_Y_LPARAM(lParam);

    switch (message) {
    case WM_CREATE:
        if (auto* form = dynamic_cast<Form*>(element))
            form->Created(window);
        break;
    case WM_DESTROY:
        if (element) {
            if (auto* form = dynamic_cast<Form*>(element))
                form->UnregisterHotKeys();
            element->Destroyed();
        }
        // Only the main window's destruction ends the message loop; other forms close on their
        // own.
        if (window == mainWindowHandle)
            PostQuitMessage(0);
        break;
    case WM_MOVE:
        if (element)
            element->Moved();
        break;
    case WM_SIZE:
        if (element)
            element->Resized();
        break;
    case WM_ACTIVATE:
        if (element)
            Activation(element, window);
        break;
    case WM_SETFOCUS:
        if (element)
            element->GotFocus();
        break;
    case WM_KILLFOCUS:
        if (element)
            element->LostFocus();
        break;
    case WM_PAINT:
        if (element)
            element->Paint();
        break;
    case WM_CLOSE:
        // A false from Closing cancels the close, because returning here keeps the default
        // procedure from destroying the window.
        if (element && !element->Closing())
            return 1;
        break;
    case WM_SHOWWINDOW:
        if (element) {
            // WM_SHOWWINDOW comes on hiding as well as showing, and layout runs again each time.
            element->Shown();
            element->Resized();
        }
        break;
    case WM_SETCURSOR:
        if (SetCursorMessage(element, lParam))
            return TRUE;
        break;
    case WM_DRAWITEM:
        if (DrawButton(wParam, lParam))
            return TRUE;
        break;
    case WM_NOTIFY:
        NotifyMessage(lParam);
        break;
    case WM_KEYDOWN:
        // Tab moves the focus, and the key still reaches the element and the default procedure.
        if (wParam == VK_TAB)
            TabNavigation(element, window);
        if (element)
            element->KeyDown(int32_t(wParam));
        break;
    case WM_KEYUP:
        if (element)
            element->KeyUp(int32_t(wParam));
        break;
    case WM_CHAR:
        if (element) {
            // The element decides whether the character goes on. A parent that previews child keys
            // sees it too, but its answer is ignored. A false from the element returns 1, and the
            // control never gets the character.
            bool pass = element->KeyPress(int32_t(wParam));
            if (dynamic_cast<Child*>(element) && element->parent && element->parent->previewChildKeys)
                element->parent->KeyPress(int32_t(wParam));
            if (!pass)
                return 1;
        }
        break;
    case WM_COMMAND: {
        LRESULT result = 0;
        if (Command(wParam, lParam, result))
            return result;
        break;
    }
    case WM_SYSCOMMAND:
        // Returning -1 to these system commands holds off the screen saver and monitor power-down
        // while the flag is set.
        if ((wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) && blockScreenSaver)
            return -1;
        break;
    case WM_TIMER:
        // wParam is the timer id, which Timer::Start set to the element's id, so the registry
        // finds the Timer itself.
        if (auto* timer = dynamic_cast<Timer*>(ElementRegistry::FindById(int32_t(wParam))); timer && timer->OnTick)
            timer->OnTick(timer);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (ScrollMessage(element, message, wParam, lParam, window))
            return 0;
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        if (element) {
            // A non-null brush from the element is handed back to the control for its background;
            // otherwise the default colours apply.
            if (HBRUSH brush = element->ControlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_MOUSEMOVE:
        if (element) {
            element->MouseMove(px, py);
            // Each move renews the hover/leave request if none is active.
            TrackMouse(element);
        }
        break;
    case WM_LBUTTONDOWN:
        if (element) {
            element->LeftButtonDown(px, py);
            // A click on a panel makes it the wheel target, and a click on anything else clears
            // the target.
            scrollTarget = dynamic_cast<PanelChildren*>(element);
        }
        break;
    case WM_LBUTTONUP:
        if (element)
            element->LeftButtonUp(px, py);
        break;
    case WM_LBUTTONDBLCLK:
        if (element)
            element->LeftButtonDoubleClick(px, py);
        break;
    case WM_RBUTTONDOWN:
        if (element)
            element->RightButtonDown(px, py);
        break;
    case WM_RBUTTONUP:
        if (element)
            element->RightButtonUp(px, py);
        break;
    case WM_RBUTTONDBLCLK:
        if (element)
            element->RightButtonDoubleClick(px, py);
        break;
    case WM_MOUSEWHEEL:
        if (WheelMessage(element, wParam))
            return 0;
        break;
    case WM_MOUSEHOVER:
        if (element)
            element->MouseHover();
        break;
    case WM_MOUSELEAVE:
        // The system ends tracking when it sends WM_MOUSELEAVE, so the flag is cleared to let the
        // next move ask again.
        mouseTracking = false;
        if (element)
            element->MouseLeave();
        break;
    case WM_HOTKEY:
        HotKeyMessage(element, window, wParam);
        break;
    default:
        break;
    }
    return DefaultProcessing(base, window, message, wParam, lParam);
}

} // namespace VornUtility
