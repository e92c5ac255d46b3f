/*
 * Applies one burst of hits to a ground unit or base, taking at most one element out of its ready
 * count per call. ApplyHitsToUnitElements scales the hits, works out the defence and draws slots
 * until an exposed element turns up; fatigue and supply strain can build up on the way even when
 * nothing is lost. SumUnitElementValues runs before and after the loss, and the difference goes to
 * the combat damage totals. The firing device, raid distance and combat flags come from shared
 * globals, which must be set before the call.
 */
#include "combat/unit_element_hits.h"

#include <algorithm>

#include "world/base_queries.h"
#include "world/combat_state.h"
#include "world/combat_support.h"
#include "world/combat_tallies.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/loss_points.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"

namespace {

// Load cost of an element that cannot move.
constexpr int16_t IMMOBILE_LOAD_COST = 9999;

// Bounds that the data can make negative draw from an empty range.
int32_t Roll(int32_t n) { return RollRandom(std::max(n, 0)); }

bool IsUnitRow(int32_t unit) { return unit >= 1 && unit < MAX_LOCATIONS; }

bool IsSupportElement(int16_t device) { return device >= DEVICE_HEAVY_ENGINEER && device <= DEVICE_AVIATION_SUPPORT; }

bool IsFrontLineType(int16_t type) { return type == DEVICE_TYPE_SQUAD || type == DEVICE_TYPE_AFV; }

// The device of a TOE slot, or null for an empty slot or an id beyond the table.
const Device* SlotDevice(const Location& unit, int slot) {
  int16_t id = unit.devices[slot];
  return IsDeviceId(id) ? &gDevices[id] : nullptr;
}

struct ElementTotals {
  int32_t infantry = 0, load = 0, vehicles = 0, guns = 0, engineers = 0;
};

ElementTotals SumTotals(int16_t unit, int16_t side) {
  ElementTotals totals;
  SumUnitElementValues(unit, side, totals.infantry, totals.load, totals.vehicles, totals.guns, totals.engineers);
  return totals;
}

// Defence of the unit before range and disruption: its forts, or the better forts of
// its side's base in the hex, unless it stands in the open or on the march.
int32_t BaseDefence(int16_t unitId) {
  const Location& unit = gLocations[unitId];
  // Forts count only for a unit of the side other than gCombatViewSide with no move points left,
  // or for any unit under bombardment; otherwise the defence is a flat 10. Forts of 4 give (4 + 2)
  // * 3 = 18.
  if (!((unit.side != gCombatViewSide && unit.movePoints < 1) || gBombardment == 1)) return 10;
  int16_t base = BaseAtLocationHex(unitId);
  const Location* holder = &unit;
  if (IsLocationRow(base) && base > 0 && gLocations[base].side == unit.side && gLocations[base].forts > unit.forts) {
    holder = &gLocations[base];
  }
  return (holder->forts + 2) * 3;
}

// Step 4 of a hit: draws TOE slots until one is taken.
int DrawElementSlot(int16_t unitId) {
  const Location& unit = gLocations[unitId];
  for (;;) {
    int slot = RollRandom(20);
    // The roll against the unit's strength favours slots that hold many elements.
    bool taken = Roll(unit.strength()) <= unit.deviceCounts[slot] || RollRandom(100) == 0 ||
                 (unit.stance <= 1 && unitId == gAssaultingUnit && gCoastalFire == 0);
    if (!taken) continue;
    // An empty slot is drawn again 99 times in 100. The remaining case is what ends the loop for a
    // unit with no elements left.
    if (unit.deviceCounts[slot] == 0 && unit.disabledCounts[slot] == 0 && RollRandom(100) > 0) continue;
    return slot;
  }
}

// Whether the fire passes over the element of an attacking unit (step 8); may scale
// the hit of a shock attack.
bool IsShielded(int16_t unitId, int16_t deviceId, const Device& element, int32_t& h) {
  const Location& unit = gLocations[unitId];
  bool assaulting = unitId == gAssaultingUnit;
  if (assaulting && IsSupportElement(deviceId)) return true;
  // The die stands before the type test, so in ground combat it is used up for elements of every
  // type that get this far; swapping the two would shift all later dice.
  if (gGroundCombatActive == 1 && RollRandomOneTo(6) > 1 && IsSupportElement(deviceId)) return true;
  if (!assaulting) return false;
  if (gRaidDistance < element.range / 2) return true;
  int32_t reach = Roll(element.range);
  if (RollRandom(5) < reach && element.range >= gDevices[gFiringDevice].range) return true;
  if (unit.stance < 2 || gBombardment == 1) {
    if (IsFrontLineType(element.type) || element.range < 3) return true;
  } else if (unit.stance > 0 && IsFrontLineType(element.type)) {
    // Stance 2 leaves the hit as it is and stance 3 doubles it. The caller leaves its loop on the
    // false returned below, so the scaling happens once per call at most.
    h = (unit.stance - 1) * h;
  }
  return false;
}

}  // namespace

void ApplyHitsToUnitElements(int16_t unitId, int16_t hits, int16_t antiArmor) {
  if (!IsUnitRow(unitId)) return;
  // The device number indexes both the device table and the fire tally, so one out of range falls
  // back to row 0. The global itself is changed.
  if (gFiringDevice < 0 || gFiringDevice >= DEVICE_FIRE_TALLY_ROWS) gFiringDevice = 0;
  Location& unit = gLocations[unitId];
  // The difficulty applied is that of the firing side, taken as the one opposite the unit's.
  int32_t h = ScaleBySideDifficulty(static_cast<int16_t>(1 - unit.side), hits) + RollRandom(2);
  int32_t defence = BaseDefence(unitId);

  int slot = 0;
  const Device* element = nullptr;
  int32_t effectiveDefence = 0;
  for (;;) {
    slot = DrawElementSlot(unitId);
    element = SlotDevice(unit, slot);
    // An empty slot uses up one hit, and so does an immobile element on six draws in ten; the fire
    // ends once no hit is left.
    if (element == nullptr || (element->loadCost == IMMOBILE_LOAD_COST && RollRandom(10) > 3)) {
      h -= 1;
      if (h >= 1) continue;
      return;
    }
    if (gBombardment == 1) {
      // With defence 18, element range 5 and raid distance 2, bombardment gives 3 * 18 + 5 + 2 =
      // 61, where ground combat gives 25.
      effectiveDefence = 3 * defence + element->range + gRaidDistance;
    } else if (gGroundCombatActive == 1 || gCoastalFire != 0) {
      effectiveDefence = defence + element->range + gRaidDistance;
    } else {
      effectiveDefence = RollRandom(100) < unit.disruption() ? defence + 10 : defence;
    }
    // The roll is 8 at most, so this strain stops rising at 8; in the same way fatigue stops at 74
    // below.
    if (RollRandom(9) > unit.supplyDemandFactor) {
      int32_t strain = Roll(h);
      if (RollRandom(100) < strain) unit.supplyDemandFactor = static_cast<int16_t>(unit.supplyDemandFactor + 1);
    }
    if (RollRandom(75) > unit.fatigue) {
      int32_t strain = Roll(h);
      if (RollRandom(100) < strain && unit.fatigue < UINT8_MAX) unit.fatigue = static_cast<uint8_t>(unit.fatigue + 1);
    }
    if (!IsShielded(unitId, unit.devices[slot], *element, h)) break;
    // Each shielded element has one chance in six of ending the fire; otherwise another slot is
    // drawn with the same h.
    if (RollRandomOneTo(6) == 1) return;
  }

  // A slot that holds only disabled elements absorbs the fire without further loss.
  if (unit.deviceCounts[slot] < 1) return;
  // Paired draws go into variables first because C++ does not fix the order of two calls within
  // one comparison, and the dice sequence depends on it. A tie goes to the defender.
  int32_t guard = Roll(effectiveDefence);
  if (Roll(h) <= guard) return;
  int32_t armour = element->armor;
  if (armour != 0) {
    int32_t plate = Roll(armour + 1);
    if (Roll(antiArmor + 1) < plate) return;
  }

  // This must be taken before the counts change, as the damage is the difference from the totals
  // taken afterwards.
  ElementTotals before = SumTotals(unitId, unit.side);
  unit.deviceCounts[slot] = static_cast<int16_t>(unit.deviceCounts[slot] - 1);
  // The size counts elements; a unit whose size data ran short stops at none rather
  // than going below zero.
  unit.strength() = std::max(unit.strength() - 1, 0);
  // No sound plays for the loss, so no variant is picked: sound picks come from the
  // sound generator and never touch the game's dice.
  bool destroyed = false;
  if (armour == 0) {
    int32_t blast = Roll(h + 1);
    // With h at 50 the blast averages 25, so about one loss in eight destroys the element; the
    // others only disable it.
    destroyed = RollRandom(200) < blast;
  } else if (armour > 0) {
    int32_t first = RollRandom(200);
    destroyed = first < Roll(h + antiArmor);
  }
  if (!destroyed) unit.disabledCounts[slot] = static_cast<int16_t>(unit.disabledCounts[slot] + 1);

  if (IsScreenPanelShowing(NAVAL_AIR_COMBAT_PANEL)) CountTargetHit(3);
  int32_t loss = destroyed ? 2 : 1;
  gDeviceFireTally[gFiringDevice][2] += loss;
  if (gGroundCombatActive == 1) gDeviceFireTally[unit.devices[slot]][3] += loss;
  if (destroyed) AddSidePoints(unitId, 1);

  ElementTotals after = SumTotals(unitId, unit.side);
  AddCombatDamage(unit.side, (before.infantry - after.infantry) + (before.load - after.load),
                  before.vehicles - after.vehicles, before.guns - after.guns);
  if (unit.supply > 0) unit.supply -= 1;
}

void SumUnitElementValues(int16_t unitId, int16_t side, int32_t& infantry, int32_t& load, int32_t& vehicles,
                          int32_t& guns, int32_t& engineers) {
  infantry = load = vehicles = guns = engineers = 0;
  if (!IsUnitRow(unitId)) return;
  const Location& unit = gLocations[unitId];
  for (int slot = 0; slot < 20; ++slot) {
    const Device* element = SlotDevice(unit, slot);
    int32_t ready = unit.deviceCounts[slot];
    int32_t disabled = unit.disabledCounts[slot];
    // A side other than the unit's own leaves all the totals at 0.
    if (element == nullptr || unit.side != side || (ready == 0 && disabled == 0)) continue;
    int32_t cost = element->loadCost;
    int32_t weight = cost * ready + (cost / 2) * disabled;
    // Halves are dropped: 3 ready and 0 disabled count 3, 2 and 1 count 2, and 1 and 2 still count
    // 2. Disabling a gun or vehicle therefore lowers the count only every other time.
    int32_t count = ready + disabled / 2;
    int16_t type = element->type;
    bool foot = type == DEVICE_TYPE_SQUAD || type == DEVICE_TYPE_ENGINEER;
    // A slot's weight goes to infantry or to load, never to both, while the vehicle, gun and
    // engineer counts below are taken independently of that choice.
    if (foot && unit.devices[slot] > 255 && element->antiSoft > 10) {
      infantry += weight;
    } else if (foot || type == DEVICE_TYPE_AA_GUN || type == DEVICE_TYPE_DP_GUN || type == DEVICE_TYPE_ARMY_WEAPON ||
               type == DEVICE_TYPE_AFV || type == DEVICE_TYPE_VEHICLE) {
      load += weight;
    } else if (type == DEVICE_TYPE_NAVAL_GUN) {
      load += 30 * ready + 15 * disabled;
    }
    if (type == DEVICE_TYPE_AFV || type == DEVICE_TYPE_VEHICLE) vehicles += count;
    if (type == DEVICE_TYPE_AA_GUN || type == DEVICE_TYPE_DP_GUN || type == DEVICE_TYPE_NAVAL_GUN ||
        type == DEVICE_TYPE_ARMY_WEAPON) {
      guns += count;
    }
    if (type == DEVICE_TYPE_ENGINEER) engineers += count;
  }
}
