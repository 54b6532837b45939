#pragma once
// A font description whose handle is made on first use and kept for the FontSpec's whole life.
// Owned by whoever created it; elements only point to it.

#include <windows.h>

#include "toolkit/TextRules.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class FontSpec {
public:
    // Face "System", default height: what the owner drawing of buttons measures with.
    FontSpec();
    FontSpec(const std::string& faceName, int32_t height);
    ~FontSpec();
    FontSpec(const FontSpec&) = delete;
    FontSpec& operator=(const FontSpec&) = delete;

    // Made once: flags changed after the first call have no effect. A failed creation stores
    // nothing, so the next call tries again.
    HFONT GetFontHandle();

    HFONT handle = nullptr;
    WideString faceName;
    int32_t height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;
};

} // namespace VornUtility
