// Reading on Windows: the file is opened with every kind of sharing, deletion included, so that a
// ReplaceFileW of its name by another copy of the program goes through while this one reads.
#include "platform/shell/FileReader.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE Handle(intptr_t file)
{
    return reinterpret_cast<HANDLE>(file);
}

std::error_code LastError()
{
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

} // namespace

FileReader::FileReader(const std::filesystem::path& path)
{
    // A folder is not opened without FILE_FLAG_BACKUP_SEMANTICS; a device or a pipe is, and is
    // closed again.
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        error = LastError();
        return;
    }
    if (GetFileType(opened) != FILE_TYPE_DISK) {
        error = std::error_code(ERROR_BAD_FILE_TYPE, std::system_category());
        CloseHandle(opened);
        return;
    }
    file = reinterpret_cast<intptr_t>(opened);
}

FileReader::~FileReader()
{
    if (IsOpen())
        CloseHandle(Handle(file));
}

bool FileReader::ReadAll(std::string& bytes)
{
    if (!IsOpen())
        return false;
    char buffer[1 << 16];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(Handle(file), buffer, sizeof buffer, &count, nullptr)) {
            error = LastError();
            return false;
        }
        if (count == 0)
            return true;
        bytes.append(buffer, count);
    }
}

} // namespace platform
