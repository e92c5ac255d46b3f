#pragma once

#include <cstdint>

// The ships that fight a surface action as warships: battleships, battlecruisers and
// cruisers (class types 4-8: BB, BC, CA, CL, CLAA).
bool IsSurfaceWarshipType(int16_t ship);
