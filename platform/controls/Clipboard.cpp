// The clipboard as the Win32 calls reach it: one clipboard, open to one window at a time, whose
// text the host keeps. GetClipboardData hands the text out as a memory object that lives until
// CloseClipboard; GlobalLock and GlobalUnlock work on that object, the one kind of global memory
// in this layer.
#include "platform/controls/ControlSupport.h"
#include "platform/core/ControlsServices.h"

#include <memory>

namespace platform::controls {

namespace {

struct ClipboardMemory {
    WideString text; // with its terminating zero
    int locks = 0;
};

struct Clipboard {
    bool open = false;
    HWND owner = nullptr;
    std::unique_ptr<ClipboardMemory> text; // handed out since the clipboard was opened
};

Clipboard& TheClipboard()
{
    static Clipboard clipboard;
    return clipboard;
}

ClipboardMemory* MemoryOf(HGLOBAL handle)
{
    Clipboard& c = TheClipboard();
    if (!handle || !c.text || handle != static_cast<HGLOBAL>(c.text.get())) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return c.text.get();
}

} // namespace

} // namespace platform::controls

using namespace platform::controls;

BOOL WINAPI OpenClipboard(HWND hWndNewOwner)
{
    if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Clipboard& c = TheClipboard();
    if (c.open && c.owner != hWndNewOwner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.owner = hWndNewOwner;
    return TRUE;
}

BOOL WINAPI CloseClipboard()
{
    Clipboard& c = TheClipboard();
    if (!c.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    c = Clipboard{};
    return TRUE;
}

HANDLE WINAPI GetClipboardData(UINT uFormat)
{
    Clipboard& c = TheClipboard();
    if (!c.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (uFormat != CF_UNICODETEXT)
        return nullptr;
    if (!c.text) {
        WideString text;
        if (!platform::core::ReadClipboardText(text) || text.empty())
            return nullptr;
        c.text = std::make_unique<ClipboardMemory>();
        c.text->text = text + WCHAR(0);
    }
    return c.text.get();
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem)
{
    ClipboardMemory* memory = MemoryOf(hMem);
    if (!memory)
        return nullptr;
    ++memory->locks;
    return memory->text.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem)
{
    ClipboardMemory* memory = MemoryOf(hMem);
    if (!memory)
        return FALSE;
    if (memory->locks > 0)
        --memory->locks;
    // Zero with no error once the last lock is gone, as documented.
    SetLastError(ERROR_SUCCESS);
    return memory->locks > 0;
}
