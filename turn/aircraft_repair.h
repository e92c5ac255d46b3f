#pragma once
#include <cstdint>

// Moves up to count planes of the group from one plane state to another; returns the
// number moved.
int32_t ChangeAirGroupPlaneState(int16_t airGroup, uint8_t from, uint8_t to, int32_t count);
