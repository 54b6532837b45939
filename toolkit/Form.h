#pragma once
// The toolkit's top-level window. Each form registers a window class of its own; the first form
// whose window is made becomes the main window, and destroying that window ends the message loop.

#include "toolkit/GUIElement.h"

#include <cstdint>
#include <vector>

namespace VornUtility {

class Form;

using HotKeyHandler = void (*)(Form* form, int32_t modifiers, int32_t virtualKey);

// A system-wide hot key; its id is its position in the form's table plus 1.
struct HotKey {
    int32_t modifiers = 0;
    int32_t virtualKey = 0;
    HotKeyHandler handler = nullptr;
};

class Form : public GUIElement {
public:
    // A main-window form, or a dialog form: a tool window with a dialog frame, topmost unless
    // `topMost` is cleared, kept in front of the form that opened it.
    explicit Form(HINSTANCE instance, bool dialogForm = false);
    // Destroys the window when it is still made (after a last WM_CLOSE) and deletes the icon.
    ~Form() override;

    void Create() override;
    // Deletes the child elements a derived form built; nothing here.
    virtual void DestroyControls();

    // Only on a live window: before Create it does nothing at all.
    void SetClientSize(int32_t clientWidth, int32_t clientHeight);
    void CenterOnScreen();
    // The small icon, from the module's icon resources; the previous one is kept when loading fails.
    void SetIcon(int32_t resourceId);
    void RegisterHotKeys();
    void UnregisterHotKeys();

    // A dialog opening over this form disables it; the form is enabled again only when the last of
    // its open dialogs has closed (two can be open at once: the name form over the about box).
    void DialogOpened(Form* opened);
    void DialogClosed(Form* closed);

    // The newest dialog form open over this one; kept by DialogOpened and DialogClosed.
    Form* modalChild = nullptr;
    // Every dialog form open over this one, oldest first.
    std::vector<Form*> openDialogs;
    bool topMost = true;
    bool minimizeBox = true;
    bool maximizeBox = true;
    bool captioned = true;
    bool dialog = false;
    bool modalFrame = false;
    std::vector<HotKey> hotKeys;
    HICON iconHandle = nullptr;
    int32_t iconId = 0;

    // The window style and extended style Create gives the window, from the flags above.
    DWORD ComputeStyle() const;
    DWORD ComputeExtendedStyle() const;

private:
    WideString className;
};

} // namespace VornUtility
