// The desktop's face lookup: fontconfig, with its configuration's aliases and defaults.
#include "platform/gdi/FaceLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace platform::gdi {

bool FindFace(const FaceRequest& request, FaceMatch& match)
{
    // The configuration lives until exit and is released there, so leak checkers see no loss.
    static bool ready = [] {
        if (FcInit() != FcTrue)
            return false;
        std::atexit(FcFini);
        return true;
    }();
    if (!ready)
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    if (!request.family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    // When the face is missing, fontconfig's default of the right kind answers.
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.fixedPitch ? "monospace" : "sans-serif"));
    if (request.fixedPitch)
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return false;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    const bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        match.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch)
            match.family = reinterpret_cast<const char*>(name);
        FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(found, FC_SPACING, 0, &spacing) == FcResultMatch)
            match.mono = spacing == FC_MONO;
    }
    FcPatternDestroy(found);
    return ok;
}

} // namespace platform::gdi
