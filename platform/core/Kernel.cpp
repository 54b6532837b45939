// Kernel services: the last-error code, the program's module, wall time and file time.
#include "platform/core/WindowManager.h"

#include <windows.h>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;
// The program's one module: its address is the instance handle WinMain receives.
char moduleAnchor;

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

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

void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    if (!lpSystemTime)
        return;
    platform::Backend& backend = platform::core::TheBackend();
    *lpSystemTime = SYSTEMTIME{};
    backend.LocalTime(backend, *lpSystemTime);
}

BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME lpFileTime)
{
    if (!st || !lpFileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59 || st->wMilliseconds > 999) {
        lastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    int64_t days = 0;
    for (int y = 1601; y < st->wYear; ++y)
        days += IsLeapYear(y) ? 366 : 365;
    for (int m = 1; m < st->wMonth; ++m)
        days += DaysInMonth(st->wYear, m);
    days += st->wDay - 1;
    const int64_t ms = ((days * 24 + st->wHour) * 60 + st->wMinute) * 60000LL + st->wSecond * 1000LL + st->wMilliseconds;
    const uint64_t ticks = uint64_t(ms) * 10000ULL;
    lpFileTime->dwLowDateTime = DWORD(ticks & 0xFFFFFFFFu);
    lpFileTime->dwHighDateTime = DWORD(ticks >> 32);
    return TRUE;
}

DWORD WINAPI GetTickCount()
{
    return DWORD(platform::core::Now());
}
