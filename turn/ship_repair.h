#pragma once
#include <cstdint>

// Ship repair and the air replacements of the day.

// Pulse repair of damaged ships at bases and at sea.
void RepairShips();
// The repair level a base offers the ship: the given level, raised by tenders of the
// ship's nationality and by naval headquarters in the hex, held to the port size + 4
// and lowered by one while the base is short of supply.
int16_t ShipRepairLevelAtBase(int16_t base, int16_t ship, int16_t level);
// Daily aircraft replacements of the air groups from the national pools.
void RunAirReplacementPhase();
// Daily: the computer raises the template counts of its bases' support units.
void ReinforceAiBaseForces();
