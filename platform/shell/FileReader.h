#pragma once
// Reading a whole file while other processes may replace it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// A regular file opened for reading. It shares the file with every other opener, so that another
// process's replace of the same name (ReplaceFileContents) goes through while it is open: this one
// goes on reading the old file whole. A folder, a device or a pipe standing there is not opened (a
// pipe could block or never end).
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool IsOpen() const { return file != -1; }
    // Appends the rest of the file to `bytes`. False on a read error, with `error` set; the bytes
    // read before it are kept.
    bool ReadAll(std::string& bytes);

    // Why the file could not be opened or read.
    std::error_code error;

private:
    intptr_t file = -1; // the descriptor (POSIX) or the handle (Windows), -1 when there is none
};

} // namespace platform
