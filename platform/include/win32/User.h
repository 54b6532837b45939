#pragma once
// Declarations are added here as the platform layer grows.
#include "BaseTypes.h"
