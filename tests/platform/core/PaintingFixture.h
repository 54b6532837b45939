#pragma once
// A shown, painted top-level window with a recording procedure, its creation messages cleared.
#include "CoreTestSupport.h"

namespace coretest {

class Painting : public CoreTest {
protected:
    HWND PaintedWindow(HBRUSH background = nullptr)
    {
        const LPCWSTR cls = RecordingClass(CS_DBLCLKS, background);
        const HWND w = CreateWindowExW(0, cls, WIDE(""), WS_VISIBLE | WS_CAPTION, 10, 10, 200, 100, nullptr, nullptr,
                                       nullptr, nullptr);
        created.push_back(w);
        testhost::ProcessPending();
        Log().clear();
        return w;
    }

    // A window erased red by its class brush, then invalidated at {40, 20, 60, 30} with an erase
    // answered by filling the whole client area blue through the paint DC.
    HWND RedWindowErasedBlueAt40x20To60x30()
    {
        const HWND w = PaintedWindow(CreateSolidBrush(RGB(255, 0, 0)));
        RECT area{40, 20, 60, 30};
        InvalidateRect(w, &area, TRUE);
        const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        Answers()[w] = [blue](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_ERASEBKGND)
                return std::nullopt;
            RECT client{};
            GetClientRect(hwnd, &client);
            DefWindowProcW(hwnd, message, wParam, lParam);
            FillRect(reinterpret_cast<HDC>(wParam), &client, blue);
            return 1;
        };
        return w;
    }
};

} // namespace coretest
