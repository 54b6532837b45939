// The test-only window manager side of the surface contract.
#include "FakeWindowManager.h"

#include <map>
#include <memory>

namespace gdi_fake {

namespace {

// The target points at the surface in the same heap object, so the pointer stays valid however the
// map rearranges its entries.
struct FakeWindow {
    platform::Surface surface;
    platform::DrawTarget target;
};

std::map<HWND, std::unique_ptr<FakeWindow>>& Windows()
{
    // A function-local static shared by every test until Reset clears it.
    static std::map<HWND, std::unique_ptr<FakeWindow>> windows;
    return windows;
}

// Reset does not rewind this counter, so a handle left over from an earlier test misses: at()
// throws, and WindowDrawTarget returns false.
uintptr_t nextWindow = 0x100;

} // namespace

HWND MakeWindow(int width, int height)
{
    auto w = std::make_unique<FakeWindow>();
    w->surface.Resize(width, height);
    w->target.surface = &w->surface;
    w->target.clip = RECT{0, 0, width, height};
    HWND hwnd = reinterpret_cast<HWND>(nextWindow++);
    Windows()[hwnd] = std::move(w);
    return hwnd;
}

void SetTarget(HWND window, POINT origin, RECT clip)
{
    // at() throws std::out_of_range for a handle MakeWindow never returned.
    auto& w = *Windows().at(window);
    w.target.origin = origin;
    w.target.clip = clip;
}

platform::Surface& SurfaceOf(HWND window) { return Windows().at(window)->surface; }

std::vector<ChangeRecord>& Changes()
{
    static std::vector<ChangeRecord> changes;
    return changes;
}

void Reset()
{
    Windows().clear();
    Changes().clear();
}

// The client-area flag is ignored; each call gives the same stored target.
bool WindowDrawTarget(HWND hwnd, bool, platform::DrawTarget& target)
{
    auto it = Windows().find(hwnd);
    if (it == Windows().end())
        return false;
    // The callback is set on the copy each call, so every change GDI reports appends one record to
    // Changes().
    target = it->second->target;
    target.changed = [](HWND window, const RECT& rect) { Changes().push_back({window, rect}); };
    return true;
}

} // namespace gdi_fake
