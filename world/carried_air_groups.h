#pragma once
#include <cstdint>

// Land-based air groups go to sea crated aboard cargo ships (AK) of a task force; a
// ship carries at most one group (Ship.cargoUnit = 9000 + group).

// Assigns the groups ordered to board the task force at its base to empty cargo
// ships of the force (or of the base) that have room for them.
void AssignAirGroupsToShips(int16_t taskForce);
// One pulse of loading the group; the load still waiting to board, or 0 when the
// loading is over.
int32_t LoadTaskForceAirGroups(int16_t taskForce, int16_t group);
// Crates the group's planes aboard the ship, at most `limit` load units; true when the
// whole group went aboard at once.
bool LoadShipAirGroup(int16_t ship, int16_t group, int32_t limit);
// Lands every air group the task force carries at the base of its hex.
void UnloadTaskForceAirGroups(int16_t taskForce);
// Lands the planes of the ship's group, at most `limit` thousandths of its pulse;
// true when the group is ashore.
bool UnloadShipAirGroup(int16_t ship, int32_t limit);
