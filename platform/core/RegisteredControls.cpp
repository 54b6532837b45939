// The controls' table as registered, and the system window classes it lists, which exist without
// registration ("Button", "Static", "Edit", "tooltips_class32" and the menus' and question box's own).
#include "platform/core/ControlsTable.h"

#include "platform/core/WindowManager.h"

namespace platform::core {

namespace {

ControlsTable registered;

void AddSystemClass(const SystemClass& system)
{
    State& s = GetState();
    auto c = std::make_unique<WindowClass>();
    c->name = system.name;
    c->key = FoldClassName(c->name);
    c->atom = NewClassAtom();
    c->system = true;
    c->info.style = system.style;
    c->info.lpfnWndProc = system.proc;
    c->info.hCursor = LoadCursorW(nullptr, system.cursor);
    c->info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(system.background));
    s.classByKey.emplace(c->key, c.get());
    s.classes.push_back(std::move(c));
}

} // namespace

void RegisterControls(const ControlsTable& table)
{
    registered = table;
}

const ControlsTable& RegisteredControls()
{
    return registered;
}

void EnsureSystemClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (size_t i = 0; i < registered.classCount; ++i)
        AddSystemClass(registered.classes[i]);
}

} // namespace platform::core
