// The system window classes that exist without registration ("Button", "Static", "Edit",
// "tooltips_class32" and the menus' and question box's own), as the controls layer lists them.
#include "platform/core/WindowManager.h"

#include "platform/controls/ControlsHooks.h"

namespace platform::core {

namespace {

void AddSystemClass(const WCHAR* name, UINT style, WNDPROC proc, LPCWSTR cursor, int background)
{
    State& s = GetState();
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->key = FoldClassName(c->name);
    c->atom = s.nextAtom++;
    c->system = true;
    c->info.style = style;
    c->info.lpfnWndProc = proc;
    c->info.hCursor = LoadCursorW(nullptr, cursor);
    c->info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(background));
    s.classes.push_back(std::move(c));
}

} // namespace

void EnsureSystemClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    size_t count = 0;
    const controls::SystemClass* classes = controls::SystemClasses(count);
    for (size_t i = 0; i < count; ++i)
        AddSystemClass(classes[i].name, classes[i].style, classes[i].proc, classes[i].cursor, classes[i].background);
}

} // namespace platform::core
