#include "ai/operations/unit_embarkation.h"

#include <algorithm>
#include <iterator>

#include "turn/troop_loading.h"
#include "world/cargo_capacity.h"
#include "world/hq_codes.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship_chains.h"
#include "world/task_force_missions.h"

namespace {

// Assigns empty ships to the unit until their troop room covers its load.
void AssignShipsToUnit(int16_t taskForce, int16_t unitId) {
  int32_t covered = 0;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.taskForceId != taskForce || ship.cargoUnit != 0 || ship.cargoLoad != 0) return;
    int32_t room = GetShipTroopRoom(shipId);
    if (room < 1) return;
    int32_t load = CalcUnitLoadForShip(shipId, unitId);
    if (load < 1 || load >= CANNOT_CARRY_LOAD || covered >= load) return;
    int16_t fragment = FindFreeUnitSlot();
    if (fragment == 0) return;
    CreateGroundUnit(fragment, unitId);
    gLocations[fragment].carryingShip = shipId;
    ship.cargoUnit = fragment;
    ship.cargoLoad = 1;
    covered += room;
  });
}

}  // namespace

void EmbarkUnitsOnTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  for (int16_t unitId = 1; unitId < FIRST_TF_ID; ++unitId) {
    Location& unit = gLocations[unitId];
    if (unit.carrier != taskForce || unit.carryingShip != 0) continue;
    if (IsShoreBoundHq(unit.hq)) {
      unit.carrier = 0;
      continue;
    }
    if (!IsGroundUnitType(unit.type) || !IsSameHex(unitId, taskForce)) continue;
    AssignShipsToUnit(taskForce, unitId);
  }
}
