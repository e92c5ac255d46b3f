#pragma once

// The aircraft, troop and vehicle database viewer of the orders map; returns when the
// player leaves it.
void DatabaseViewerScreen();

#include <cstdint>

// The figures, loadout and picture of an air group's aircraft type, with previous and
// next group; returns when the player leaves it.
void AircraftDataScreen(int32_t aircraftType, int16_t group);
