#pragma once
#include <cstdint>

// The theatre's replenishment task forces sent to meet its ships at sea.

// Sends one of the headquarters' replenishment task forces to the task force.
void SendReplenishmentTaskForceTo(int16_t hq, int16_t taskForce);
