#pragma once

#include "world/air_group.h"

// The names of the aircraft kinds (AircraftType.kind) as the screens show them.
extern const char* const gAircraftKindNames[AIRCRAFT_KIND_COUNT];

// The kind's name; empty for a kind outside the table.
const char* AircraftKindName(int32_t kind);
