#pragma once
#include <cstdint>

// One pulse of a landing over the beach by the task force.
void LandTroopsOverBeach(int16_t taskForce);
