/*
 * Creates the font handle lazily from the stored description and deletes it with the FontSpec.
 */
#include "toolkit/FontSpec.h"

namespace VornUtility {

FontSpec::FontSpec() : faceName(WIDE("System")) {}

FontSpec::FontSpec(const std::string& face, int32_t fontHeight) : faceName(ToWide(face)), height(fontHeight) {}

FontSpec::~FontSpec()
{
    if (handle)
        DeleteObject(handle);
}

HFONT FontSpec::GetFontHandle()
{
    if (handle)
        return handle;
    // Width 0 lets the system match the width to the height; bold asks for weight 700, otherwise
    // 400.
    handle = CreateFontW(height, 0, 0, 0, bold ? 700 : 400, italic, underline, FALSE, DEFAULT_CHARSET,
        OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, fixedPitch ? FIXED_PITCH : DEFAULT_PITCH,
        faceName.c_str());
    return handle;
}

} // namespace VornUtility
