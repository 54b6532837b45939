#pragma once
// The root of every window-like object of the toolkit. An element keeps its state on its own side
// and mirrors it into its native window once `created` is set, so every setter may run before
// `Create`. The shared window procedure delivers each message to one of the virtual operations
// below; the base version of each calls the matching handler when one is set.

#include <windows.h>

#include "toolkit/TextRules.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VornUtility {

class FontSpec;
class GUIElement;

// Handlers are plain functions that take the element first; an unset handler is skipped.
using CreateHandler = void (*)(GUIElement* element, HWND window);
using MouseButtonHandler = void (*)(GUIElement* element, HWND window, int32_t x, int32_t y);
using KeyHandler = void (*)(GUIElement* element, int32_t virtualKey);
using KeyPressHandler = bool (*)(GUIElement* element, int32_t code); // false swallows the character
using ElementHandler = void (*)(GUIElement* element);
using ClosingHandler = bool (*)(GUIElement* element); // false keeps the window open
using MouseMoveHandler = void (*)(GUIElement* element, int32_t x, int32_t y);

// The value of the colour fields that means "not set" (-1).
constexpr uint32_t noColour = 0xFFFFFFFFu;

// The tooltip text buffer: longer texts are cut to one less than this.
constexpr size_t toolTipBufferLength = 2024;

// What GUIElement::Notify reports, with its values: a header column resized (the column, its new
// width), a header column clicked (the column), a right click on the element (none).
enum NotifyCode : int32_t { NotifyHeaderItemChanged = 1, NotifyHeaderItemClicked = 2, NotifyRightClick = 3 };

class GUIElement {
public:
    // Registers the element; derived constructors then set kind, parent, text and their defaults.
    explicit GUIElement(HINSTANCE instance);
    // Unregisters the element. Destroys no native window (only a form does) and deletes nothing else.
    virtual ~GUIElement();
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    // The operations the window procedure calls, in their fixed order.
    virtual void SetSize(int32_t newWidth, int32_t newHeight);
    virtual void SetBackColor(uint32_t colour);
    virtual void SetEnabled(bool value);
    virtual void SetText(const WideString& value);
    virtual void SetText(const std::string& value);
    virtual void LeftButtonUp(int32_t px, int32_t py);
    virtual void LeftButtonDown(int32_t px, int32_t py);
    virtual void LeftButtonDoubleClick(int32_t px, int32_t py);
    virtual void RightButtonUp(int32_t px, int32_t py);
    virtual void RightButtonDown(int32_t px, int32_t py);
    virtual void RightButtonDoubleClick(int32_t px, int32_t py);
    virtual void KeyUp(int32_t key);
    virtual void KeyDown(int32_t key);
    virtual bool KeyPress(int32_t code);
    virtual void MouseMove(int32_t px, int32_t py);
    virtual void MouseHover();
    virtual void MouseLeave();
    virtual void Focus();
    virtual void Moved();
    virtual void Resized();
    virtual void Paint();
    // A brush for a child control's WM_CTLCOLOR*; none lets the system colour the control.
    virtual HBRUSH ControlColor(HDC dc);
    virtual bool Closing();
    virtual void Destroyed();
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void Activated();
    virtual void Deactivated();
    // Takes the handle when none is held yet and runs OnCreate once in the element's life.
    virtual void Created(HWND window);
    virtual void Redraw();
    virtual bool GetWaitCursor();
    virtual bool GetHandCursor();
    virtual void SetWaitCursor(bool value);
    virtual void SetHandCursor(bool value);
    virtual void Shown();
    // Both lists are passed by value; `code` is a NotifyCode.
    virtual void Notify(int32_t code, std::vector<int32_t> values, std::vector<std::string> texts);
    virtual void Create() = 0;

    void Show();
    void SetPosition(int32_t newX, int32_t newY);
    std::pair<int32_t, int32_t> GetPosition();
    std::pair<int32_t, int32_t> GetSize();
    int32_t GetClientWidth();
    int32_t GetClientHeight();
    WideString GetText();
    std::string GetTextNarrow();
    void SetFont(FontSpec* newFont);
    void CreateToolTip(HWND window);
    void UpdateToolTip();

    bool visible = true;
    // Characters typed in this element's children also reach this element's KeyPress.
    bool previewChildKeys = false;
    bool destroyed = false;
    bool waitCursor = false;
    bool handCursor = false; // wins over waitCursor
    HWND toolTipWindow = nullptr;
    // The native window; for menu elements the native menu handle.
    HWND handle = nullptr;
    HINSTANCE instance = nullptr;
    WNDCLASSW windowClass{};
    FontSpec* font = nullptr; // not owned
    int32_t width = 100;
    int32_t height = 50;
    int32_t x = 100;
    int32_t y = 100;
    bool created = false;
    uint32_t backColor = noColour; // forms then use the system button-face colour
    WideString text;
    WideString focusText;
    bool paintBackground = false;
    bool enabled = true;
    int32_t id = 0;
    std::string kind;
    std::string toolTipText;
    GUIElement* parent = nullptr; // not owned
    WNDPROC baseWindowProc = nullptr;
    CreateHandler OnCreate = nullptr;
    bool createNotified = false;
    MouseButtonHandler OnLeftButtonUp = nullptr;
    MouseButtonHandler OnLeftButtonDown = nullptr;
    MouseButtonHandler OnLeftButtonDoubleClick = nullptr;
    MouseButtonHandler OnRightButtonUp = nullptr;
    MouseButtonHandler OnRightButtonDown = nullptr;
    MouseButtonHandler OnRightButtonDoubleClick = nullptr;
    KeyHandler OnKeyUp = nullptr;
    KeyHandler OnKeyDown = nullptr;
    KeyPressHandler OnKeyPress = nullptr;
    ElementHandler OnMove = nullptr;
    ElementHandler OnResize = nullptr;
    ElementHandler OnPaint = nullptr;
    ClosingHandler OnClosing = nullptr;
    ElementHandler OnDestroy = nullptr;
    ElementHandler OnGotFocus = nullptr;
    ElementHandler OnLostFocus = nullptr;
    ElementHandler OnActivate = nullptr;
    ElementHandler OnDeactivate = nullptr;
    ElementHandler OnTextChanged = nullptr;
    MouseMoveHandler OnMouseMove = nullptr;
    ElementHandler OnMouseHover = nullptr;
    ElementHandler OnMouseLeave = nullptr;

protected:
    // The window of a native child control: id, window in the parent (disabled when the element
    // is), subclassed to the toolkit's window procedure. Sets `created` even when no window was made.
    void CreateNativeWindow(DWORD exStyle, const WCHAR* className, DWORD style);
    // The common creation of a native child control: CreateNativeWindow, then tooltip and font.
    void CreateNativeChild(DWORD exStyle, const WCHAR* className, DWORD style);
    // OnPaint, for an element that has painted itself and its background first: the handler's own
    // painting does not paint the background again.
    void CallPaintHandlerOverOwnPainting();
    // Subclasses a live control to the toolkit's window procedure, keeping its own procedure.
    void SubclassToToolkit();
    // Sends the element's font to its window, when it has one.
    void ApplyFont();
};

} // namespace VornUtility
