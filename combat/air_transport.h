#pragma once
#include <cstdint>

// Air transport: troop and supply flights, and the anti-aircraft fire of one location.

// Flak points of the location's guns against planes at the altitude over (x, y); 0
// when the location does not stand there.
int32_t GroundFlakOfLocation(int16_t location, int16_t x, int16_t y, uint16_t altitude);
