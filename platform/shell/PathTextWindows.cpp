// On Windows the wide text is the name itself: the path keeps it as it is.
#include "platform/shell/PathText.h"

namespace platform {

std::filesystem::path PathFromSystemText(const WCHAR* text)
{
    return std::filesystem::path(text);
}

} // namespace platform
