/*
 * Defines the group and aircraft type tables, zeroed at program start, so each row begins empty.
 */
#include "world/air_group.h"

AirGroup gAirGroups[MAX_AIR_GROUPS];
AircraftType gAircraftTypes[MAX_AIRCRAFT_TYPES];
