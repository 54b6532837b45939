#pragma once
// The program's own resources (icons, bitmaps, WAVE sounds), found by number as the system finds a
// module's resources. The program registers its compiled-in table once at start-up, before the first
// LoadIconW, LoadImageW or PlaySoundW with SND_RESOURCE; tests register small tables of their own.

#include <windows.h>

#include <cstddef>

namespace platform {

enum class ResourceKind { Icon, Bitmap, Wave };

struct ModuleResource {
    unsigned id;
    ResourceKind kind;
    const unsigned char* data; // the file's bytes: .ico, .bmp or .wav
    size_t size;
};

// Replaces the registered table; the table must outlive its use.
void RegisterModuleResources(const ModuleResource* table, size_t count);
// The entry with this number and kind, or null.
const ModuleResource* FindModuleResource(unsigned id, ResourceKind kind);

} // namespace platform
