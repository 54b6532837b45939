#pragma once
// The faces the browser build embeds (platform/gdi/EmbeddedFaces.cmake lists their files) and the
// one that answers a request: the face fontconfig picks on the Linux desktop for each request the
// program makes, so that the page draws the Linux program's pixels.

#include <string_view>

namespace platform::gdi {

struct EmbeddedFace {
    const char* file;   // within kEmbeddedFaceFolder
    const char* family;
    bool mono;
};

// Where the program's virtual file system holds them.
inline constexpr const char* kEmbeddedFaceFolder = "/fonts";

// The face for `family` (an installed family name, as the catalogue's substitutes give it) at
// `weight`: the family's bold face from a weight that fontconfig rounds to bold, its regular face
// below. A family not embedded falls back as fontconfig's default of the kind asked does here:
// DejaVu Sans, or DejaVu Sans Mono for a fixed pitch or a monospaced family. Only the faces
// the program asks for are embedded: a bold monospaced face or an italic one is the regular face,
// which the catalogue emboldens or slants.
const EmbeddedFace& EmbeddedFaceFor(std::string_view family, int weight, bool fixedPitch);

} // namespace platform::gdi
