#pragma once
#include <cstdint>

// Lands every air group the task force carries at the base of its hex.
void UnloadTaskForceAirGroups(int16_t taskForce);
// Lands the planes of the ship's group, at most `limit` thousandths of its pulse;
// true when the group is ashore.
bool UnloadShipAirGroup(int16_t ship, int32_t limit);
