// What the window manager exports for its controls layer.
#include "platform/core/ControlsServices.h"

#include "platform/core/WindowManager.h"

namespace platform::core {

uintptr_t NewMenuHandleValue()
{
    return NewHandleValue();
}

bool AttachMenuBar(HWND hwnd, HMENU menu, int bandHeight)
{
    Window* w = FindOrFail(hwnd);
    if (!w || w->IsChild())
        return false;
    const int oldBand = w->menuBand;
    w->menu = menu;
    w->menuBand = menu ? bandHeight : 0;
    // WM_SIZE and the redraw follow only when the band height changes; swapping one menu for
    // another of equal height just records it.
    if (oldBand != w->menuBand) {
        // The window keeps its size; the client area gives the band its height.
        const RECT client = ClientRectOf(*w);
        // The window's outer size is unchanged, so only the client area, shrunk or grown by the
        // band, is reported.
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return true;
}

HMENU AttachedMenuBar(HWND hwnd)
{
    const Window* w = Find(hwnd);
    return w && !w->IsChild() ? w->menu : nullptr;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> result;
    for (HWND hwnd : GetState().topLevels) {
        const Window* w = Find(hwnd);
        // Windows being destroyed are left out, so callers never receive a handle that is going
        // away.
        if (w && !w->destroying)
            result.push_back(hwnd);
    }
    return result;
}

namespace {

// CR LF and a lone CR become LF, the host's line end.
std::u16string HostLineEnds(const WideString& text)
{
    std::u16string out;
    out.reserve(text.size());
    // For example "a\r\nb\rc" becomes "a\nb\nc"; a pair counts once, because the LF after a CR is
    // skipped.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out.push_back(u'\n');
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Every line end (LF, CR or CR LF) becomes CR LF, the system's.
WideString SystemLineEnds(const std::u16string& text)
{
    WideString out;
    out.reserve(text.size());
    // For example "a\nb\r\nc" becomes "a\r\nb\r\nc"; an existing CR LF is not doubled.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            out += u"\r\n";
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

bool ReadClipboardText(WideString& text)
{
    Backend& backend = TheBackend();
    std::u16string value;
    // A backend without clipboard support leaves this null, which reads as no text.
    if (!backend.GetClipboardText || !backend.GetClipboardText(backend, value))
        return false;
    text = SystemLineEnds(value);
    return true;
}

bool WriteClipboardText(const WideString& text)
{
    Backend& backend = TheBackend();
    if (!backend.SetClipboardText)
        return false;
    return backend.SetClipboardText(backend, HostLineEnds(text));
}

void WritePrimarySelection(const WideString& text)
{
    Backend& backend = TheBackend();
    // When the backend has no primary selection, the text is dropped without any report.
    if (backend.SetPrimarySelectionText)
        backend.SetPrimarySelectionText(backend, HostLineEnds(text));
}

} // namespace platform::core
