/*
 * Holds the fixed tables of mission names, permitted missions per aircraft kind and industry
 * names, with bounds-checked access to the first two.
 */
#include "world/air_mission_names.h"

// The position is the mission code, so the order must match the AIR_MISSION constants: "Sweep"
// stands at 5, as AIR_MISSION_SWEEP does.
const char* const gAirMissionNames[AIR_MISSION_COUNT] = {
    "None",          "Airfield Attack", "Port Attack",      "Naval Attack",    "Ground Attack", "Sweep",
    "Escort",        "Recon",           "Naval Search",     "ASW Patrol",      "Supply Transport",
    "Troop Transport", "Training",      "City Attack",      "Kamikaze",        "Atomic Attack",
};

// Kamikaze and atomic attacks are never given through the orders screens.
const uint8_t gAirMissionAllowed[AIRCRAFT_KIND_COUNT][AIR_MISSION_COUNT] = {
    //   1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
    {0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // fighter
    {0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // fighter bomber
    {0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // night fighter
    {0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 0},  // dive bomber
    {0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0},  // level bomber
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0},  // recon
    {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // jet fighter
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // electronic warfare
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0},  // transport
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0},  // patrol
    {0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 0},  // float plane
    {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // float fighter
    {0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 0},  // torpedo bomber
};

// Entry 0 is blank, so the named kinds start at 1.
const char* const gIndustryKindNames[CITY_TARGET_KIND_COUNT] = {
    "", "Population", "Heavy Industry", "Oil", "Resource", "Armament Factory", "Vehicle Factory", "Engine Factory",
    "Aircraft Factory", "Shipyard",
};

const char* AirMissionName(int32_t mission) {
  return mission >= 0 && mission < AIR_MISSION_COUNT ? gAirMissionNames[mission] : "";
}

bool IsAirMissionAllowed(int32_t kind, int32_t mission) {
  if (kind < 0 || kind >= AIRCRAFT_KIND_COUNT || mission < 0 || mission >= AIR_MISSION_COUNT) return false;
  // The recon row holds 1 in columns 7, 8 and 12, so recon, naval search and training pass and the
  // rest fail. Column 0 is 0 in every row, so "None" is refused for each kind.
  return gAirMissionAllowed[kind][mission] == 1;
}
