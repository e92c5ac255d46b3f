#pragma once

#include <cstdint>

// The replacements of the air war: the pilot pool of each nationality, and the aircraft
// replacement pool of a side's types beside its industry totals. Neither changes a record.

// The pilot pools of gAiActingSide's nationalities (whatever the side given); 1 after
// Exit, else 0.
int32_t PilotPoolScreen(int16_t side);
// The aircraft pool of the side's types that belong to the scenario; 1 after Exit, else 0.
int32_t AircraftReplacementPoolScreen(int16_t side);
// True when the aircraft type belongs to the running scenario: always on the whole map,
// else when a group still to come or present flies it (or a type that upgrades to it)
// from a home inside the map window or aboard a ship that comes.
bool AircraftTypeInScenario(int32_t aircraftType);
