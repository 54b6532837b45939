/*
 * Implements the state every element shares: setters store a value and push it to the window only
 * once created is set, getters refresh the stored fields from a live window, and the event methods
 * forward to optional handler pointers. Construction registers the element and destruction
 * unregisters it, so the window procedure can map handles back to elements. Native controls are
 * made by CreateNativeChild, which takes the next id, creates and subclasses the window, then adds
 * its tool tip and font.
 */
#include "toolkit/GUIElement.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/FontSpec.h"
#include "toolkit/WindowProcedure.h"

#include <commctrl.h>

#include <algorithm>

namespace VornUtility {

GUIElement::GUIElement(HINSTANCE moduleInstance) : instance(moduleInstance) { ElementRegistry::Register(this); }

GUIElement::~GUIElement() { ElementRegistry::Unregister(this); }

void GUIElement::SetSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    if (!created)
        return;
    // SWP_NOMOVE keeps the position; the tool tip rectangle follows the new size.
    SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOMOVE | SWP_NOZORDER);
    UpdateToolTip();
    Redraw();
}

void GUIElement::SetBackColor(uint32_t colour)
{
    backColor = colour;
    // Before Create only backColor changes, which Form::Create turns into its class brush.
    if (!created)
        return;
    // The client area is filled with the colour at once, and paintBackground makes every later
    // Paint repeat the fill.
    InvalidateRect(handle, nullptr, FALSE);
    RECT client{};
    GetClientRect(handle, &client);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(handle, &paint);
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, WIDE(""), 0, nullptr);
    EndPaint(handle, &paint);
    paintBackground = true;
}

void GUIElement::SetEnabled(bool value)
{
    enabled = value;
    if (created)
        EnableWindow(handle, value);
}

void GUIElement::SetText(const WideString& value)
{
    text = value;
    if (created)
        SetWindowTextW(handle, text.c_str());
}

void GUIElement::SetText(const std::string& value) { SetText(ToWide(value)); }

void GUIElement::LeftButtonUp(int32_t px, int32_t py)
{
    if (OnLeftButtonUp)
        OnLeftButtonUp(this, handle, px, py);
}

void GUIElement::LeftButtonDown(int32_t px, int32_t py)
{
    if (OnLeftButtonDown)
        OnLeftButtonDown(this, handle, px, py);
}

void GUIElement::LeftButtonDoubleClick(int32_t px, int32_t py)
{
    if (OnLeftButtonDoubleClick)
        OnLeftButtonDoubleClick(this, handle, px, py);
}

void GUIElement::RightButtonUp(int32_t px, int32_t py)
{
    if (OnRightButtonUp)
        OnRightButtonUp(this, handle, px, py);
}

void GUIElement::RightButtonDown(int32_t px, int32_t py)
{
    if (OnRightButtonDown)
        OnRightButtonDown(this, handle, px, py);
}

void GUIElement::RightButtonDoubleClick(int32_t px, int32_t py)
{
    if (OnRightButtonDoubleClick)
        OnRightButtonDoubleClick(this, handle, px, py);
}

void GUIElement::KeyUp(int32_t key)
{
    if (OnKeyUp)
        OnKeyUp(this, key);
}

void GUIElement::KeyDown(int32_t key)
{
    if (OnKeyDown)
        OnKeyDown(this, key);
}

bool GUIElement::KeyPress(int32_t code) { return OnKeyPress ? OnKeyPress(this, code) : true; }

void GUIElement::MouseMove(int32_t px, int32_t py)
{
    if (OnMouseMove)
        OnMouseMove(this, px, py);
}

void GUIElement::MouseHover()
{
    if (OnMouseHover)
        OnMouseHover(this);
}

void GUIElement::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void GUIElement::Focus()
{
    if (created)
        SetFocus(handle);
}

void GUIElement::Moved()
{
    GetPosition();
    if (OnMove)
        OnMove(this);
}

void GUIElement::Resized()
{
    if (OnResize)
        OnResize(this);
}

void GUIElement::Paint()
{
    if (paintBackground)
        SetBackColor(backColor);
    if (OnPaint)
        OnPaint(this);
}

HBRUSH GUIElement::ControlColor(HDC) { return nullptr; }

bool GUIElement::Closing() { return OnClosing ? OnClosing(this) : true; }

void GUIElement::Destroyed()
{
    if (OnDestroy)
        OnDestroy(this);
    // destroyed is set only after OnDestroy has run, so the handler still sees false.
    destroyed = true;
}

void GUIElement::GotFocus()
{
    // The text is kept so LostFocus reports a change only when it differs: "abc" edited to "abd"
    // fires OnTextChanged, edited and typed back to "abc" does not.
    focusText = GetText();
    if (OnGotFocus)
        OnGotFocus(this);
}

void GUIElement::LostFocus()
{
    if (OnLostFocus)
        OnLostFocus(this);
    if (GetText() != focusText && OnTextChanged)
        OnTextChanged(this);
}

void GUIElement::Activated()
{
    if (OnActivate)
        OnActivate(this);
}

void GUIElement::Deactivated()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void GUIElement::Created(HWND window)
{
    if (!handle)
        handle = window;
    // createNotified is set even without a handler, so an OnCreate assigned after the first call
    // never runs.
    if (!createNotified && OnCreate)
        OnCreate(this, handle);
    createNotified = true;
}

void GUIElement::Redraw()
{
    if (created)
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

bool GUIElement::GetWaitCursor() { return waitCursor; }

bool GUIElement::GetHandCursor() { return handCursor; }

void GUIElement::SetWaitCursor(bool value) { waitCursor = value; }

void GUIElement::SetHandCursor(bool value) { handCursor = value; }

void GUIElement::Shown() {}

void GUIElement::Notify(int32_t, std::vector<int32_t>, std::vector<std::string>) {}

void GUIElement::Show()
{
    if (!created)
        Create();
    // SW_SHOWNA shows the window without activating it; an element not yet made is created first.
    ShowWindow(handle, SW_SHOWNA);
    visible = true;
}

void GUIElement::SetPosition(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
    if (!created)
        return;
    SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOSIZE | SWP_NOZORDER);
    Redraw();
}

std::pair<int32_t, int32_t> GUIElement::GetPosition()
{
    if (created) {
        RECT outer{};
        GetWindowRect(handle, &outer);
        POINT corner{outer.left, outer.top};
        // A child's corner is converted into its parent's client coordinates: a child at screen
        // 300, 200 in a parent whose client starts at 100, 150 gets 200, 50. Without a parent it
        // stays in screen coordinates.
        if (parent)
            ScreenToClient(parent->handle, &corner);
        x = corner.x;
        y = corner.y;
    }
    return {x, y};
}

std::pair<int32_t, int32_t> GUIElement::GetSize()
{
    if (created) {
        RECT outer{};
        GetWindowRect(handle, &outer);
        // The outer size, frame included, unlike GetClientWidth and GetClientHeight, which
        // overwrite width and height with the client size.
        width = outer.right - outer.left;
        height = outer.bottom - outer.top;
    }
    return {width, height};
}

int32_t GUIElement::GetClientWidth()
{
    if (created) {
        RECT client{};
        GetClientRect(handle, &client);
        width = client.right - client.left;
    }
    return width;
}

int32_t GUIElement::GetClientHeight()
{
    if (created) {
        RECT client{};
        GetClientRect(handle, &client);
        height = client.bottom - client.top;
    }
    return height;
}

WideString GUIElement::GetText()
{
    if (created) {
        // Length 0 or less clears the text; the buffer has one more unit for the terminator, and a
        // copy of 0 leaves the previously known text.
        int length = GetWindowTextLengthW(handle);
        if (length <= 0) {
            text.clear();
        } else {
            std::vector<WCHAR> buffer(size_t(length) + 1, WCHAR(0));
            int copied = GetWindowTextW(handle, buffer.data(), length + 1);
            if (copied != 0)
                text.assign(buffer.data(), size_t(std::clamp(copied, 0, length)));
        }
    }
    return text;
}

std::string GUIElement::GetTextNarrow() { return ToNarrow(GetText()); }

void GUIElement::SetFont(FontSpec* newFont)
{
    // The FontSpec is not owned; before Create it is only stored, and Create applies it.
    font = newFont;
    if (created)
        ApplyFont();
}

void GUIElement::ApplyFont()
{
    // Without a font the control keeps the one it has; TRUE asks the control to redraw with the
    // new font.
    if (font)
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetFontHandle()), TRUE);
}

namespace {

// The tool record for `window`; `buffer` (toolTipBufferLength units) carries the text and must stay
// alive while the record is sent.
TOOLINFOW ToolRecord(HWND window, const std::string& tipText, WCHAR* buffer)
{
    TOOLINFOW info{};
    info.cbSize = sizeof(TOOLINFOW);
    // TTF_SUBCLASS lets the tool tip watch the window's mouse messages itself; the tool covers the
    // whole client area and is keyed by the window handle.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = window;
    info.uId = reinterpret_cast<UINT_PTR>(window);
    GetClientRect(window, &info.rect);
    info.hinst = nullptr;
    WideString wide = ToWide(tipText);
    // Longer text is cut to toolTipBufferLength - 1 units so the terminator always fits.
    size_t length = std::min(wide.size(), toolTipBufferLength - 1);
    std::copy_n(wide.begin(), length, buffer);
    buffer[length] = 0;
    info.lpszText = buffer;
    return info;
}

} // namespace

void GUIElement::CreateToolTip(HWND window)
{
    // No tip text or no window means no tool tip window, and UpdateToolTip will try again later.
    if (toolTipText.empty() || !window)
        return;
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0x00FF};
    InitCommonControlsEx(&controls);
    // The tool tip window is owned by the element's window and kept topmost so it shows over the
    // form.
    toolTipWindow = CreateWindowExW(WS_EX_TOPMOST, WIDE("tooltips_class32"), nullptr,
        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
    SetWindowPos(toolTipWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::vector<WCHAR> buffer(toolTipBufferLength, WCHAR(0));
    TOOLINFOW info = ToolRecord(window, toolTipText, buffer.data());
    SendMessageW(toolTipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void GUIElement::UpdateToolTip()
{
    // The first update creates the tool tip; afterwards text and rectangle are both refreshed, the
    // rectangle after a resize.
    if (!toolTipWindow) {
        CreateToolTip(handle);
        return;
    }
    std::vector<WCHAR> buffer(toolTipBufferLength, WCHAR(0));
    TOOLINFOW info = ToolRecord(handle, toolTipText, buffer.data());
    SendMessageW(toolTipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(toolTipWindow, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void GUIElement::SubclassToToolkit()
{
    // The control's previous window procedure is kept in baseWindowProc when WindowProcedure takes
    // over its messages.
    baseWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
}

void GUIElement::CreateNativeWindow(DWORD exStyle, const WCHAR* className, DWORD style)
{
    // The id is taken before the window is made and passed as the control id, so FindById can
    // resolve it.
    id = ++nextElementId;
    if (!enabled)
        style |= WS_DISABLED;
    handle = CreateWindowExW(exStyle, className, text.c_str(), style, x, y, width, height,
        parent ? parent->handle : nullptr, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (handle)
        SubclassToToolkit();
    else
        GetLastError();
    created = true;
}

void GUIElement::CreateNativeChild(DWORD exStyle, const WCHAR* className, DWORD style)
{
    // A second call does nothing, so the tool tip and font are added once.
    if (created)
        return;
    CreateNativeWindow(exStyle, className, style);
    CreateToolTip(handle);
    ApplyFont();
}

void GUIElement::CallPaintHandlerOverOwnPainting()
{
    if (!OnPaint)
        return;
    // paintBackground is cleared only while OnPaint runs, so a Paint reached from it skips the
    // background fill; the previous value is restored afterwards.
    const bool background = paintBackground;
    paintBackground = false;
    OnPaint(this);
    paintBackground = background;
}

} // namespace VornUtility
