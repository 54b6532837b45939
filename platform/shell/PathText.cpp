// Here the wide text carries the name's own bytes (the path policy of the codec), which is what the
// system's calls take.
#include "platform/shell/PathText.h"

#include "platform/codec/Utf8.h"

namespace platform {

std::filesystem::path PathFromSystemText(const WCHAR* text)
{
    return std::filesystem::path(PathFromWide(text));
}

} // namespace platform
