#pragma once
#include <cstdint>

// Set while ReplenishAirGroup asks for pilots: a pilot created then gets the group's
// experience.
extern uint8_t gBuildingGroupPilots;

// Creates the group's planes and pilots from its counters, once: ready planes with
// pilots, damaged and reserve planes without.
void ReplenishAirGroup(int16_t airGroup);
// Finds or creates one pilot for the group: its best reserve pilot, else a reserve
// pilot of its nationality from anywhere, else a new one from the national pool.
// Returns the pilot, 0 when none.
int32_t FillAirGroupPilots(int16_t airGroup);
// Hands the group's planes not in flight back to the national aircraft pool.
void ReturnAirGroupPlanesToPool(int16_t airGroup);
