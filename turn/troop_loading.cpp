/*
 * Loads a ground unit onto a task force's ships, whole or split into fragments, within the limits
 * of port handling, ship room and loading time. LoadUnitOnTaskForce checks the order, works out
 * the handling limit and walks the ships; SplitUnitForLoading serves one ship, boarding the whole
 * unit, starting a fragment or adding to the one aboard. A fragment is a free table row set up by
 * CreateGroundUnit and filled element by element, and a unit left empty is absorbed. Two running
 * totals hold it back: a ship's tenderLoad for time used and its cargoLoad for space used.
 */
#include "turn/troop_loading.h"

#include <algorithm>
#include <cstring>

#include "ai/operations/unit_embarkation.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_unloading.h"
#include "turn/unit_fragments.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/command_range.h"
#include "world/device_codes.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/hq_codes.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/unit_group_index.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t SMALL_PORT_LIMIT = 100;
// Lies above the range NextFragmentNumber hands out, 1 to 8999, so it cannot clash with a real
// number.
constexpr int16_t NO_FREE_FRAGMENT_NUMBER = 11111;

bool NeverLoads(const Location& unit) {
  if (!IsGroundUnitType(unit.type)) return true;
  return IsNeverShippedHq(unit.hq);
}

bool IsTransportPassType(int16_t type) {
  switch (type) {
    case SHIP_APD: case SHIP_AP: case SHIP_AG: case SHIP_AK: case SHIP_LSD: case SHIP_LST:
    case SHIP_LCI: case SHIP_LCM: case SHIP_LCVP: case SHIP_LSV: case SHIP_LSM: case SHIP_MLE:
    case SHIP_LCT: case SHIP_AGC:
      return true;
    default:
      return false;
  }
}

bool IsFastTransportPassType(int16_t type) {
  switch (type) {
    case SHIP_APD: case SHIP_BB: case SHIP_BC: case SHIP_CS: case SHIP_CA: case SHIP_CL:
    case SHIP_CLAA: case SHIP_DD: case SHIP_ML: case SHIP_AV: case SHIP_DM: case SHIP_DMS:
    case SHIP_SS: case SHIP_AR: case SHIP_AVD: case SHIP_AS: case SHIP_AD: case SHIP_AE:
    case SHIP_AGP:
      return true;
    default:
      return false;
  }
}

int16_t DeviceLoadCost(int32_t device) { return IsDeviceId(device) ? gDevices[device].loadCost : 0; }

int16_t ClampCount(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, 0, INT16_MAX)); }

// Port limit of a docked task force: three quarters of the port's undamaged capacity
// plus a naval headquarters' help.
int32_t DockedLoadingLimit(int16_t base) {
  Location& port = gLocations[base];
  if (port.pDamage > 100) port.pDamage = 100;
  // Port 8 with 20 damage gives 8 * 80 * 75 / 100 = 480, and 250 more makes 730. The cap on damage
  // just above keeps the first term from going negative.
  int32_t limit = port.port * (100 - port.pDamage) * 75 / 100 + 250;
  int16_t navalHq = FindNearestNavalHq(base);
  if (navalHq > 0 && IsLocationRow(navalHq)) {
    // A headquarters with 300 in its first slot, 2 hexes away, adds 300 / 3 = 100. The added 1
    // keeps the divisor above zero when it shares the port's hex.
    limit += gLocations[navalHq].deviceCounts[0] / (LocationDistance(navalHq, base) + 1);
  }
  return limit;
}

// An emptied unit hands its identity to its largest fragment.
void AbsorbIfEmptied(int16_t taskForce) {
  int16_t order = gLocations[taskForce].carrier;
  if (!IsLandLocationId(order) || UnitHasDevices(order)) return;
  gLocations[order].strength() = 0;
  AbsorbAttachedUnit(order);
}

bool IsFriendlyBase(int16_t base, int16_t taskForce) {
  return IsBaseId(base) && gLocations[base].side == gLocations[taskForce].side;
}

bool BaseHasSpareSupplies(int16_t base) {
  return IsBaseId(base) && gLocations[base].supply > 2 * gLocations[base].suppliesRequired;
}

// Moves one element of slot j from the unit into the fragment (disabled or ready).
void MoveElement(Location& from, Location& to, int slot, bool disabled) {
  // The caller must have seen a count above 0 in the slot: ClampCount would hold an empty slot at
  // 0, while the fragment would still gain an element and strength would still shift.
  to.devices[slot] = from.devices[slot];
  if (disabled) {
    to.disabledCounts[slot] = ClampCount(to.disabledCounts[slot] + 1);
    from.disabledCounts[slot] = ClampCount(from.disabledCounts[slot] - 1);
  } else {
    to.deviceCounts[slot] = ClampCount(to.deviceCounts[slot] + 1);
    from.deviceCounts[slot] = ClampCount(from.deviceCounts[slot] - 1);
  }
  to.strength() += 1;
  from.strength() -= 1;
}

// The whole unit goes aboard as itself.
void BoardWholeUnit(int16_t shipId, int16_t unitId, int16_t base, int32_t load) {
  Ship& ship = gShips[shipId];
  Location& unit = gLocations[unitId];
  Location& force = gLocations[ship.taskForceId];
  unit.carryingShip = shipId;
  NoteUnitBoarded(unitId);
  unit.x = 0;
  unit.y = 0;
  unit.slotX = 0;
  unit.slotY = 0;
  unit.linkedLocation = 0;
  gMapIcons[unitId].slotX = 0;
  gMapIcons[unitId].slotY = 0;
  NoteMapIconChanged(unitId);
  // The unit's supplies stay at the base; without a base they are dropped, for the unit boards
  // with none either way.
  if (IsBaseId(base)) gLocations[base].supply += unit.supply;
  unit.supply = 0;
  ship.cargoUnit = unitId;
  force.cargoLoad += load;
  ship.cargoLoad = static_cast<uint16_t>(std::clamp<int32_t>(ship.cargoLoad + load, 0, UINT16_MAX));
  force.troopsAboard += unit.strength();
  if (gCampaignState.turn >= 2) {
    ship.tenderLoad = static_cast<int16_t>(std::min<int32_t>(ship.tenderLoad + load, INT16_MAX));
  }
}

// Fills the fragment aboard device by device. Light items go first; each cargo
// factor waits four passes more, and disabled elements board last.
// The first pass from `pass` on at which some slot of the unit may board: a pass that
// boards nothing is followed by the same until a slot's pass comes up. 1000 when none
// ever may.
int32_t NextBoardingPass(int16_t shipId, const Location& unit, int32_t capacity, int32_t pass) {
  int32_t next = 1000;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = unit.devices[slot];
    if (device <= 0) continue;
    const int32_t factor = GetShipCargoFactor(shipId, device);
    if (gShips[shipId].cargoLoad + factor * DeviceLoadCost(device) > capacity) continue;
    // A device with cargo factor 1 may board from pass 0, factor 3 from pass 8 and factor 5 from
    // pass 16; disabled elements may board from pass 100 whatever their factor.
    if (unit.deviceCounts[slot] > 0) next = std::min(next, 4 * factor - 4);
    if (unit.disabledCounts[slot] > 0) next = std::min(next, 100);
  }
  // The pass never goes back: a slot due at an earlier pass is due now. A result of 1000 ends
  // FillFragment's loop, which is how it stops when nothing left fits.
  return std::max(next, pass);
}

void FillFragment(int16_t shipId, int16_t unitId, int16_t fragmentId, int32_t capacity,
                  int32_t ships, int32_t share) {
  Ship& ship = gShips[shipId];
  Location& unit = gLocations[unitId];
  Location& fragment = gLocations[fragmentId];
  Location& force = gLocations[ship.taskForceId];
  bool opening = gCampaignState.turn < 2;
  int slot = 0;
  int32_t pass = 0;
  int32_t burst = 0;
  int32_t total = 0;
  bool boardedThisPass = false;
  // Loading ends when the ship's time or room is used up, when no pass can board anything more,
  // or, with several ships sharing the unit, when this one has taken its share. The share is
  // tested before each element, so the last one may carry the total a little past it.
  while (ship.tenderLoad < FULL_PULSE && ship.cargoLoad < capacity && pass < 1000 &&
         (ships < 2 || total < share)) {
    int16_t device = unit.devices[slot];
    int32_t factor = GetShipCargoFactor(shipId, device);
    int32_t weight = DeviceLoadCost(device);
    int32_t cost = factor * weight;
    // Space and time are charged apart: a device of loadCost 10 with factor 3 fills 30 of
    // cargoLoad but adds only 10 to tenderLoad, and nothing before turn 2.
    int32_t charge = opening ? 0 : weight;
    bool fits = ship.cargoLoad + cost <= capacity;
    bool advance = true;
    if (device > 0 && unit.deviceCounts[slot] > 0 && fits && pass >= 4 * factor - 4) {
      int32_t held = unit.deviceCounts[slot];
      MoveElement(unit, fragment, slot, false);
      ship.tenderLoad = static_cast<int16_t>(std::min<int32_t>(ship.tenderLoad + charge, INT16_MAX));
      ship.cargoLoad = static_cast<uint16_t>(ship.cargoLoad + cost);
      force.cargoLoad += cost;
      force.troopsAboard += 1;
      total += cost;
      boardedThisPass = true;
      // Large slots of light items board in bursts.
      if (burst <= 5 && factor <= 2 && held >= 20) {
        // While burst is 5 or less the slot is kept and boards again. Counting from 0, a slot
        // staying at 50 or more with factor 1 sends seven elements per visit; one staying between
        // 20 and 49 sends four with factor 1 and three with factor 2.
        burst += held >= 50 ? 1 : 1 + factor;
        advance = false;
      } else {
        burst = 0;
      }
    } else if (device > 0 && unit.disabledCounts[slot] > 0 && fits && pass >= 100) {
      MoveElement(unit, fragment, slot, true);
      ship.tenderLoad = static_cast<int16_t>(std::min<int32_t>(ship.tenderLoad + charge, INT16_MAX));
      ship.cargoLoad = static_cast<uint16_t>(ship.cargoLoad + cost);
      force.cargoLoad += cost;
      force.troopsAboard += 1;
      total += cost;
      boardedThisPass = true;
    }
    if (advance && ++slot >= TOE_SLOTS) {
      slot = 0;
      ++pass;
      // Jumps over passes that could board nothing, with the same outcome as stepping through them
      // one at a time.
      if (!boardedThisPass) pass = NextBoardingPass(shipId, unit, capacity, pass);
      boardedThisPass = false;
    }
  }
}

// Closing of a ship's loading: fast runs keep the ship free to sail, an idle ship tops
// up with supplies, and a submarine keeps one torpedo per tube slot.
void FinishShipLoading(int16_t shipId, int32_t limit) {
  Ship& ship = gShips[shipId];
  Location& force = gLocations[ship.taskForceId];
  bool fastRun = force.mission == TF_MISSION_FAST_TRANSPORT || force.mission == TF_MISSION_SUB_TRANSPORT;
  if (fastRun) {
    // Zero here also makes the supply top-up below run for every fast run, however long its troops
    // took to board.
    ship.tenderLoad = 0;
  } else {
    ship.tenderLoad = std::min<int16_t>(ship.tenderLoad, FULL_PULSE);
  }
  if (ship.tenderLoad < 1) {
    int16_t order = force.carrier;
    // LoadShipSupplies runs under a supplies order; the unit's order is put back at once because
    // AbsorbIfEmptied reads it afterwards.
    force.carrier = LOAD_ORDER_SUPPLIES;
    LoadShipSupplies(shipId, limit);
    force.carrier = order;
  }
  if (force.mission == TF_MISSION_SUB_TRANSPORT) {
    for (int slot = 0; slot < 3; ++slot) {
      int32_t device = ship.devices[slot];
      if (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_TORPEDO && ship.ammo[slot] > 1) {
        ship.ammo[slot] = 1;
      }
    }
  }
  CalcShipLoad(shipId);
}

}  // namespace

// SplitUnitForLoading multiplies the handling limit by this, so a limit of 730 becomes 1460 for
// SHIP_LST and 2190 for SHIP_LCT.
int32_t GetTroopLoadingMultiplier(int32_t shipType) {
  switch (shipType) {
    case SHIP_LSD: case SHIP_LST:
      return 2;
    case SHIP_LCI: case SHIP_LCM: case SHIP_LCVP: case SHIP_LSV: case SHIP_LSM: case SHIP_MLE:
    case SHIP_LCT:
      return 3;
    default:
      return 1;
  }
}

// Surface warships get fixed figures in place of their class capacity. Types that a loading pass
// accepts but that are absent here, such as SHIP_AGC and SHIP_AE, get 0, and SplitUnitForLoading
// then finds no room and creates no fragment.
int32_t GetShipTroopRoom(int16_t shipId) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass) return 0;
  switch (shipClass->type) {
    case SHIP_APD: case SHIP_AP: case SHIP_AG: case SHIP_AK: case SHIP_LSD: case SHIP_LST:
    case SHIP_LCI: case SHIP_LCM: case SHIP_LCVP: case SHIP_LSV: case SHIP_LSM: case SHIP_MLE:
    case SHIP_LCT: case SHIP_AR:
      return shipClass->capacity;
    case SHIP_BB: case SHIP_BC: case SHIP_CS:
      return 500;
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA:
      return 450;
    case SHIP_DD:
      return 250;
    case SHIP_ML: case SHIP_AV:
      return 300;
    case SHIP_DM: case SHIP_DMS:
      return 200;
    case SHIP_SS:
      return GetShipCapacity(shipId);
    default:
      return 0;
  }
}

int16_t FindFragmentBoundForTaskForce(int16_t parent, int16_t taskForce) {
  if (!IsLocationRow(taskForce)) return 0;
  // Only a piece in the task force's hex counts: the rows there, ascending, as the scan.
  const Location& force = gLocations[taskForce];
  for (const int16_t id : LandLocationsMaybeAt(force.x, force.y)) {
    if (id < FIRST_UNIT_ID) continue;
    const Location& unit = gLocations[id];
    if (unit.carrier == taskForce && unit.fragmentOf == parent && IsSameHex(id, taskForce)) {
      return id;
    }
  }
  return 0;
}

// Finds the first row with no type and clears its device slots. The row is not reserved: until
// CreateGroundUnit gives it a type, another call returns the same one. A result of 0 means no row
// is free.
int16_t FindFreeUnitSlot() {
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& unit = gLocations[id];
    if (unit.type >= 1) continue;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      unit.devices[slot] = 0;
      unit.deviceCounts[slot] = 0;
      unit.disabledCounts[slot] = 0;
    }
    unit.arrivalTurn = 0;
    return id;
  }
  return 0;
}

int16_t NextFragmentNumber(int16_t parent) {
  if (!IsLandLocationId(parent)) return NO_FREE_FRAGMENT_NUMBER;
  // A number must be unused among the pieces of the parent and of the parent's own parent; with 1,
  // 2 and 4 taken the result is 3.
  int16_t grandParent = gLocations[parent].fragmentOf;
  static bool used[9000];
  std::memset(used, 0, sizeof(used));
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& unit = gLocations[id];
    // The link and the number share a cache line; the type, far from them in the row,
    // is read only for a row that would mark a number.
    if (unit.fragmentNumber < 1 || unit.fragmentNumber >= 9000) continue;
    if (unit.fragmentOf != parent && unit.fragmentOf != grandParent) continue;
    if (unit.type > 0) used[unit.fragmentNumber] = true;
  }
  for (int16_t number = 1; number < 9000; ++number) {
    if (!used[number]) return number;
  }
  return NO_FREE_FRAGMENT_NUMBER;
}

void CreateGroundUnit(int16_t newUnit, int16_t source) {
  if (!IsLandLocationId(newUnit) || !IsLandLocationId(source) || newUnit == source) return;
  const Location& src = gLocations[source];
  // A piece split from a fragment is attached to that fragment's parent, so pieces of one unit
  // stay siblings rather than forming a chain.
  int16_t parent = src.fragmentOf >= 1 && IsLandLocationId(src.fragmentOf) ? src.fragmentOf : source;
  const Location& top = gLocations[parent];
  Location& unit = gLocations[newUnit];
  // A reused slot keeps nothing of the unit that held it before.
  std::memset(&unit, 0, sizeof(unit));
  gMapIcons[newUnit] = MapIcon{};
  NoteMapIconChanged(newUnit);
  unit.side = src.side;
  unit.hq = src.hq;
  unit.type = src.type;
  unit.experience = src.experience;
  unit.morale = src.morale;
  unit.unitType = src.unitType;
  unit.landingTarget = src.landingTarget;
  unit.port = src.port;
  unit.airfield = src.airfield;
  unit.target = src.target;
  unit.readiness = src.readiness;
  unit.noReplacements = src.noReplacements;
  unit.parentUnit = src.parentUnit;
  unit.iconKind = static_cast<int16_t>(gMapIcons[source].symbol);
  gMapIcons[newUnit].symbol = gMapIcons[source].symbol;
  gMapIcons[newUnit].side = src.side;
  // Chosen while the new row still has number 0, so it cannot count itself as taken; the group
  // index is told only after fragmentOf is set.
  unit.fragmentNumber = NextFragmentNumber(parent);
  unit.fragmentOf = parent;
  NoteUnitGroupJoined(newUnit);
  std::memcpy(unit.name, top.name, sizeof(unit.name));
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    // Only the device codes are copied. The counts stay 0 from the memset, and MoveElement then
    // carries elements over from the unit, so the split creates none.
    unit.devices[slot] = top.devices[slot];
    unit.toeDevices[slot] = top.toeDevices[slot];
  }
}

int16_t CountEmptyShipsAssignedToUnit(int16_t taskForce, int16_t unitId) {
  if (!IsTaskForceId(taskForce) || !IsLandLocationId(unitId)) return 0;
  int16_t ownParent = gLocations[unitId].fragmentOf;
  int16_t count = 0;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    const Ship& ship = gShips[shipId];
    const ShipClass* shipClass = FindShipClass(shipId);
    // A load of 1 still counts as empty. Of the empty ships, those with a capacity of 1000 or more
    // count when assigned to this unit, to one of its pieces or to a piece with the same parent.
    if (ship.taskForceId != taskForce || !shipClass || ship.cargoLoad >= 2) return;
    if (!IsLandLocationId(ship.cargoUnit) || shipClass->capacity <= 999) return;
    int16_t parent = gLocations[ship.cargoUnit].fragmentOf;
    if (ship.cargoUnit == unitId || parent == unitId || parent == ownParent) ++count;
  });
  return count;
}

// Loads one ship. True means the ship has nothing further to take or has just taken the unit
// whole; false covers both a refusal and a partial load, which a later call can continue.
bool SplitUnitForLoading(int16_t shipId, int16_t unitId, int32_t limit) {
  if (!FindShipClass(shipId) || !IsLandLocationId(unitId)) return false;
  Ship& ship = gShips[shipId];
  if (ship.tenderLoad >= FULL_PULSE) return false;
  int16_t taskForce = ship.taskForceId;
  if (!IsTaskForceId(taskForce)) return false;
  Location& force = gLocations[taskForce];
  int16_t base = BaseAtLocationHex(taskForce);
  if (gCampaignState.turn < 2) limit = OPENING_DAYS_LIMIT;

  int16_t fragmentId = 0;
  if (ship.cargoUnit > 0) {
    // A ship carrying an air group, or its unit whole, has nothing more to take.
    if (!IsLandLocationId(ship.cargoUnit)) return true;
    fragmentId = ship.cargoUnit;
    int16_t parent = gLocations[fragmentId].fragmentOf;
    if (parent < 1 || !IsLandLocationId(parent)) return true;
    // A ship holding a fragment goes on filling from the parent if that lies in this hex, and
    // otherwise from another piece waiting here for this task force, whatever unit the caller
    // named.
    if (IsSameHex(parent, taskForce)) {
      unitId = parent;
    } else {
      int16_t waiting = FindFragmentBoundForTaskForce(parent, taskForce);
      if (waiting <= 0) return true;
      unitId = waiting;
    }
  }
  Location& unit = gLocations[unitId];

  // Held to at least 1 because it divides the load below. A load of 6000 over 3 empty ships gives
  // each a share of 2000.
  int32_t ships = std::max<int32_t>(CountEmptyShipsAssignedToUnit(taskForce, unitId), 1);
  force.tankerRun = 0;
  force.cargoRun = 0;
  force.resourceRun = 0;
  force.oilRun = 0;
  force.landingOrdered = 0;
  CalcShipLoad(shipId);
  int32_t load = CalcUnitLoadForShip(shipId, unitId);
  int32_t share = load / ships;

  if (load < 1) {
    // Nothing of the unit is left to load: its supplies stay in port.
    if (IsBaseId(base)) gLocations[base].supply += unit.supply;
    unit.supply = 0;
    if (ComputeGroundUnitStrength(unitId) < 1) AbsorbAttachedUnit(unitId);
    force.carrier = 0;
    unit.carrier = 0;
    GetLocationLoadTotal(taskForce);
    return true;
  }

  int32_t capacity = GetShipTroopRoom(shipId);
  int32_t room = capacity - ship.cargoLoad;
  if (room < 1) return false;

  if (fragmentId == 0) {
    int32_t multiplier = GetTroopLoadingMultiplier(ShipTypeOf(shipId));
    int32_t handled = (multiplier == 2 || multiplier == 3) ? limit * multiplier : limit;
    // The whole unit goes aboard only when both handling and room cover its load: with limit 730,
    // a SHIP_LST with room 2000 can take 1460 whole, so a load of 1500 is split.
    int32_t now = std::min(handled, room);
    if (now >= load) {
      BoardWholeUnit(shipId, unitId, base, load);
      return true;
    }
    if (now >= 1) {
      fragmentId = FindFreeUnitSlot();
      if (fragmentId == 0) return false;
      CreateGroundUnit(fragmentId, unitId);
      gLocations[fragmentId].carryingShip = shipId;
      NoteUnitBoarded(fragmentId);
      // Ship and fragment now point at each other; the next call finds the fragment in cargoUnit
      // and continues filling it.
      ship.cargoUnit = fragmentId;
    }
  }
  if (fragmentId != 0) {
    FillFragment(shipId, unitId, fragmentId, capacity, ships, share);
    gLocations[fragmentId].controlTag = unit.controlTag;
    if (!UnitHasDevices(unitId)) {
      unit.strength() = 0;
      AbsorbAttachedUnit(unitId);
    }
  }
  FinishShipLoading(shipId, limit);
  return false;
}

void LoadUnitOnTaskForce(int16_t taskForce, int16_t unitId) {
  if (!IsTaskForceId(taskForce) || !IsLandLocationId(unitId)) return;
  Location& force = gLocations[taskForce];
  Location& unit = gLocations[unitId];
  bool full = force.cargoLoad >= force.cargoCapacity && force.mission != TF_MISSION_FAST_TRANSPORT;
  if (NeverLoads(unit) || full || IsSameSide(unitId, taskForce) == SIDE_DIFFERENT) {
    force.carrier = 0;
    unit.carrier = 0;
    return;
  }

  int16_t base = 0;
  int32_t limit = SMALL_PORT_LIMIT;
  // A force already linked to a location is taken as docked; otherwise docking is tried now. If it
  // stays undocked, or the base is not friendly, the limit remains SMALL_PORT_LIMIT.
  if (force.linkedLocation > 0 || SetTaskForceDockingBase(taskForce)) {
    base = IsBaseId(force.linkedLocation) ? force.linkedLocation : BaseAtLocationHex(taskForce);
    if (!IsFriendlyBase(base, taskForce)) {
      force.noLoading = 1;
      base = 0;
    } else {
      // A docked force whose unit lies elsewhere goes on only if something is already aboard and
      // space remains, so that partly loaded ships can still be filled.
      if (!IsSameHex(base, unitId)) {
        force.carrier = 0;
        if (GetLocationLoadTotal(taskForce) < 1 || force.cargoLoad >= force.cargoCapacity) return;
      }
      limit = DockedLoadingLimit(base);
      if (force.mission == TF_MISSION_FAST_TRANSPORT || force.mission == TF_MISSION_SUB_TRANSPORT) {
        limit = SMALL_PORT_LIMIT;
      }
    }
  } else if (!IsSameHex(taskForce, unitId)) {
    return;
  }

  if (force.troopsAboard == 0) EmbarkUnitsOnTaskForce(taskForce);
  // Set before both passes because AbsorbIfEmptied finds the unit through it; cleared at the end.
  force.carrier = unitId;
  if (gComputerSide == AI_PLAYS_BOTH && gCampaignState.turn > 0) {
    const char* typeName = unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
    ShowEventMessage(taskForce, 9, "TF %d loading %.20s %s", TaskForceNumber(taskForce), unit.name,
                     typeName);
  }

  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    // A cargoLoad of exactly 1 is kept, together with the ship's assigned unit; recomputing it
    // could give 0 and so drop the assignment.
    if (ship.cargoLoad != 1) {
      CalcShipLoad(shipId);
      if (ship.cargoLoad == 0) ship.cargoUnit = 0;
    }
    if (!IsTransportPassType(ShipTypeOf(shipId)) || ship.tenderLoad >= FULL_PULSE) return;
    if (ship.cargoUnit > 0) {
      if (IsLandLocationId(ship.cargoUnit)) {
        gLocations[ship.cargoUnit].controlTag = unit.controlTag;
        SplitUnitForLoading(shipId, ship.cargoUnit, limit);
      }
    } else if (gInterfacePhase == 0 && BaseHasSpareSupplies(base)) {
      LoadShipSupplies(shipId, limit);
    }
    AbsorbIfEmptied(taskForce);
  });

  if (force.mission == TF_MISSION_FAST_TRANSPORT || force.mission == TF_MISSION_SUB_TRANSPORT) {
    // Every path for these two missions leaves the limit at 100, so the second pass works with
    // 200.
    limit *= 2;
    base = BaseAtLocationHex(taskForce);
    if (force.suppliesAboard > 0) {
      UnloadTaskForceSupplies(taskForce);
      if (force.troopsAboard == 0) EmbarkUnitsOnTaskForce(taskForce);
    }
    // SHIP_APD is in both type lists, so such a ship may already have been loaded in the pass
    // above; this one continues with it.
    ForEachShipOf(taskForce, [&](int16_t shipId) {
      Ship& ship = gShips[shipId];
      if (ship.cargoUnit < 1 && force.landingOrdered > 0) {
        if (ship.cargoSupplies > 0 && IsFriendlyBase(base, taskForce)) {
          UnloadShipSupplies(shipId, limit);
        } else {
          LandShipTroops(shipId);
        }
      }
      if (!IsFastTransportPassType(ShipTypeOf(shipId)) || ship.tenderLoad >= FULL_PULSE) return;
      if (ship.cargoUnit > 0) {
        if (IsLandLocationId(ship.cargoUnit)) {
          gLocations[ship.cargoUnit].controlTag = unit.controlTag;
          SplitUnitForLoading(shipId, ship.cargoUnit, limit);
        }
        // Needed here as well because SplitUnitForLoading returns before FinishShipLoading when
        // the unit boards whole.
        if (force.mission == TF_MISSION_FAST_TRANSPORT) ship.tenderLoad = 0;
      } else if (gInterfacePhase == 0 && IsSameHex(taskForce, force.homeBase) &&
                 IsFriendlyBase(base, taskForce) && BaseHasSpareSupplies(base)) {
        LoadShipSupplies(shipId, limit);
      }
      AbsorbIfEmptied(taskForce);
    });
    force.landingOrdered = 0;
    if (force.mission == TF_MISSION_FAST_TRANSPORT && IsBaseId(force.orderedDestination)) {
      // A fast transport force is sent on to its ordered base as soon as loading ends; the
      // destination and the course toward it are set together.
      force.destination = force.orderedDestination;
      SetLocationDestination(taskForce, force.orderedDestination);
    }
  }

  force.carrier = 0;
  GetLocationLoadTotal(taskForce);
}
