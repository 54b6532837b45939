#pragma once
// Whole-file replacement that a crash, a kill or a full disk cannot leave half done.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

enum class ReplaceResult {
    Replaced,
    NotOpened,   // the file may not be written (no permission, a folder or a device stands there) or
                 // the folder takes no new file; nothing changed
    WriteFailed, // writing, flushing or renaming failed; the old file is whole, the temporary removed
                 // (on Windows a replace that the system left half done keeps whichever file is the
                 // only copy of its bytes, see AtomicFileWindows.cpp)
};

// Makes the file at `path` hold exactly `bytes`: they go to a new file in the same folder, which is
// flushed to disk and then renamed over `path`, so every reader and every crash finds either the old
// file whole or the new one whole. A file that may not be written is refused even though the rename
// would get past its permission; an existing file keeps its mode (on Windows its attributes and
// security); a symbolic link is followed and its target replaced (POSIX). Unless the result is
// Replaced, `error` holds the system's reason; otherwise it is cleared.
// In the browser the replace is in the page's memory and is then written to the browser's storage,
// which is waited for; a write there that fails is WriteFailed (ENOSPC when the storage is full), with
// the stored file still the old one while this page already reads the new. A folder the browser gave
// no storage lives in memory for the visit, and a replace there is done once it is in memory.
ReplaceResult ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes, std::error_code& error);

} // namespace platform
