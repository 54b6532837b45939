#pragma once
// Fonts: the system's face names resolved to installed faces (FaceLookup.h), sized the way
// LOGFONT heights are meant (positive = cell height, negative = character height), and their
// glyphs rendered anti-aliased through FreeType and kept in a cache.

#include <windows.h>

#include "platform/gdi/FaceLookup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace platform::gdi {

struct Glyph {
    int left = 0;    // from the pen position to the first column
    int top = 0;     // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0; // whole pixels
    std::vector<uint8_t> coverage; // width * rows, 0..255
};

struct FontInstance {
    FontInstance() = default;
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;
    ~FontInstance();

    std::string family; // the installed family actually used
    std::string file;

    // Text metrics in pixels.
    int height = 0;      // cell height: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlineOffset = 1; // below the baseline
    int lineThickness = 1;
    int strikeOffset = 0;    // above the baseline
    int weight = FW_NORMAL;
    bool italic = false;
    bool fixedPitch = false;

    // The glyph of code point `c` (the face's missing-glyph shape when it has none).
    const Glyph& GlyphFor(char32_t c);
    // Sum of advances, for width measurement.
    int Advance(char32_t c) { return GlyphFor(c).advance; }

    FT_FaceRec_* face = nullptr;
    bool emboldenGlyphs = false;
    bool slantGlyphs = false;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// What the face lookup is asked for `logFont`: the system's face names mapped to installed families
// of the same kind, weight and pitch read as GDI reads them.
FaceRequest FaceRequestFor(const LOGFONTW& logFont);

// The sized face for `logFont`; instances with equal requests are shared. Null when no face at all
// can be loaded.
std::shared_ptr<FontInstance> ResolveFont(const LOGFONTW& logFont);

// A stock font object (SYSTEM_FONT, DEFAULT_GUI_FONT, ...).
HGDIOBJ MakeStockFont(int index);

} // namespace platform::gdi
