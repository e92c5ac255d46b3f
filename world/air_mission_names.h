#pragma once

#include <cstdint>

#include "world/air_group.h"

// The names of the air missions (AirGroup.mission 0-15), which aircraft kinds a person
// may give each one, and the industry kinds a city attack may be left to choose from.
constexpr int32_t AIR_MISSION_COUNT = 16;
constexpr int32_t CITY_TARGET_KIND_COUNT = 10;
extern const char* const gAirMissionNames[AIR_MISSION_COUNT];
extern const uint8_t gAirMissionAllowed[AIRCRAFT_KIND_COUNT][AIR_MISSION_COUNT];
extern const char* const gIndustryKindNames[CITY_TARGET_KIND_COUNT];

// The mission's name; "" for a code outside the table.
const char* AirMissionName(int32_t mission);
// True when a group of the aircraft kind may be given the mission; false for a kind or
// mission outside the table.
bool IsAirMissionAllowed(int32_t kind, int32_t mission);
