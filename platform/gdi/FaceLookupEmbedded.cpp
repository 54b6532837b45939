// The browser's face lookup: there is no fontconfig, and the faces are the ones the build embeds in
// the program's virtual file system (EmbeddedFaces.h).
#include "platform/gdi/EmbeddedFaces.h"
#include "platform/gdi/FaceLookup.h"

#include <fstream>
#include <map>

namespace platform::gdi {

namespace {

// Each face file read once: FreeType's own file stream would copy the whole file into a fresh
// mapping for every size made of it.
const std::vector<unsigned char>* FileBytes(const std::string& path)
{
    static std::map<std::string, std::vector<unsigned char>> files;
    auto found = files.find(path);
    if (found == files.end()) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in)
            return nullptr;
        std::vector<unsigned char> bytes(size_t(in.tellg()));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
            return nullptr;
        found = files.emplace(path, std::move(bytes)).first;
    }
    return &found->second;
}

} // namespace

bool FindFace(const FaceRequest& request, FaceMatch& match)
{
    const EmbeddedFace& face = EmbeddedFaceFor(request.family, request.weight, request.fixedPitch);
    match.file = std::string(kEmbeddedFaceFolder) + "/" + face.file;
    match.bytes = FileBytes(match.file);
    if (!match.bytes)
        return false;
    match.family = face.family;
    match.index = 0;
    match.mono = face.mono;
    return true;
}

} // namespace platform::gdi
