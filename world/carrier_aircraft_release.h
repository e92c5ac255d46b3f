#pragma once
#include <cstdint>

// A carrier leaving the map for a refit gives up its planes: each plane of the groups
// aboard goes back to its side's aircraft pool and its pilot stays with the group.
void ReleaseCarrierAircraft(int16_t ship);
