#pragma once
#include <cstdint>

// The answer IsLocationValid gives for any id, changing nothing: for what only shows
// the map and must leave the records as they are.
bool IsLocationInPlay(int16_t location);
