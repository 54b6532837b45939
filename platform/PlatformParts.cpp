// Joins the platform's parts before main: the controls hand their table to the window manager, and
// each backend built in joins the registry, in order of preference (sdl or web, then headless). The core
// names neither; this is the one place that knows them all.
#include "platform/controls/ControlsTable.h"
#include "platform/core/Backend.h"
#include "platform/core/ControlsTable.h"

namespace platform {

#if VARNOCLE_BACKEND_SDL
extern const BackendBootstrap sdlBootstrap;
#endif
#if VARNOCLE_BACKEND_WEB
extern const BackendBootstrap webBootstrap;
#endif
#if VARNOCLE_BACKEND_HEADLESS
extern const BackendBootstrap headlessBootstrap;
#endif

namespace {

struct PlatformParts {
    PlatformParts()
    {
        core::RegisterControls(controls::Table());
#if VARNOCLE_BACKEND_SDL
        RegisterBackend(sdlBootstrap);
#endif
#if VARNOCLE_BACKEND_WEB
        RegisterBackend(webBootstrap);
#endif
#if VARNOCLE_BACKEND_HEADLESS
        RegisterBackend(headlessBootstrap);
#endif
    }
};

const PlatformParts joined;

} // namespace

} // namespace platform
