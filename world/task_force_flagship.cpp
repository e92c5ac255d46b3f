/*
 * Ranks ship types and uses the ranking to choose a task force's flagship. The choice walks the
 * force's ships, compares type priority first and class durability second, then writes the winner
 * and its nationality into the force's record. A force in which no ship is found is taken off the
 * map instead.
 */
#include "world/task_force_flagship.h"

#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_mission.h"
#include "world/task_force_services.h"

// Only the order of these values matters to ChooseTaskForceFlagship. Types sharing a value, such
// as BB and BC at 2500, are separated there by durability.
int16_t FlagshipPriority(int16_t shipType) {
  switch (shipType) {
    case SHIP_AGC: return 4000;
    case SHIP_CV: return 3500;
    case SHIP_BB: case SHIP_BC: return 2500;
    case SHIP_CVL: return 2000;
    case SHIP_CA: return 150;
    case SHIP_CL: case SHIP_CLAA: return 140;
    case SHIP_CVE: return 120;
    case SHIP_CS: return 110;
    case SHIP_DD: case SHIP_ML: return 90;
    case SHIP_AV: return 80;
    case SHIP_DM: case SHIP_DMS: case SHIP_LSD: case SHIP_LSV: return 60;
    case SHIP_TB: case SHIP_APD: case SHIP_SS: case SHIP_AP: return 50;
    case SHIP_AK: case SHIP_LST: case SHIP_LCI: return 40;
    case SHIP_LSM: return 30;
    case SHIP_TK: case SHIP_LSM_R: case SHIP_LCI_G: case SHIP_LCI_M: case SHIP_LCI_R: case SHIP_LCS_L:
    case SHIP_AVD: case SHIP_AS: case SHIP_AD: case SHIP_AR: case SHIP_AE: case SHIP_AGP: return 20;
    case SHIP_MSW: case SHIP_PG: return 15;
    case SHIP_AO: case SHIP_PC: case SHIP_SC: return 10;
    case SHIP_PT: return 2;
    case SHIP_AG: case SHIP_LCM: case SHIP_LCVP: return 1;
    default: return 0;
  }
}

// A separate scale from FlagshipPriority: CA counts 1500 here against 150 there, and AGC, first in
// line for the flag, gets the default 0.
int16_t CommanderPriority(int16_t shipType) {
  switch (shipType) {
    case SHIP_CV: return 3500;
    case SHIP_BB: case SHIP_BC: return 2500;
    case SHIP_CVL: return 2000;
    case SHIP_CA: return 1500;
    case SHIP_CL: case SHIP_CLAA: return 1400;
    case SHIP_CVE: return 120;
    case SHIP_CS: return 110;
    case SHIP_DD: return 100;
    case SHIP_ML: return 90;
    case SHIP_AV: return 80;
    case SHIP_DM: case SHIP_DMS: case SHIP_LSD: return 60;
    case SHIP_TB: case SHIP_APD: case SHIP_AP: return 50;
    case SHIP_SS: case SHIP_AK: case SHIP_LST: case SHIP_LCI: return 40;
    case SHIP_TK: return 20;
    case SHIP_MSW: case SHIP_PG: return 15;
    case SHIP_AO: case SHIP_PC: case SHIP_SC: return 10;
    case SHIP_PT: return 2;
    case SHIP_AG: case SHIP_LCM: case SHIP_LCVP: return 1;
    default: return 0;
  }
}

void ChooseTaskForceFlagship(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  int16_t best = 0;
  // Both marks start below any real priority, so even a ship of priority 0 can become flagship
  // when nothing better sails along.
  int16_t bestPriority = -1;
  int32_t bestDurability = -1;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // Only a ship whose own record names this task force may carry its flag.
    if (gShips[ship].taskForceId != taskForce) return;
    const int16_t priority = FlagshipPriority(ShipTypeOf(ship));
    const int16_t classId = gShips[ship].classId;
    const int32_t durability = IsShipClassId(classId) ? gShipClasses[classId].durability : 0;
    // On equal priority a ship must be strictly tougher to take over: of two DDs with durability
    // 20 and then 25 the second wins, while a third with 25 changes nothing.
    if (priority < bestPriority || (priority == bestPriority && durability <= bestDurability)) return;
    best = ship;
    bestPriority = priority;
    bestDurability = durability;
  });
  // No ship was counted. The early return leaves the flagship and nationality fields as they were.
  if (best < 1) {
    RemoveEmptyTaskForce(taskForce);
    return;
  }
  force.flagship = best;
  force.nationality = gShips[best].nationality;
}
