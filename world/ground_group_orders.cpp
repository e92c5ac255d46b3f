/*
 * Spreads one unit's march, combat mode or attack to the ground units around it by writing
 * straight into gLocations. Most orders go through ForEachOtherAtPlace, which skips the giving
 * unit, so its row stays a steady source during the walk. SetAllUnitsToAttack has its own loop and
 * changes the giving unit too. The march orders take headings from the search grid, so it must be
 * filled for the destination first.
 */
#include "world/ground_group_orders.h"

#include "world/base_queries.h"
#include "world/device.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/selection_stepping.h"
#include "world/world_queries.h"
#include "world/world_upkeep.h"

namespace {

constexpr uint16_t FORTRESS_UNIT_TYPE = 115;
constexpr int16_t FIXED_DEVICE_WEIGHT = 9999;
constexpr int IMMOBILE_SLOTS = 15;

bool IsGroundUnitType(int16_t type) { return type >= 3 && type <= 11; }

// Calls order(id, row) for every valid location at the unit's place but the unit.
template <typename Order>
void ForEachOtherAtPlace(int16_t unit, int16_t firstId, Order order) {
  for (int16_t id = firstId; id < FIRST_TF_ID; ++id) {
    if (id == unit || !IsLocationValid(id) || !IsAtPlaceOf(id, unit)) continue;
    order(id, gLocations[id]);
  }
}

void MarchAll(int16_t unit, bool follow) {
  if (!IsLocationRow(unit) || unit < 1) return;
  const Location& leader = gLocations[unit];
  if (leader.fragmentOf > 0) return;
  ForEachOtherAtPlace(unit, 0, [&leader, unit, follow](int16_t id, Location& row) {
    if (!IsGroundUnitType(row.type) || row.type == 5 || row.type == 6) return;
    if (row.fragmentOf > 0 || IsUnitImmobile(id)) return;
    // Compared before the copy below makes the rows equal. A follower with the same destination
    // and hex keeps its movePoints, say 40; a difference in one of the three fields sets them to
    // 0.
    const bool changed = row.destination != leader.destination || row.destX != leader.destX ||
                         row.destY != leader.destY;
    row.destination = leader.destination;
    row.destX = leader.destX;
    row.destY = leader.destY;
    row.moveGroup = follow ? unit : 0;
    if (!follow || changed) row.movePoints = 0;
    SetHeadingFromSearchGrid(id);
    row.stance = 0;
    row.pursuit = 0;
  });
}

}  // namespace

bool IsUnitImmobile(int16_t location) {
  if (!IsLocationRow(location)) return false;
  const Location& row = gLocations[location];
  if (row.unitType == FORTRESS_UNIT_TYPE) return true;
  for (int slot = 0; slot < IMMOBILE_SLOTS; ++slot) {
    const int16_t device = row.devices[slot];
    // The id test must come before gDevices is indexed; a slot with count 0 does not pin the unit,
    // even if its device weighs 9999.
    if (device == 0 || row.deviceCounts[slot] == 0 || !IsDeviceId(device)) continue;
    if (gDevices[device].loadCost == FIXED_DEVICE_WEIGHT) return true;
  }
  return false;
}

void MarchAllWithUnit(int16_t unit) { MarchAll(unit, false); }

void FollowUnitWithAll(int16_t unit) { MarchAll(unit, true); }

void CancelMovesAtPlace(int16_t unit) {
  if (!IsLocationRow(unit) || unit < 1) return;
  ForEachOtherAtPlace(unit, 0, [](int16_t, Location& row) {
    if (!IsGroundUnitType(row.type)) return;
    row.stance = 0;
    row.destination = 0;
    row.destX = 0;
    row.destY = 0;
    row.moveGroup = 0;
    row.movePoints = 0;
    row.pursuit = 0;
  });
}

void CopyCombatModeToAll(int16_t unit) {
  if (!IsLocationRow(unit) || unit < 1) return;
  const uint16_t mode = gLocations[unit].target;
  ForEachOtherAtPlace(unit, 0, [mode](int16_t id, Location& row) {
    // A unit already in this mode is passed over, so repeating the order does not cost it its
    // readiness.
    if (!IsGroundUnitType(row.type) || IsUnitImmobile(id) || row.target == mode) return;
    row.target = mode;
    row.readiness = 0;
  });
}

void CopyAttackOrderToAll(int16_t unit) {
  if (!IsLocationRow(unit) || unit < 1 || !IsEnemyInHex(unit)) return;
  const Location& leader = gLocations[unit];
  ForEachOtherAtPlace(unit, FIRST_UNIT_ID, [&leader](int16_t id, Location& row) {
    if (row.type != LOC_TYPE_INFANTRY && row.type != LOC_TYPE_ARMORED) return;
    if (CalcUnitAssaultValue(id) < 1) return;
    row.stance = leader.stance;
    row.pursuit = leader.pursuit;
    row.moveGroup = 0;
    row.movePoints = 0;
  });
}

void SetAllUnitsToAttack(int16_t unit) {
  if (!IsLocationRow(unit) || unit < 1 || !IsEnemyInHex(unit)) return;
  // Copied first because the loop reaches the unit's own row: with stance 2, guns and no assault
  // value it drops to 1, yet later units still receive 2.
  const int16_t stance = gLocations[unit].stance;
  const uint8_t pursuit = gLocations[unit].pursuit;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    if (!IsLocationValid(id) || IsSameSide(id, unit) != SIDE_SAME || !IsSameHex(id, unit)) continue;
    Location& row = gLocations[id];
    const bool assault = (stance == 2 || stance == 3) && CalcUnitAssaultValue(id) > 0;
    if (assault) {
      row.stance = stance;
      if (stance == 3) row.pursuit = pursuit;
    } else if (stance != 0 && row.guns > 0) {
      row.stance = 1;
    }
    // Runs even where the stance was left alone, as when the unit's stance is 0.
    row.movePoints = 0;
  }
}
