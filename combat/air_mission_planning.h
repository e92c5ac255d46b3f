#pragma once
#include <cstdint>

// The flights each air phase creates: patrols, strikes and escorts.

// The combat air patrols of the day phases (morning, afternoon, transport).
void PlanDayAirMissions();
// The combat air patrols of the night phase.
void PlanNightAirMissions();
// Whole fighter groups scramble against an expected raid.
void LaunchDayFighterPatrols();
void LaunchNightFighterPatrols();
// The enemy planes expected over the location.
int16_t CountExpectedEnemyPlanes(int16_t location, int16_t aircraftType);
// The strikes of phase 1 (morning) or 2 (afternoon), pass 1 then pass 2.
void LaunchDayStrikes(int16_t phase, int16_t pass);
void LaunchNightStrikes();
// The escorts of the day strikes.
void LaunchEscortFlights(int16_t phase);
