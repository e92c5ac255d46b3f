#pragma once
#include <cstdint>

// A carrier group's organisation changes by date, its share of its carrier and the
// trimming of planes beyond it.
void UpdateCarrierAirGroup(int16_t airGroup);
