#pragma once
// Message-cracking helpers. GET_X_LPARAM and GET_Y_LPARAM (sign-extended mouse coordinates) come
// with the base types, so every header of the set sees them.
#include <windows.h>
