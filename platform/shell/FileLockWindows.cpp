// The advisory lock on Windows: an exclusive LockFileEx on the lock file's first byte.
#include "platform/shell/FileLock.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace platform {

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE AsHandle(intptr_t value) { return reinterpret_cast<HANDLE>(value); }

bool LockFirstByte(HANDLE file)
{
    OVERLAPPED at{};
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

} // namespace

FileLock::FileLock(const std::filesystem::path& path, int patienceMs)
{
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) // someone else's lock file may be read-only to us; reading still locks
        handle = CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    file = reinterpret_cast<intptr_t>(handle);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    for (;;) {
        if (LockFirstByte(handle)) {
            held = true;
            return;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

FileLock::~FileLock()
{
    if (file == -1)
        return;
    // Closing the handle releases the lock too, but not necessarily at once: let go of it first.
    if (held) {
        OVERLAPPED at{};
        UnlockFileEx(AsHandle(file), 0, 1, 0, &at);
    }
    CloseHandle(AsHandle(file));
}

} // namespace platform
