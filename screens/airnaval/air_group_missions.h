#pragma once

#include <cstdint>

#include "world/air_mission_names.h"

// The screens on which a person orders an air group: its missions, target, carried
// unit, patrol level and altitude; its patrol level alone; the city or industry target
// of a city attack (true when the player chose one with Done).
void SetMissionScreen(int16_t group);
void PatrolLevelScreen(int16_t group);
bool AirTargetScreen(int16_t group);

