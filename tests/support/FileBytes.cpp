/*
 * Copies a file's whole stream buffer into a string, or a string into a truncated file, both in
 * binary mode; the write reports failure only after close.
 */
#include "FileBytes.h"

#include <fstream>
#include <sstream>

namespace test_support {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return !out.fail();
}

} // namespace test_support
