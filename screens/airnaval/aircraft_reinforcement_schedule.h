#pragma once

#include <cstdint>

// The aircraft reinforcement schedule: the air groups of the side in view still to come,
// filtered by aircraft kind (gAircraftKindFilters), each opening its information screen
// (air_group_info.h).

// The schedule; the side given is the one whose filter flags it shows and changes. 1
// after Exit (here or in an information screen), else 0.
int32_t AircraftReinforcementScreen(int16_t side);
// True when the scenario plays on the whole map, else when the group's arrival base
// lies inside the map window.
bool AirGroupInMapWindow(int16_t group);
