#pragma once
// The Win32 surface this program uses, provided by the platform layer under the documented names and
// values. Toolkit and game code include <windows.h> (and <commctrl.h>, <mmsystem.h>, <shellapi.h>,
// <shlobj.h>, <windowsx.h>) as they would against the system's own SDK.

#include "win32/BaseTypes.h"
#include "win32/Kernel.h"
#include "win32/Gdi.h"
#include "win32/User.h"
