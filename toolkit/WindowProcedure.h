#pragma once
// The one window procedure of the toolkit. Forms and panels register it as their class procedure and
// every native control the toolkit makes is subclassed to it. It finds the element of each window in
// the registry, turns the message into a call of the element's virtual operation, and passes the
// message on to the control's own procedure or the default one unless a step answers it itself.

#include <windows.h>

namespace VornUtility {

class Form;
class PanelChildren;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Process-wide state of the procedure, touched only by the GUI thread.
// The first form window made; its WM_DESTROY posts the quit message.
extern HWND mainWindowHandle;
extern Form* activeForm;
extern PanelChildren* activePanel;
// The panel that takes the wheel when it turns over an element that is not a panel.
extern PanelChildren* scrollTarget;
// A hover/leave tracking request is active (for one window at a time).
extern bool mouseTracking;
// Every toolkit window shows the wait cursor.
extern bool applicationBusy;
// Screen-saver and monitor-power system commands are refused.
extern bool blockScreenSaver;
extern HCURSOR waitCursorHandle;
extern HCURSOR handCursorHandle;

} // namespace VornUtility
