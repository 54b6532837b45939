#pragma once
// An advisory lock that keeps cooperating processes from interleaving a read-change-write of a file.

#include <cstdint>
#include <filesystem>

namespace platform {

// Holds an exclusive lock on the lock file at `path` (created when missing) for its lifetime. The
// lock is on a file of its own, never on the data file, because replacing the data file by a rename
// would leave a lock on the old one. It waits at most `patienceMs` for another holder; a lock that
// cannot be had (no file can be made there, or a holder that does not let go) leaves Held() false and
// the caller decides whether to go on unprotected. The lock goes with the process if it dies.
// In the browser the lock holds across the tabs (each one a copy of the program with the files in its
// own memory) and is taken on the path's name, with no file made; taking it, had or not, also loads
// the lock file's folder again from the browser's storage, so a read under it sees other tabs' saves.
class FileLock {
public:
    FileLock(const std::filesystem::path& path, int patienceMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return held; }

private:
    intptr_t file = -1; // the descriptor (POSIX), the handle (Windows) or the Web Lock's id; -1 for none
    bool held = false;
};

} // namespace platform
