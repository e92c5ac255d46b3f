#pragma once

#include <cstdint>

// Screen panels that the rules open or wait on.

// The naval-air combat screen of a raid.
constexpr int32_t AIR_COMBAT_PANEL = 20;
// The combat display; while it is open its own lines replace the event messages.
constexpr int32_t COMBAT_DISPLAY_PANEL = 24;
