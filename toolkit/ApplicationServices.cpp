/*
 * Wraps two system calls: a Yes/No message box and the shell's "open" verb.
 */
#include "toolkit/ApplicationServices.h"

#include "toolkit/TextRules.h"

#include <windows.h>
#include <shellapi.h>

namespace VornUtility {

bool AskYesNo(const std::string& text, const std::string& caption)
{
    return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
}

bool OpenDocument(const std::string& target)
{
    WideString file = ToWide(target);
    HINSTANCE result = ShellExecuteW(nullptr, WIDE("open"), file.c_str(), nullptr, nullptr, SW_SHOW);
    // ShellExecuteW reports success with a value greater than 32; smaller values are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace VornUtility
