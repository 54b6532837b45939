// The browser's face lookup: there is no fontconfig, and the faces are the ones the build embeds in
// the program's virtual file system (EmbeddedFaces.h).
#include "platform/gdi/EmbeddedFaces.h"
#include "platform/gdi/FaceLookup.h"

namespace platform::gdi {

bool FindFace(const FaceRequest& request, FaceMatch& match)
{
    const EmbeddedFace& face = EmbeddedFaceFor(request.family, request.weight, request.fixedPitch);
    match.file = std::string(kEmbeddedFaceFolder) + "/" + face.file;
    match.family = face.family;
    match.index = 0;
    match.mono = face.mono;
    return true;
}

} // namespace platform::gdi
