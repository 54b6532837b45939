// A leak of ours through a host library's call, for the soak's leak suppressions: eight surfaces
// made by SDL and dropped. Every allocation has SDL's frames in its stack, so a suppression that
// names the library instead of the function that keeps memory would hide them; run with lsan.supp,
// the leak checker must report them.
#include <SDL.h>

namespace {

[[gnu::noinline]] void DropSurface(int size)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        SDL_Log("no surface: %s", SDL_GetError());
}

} // namespace

int main(int, char**)
{
    for (int i = 0; i < 8; ++i)
        DropSurface(16 + i);
    return 0;
}
