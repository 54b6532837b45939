#pragma once
// The program's icon, pictures and sounds, compiled in: each entry holds the bytes of one committed
// file (.ico, .bmp or .wav) under the number the program loads it by. The files are written by
// tools/resgen; the program entry hands this table to the platform's resource lookup.

#include <cstddef>

namespace VarnocleResources {

enum class Kind { Icon, Bitmap, Wave };

struct Entry {
    unsigned id;
    Kind kind;
    const unsigned char* data;
    size_t size;
    const char* file; // the source file, relative to resources/
};

// The whole table, in order of number; valid for the life of the program.
const Entry* begin();
const Entry* end();
size_t count();
// The entry with this number and kind, or null.
const Entry* find(unsigned id, Kind kind);

} // namespace VarnocleResources
