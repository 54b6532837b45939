/*
 * The folder is built first, so XDG_DATA_HOME gets its path, which is empty if no folder was made.
 */
#include "TemporaryDataHome.h"

namespace test_support {

TemporaryDataHome::TemporaryDataHome(const std::string& prefix)
    : folder_(prefix), variable_("XDG_DATA_HOME", folder_.Path())
{
}

} // namespace test_support
