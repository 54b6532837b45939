// The program's entry: reads the command line, starts a backend and hands over to WinMain.
#include "platform/core/Backend.h"
#include "platform/entry/CommandLine.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace {

// The name the program was started by, without its folder, for its messages.
std::string ProgramName(const char* path)
{
    const std::string name = path && *path ? path : "varnocle";
    return name.substr(name.find_last_of('/') + 1);
}

// Writes `text` on standard output; false when it could not be written (a closed pipe, a full disk).
bool Answer(const std::string& text)
{
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = platform::ParseCommandLine(arguments, std::getenv("VARNOCLE_SCALE"));
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), problem->c_str());
        return 2;
    }
    const platform::CommandLine& line = std::get<platform::CommandLine>(parsed);
    if (!line.warning.empty())
        std::fprintf(stderr, "%s: warning: %s\n", program.c_str(), line.warning.c_str());
    switch (line.action) {
    case platform::CommandLine::Action::Help:
        return Answer(platform::HelpText(program)) ? 0 : 1;
    case platform::CommandLine::Action::Version:
        return Answer(program + " " VARNOCLE_VERSION "\n") ? 0 : 1;
    case platform::CommandLine::Action::Run:
        break;
    }

    std::string error;
    if (!platform::StartBackend(error, line.host)) {
        // A program that cannot show its window has not run: say why once and fail.
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 1;
    }
    char commandLine[] = "";
    const int code = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
    if (platform::Backend* backend = platform::RunningBackend(); backend && backend->Shutdown)
        backend->Shutdown(*backend);
    return code;
}
