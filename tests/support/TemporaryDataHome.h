#pragma once
// A scratch folder that XDG_DATA_HOME names while the object lives, so that what the program keeps
// in the user's data folder (the leaderboard) goes to a folder of the test's own.

#include "EnvironmentOverride.h"
#include "ScratchFolder.h"

#include <string>

namespace test_support {

class TemporaryDataHome {
public:
    explicit TemporaryDataHome(const std::string& prefix = "varnocle-data");

    const std::string& Path() const { return folder_.Path(); }
    // Points XDG_DATA_HOME somewhere else; the scratch folder is still removed at the end and the
    // variable still given back its value from before.
    void PointTo(const std::string& path) const { variable_.Set(path); }

private:
    ScratchFolder folder_;
    EnvironmentOverride variable_;
};

} // namespace test_support
