#pragma once

#include <cstdint>

// Screen panels that the rules open or wait on.

// The combat display; while it is open its own lines replace the event messages.
constexpr int32_t COMBAT_DISPLAY_PANEL = 24;
// The naval-air combat screen of a raid; hits on bases count on it only while it shows.
constexpr int32_t NAVAL_AIR_COMBAT_PANEL = 20;
// The surface combat screen; hits on ships are shown on it and on the naval-air one.
constexpr int32_t SURFACE_COMBAT_PANEL = 23;
// The ground combat and bombardment display.
constexpr int32_t GROUND_COMBAT_PANEL = 25;
