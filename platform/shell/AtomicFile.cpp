#include "platform/shell/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "platform/shell/BrowserStorage.h"
#endif

namespace platform {

namespace {

// The file the bytes really belong to: a symbolic link is replaced by writing its target, as a
// truncating write through the link would.
std::string ResolveTarget(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

// Opens a file of a name no one else uses, next to the target, so that the final rename stays within
// one file system. Names start with a dot to stay out of a listing.
int CreateTemporary(const std::string& target, std::string& tempPath)
{
    static unsigned counter = 0;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%ld", static_cast<long>(getpid()), counter++,
                      static_cast<long>(now.tv_nsec));
        tempPath = folder + "." + name + suffix;
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
}

// Makes the rename itself durable; a failure here loses nothing that was whole before.
void SyncFolderOf(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

ReplaceResult ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes, std::error_code& error)
{
    error.clear();
    const auto failed = [&error](ReplaceResult result, int reason) {
        error.assign(reason, std::generic_category());
        return result;
    };
    const std::string target = ResolveTarget(path.native());

    mode_t keptMode = 0;
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return failed(ReplaceResult::NotOpened, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        const int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            return failed(ReplaceResult::NotOpened, errno);
        close(probe);
        keptMode = info.st_mode & 07777;
    }

    std::string tempPath;
    const int fd = CreateTemporary(target, tempPath);
    if (fd < 0)
        return failed(ReplaceResult::NotOpened, errno);

    // The first failure's reason is the one reported; what follows it only cleans up.
    int reason = 0;
    const auto step = [&reason](bool done) {
        if (!done && reason == 0)
            reason = errno;
        return done;
    };
    bool ok = (keptMode == 0 || step(fchmod(fd, keptMode) == 0)) && step(WriteAll(fd, bytes)) &&
              step(fsync(fd) == 0);
    ok = step(close(fd) == 0) && ok;
    if (ok && step(rename(tempPath.c_str(), target.c_str()) == 0)) {
        SyncFolderOf(target);
#ifdef __EMSCRIPTEN__
        // The page's files are memory: the new file is kept once the browser's storage has it.
        // Emscripten's fsync under Asyncify writes the folder there too, but answers success
        // whatever the storage did; this write reports it (and is nothing when all went through).
        if (const int stored = StoreFolderInBrowser(FolderOf(target)); stored != 0)
            return failed(ReplaceResult::WriteFailed, stored);
#endif
        return ReplaceResult::Replaced;
    }
    unlink(tempPath.c_str());
    return failed(ReplaceResult::WriteFailed, reason != 0 ? reason : EIO);
}

} // namespace platform
