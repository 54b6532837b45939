#pragma once
// The Win32 surface this program uses, provided by the platform layer under the documented names and
// values. Toolkit and game code include <windows.h> as they would against the system's own SDK.

#include "win32/BaseTypes.h"
