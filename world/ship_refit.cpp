#include "world/ship_refit.h"

#include <algorithm>

#include "world/dice.h"
#include "world/dice_preview.h"
#include "world/record_ids.h"
#include "world/ship_movement.h"
#include "world/ship_weapon_refresh.h"
#include "world/world_queries.h"

namespace {

bool IsClassAvailable(int16_t classId) {
  const ShipClass& shipClass = gShipClasses[classId];
  return GetMonthIndex() >= shipClass.firstMonth + 12 * (shipClass.firstYear - 42);
}

// Applies a due upgrade and gives the days from the base; a preview reads the die
// instead of taking it.
int32_t RefitDaysFrom(int16_t shipId, int16_t base, bool preview) {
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
  int32_t rate = ((preview ? PeekRollRandom(20) : RollRandom(20)) + durability) / 20 + 2;
  int32_t travel = IsLocationRow(base) ? gLocations[base].travel : 0;
  // A class without a cruise speed would make the voyage endless: count it as slow.
  int32_t voyage = 15 * travel / (oldCruise > 0 ? oldCruise : 3) +
                   15 * travel / std::max<int32_t>(3, GetShipCruiseSpeed(shipId));
  return rate * damage + voyage;
}

}  // namespace

int32_t GetShipUpgradeClass(int16_t ship) {
  return IsShipId(ship) ? RefitDaysFrom(ship, gShips[ship].arrivalBase, false) : 0;
}

int32_t UpgradeShipClass(int16_t ship) { return IsShipId(ship) ? RefitDaysFrom(ship, gShips[ship].baseId, false) : 0; }

int32_t PreviewShipRefitDays(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  // The refit works on the ship's own record (its class, slots and speeds); the
  // preview runs it on the record and puts the record back as it found it.
  const Ship kept = gShips[ship];
  const int32_t days = RefitDaysFrom(ship, gShips[ship].baseId, true);
  gShips[ship] = kept;
  return days;
}

int16_t EstimateRefitDays(int16_t ship) { return IsShipId(ship) ? EstimateRefitDaysAt(ship, gShips[ship].arrivalBase) : 0; }

int16_t EstimateRefitDaysAt(int16_t shipId, int16_t base) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass) return 0;
  const int32_t travel = IsLocationRow(base) ? gLocations[base].travel : 0;
  // Faster ships make the voyage in fewer days; 16 and more sail it at the base's figure.
  auto voyage = [travel](int32_t speed) { return speed < 16 ? 16 / speed * travel : travel; };
  const int32_t days = (shipClass->durability / 30 + 1) * gShips[shipId].damage +
                       voyage(GetShipCruiseMoveAllowance(shipId) + 1) + voyage(shipClass->cruiseSpeed + 1);
  return static_cast<int16_t>(std::clamp<int32_t>(days, 0, INT16_MAX));
}
