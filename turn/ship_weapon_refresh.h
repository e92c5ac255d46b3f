#pragma once
#include <cstdint>

// Copies the weapons of the ship's class into the ship and clears its slot damage.
void RefreshShipWeaponsFromClass(int16_t ship);
