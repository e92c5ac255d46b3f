#pragma once

#include <cstdint>

// Counts the two values into the aircraft type's entry of its side's combat tally
// (the combat summary's list of planes lost and damaged by type).
void TallyAircraftType(int32_t aircraftType, int32_t first, int32_t second);
