/*
 * Implements the shared fuzz helpers: the report that aborts on a broken invariant, the byte
 * reader's text reads, which clamp to what is left, and a scratch data home made once per process.
 */
#include "FuzzSupport.h"

#include "TemporaryDataHome.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
    // Clamped to the bytes left: with 3 left and a length byte of 10, only 3 are taken.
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
    static const test_support::TemporaryDataHome home("varnocle-fuzz");
    if (home.Path().empty())
        Broken("setup", "no scratch folder");
    return home.Path();
}

} // namespace fuzz
