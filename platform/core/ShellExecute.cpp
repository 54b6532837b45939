// ShellExecuteW "open": the desktop opens a web address or a mail link.
#include "platform/core/WindowManager.h"

#include <shellapi.h>

namespace {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(LPCWSTR text)
{
    std::string out;
    for (size_t i = 0; text[i]; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsOpenVerb(LPCWSTR verb)
{
    if (!verb)
        return true;
    const WCHAR open[] = u"open";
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
    if (!backend.OpenUrl || !backend.OpenUrl(backend, ToUtf8(lpFile)))
        return Result(SE_ERR_NOASSOC);
    return Result(42); // above 32: handed on
}
