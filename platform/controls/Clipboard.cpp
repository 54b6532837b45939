// The clipboard as the Win32 calls reach it: one clipboard, open to one window at a time, whose
// text the host keeps. GetClipboardData hands the text out as a memory object that lives until
// CloseClipboard, wide (CF_UNICODETEXT) or converted to narrow text (CF_TEXT, which the system
// synthesizes from wide text); GlobalLock and GlobalUnlock work on those objects, the one kind of
// global memory in this layer.
#include "platform/controls/ControlSupport.h"
#include "platform/core/ControlsServices.h"

#include <cstring>
#include <memory>
#include <vector>

namespace platform::controls {

namespace {

struct ClipboardMemory {
    std::vector<char> bytes; // the text with its terminating zero
    int locks = 0;
};

struct Clipboard {
    bool open = false;
    HWND owner = nullptr;
    // Handed out since the clipboard was opened, wide and narrow.
    std::unique_ptr<ClipboardMemory> wide;
    std::unique_ptr<ClipboardMemory> narrow;
};

Clipboard& TheClipboard()
{
    static Clipboard clipboard;
    return clipboard;
}

ClipboardMemory* MemoryOf(HGLOBAL handle)
{
    Clipboard& c = TheClipboard();
    for (const auto& memory : {c.wide.get(), c.narrow.get()})
        if (handle && handle == static_cast<HGLOBAL>(memory))
            return memory;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// The text in the form of `format`: UTF-16 units, or one byte a unit (the system code page keeps
// the first 256 code points; '?' stands for the others).
std::unique_ptr<ClipboardMemory> MemoryFor(UINT format, const WideString& text)
{
    auto memory = std::make_unique<ClipboardMemory>();
    if (format == CF_UNICODETEXT) {
        memory->bytes.resize((text.size() + 1) * sizeof(WCHAR));
        std::memcpy(memory->bytes.data(), text.c_str(), memory->bytes.size());
    } else {
        for (WCHAR unit : text)
            memory->bytes.push_back(unit <= 0xFF ? char(static_cast<unsigned char>(unit)) : '?');
        memory->bytes.push_back('\0');
    }
    return memory;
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
    if (uFormat != CF_UNICODETEXT && uFormat != CF_TEXT)
        return nullptr;
    std::unique_ptr<ClipboardMemory>& memory = uFormat == CF_UNICODETEXT ? c.wide : c.narrow;
    if (!memory) {
        WideString text;
        if (!platform::core::ReadClipboardText(text) || text.empty())
            return nullptr;
        memory = MemoryFor(uFormat, text);
    }
    return memory.get();
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem)
{
    ClipboardMemory* memory = MemoryOf(hMem);
    if (!memory)
        return nullptr;
    ++memory->locks;
    return memory->bytes.data();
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
