#pragma once
// A whole file's bytes, read or written in one call, with nothing translated on the way.

#include <string>

namespace test_support {

// Empty when the file does not exist or cannot be read.
std::string ReadBytes(const std::string& path);
// Makes or replaces the file; false when it cannot be written.
bool WriteBytes(const std::string& path, const std::string& bytes);

} // namespace test_support
