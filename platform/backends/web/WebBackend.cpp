// The web backend: host windows as elements of the page, input from the page's events.
#include "platform/core/Backend.h"

namespace platform {

extern const BackendBootstrap webBootstrap{"web", "windows in the browser page", false,
                                           [](const HostSettings&) -> Backend* { return nullptr; }};

} // namespace platform
