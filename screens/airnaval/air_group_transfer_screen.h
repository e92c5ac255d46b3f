#pragma once

// The air group transfer of the air screens: the move of the air group the panels show
// to the base or ship in its transfer target.

// Carries out the transfer of gPanelAirGroup to its AirGroup.transferTarget; false
// when the transfer is refused (nothing moved).
bool TransferAirGroup();
