// Kernel services: the last-error code, the program's module and the tick count.
#include "platform/core/WindowManager.h"

#include <windows.h>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;
// The program's one module: its address is the instance handle WinMain receives.
char moduleAnchor;

} // namespace

namespace platform::core {

void SetError(DWORD code)
{
    lastError = code;
}

} // namespace platform::core

DWORD WINAPI GetLastError()
{
    return lastError;
}

void WINAPI SetLastError(DWORD dwErrCode)
{
    lastError = dwErrCode;
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName)
{
    if (lpModuleName) {
        lastError = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(&moduleAnchor);
}

DWORD WINAPI GetTickCount()
{
    return DWORD(platform::core::Now());
}
