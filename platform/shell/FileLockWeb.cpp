// The advisory lock in the browser: each tab is a copy of the program with its own copy of the files
// in memory, where Emscripten's flock locks nothing, so the lock is a Web Lock named after the path,
// which holds across the origin's tabs and goes with a tab that closes. Taking it also brings the
// folder in from the browser's storage, where another tab's save went.
#include "platform/shell/FileLock.h"
#include "platform/shell/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <string>

// varnocleStorage is the page's side, web/StoragePreRun.js: a lock's id, 0 when it was not had.
EM_ASYNC_JS(int, varnocle_take_lock, (const char* name, int patienceMs), {
    return await varnocleStorage.lock(UTF8ToString(name), patienceMs);
});

EM_JS(void, varnocle_release_lock, (int id), { varnocleStorage.unlock(id); });

namespace platform {

FileLock::FileLock(const std::filesystem::path& path, int patienceMs)
{
    const std::string name = "varnocle-file-lock:" + path.native();
    if (const int id = varnocle_take_lock(name.c_str(), patienceMs); id != 0) {
        file = id;
        held = true;
    }
    // Even a caller going on unprotected is better off starting from what the other tabs saved. A
    // reload that fails leaves this page's copy, and the save that follows tells whether storage works.
    ReloadFolderFromBrowser(path.parent_path().native());
}

FileLock::~FileLock()
{
    if (held)
        varnocle_release_lock(static_cast<int>(file));
}

} // namespace platform
