#pragma once

#include <cstdint>

// Copies the weapons of the ship's class onto the ship.
void RefreshShipWeaponsFromClass(int16_t ship);
