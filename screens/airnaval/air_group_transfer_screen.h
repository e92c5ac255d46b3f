#pragma once

// The air group transfer of the air screens: the move of the air group the panels show
// to the base or ship in its transfer target.

// Carries out the transfer of gPanelAirGroup to its AirGroup.transferTarget; false
// when the transfer is refused (nothing moved).
bool TransferAirGroup();

#include <cstdint>

// The pick lists of a transfer: bases in reach (a pick transfers at once), and ships
// (true when the pending-transfer pass moved the group).
void PickDestinationBaseScreen(int16_t group);
bool PickDestinationShipScreen(int16_t group);
// True when a sub-group of the group (rows 2400-2999) is at sea.
bool HasAirSubGroupAt(int16_t group);
