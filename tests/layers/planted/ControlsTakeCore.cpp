// Stands in for the controls' code in the symbol check: of the core, the controls may call the Win32
// functions it defines and what it exports for them (ControlsServices.h), not the window manager's
// own functions, though all of them are in one library.
#include "platform/core/ControlsServices.h"
#include "platform/core/WindowManager.h"

bool PlantedControlsCalls(HWND hwnd)
{
    return platform::core::AttachMenuBar(hwnd, nullptr, 0) && IsWindow(hwnd) && platform::core::Find(hwnd);
}
