/*
 * Builds each form's own window class and window, derives its style from the flag fields, and
 * tracks the dialogs opened over it. Create registers the class, makes the window, records the
 * first made one as main window, then shows it and adds tool tip and font. DialogOpened and
 * DialogClosed keep openDialogs, modalChild and the enabled state in step, and the destructor
 * removes the form from every other form's list before destroying its window.
 */
#include "toolkit/Form.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/FontSpec.h"
#include "toolkit/WindowProcedure.h"

#include <algorithm>

namespace VornUtility {

Form::Form(HINSTANCE moduleInstance, bool dialogForm) : GUIElement(moduleInstance), dialog(dialogForm)
{
    kind = "form";
}

Form::~Form()
{
    // The window procedure must not reach a deleted form through its activation record, nor
    // through an owner's link to a dialog that was deleted without closing.
    if (activeForm == this)
        activeForm = nullptr;
    // Every other form is told; DialogClosed does nothing where this form is not listed.
    for (GUIElement* element : ElementRegistry::Entries())
        if (auto* owner = dynamic_cast<Form*>(element); owner && owner != this)
            owner->DialogClosed(this);
    if (iconHandle)
        DeleteObject(iconHandle);
    if (created && handle) {
        SendMessageW(handle, WM_CLOSE, 0, 0);
        created = false;
        DestroyWindow(handle);
    }
    // Checked again after closing and destroying the window, since both pass messages through the
    // window procedure.
    if (activeForm == this)
        activeForm = nullptr;
}

DWORD Form::ComputeStyle() const
{
    DWORD style = WS_POPUP;
    // A captioned form always gets caption, system menu and maximize box; the box is dropped below
    // when maximizeBox is false, which also leaves out the sizing frame.
    if (captioned) {
        style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX;
        if (minimizeBox)
            style |= WS_MINIMIZEBOX;
        if (maximizeBox)
            style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    }
    // A dialog's style replaces everything above; only the box flags and the disabling below still
    // apply.
    if (dialog)
        style = modalFrame ? 0x10C90080u : 0x10C90000u;
    if (!maximizeBox)
        style &= ~DWORD(WS_MAXIMIZEBOX);
    if (!minimizeBox)
        style &= ~DWORD(WS_MINIMIZEBOX);
    if (!enabled)
        style |= WS_DISABLED;
    return style;
}

DWORD Form::ComputeExtendedStyle() const
{
    if (!dialog)
        return 0;
    return topMost ? (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)
                   : (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW);
}

void Form::Create()
{
    if (created)
        return;
    // The class name uses the counter before it is incremented: with nextElementId at 3 the class
    // is "Window3" and the form's id becomes 4.
    className = WIDE("Window") + NumberWideText(nextElementId);
    id = ++nextElementId;

    windowClass = WNDCLASSW{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    // noColour means the system's button-face brush; any other colour gets a solid brush.
    windowClass.hbrBackground = backColor == noColour ? GetSysColorBrush(COLOR_BTNFACE) : CreateSolidBrush(backColor);
    windowClass.lpszMenuName = nullptr;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = iconId != 0 ? LoadIconW(instance, MAKEINTRESOURCEW(iconId)) : LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = className.c_str();
    RegisterClassW(&windowClass);

    // WM_CREATE has normally stored the handle already (the form is the newest element); a failed
    // window leaves none.
    handle = CreateWindowExW(ComputeExtendedStyle(), className.c_str(), text.c_str(), ComputeStyle(), x, y, width,
        height, nullptr, nullptr, instance, nullptr);
    // Only a non-null handle is recorded, so a form whose window failed leaves the main-window
    // slot to the next one.
    if (!mainWindowHandle)
        mainWindowHandle = handle;
    // Keeps a handle already stored during WM_CREATE; OnCreate runs only once across both calls.
    Created(handle);
    ShowWindow(handle, SW_SHOW);
    UpdateWindow(handle);
    created = true;
    CreateToolTip(handle);
    ApplyFont();
}

void Form::DestroyControls() {}

void Form::DialogOpened(Form* opened)
{
    if (!opened)
        return;
    // Opening the same dialog twice keeps one entry but still makes it the modalChild.
    if (std::find(openDialogs.begin(), openDialogs.end(), opened) == openDialogs.end())
        openDialogs.push_back(opened);
    modalChild = opened;
    SetEnabled(false);
}

void Form::DialogClosed(Form* closed)
{
    auto it = std::find(openDialogs.begin(), openDialogs.end(), closed);
    if (it == openDialogs.end())
        return;
    openDialogs.erase(it);
    // E.g. the name form closing over the about box leaves the about box as modalChild and the
    // owner still disabled.
    modalChild = openDialogs.empty() ? nullptr : openDialogs.back();
    if (openDialogs.empty())
        SetEnabled(true);
}

void Form::SetClientSize(int32_t clientWidth, int32_t clientHeight)
{
    if (!created)
        return;
    RECT outer{};
    RECT client{};
    GetWindowRect(handle, &outer);
    width = outer.right - outer.left;
    GetClientRect(handle, &client);
    // The border is outer minus client size, at least 0: a window 816 wide with a client 800 wide
    // has border 16, so SetClientSize(640, 480) asks SetSize for a width of 656.
    int32_t borderWidth = std::max<int32_t>(width - (client.right - client.left), 0);
    width = client.right - client.left;
    GetWindowRect(handle, &outer);
    height = outer.bottom - outer.top;
    GetClientRect(handle, &client);
    int32_t borderHeight = std::max<int32_t>(height - (client.bottom - client.top), 0);
    height = client.bottom - client.top;
    GetPosition();
    SetSize(clientWidth + borderWidth, clientHeight + borderHeight);
}

void Form::CenterOnScreen()
{
    int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (created)
        GetSize();
    // Before Create the stored size is used; e.g. an 800 by 600 form on a 1920 by 1080 screen goes
    // to 560, 240.
    x = (screenWidth - width) / 2;
    y = (screenHeight - height) / 2;
    if (created) {
        SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOSIZE | SWP_NOZORDER);
        Redraw();
    }
}

void Form::SetIcon(int32_t resourceId)
{
    iconId = resourceId;
    if (!created)
        return;
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(resourceId));
    if (!icon)
        return;
    HICON previous = iconHandle;
    iconHandle = icon;
    SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (previous)
        DeleteObject(previous);
}

void Form::RegisterHotKeys()
{
    // Each hot key is registered with id i + 1, the same id UnregisterHotKeys frees.
    for (size_t i = 0; i < hotKeys.size(); ++i)
        RegisterHotKey(handle, int(i + 1), UINT(hotKeys[i].modifiers), UINT(hotKeys[i].virtualKey));
}

void Form::UnregisterHotKeys()
{
    for (size_t i = 1; i <= hotKeys.size(); ++i)
        UnregisterHotKey(handle, int(i));
}

} // namespace VornUtility
