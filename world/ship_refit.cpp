#include "world/ship_refit.h"

#include <algorithm>

#include "world/dice.h"
#include "world/record_ids.h"
#include "world/ship_movement.h"
#include "world/ship_weapon_refresh.h"
#include "world/world_queries.h"

namespace {

bool IsClassAvailable(int16_t classId) {
  const ShipClass& shipClass = gShipClasses[classId];
  return GetMonthIndex() >= shipClass.firstMonth + 12 * (shipClass.firstYear - 42);
}

}  // namespace

int32_t ApplyShipRefit(int16_t shipId) {
  const ShipClass* oldClass = FindShipClass(shipId);
  if (!oldClass) return 0;
  Ship& ship = gShips[shipId];
  int16_t oldClassId = ship.classId;
  int32_t durability = oldClass->durability;
  int32_t oldCruise = oldClass->cruiseSpeed;
  int32_t damage = ship.damage;
  int16_t upgrade = oldClass->upgrade;
  if (IsShipClassId(upgrade) && gShipClasses[upgrade].upgrade != oldClassId && IsClassAvailable(upgrade)) {
    int16_t further = gShipClasses[upgrade].upgrade;
    if (IsShipClassId(further) && IsClassAvailable(further)) upgrade = further;
    ship.classId = upgrade;
    RefreshShipWeaponsFromClass(shipId);
    damage += 10;
  }
  int32_t rate = (RollRandom(20) + durability) / 20 + 2;
  int32_t travel = IsLocationRow(ship.arrivalBase) ? gLocations[ship.arrivalBase].travel : 0;
  // A class without a cruise speed would make the voyage endless: count it as slow.
  int32_t voyage = 15 * travel / (oldCruise > 0 ? oldCruise : 3) +
                   15 * travel / std::max<int32_t>(3, GetShipCruiseSpeed(shipId));
  return rate * damage + voyage;
}
