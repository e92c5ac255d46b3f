#pragma once

#include <cstdint>

// The screens on which a person orders an air group: its missions, target, carried
// unit, patrol level and altitude; its patrol level alone; the city or industry target
// of a city attack (true when the player chose one with Done).
void SetMissionScreen(int16_t group);
void PatrolLevelScreen(int16_t group);
bool AirTargetScreen(int16_t group);

// Air mission names (AirGroup.mission 0-15), the day missions each aircraft kind may
// fly (row kind, column mission, 1 allowed), and the industry kinds a city attack's
// commander picks from (1-9).
constexpr int32_t AIR_MISSION_NAME_COUNT = 16;
extern const char* const gAirMissionNames[AIR_MISSION_NAME_COUNT];
extern const uint8_t gAirMissionAllowed[13][AIR_MISSION_NAME_COUNT];
extern const char* const gIndustryKindNames[10];
// The pilot roster of one air group; returns when the player leaves it.
void AirGroupPilotsScreen(int16_t group);
