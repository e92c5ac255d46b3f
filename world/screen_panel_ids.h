#pragma once

#include <cstdint>

// Screen panels that the rules open or wait on.

// The combat display; while it is open its own lines replace the event messages.
constexpr int32_t COMBAT_DISPLAY_PANEL = 24;
// The naval-air and surface combat screens, where hits on ships are shown.
constexpr int32_t NAVAL_AIR_COMBAT_PANEL = 20;
constexpr int32_t SURFACE_COMBAT_PANEL = 23;
