// The demonstration program: registers the compiled-in resources, shows the form and runs the loop.
#include "DemoForm.h"

#include "resources/Resources.h"
#include "toolkit/MessageLoop.h"
#include "varnocle/ModuleResources.h"

#include <vector>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    static std::vector<platform::ModuleResource> table;
    for (auto it = VarnocleResources::begin(); it != VarnocleResources::end(); ++it)
        table.push_back({it->id, platform::ResourceKind(int(it->kind)), it->data, it->size});
    platform::RegisterModuleResources(table.data(), table.size());

    auto form = std::make_unique<ToolkitDemo::DemoForm>(instance);
    // Where the client area starts inside the window (below the menu bar), for tests that click.
    RECT outer{};
    GetWindowRect(form->handle, &outer);
    POINT origin{0, 0};
    ClientToScreen(form->handle, &origin);
    form->Report("ready " + VornUtility::NumberText(origin.x - outer.left) + " " +
                 VornUtility::NumberText(origin.y - outer.top));
    VornUtility::RunMessageLoop(form.get());
    form.reset();
    return 0;
}
