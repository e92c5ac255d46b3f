/*
 * Refills a ground unit's row from its strongest arrived fragment, then blanks that fragment's row
 * so nothing is counted twice. The unit's supply is settled first, while its row still holds its
 * old hex; the elements follow, then the place, either through the ship's cargo link or by copying
 * hex and icon slot. A unit outside the parent ranges, with an arrival above 0, or both valid and
 * with strength is left alone.
 */
#include "world/unit_fragments.h"

#include "ai/operations/order_primitives.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

// Arrival of a parent unit that has nothing left and no fragment.
constexpr int32_t LEFT_PLAY = 19999;

int16_t FindLargestFragment(int16_t parent) {
  int16_t best = 0;
  int32_t bestStrength = 0;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& fragment = gLocations[id];
    if (fragment.fragmentOf != parent || fragment.arrivalTurn >= 1) continue;
    // The strict comparison starting from 0 skips fragments without strength and gives ties to the
    // lowest id: strengths 40, 60, 60 pick the second.
    if (fragment.strength() > bestStrength) {
      bestStrength = fragment.strength();
      best = id;
    }
  }
  return best;
}

void ClearIcon(int16_t id) {
  gMapIcons[id].slotX = 0;
  gMapIcons[id].slotY = 0;
}

}  // namespace

void AbsorbAttachedUnit(int16_t unitId) {
  bool parentRange = (unitId >= FIRST_HQ_ID && unitId <= LAST_HQ_ID) ||
                     (unitId >= FIRST_UNIT_ID && unitId < FIRST_FREE_UNIT_ID);
  if (!parentRange) return;
  Location& unit = gLocations[unitId];
  if (unit.arrivalTurn > 0) return;
  if (unit.strength() > 0 && IsLocationValid(unitId)) return;

  int16_t base = BaseAtLocationHex(unitId);
  // This happens even when no fragment turns up below; with no base in the hex the supply is just
  // zeroed.
  if (base > 0) gLocations[base].supply += unit.supply;
  unit.supply = 0;

  int16_t fragmentId = FindLargestFragment(unitId);
  if (fragmentId == 0) {
    unit.arrivalTurn = LEFT_PLAY;
    return;
  }
  Location& fragment = gLocations[fragmentId];
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    unit.devices[slot] = fragment.devices[slot];
    unit.deviceCounts[slot] = fragment.deviceCounts[slot];
    unit.disabledCounts[slot] = fragment.disabledCounts[slot];
    fragment.devices[slot] = 0;
    fragment.deviceCounts[slot] = 0;
    fragment.disabledCounts[slot] = 0;
    fragment.toeDevices[slot] = 0;
  }
  unit.strength() = fragment.strength();

  int16_t ship = fragment.carryingShip;
  // Ship and unit must name each other, and a unit aboard has no hex or icon slot of its own.
  if (ship > 0 && IsShipId(ship)) {
    unit.carryingShip = ship;
    gShips[ship].cargoUnit = unitId;
    unit.detectionLevel = fragment.detectionLevel;
    unit.peakDetectionLevel = fragment.peakDetectionLevel;
    unit.forts = 0;
    unit.linkedLocation = 0;
    unit.x = 0;
    unit.y = 0;
    unit.slotX = 0;
    unit.slotY = 0;
    unit.carrier = 0;
    ClearIcon(unitId);
    fragment.carryingShip = 0;
  } else {
    // The old ship's cargo is cleared only if it still names this unit, so another unit's load
    // stays.
    if (IsShipId(unit.carryingShip) && gShips[unit.carryingShip].cargoUnit == unitId) {
      gShips[unit.carryingShip].cargoUnit = 0;
    }
    unit.stance = fragment.stance;
    unit.detectionLevel = fragment.detectionLevel;
    unit.peakDetectionLevel = fragment.peakDetectionLevel;
    unit.forts = fragment.forts;
    unit.x = fragment.x;
    unit.y = fragment.y;
    unit.slotX = fragment.slotX;
    unit.slotY = fragment.slotY;
    gMapIcons[unitId].slotX = gMapIcons[fragmentId].slotX;
    gMapIcons[unitId].slotY = gMapIcons[fragmentId].slotY;
    unit.carryingShip = 0;
    unit.carrier = 0;
    unit.iconShown = 0;
    unit.aiAssignment = 0;
    if (unit.type < 1) unit.type = fragment.type;
  }

  // Once strength and fragmentOf are cleared, FindLargestFragment cannot pick this row again.
  fragment.x = 0;
  fragment.y = 0;
  fragment.slotX = 0;
  fragment.slotY = 0;
  fragment.carrier = 0;
  fragment.type = 0;
  fragment.iconKind = 0;
  fragment.strength() = 0;
  fragment.fragmentOf = 0;
  ClearIcon(fragmentId);
  gMapIcons[fragmentId].symbol = 0;
  gMapIcons[fragmentId].hidden = 1;
}
