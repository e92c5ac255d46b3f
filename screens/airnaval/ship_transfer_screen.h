#pragma once

#include <cstdint>

// Moves ships between the location and the ships and task forces in its hex; afterwards
// the selected and the panel's task force name the one the player should see.
void ShipTransferScreen(int16_t location);
