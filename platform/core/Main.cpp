// The program's entry: starts a backend and hands over to WinMain.
#include "platform/core/Backend.h"

#include <windows.h>

#include <cstdio>
#include <string>

int main()
{
    std::string error;
    if (!platform::StartBackend(error)) {
        // A program that cannot show its window has not run: say why once and fail.
        std::fprintf(stderr, "varnocle: %s\n", error.c_str());
        return 1;
    }
    char commandLine[] = "";
    const int code = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
    if (platform::Backend* backend = platform::RunningBackend(); backend && backend->Shutdown)
        backend->Shutdown(*backend);
    return code;
}
