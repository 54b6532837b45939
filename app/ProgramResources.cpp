/*
 * Copies the generated resource entries once into the platform's format, mapping icons and waves
 * and treating every other kind as a bitmap, then registers the table. A second call reuses the
 * same static table and registers it again.
 */
#include "app/ProgramResources.h"

#include "resources/Resources.h"

#include <varnocle/ModuleResources.h>

#include <vector>

namespace MyGame {

void RegisterProgramResources()
{
    // The platform keeps a pointer to the table, so it lives for the whole run.
    static const std::vector<platform::ModuleResource> table = [] {
        std::vector<platform::ModuleResource> entries;
        for (const VarnocleResources::Entry* e = VarnocleResources::begin(); e != VarnocleResources::end(); ++e) {
            platform::ResourceKind kind = platform::ResourceKind::Bitmap;
            if (e->kind == VarnocleResources::Kind::Icon)
                kind = platform::ResourceKind::Icon;
            else if (e->kind == VarnocleResources::Kind::Wave)
                kind = platform::ResourceKind::Wave;
            entries.push_back(platform::ModuleResource{e->id, kind, e->data, e->size});
        }
        return entries;
    }();
    platform::RegisterModuleResources(table.data(), table.size());
}

} // namespace MyGame
