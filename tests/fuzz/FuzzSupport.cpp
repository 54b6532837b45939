#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fuzz {

void Broken(const char* target, const std::string& what)
{
    std::fprintf(stderr, "fuzz target %s: invariant broken: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string_view Bytes::Text(size_t max)
{
    const size_t wanted = std::min<size_t>(U8(), max);
    const size_t n = std::min(wanted, size - std::min(at, size));
    std::string_view text(reinterpret_cast<const char*>(data) + std::min(at, size), n);
    at += n;
    return text;
}

std::string_view Bytes::Rest()
{
    std::string_view text(reinterpret_cast<const char*>(data) + std::min(at, size), size - std::min(at, size));
    at = size;
    return text;
}

const std::string& ScratchDataHome()
{
    static const std::string home = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnocle-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            Broken("setup", "no scratch folder");
        setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        static std::string removed;
        removed = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return pattern;
    }();
    return home;
}

} // namespace fuzz
