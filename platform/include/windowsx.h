#pragma once
// Message-cracking helpers: the sign-extended mouse coordinates of a mouse message's lParam. Like the
// system's, they are here only, not in <windows.h>.
#include <windows.h>

#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
