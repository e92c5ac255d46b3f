/*
 * Gives names to mission codes 1 to 15, which also index gAirMissionNames and the columns of
 * gAirMissionAllowed, so the numbers and both tables must change together.
 */
#pragma once

#include <cstdint>

// Air-group missions (AirGroup.mission) the rules set or test.
constexpr int16_t AIR_MISSION_AIRFIELD_ATTACK = 1;
constexpr int16_t AIR_MISSION_PORT_ATTACK = 2;
constexpr int16_t AIR_MISSION_NAVAL_ATTACK = 3;
constexpr int16_t AIR_MISSION_GROUND_ATTACK = 4;
constexpr int16_t AIR_MISSION_SWEEP = 5;
constexpr int16_t AIR_MISSION_ESCORT = 6;
constexpr int16_t AIR_MISSION_RECON = 7;
constexpr int16_t AIR_MISSION_NAVAL_SEARCH = 8;
constexpr int16_t AIR_MISSION_ASW_PATROL = 9;
constexpr int16_t AIR_MISSION_SUPPLY_TRANSPORT = 10;
constexpr int16_t AIR_MISSION_TROOP_TRANSPORT = 11;
// The one mission that gAirMissionAllowed opens to every aircraft kind.
constexpr int16_t AIR_MISSION_TRAINING = 12;
constexpr int16_t AIR_MISSION_CITY_ATTACK = 13;
constexpr int16_t AIR_MISSION_KAMIKAZE = 14;
constexpr int16_t AIR_MISSION_ATOMIC_ATTACK = 15;
