#pragma once
// A fresh, empty folder of a test's own under the system's temporary folder, removed with all it
// holds when the object goes, permissions a test took away included.

#include <string>

namespace test_support {

class ScratchFolder {
public:
    // Named "<prefix>-XXXXXX"; Path() is empty when no folder could be made.
    explicit ScratchFolder(const std::string& prefix = "varnocle-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace test_support
