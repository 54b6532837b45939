// Choosing and starting the backend: by name from the environment, else the first that starts.
#include "platform/core/Backend.h"

#include <cstdlib>
#include <cstring>

namespace platform {

#if VARNOCLE_BACKEND_SDL
extern const BackendBootstrap sdlBootstrap;
#endif
#if VARNOCLE_BACKEND_HEADLESS
extern const BackendBootstrap headlessBootstrap;
#endif

namespace {

const BackendBootstrap* const bootstraps[] = {
#if VARNOCLE_BACKEND_SDL
    &sdlBootstrap,
#endif
#if VARNOCLE_BACKEND_HEADLESS
    &headlessBootstrap,
#endif
    nullptr,
};

Backend* running = nullptr;

} // namespace

const BackendBootstrap* const* RegisteredBackends(size_t& count)
{
    count = sizeof(bootstraps) / sizeof(bootstraps[0]) - 1;
    return bootstraps;
}

bool StartBackend(std::string& error, const HostSettings& settings)
{
    if (running)
        return true;
    size_t count = 0;
    const BackendBootstrap* const* list = RegisteredBackends(count);
    const char* wanted = std::getenv("VARNOCLE_BACKEND");
    if (wanted && *wanted) {
        for (size_t i = 0; i < count; ++i) {
            if (std::strcmp(list[i]->name, wanted) != 0)
                continue;
            running = list[i]->create(settings);
            if (running)
                return true;
            error = std::string("the ") + wanted + " backend could not start";
            return false;
        }
        error = std::string("no backend named \"") + wanted + "\" (VARNOCLE_BACKEND)";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (list[i]->explicitOnly)
            continue;
        running = list[i]->create(settings);
        if (running)
            return true;
    }
    error = "no display backend could start (is a display available?)";
    return false;
}

void UseBackend(Backend* backend)
{
    running = backend;
}

Backend* RunningBackend()
{
    return running;
}

} // namespace platform
