#pragma once

#include <cstdint>

// The orders map's command keys: the command buttons along the map's edge with their
// hot keys, and the buttons and labels of the hex info side panel.

// The mode the air-group step commands pass to the ship air-group stepping: 1 steps
// through ship-based groups other than kinds 10 and 11, 0 through those two only.
extern int32_t gShipAirKindMode;

// Creates the command buttons of the orders map (on each rebuild of its screen).
void CreateOrdersCommandButtons();
// Runs the command of one key the orders loop polled; false when no command has it.
bool DispatchOrdersKey(int32_t key);
