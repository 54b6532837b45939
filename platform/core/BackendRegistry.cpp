// Choosing and starting the backend: by name from the environment, else the first that starts.
#include "platform/core/Backend.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Filled before main (platform/PlatformParts.cpp), so a plain array, ready before any constructor.
constexpr size_t kMaxBackends = 8;
// One slot more than the limit, so the entry after the last registered bootstrap always stays
// null.
const BackendBootstrap* bootstraps[kMaxBackends + 1] = {};
size_t bootstrapCount = 0;

Backend* running = nullptr;

} // namespace

// Registrations past kMaxBackends are dropped without any report, and the order of registration is
// the order in which StartBackend tries them.
void RegisterBackend(const BackendBootstrap& bootstrap)
{
    if (bootstrapCount < kMaxBackends)
        bootstraps[bootstrapCount++] = &bootstrap;
}

const BackendBootstrap* const* RegisteredBackends(size_t& count)
{
    count = bootstrapCount;
    return bootstraps;
}

bool StartBackend(std::string& error, const HostSettings& settings)
{
    // Once a backend runs, later calls succeed at once, without reading the environment or the
    // settings again.
    if (running)
        return true;
    size_t count = 0;
    const BackendBootstrap* const* list = RegisteredBackends(count);
    const char* wanted = std::getenv("VARNOCLE_BACKEND");
    // A set but empty variable counts as unset; a named backend is tried even when marked
    // explicitOnly, and if it fails to start there is no fallback to the others.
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

// Sets the running backend directly, bypassing the registry; passing null lets the next
// StartBackend search again.
void UseBackend(Backend* backend)
{
    running = backend;
}

Backend* RunningBackend()
{
    return running;
}

} // namespace platform
