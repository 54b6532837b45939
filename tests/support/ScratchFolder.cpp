/*
 * Makes a unique folder with mkdtemp under the system temporary folder, falling back to /tmp when
 * that cannot be found. On destruction it gives owner permissions back throughout the tree, then
 * removes everything, ignoring each error.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>

namespace test_support {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix)
{
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    std::string pattern = ((error ? fs::path("/tmp") : base) / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()))
        path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    if (path_.empty())
        return;
    std::error_code ignored;
    // A folder without owner permissions cannot be emptied: give them back first.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Symlinked folders are skipped so nothing outside the tree changes; every folder below gets
    // owner rights back before remove_all runs.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

} // namespace test_support
