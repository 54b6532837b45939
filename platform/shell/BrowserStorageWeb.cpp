/*
 * Connects the page's storage script to C++. Both calls await the script's promise through
 * Asyncify, so they return only once the browser has answered. The script's outcome code is then
 * turned into an errno value.
 */
#include "platform/shell/BrowserStorage.h"

#include <cerrno>
#include <emscripten/emscripten.h>

// varnocleStorage is the page's side, web/StoragePreRun.js: 0 done, 1 refused, 2 storage full.
EM_ASYNC_JS(int, varnocle_store_folder, (const char* folder), {
    return await varnocleStorage.store(UTF8ToString(folder));
});

EM_ASYNC_JS(int, varnocle_reload_folder, (const char* folder), {
    return await varnocleStorage.reload(UTF8ToString(folder));
});

namespace platform {

namespace {

// Maps the script's codes 0, 1 and 2 to 0, EIO and ENOSPC. Any other code, 3 for example, also
// becomes EIO.
int AsErrno(int outcome) { return outcome == 0 ? 0 : outcome == 2 ? ENOSPC : EIO; }

} // namespace

int StoreFolderInBrowser(const std::string& folder) { return AsErrno(varnocle_store_folder(folder.c_str())); }

int ReloadFolderFromBrowser(const std::string& folder) { return AsErrno(varnocle_reload_folder(folder.c_str())); }

} // namespace platform
