#pragma once
#include <cstdint>

// Moves up to count of the group's planes from one state to another, keeping the
// group's counters in step.
void ChangeAirGroupPlaneState(int16_t airGroup, uint8_t fromState, uint8_t toState, int32_t count);
