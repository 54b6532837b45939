// The registered table of the program's own resources.
#include "varnocle/ModuleResources.h"

namespace platform {

namespace {
// Held by pointer, not copied, so the caller's array must outlive every lookup; a new registration
// replaces it.
const ModuleResource* registeredTable = nullptr;
size_t registeredCount = 0;
} // namespace

void RegisterModuleResources(const ModuleResource* table, size_t count)
{
    registeredTable = table;
    registeredCount = table ? count : 0;
}

const ModuleResource* FindModuleResource(unsigned id, ResourceKind kind)
{
    // The first entry matching both id and kind wins. A null table left the count at zero, so
    // nothing matches.
    for (size_t i = 0; i < registeredCount; ++i)
        if (registeredTable[i].id == id && registeredTable[i].kind == kind)
            return &registeredTable[i];
    return nullptr;
}

} // namespace platform
