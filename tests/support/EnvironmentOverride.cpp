/*
 * Sets one environment variable with setenv or unsetenv, and in the destructor puts back what
 * getenv reported when the object was built, or unsets it again when it was absent then.
 */
#include "EnvironmentOverride.h"

#include <cstdlib>
#include <utility>

namespace test_support {

EnvironmentOverride::EnvironmentOverride(std::string name) : name_(std::move(name))
{
    if (const char* old = std::getenv(name_.c_str()))
        saved_ = old;
}

EnvironmentOverride::EnvironmentOverride(std::string name, const std::optional<std::string>& value)
    : EnvironmentOverride(std::move(name))
{
    Set(value);
}

EnvironmentOverride::~EnvironmentOverride() { Set(saved_); }

void EnvironmentOverride::Set(const std::optional<std::string>& value) const
{
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

} // namespace test_support
