#pragma once
// Finding the face file for a font request, apart from rendering its glyphs (FontCatalog.cpp). Each
// host has a file of its own: FaceLookupFontconfig.cpp asks the desktop's fontconfig;
// FaceLookupEmbedded.cpp answers from the faces the browser build embeds (EmbeddedFaces.h).

#include <string>
#include <vector>

namespace platform::gdi {

struct FaceRequest {
    std::string family; // an installed family name, as the catalogue's substitutes give it; or empty
    int weight = 400;   // 100..900
    bool fixedPitch = false;
    bool italic = false;
};

struct FaceMatch {
    std::string family; // the family the face file belongs to
    std::string file;
    int index = 0; // the face's index within the file
    bool mono = false;
    // The file's bytes, where the lookup holds them in memory (the embedded faces, read once and
    // shared by every size); null: FreeType reads the file itself.
    const std::vector<unsigned char>* bytes = nullptr;
};

// The face of the family, weight and slant asked; where the family is missing, the host's default
// face of the kind asked (monospaced for a fixed pitch). False when there is no face at all.
bool FindFace(const FaceRequest& request, FaceMatch& match);

} // namespace platform::gdi
