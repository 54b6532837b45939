#pragma once
// The browser build's files live in the page's memory; the program's folder is also kept in the
// browser's storage (IndexedDB), from which it is loaded before main (web/StoragePreRun.js). These
// move a folder's changes between the two, waiting for the browser (Asyncify).

#include <string>

namespace platform {

// Writes the changes below `folder` to the browser's storage and returns once it has them: 0, or
// ENOSPC (the storage is full) or EIO (any other refusal). A folder the page keeps in memory only,
// since the browser gave it no storage, has nothing to write: 0.
int StoreFolderInBrowser(const std::string& folder);

// Makes the page's copy of `folder` what the browser's storage holds, which another tab of the
// program may have changed since this one loaded it; 0 or an errno value as above.
int ReloadFolderFromBrowser(const std::string& folder);

} // namespace platform
