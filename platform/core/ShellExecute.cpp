// ShellExecuteW "open": the desktop opens a web address or a mail link.
#include "platform/codec/Utf8.h"
#include "platform/core/WindowManager.h"

#include <shellapi.h>

namespace {

bool IsOpenVerb(LPCWSTR verb)
{
    // No verb means the default verb, treated as "open".
    if (!verb)
        return true;
    const WCHAR open[] = u"open";
    // Five characters include the terminator, so only "open" in any case matches; "opener" fails
    // at index 4, and a shorter verb stops at its own terminator.
    for (size_t i = 0; i < 5; ++i) {
        WCHAR c = verb[i];
        if (c >= u'A' && c <= u'Z')
            c = WCHAR(c + 32);
        if (c != open[i])
            return false;
    }
    return true;
}

HINSTANCE Result(uintptr_t code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

} // namespace

HINSTANCE WINAPI ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR, LPCWSTR, INT)
{
    if (!lpFile || !*lpFile)
        return Result(SE_ERR_FNF);
    if (!IsOpenVerb(lpOperation))
        return Result(SE_ERR_NOASSOC);
    platform::Backend& backend = platform::core::TheBackend();
    // A backend without OpenUrl and a failed open both answer "no association".
    if (!backend.OpenUrl || !backend.OpenUrl(backend, platform::Utf8FromUtf16(lpFile)))
        return Result(SE_ERR_NOASSOC);
    return Result(42); // above 32: handed on
}
