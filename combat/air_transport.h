#pragma once

#include <cstdint>

// Air transport: troops, drops, pick-ups and supply flown by transport groups, and the
// anti-aircraft fire of one location.

void FlyTroopTransportAndDrops();
void FlyAirTransportPickups();
void FlySupplyTransportMissions();
// Flak points of the location's guns against planes at the altitude over (x, y); 0
// when the location does not stand there.
int32_t GroundFlakOfLocation(int16_t location, int16_t x, int16_t y, uint16_t altitude);
