#pragma once

#include <cstdint>

// Upkeep of carrier air groups: their share of the carrier, trimming, and the
// squadron reorganisations that come with the calendar.

// Runs UpdateCarrierAirGroup for the carrier groups of ships loaded beyond 115 %.
void UpdateOverloadedCarrierAirGroups();
// Dated reorganisations of the group, then its share of its carrier, then trimming.
void UpdateCarrierAirGroup(int16_t airGroup);
// Detaches damaged and reserve planes beyond the group's share (ready and flying
// planes stay).
void TrimAirGroupPlanes(int16_t airGroup);
// Merges a scouting squadron into the bombing squadron beside it and renames it.
void MergeScoutingSquadron(int16_t airGroup);
// The first group at the same place whose name's second letter is B; 0 none.
int16_t FindBombingSquadronAtLocation(int16_t airGroup);
