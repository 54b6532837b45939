/*
 * Holds the character rule of the name box and applies it to pastes by replacing the box's window
 * procedure. Typed characters are checked by the form through CapitalFitsOneByte. Pasted text is
 * taken from the clipboard, cut at its first line break, filtered by NameBoxTakes, raised to
 * capitals and trimmed to the room the box's limit leaves, then inserted. Every other message goes
 * on to the procedure the box had before.
 */
#include "toolkit/dialogs/NameCharacters.h"

#include "toolkit/TextRules.h"

#include <algorithm>

namespace VornUtility {

namespace {

// The procedure the box had before: the toolkit's, the same for every name box.
WNDPROC boxProcedure = nullptr;

WCHAR Capital(WCHAR character)
{
    // CharUpperBuffW works in place on the one-character copy, so the caller's character is
    // unchanged.
    CharUpperBuffW(&character, 1);
    return character;
}

WideString ClipboardText(HWND owner)
{
    WideString text;
    // A clipboard that cannot be opened, or one without Unicode text, gives an empty string, and
    // the paste then inserts nothing.
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const WCHAR*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void PasteName(HWND box)
{
    // A read-only box takes no paste.
    if (GetWindowLongW(box, GWL_STYLE) & ES_READONLY)
        return;
    WideString name;
    for (WCHAR character : ClipboardText(box)) {
        if (character == '\r' || character == '\n')
            break; // a one-line box takes the first line
        if (NameBoxTakes(character))
            name.push_back(Capital(character));
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const size_t length = size_t(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0));
    const size_t limit = size_t(SendMessageW(box, EM_GETLIMITTEXT, 0, 0));
    // The selection is replaced, so its characters do not count: with a limit of 10, 6 characters
    // and 2 of them selected, 4 are kept and at most 6 are inserted.
    const size_t kept = length - std::min<size_t>(length, end - start);
    const size_t room = limit > kept ? limit - kept : 0;
    if (name.size() > room)
        name.resize(room);
    if (!name.empty())
        SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(name.c_str()));
}

LRESULT CALLBACK NameBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system's edit control pastes Shift+Insert itself, without WM_PASTE: the key is taken here.
    const bool shiftInsert = message == WM_KEYDOWN && wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 &&
                             GetKeyState(VK_CONTROL) >= 0;
    // Both are answered with 0 and never reach the old procedure, so the system's unfiltered paste
    // does not run.
    if (message == WM_PASTE || shiftInsert) {
        PasteName(window);
        return 0;
    }
    return CallWindowProcW(boxProcedure, window, message, wParam, lParam);
}

} // namespace

bool CapitalFitsOneByte(WCHAR character)
{
    // For example é (U+00E9) passes as É (U+00C9), while ÿ (U+00FF) is refused because its capital
    // is U+0178.
    return Capital(character) <= 0xFF;
}

bool NameBoxTakes(WCHAR character)
{
    // 0x20 is the space, so every control character below it is refused.
    return character >= 0x20 && CapitalFitsOneByte(character);
}

void FilterNamePastes(HWND box)
{
    if (!box)
        return;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NameBoxProcedure)));
    // Storing only a procedure other than this one means installing twice on the same box never
    // makes the stored procedure call itself.
    if (previous && previous != &NameBoxProcedure)
        boxProcedure = previous;
}

} // namespace VornUtility
