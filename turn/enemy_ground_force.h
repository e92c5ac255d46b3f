#pragma once
#include <cstdint>

// True when a headquarters or ground unit of the other side stands in the location's
// hex.
bool HasEnemyGroundForceInHex(int16_t location);
