#pragma once
#include <cstdint>

// A carrier leaving the map for a refit gives up its planes: each plane of the groups
// aboard goes back to its side's pool of the group's model, and its pilot stays with the
// group, unseated.
void ReleaseCarrierAircraft(int16_t ship);
