#pragma once

#include <cstdint>

// What a user-interface tick answers when the map scrolled or a map point was handled.
constexpr int32_t TICK_MAP_MOVED = -999;

// The answer of the last user-interface tick: 0, or TICK_MAP_MOVED. Drawing that runs
// the tick between its steps reads it to stop when the map moved under it.
extern int32_t gLastTickResult;
