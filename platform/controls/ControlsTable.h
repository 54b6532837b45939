#pragma once
// What the controls layer registers with the window manager (platform/core/ControlsTable.h).

#include "platform/core/ControlsTable.h"

namespace platform::controls {

const core::ControlsTable& Table();

} // namespace platform::controls
