#pragma once
// One environment variable set (or unset) for as long as the object lives, then given back the value
// it had before, or unset again if it had none.

#include <optional>
#include <string>

namespace test_support {

class EnvironmentOverride {
public:
    // Only remembers the value, for a test that sets the variable later through Set.
    explicit EnvironmentOverride(std::string name);
    // std::nullopt unsets the variable.
    EnvironmentOverride(std::string name, const std::optional<std::string>& value);
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    // Changes the value again; the one from before the object still comes back at the end.
    void Set(const std::optional<std::string>& value) const;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

} // namespace test_support
