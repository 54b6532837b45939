/*
 * Opens a file read-only without blocking and keeps the descriptor only when fstat shows a regular
 * file. Any failure leaves the reader closed with error set. ReadAll then reads 64 KiB at a time
 * until end of file, appending to the caller's string.
 */
#include "platform/shell/FileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileReader::FileReader(const std::filesystem::path& path)
{
    // Without O_NONBLOCK, opening a pipe with no writer would wait for one.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error.assign(errno, std::generic_category());
        return;
    }
    struct stat info {};
    // A folder gives EISDIR, and a pipe, device or socket gives EINVAL, so ReadAll is never handed
    // one that could block.
    const int reason = fstat(fd, &info) != 0 ? errno
                       : S_ISREG(info.st_mode) ? 0
                       : S_ISDIR(info.st_mode) ? EISDIR
                                               : EINVAL;
    if (reason != 0) {
        error.assign(reason, std::generic_category());
        close(fd);
        return;
    }
    file = fd;
}

FileReader::~FileReader()
{
    if (IsOpen())
        close(static_cast<int>(file));
}

bool FileReader::ReadAll(std::string& bytes)
{
    if (!IsOpen())
        return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = read(static_cast<int>(file), buffer, sizeof buffer);
        // Zero means end of file, so an empty file returns true with nothing appended.
        if (count == 0)
            return true;
        if (count < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            error.assign(errno, std::generic_category());
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

} // namespace platform
