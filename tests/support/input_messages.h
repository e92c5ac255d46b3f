#pragma once
// Builds the window messages that tests script or post as user input.
#include <cstdint>

#include "platform/window.h"

// x, y: a mouse position (or the new size of a Size message); value: a key or
// character code, an activation state or a wheel rotation.
PlatformMessage MakeInputMessage(PlatformMessageType type, int32_t x = 0, int32_t y = 0, int32_t value = 0);
