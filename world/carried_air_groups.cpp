/*
 * Moves air groups as crated planes between a base and the SHIP_AK ships of a task force.
 * AssignAirGroupsToShips reserves a ship by writing SHIP_ID_BASE plus the group into cargoUnit;
 * LoadTaskForceAirGroups then has LoadShipAirGroup board the whole group or fill a sub-group plane
 * by plane, and the unloading functions reverse this. Ship and task force totals are adjusted with
 * each step, after which CalcShipLoad recounts the ship. The ship's tenderLoad carries the work
 * done from call to call, and above 999 the ship neither loads nor unloads.
 */
#include "world/carried_air_groups.h"

#include <algorithm>

#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/air_sub_groups.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"

namespace {

// On the opening days (turns 0 and 1) a ship lifts air groups up to this load.
constexpr int32_t OPENING_DAYS_AIR_LIFT_LIMIT = 4000;

// Crated space of one plane (and thousandths of a ship's pulse to move it) by kind.
int32_t CratedSpace(uint8_t kind) {
  static constexpr int32_t CRATED_SPACE[AIRCRAFT_KIND_COUNT] = {12, 12, 18, 15, 30, 18, 15,
                                                                30, 30, 30, 15, 15, 15};
  // Callers pass AIRCRAFT_KIND_COUNT for an unknown aircraft type, which lands here and takes the
  // largest space in the table.
  return kind < AIRCRAFT_KIND_COUNT ? CRATED_SPACE[kind] : 30;
}

uint8_t Less(uint8_t counter, int32_t amount) {
  // Subtracts in int and stops at 0; a byte counter taken below 0 would wrap to 255.
  return static_cast<uint8_t>(std::max(counter - amount, 0));
}

void ClampPortDamage(int16_t base) {
  if (base >= 1 && base < MAX_LOCATIONS && gLocations[base].pDamage > 100) {
    gLocations[base].pDamage = 100;
  }
}

// The parent of a carried sub-group comes ashore with it when it still travels with
// the task force.
void LandParentWithTaskForce(int16_t group, int16_t taskForce, int16_t base) {
  int16_t parent = gAirGroups[group].parentGroup;
  // LoadShipAirGroup leaves an emptied parent at the task force's own location, which is the state
  // looked for here.
  if (IsAirGroupId(parent) && gAirGroups[parent].locationId == taskForce) {
    gAirGroups[parent].locationId = base;
  }
}

int32_t GroupCratedSpace(int16_t group) {
  const AircraftType* aircraft = FindAircraftType(gAirGroups[group].aircraftType);
  return CratedSpace(aircraft ? aircraft->kind : static_cast<uint8_t>(AIRCRAFT_KIND_COUNT));
}

// An empty cargo ship with room for the group, in the chain of the place.
int16_t FindShipForGroup(int16_t place, int32_t cost) {
  int16_t found = 0;
  ForEachShipOf(place, [&](int16_t shipId) {
    // The walk goes on after a match, so this test keeps the first ship found. A result of 0 means
    // that none fits.
    if (found != 0) return;
    const Ship& ship = gShips[shipId];
    const ShipClass* shipClass = FindShipClass(shipId);
    if (!shipClass || ship.cargoUnit > 0 || shipClass->type != SHIP_AK) return;
    // The group must leave some room over: with capacity 100 and load 40, a cost of 59 fits and 60
    // does not.
    if (cost < shipClass->capacity - ship.cargoLoad) found = shipId;
  });
  return found;
}

int16_t AddCounter(int16_t value, int32_t amount) {
  // Stops at the 16-bit limits instead of wrapping, so 32767 plus 12 stays 32767.
  return static_cast<int16_t>(std::clamp<int32_t>(value + amount, INT16_MIN, INT16_MAX));
}

}  // namespace

void AssignAirGroupsToShips(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  int16_t base = BaseAtLocationHex(taskForce);
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    // Such a group loses its loading order whichever task force it was meant for.
    if (IsShoreBoundHq(row.hq)) {
      row.loadTaskForce = 0;
      continue;
    }
    if (row.loadTaskForce != taskForce || base < 1 || row.locationId != base) continue;
    // Done before the cost is taken, so that replacements drawn now are part of the space looked
    // for.
    ReplenishAirGroup(group);
    int32_t cost = GetAirGroupLoadCost(group);
    int16_t ship = FindShipForGroup(taskForce, cost);
    // Ships of the task force come first; those in the base's own chain serve when none of them
    // has room.
    if (ship == 0) ship = FindShipForGroup(base, cost);
    if (ship == 0) continue;
    // A load unit marks the ship as taken until the planes arrive.
    gShips[ship].cargoLoad = static_cast<uint16_t>(gShips[ship].cargoLoad + 1);
    // FindShipForGroup passes over ships with a cargoUnit above 0, so the next group in this loop
    // gets a different ship.
    gShips[ship].cargoUnit = static_cast<int16_t>(SHIP_ID_BASE + group);
  }
}

// Returns true only when the whole group went aboard. False covers both a refusal and a partial
// load through a sub-group, so it does not mean that nothing moved.
bool LoadShipAirGroup(int16_t shipId, int16_t group, int32_t limit) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass || !IsAirGroupId(group)) return false;
  Ship& ship = gShips[shipId];
  // Replaces the caller's limit, even a higher one such as the 10000 of LoadTaskForceAirGroups.
  if (gCampaignState.turn < 2) limit = OPENING_DAYS_AIR_LIFT_LIMIT;
  // The ship must already be marked for air cargo; a ship with a ground unit or no mark is turned
  // away.
  if (ship.cargoUnit < SHIP_ID_BASE || ship.tenderLoad > 999) return false;
  int32_t room = shipClass->capacity - ship.cargoLoad;
  if (room < 1) return false;
  room = std::min(room, limit);
  int16_t taskForce = ship.taskForceId;
  Location* force = IsTaskForceId(taskForce) ? &gLocations[taskForce] : nullptr;

  // Every plane is crated: ready and reserve planes go into the repair state.
  AirGroup& source = gAirGroups[group];
  // The plane records change state while the counts still tell how many to change; the counts are
  // cleared afterwards.
  ChangeAirGroupPlaneState(group, PLANE_READY, PLANE_REPAIRING, source.readyCount);
  ChangeAirGroupPlaneState(group, PLANE_RESERVE, PLANE_REPAIRING, source.reserveCount);
  source.damagedCount = static_cast<uint8_t>(
      std::min(source.damagedCount + source.readyCount + source.reserveCount, 255));
  source.readyCount = 0;
  source.reserveCount = 0;

  bool wholeGroup = false;
  int16_t aboard = static_cast<int16_t>(ship.cargoUnit - SHIP_ID_BASE);
  int16_t from = group;
  // A ship marked for this very group may take it whole; one that already holds another group can
  // at most be topped up below.
  if (aboard == 0 || aboard == group) {
    int32_t cost = GetAirGroupLoadCost(group);
    if (room >= cost) {
      ReplenishAirGroup(group);
      ship.tenderLoad = AddCounter(ship.tenderLoad, cost);
      ship.cargoLoad = static_cast<uint16_t>(std::min<int32_t>(ship.cargoLoad + cost, UINT16_MAX));
      ship.airGroupLoad = AddCounter(ship.airGroupLoad, cost);
      source.locationId = static_cast<int16_t>(SHIP_ID_BASE + shipId);
      source.loadTaskForce = 0;
      ship.cargoUnit = static_cast<int16_t>(SHIP_ID_BASE + group);
      if (force) {
        force->cargoLoad += cost;
        force->aircraftAboard += cost;
      }
      wholeGroup = true;
    } else {
      // With every sub-group slot taken the planes wait at the base for a later pulse.
      aboard = FindFreeAirSubGroupSlot();
      if (aboard != 0) {
        InitAirSubGroup(group, aboard);
        AirGroup& sub = gAirGroups[aboard];
        sub.locationId = static_cast<int16_t>(SHIP_ID_BASE + shipId);
        // The sub-group starts with no planes, since the loop below counts each one as it comes
        // aboard.
        sub.readyCount = 0;
        sub.damagedCount = 0;
        sub.reserveCount = 0;
        ship.cargoUnit = static_cast<int16_t>(SHIP_ID_BASE + aboard);
      }
    }
  }
  // Only a sub-group made for this ship takes planes from another group.
  if (!wholeGroup && aboard >= FIRST_FREE_GROUP_ID && aboard < MAX_AIR_GROUPS) {
    // When the group is itself a sub-group, its planes are drawn from the parent, and the counts
    // below are the parent's.
    if (IsAirGroupId(source.parentGroup)) from = source.parentGroup;
    AirGroup& giver = gAirGroups[from];
    AirGroup& taker = gAirGroups[aboard];
    int32_t space = GroupCratedSpace(from);
    int32_t planes[AIR_GROUP_LIST_CAPACITY];
    int32_t count = ListAirGroupPlanes(from, planes, AIR_GROUP_LIST_CAPACITY);
    int32_t moved = 0;
    for (int32_t i = 0; i < count; ++i) {
      if (ship.tenderLoad > 999 || ship.cargoLoad >= shipClass->capacity) break;
      // Only whole crates go aboard: the next one must still fit the ship's room.
      if (moved + space > room) break;
      Plane& plane = gPlane[planes[i]];
      // The pilot travels with his plane.
      if (plane.pilot > 0 && plane.pilot < MAX_PILOTS && gPilot[plane.pilot].airGroup == from) {
        SetPilotAirGroup(plane.pilot, aboard);
      }
      SetPlaneAirGroup(planes[i], aboard);
      plane.state = PLANE_REPAIRING;
      taker.damagedCount = static_cast<uint8_t>(std::min(taker.damagedCount + 1, 255));
      giver.damagedCount = Less(giver.damagedCount, 1);
      ship.tenderLoad = AddCounter(ship.tenderLoad, space);
      ship.cargoLoad = static_cast<uint16_t>(std::min<int32_t>(ship.cargoLoad + space, UINT16_MAX));
      ship.airGroupLoad = AddCounter(ship.airGroupLoad, space);
      if (force) {
        force->cargoLoad += space;
        force->aircraftAboard += space;
      }
      moved += space;
    }
    // Once its last plane has left, the giver no longer waits to load. If it stood at the base it
    // now travels with the task force, so that LandParentWithTaskForce can bring it ashore later.
    if (giver.readyCount + giver.damagedCount + giver.reserveCount == 0) {
      giver.loadTaskForce = 0;
      if (force) {
        force->carrier = 0;
        if (giver.locationId == BaseAtLocationHex(taskForce)) giver.locationId = taskForce;
      }
    }
  }
  // Held below the 999 mark, so the work of this call does not by itself close the ship to the
  // next one.
  ship.tenderLoad = std::min<int16_t>(ship.tenderLoad, 900);
  // The running sums above served to stop the loop in time; this recount replaces the ship's load
  // from what is now aboard.
  CalcShipLoad(shipId);
  return wholeGroup;
}

int32_t LoadTaskForceAirGroups(int16_t taskForce, int16_t group) {
  if (!IsTaskForceId(taskForce) || !IsAirGroupId(group)) return 0;
  Location& force = gLocations[taskForce];
  if (force.cargoLoad >= force.cargoCapacity) {
    force.loadAirGroup = 0;
    return 0;
  }
  AirGroup& row = gAirGroups[group];
  if (row.locationId > 900) return 0;
  if (!SetTaskForceDockingBase(taskForce)) return 0;
  // Ships are assigned only while the task force has no aircraft aboard; once loading has begun,
  // the marks already set are used.
  if (force.aircraftAboard == 0) AssignAirGroupsToShips(taskForce);
  if (IsBaseId(row.locationId)) ClampPortDamage(row.locationId);
  if (gComputerSide == AI_PLAYS_BOTH && gCampaignState.turn > 0) {
    ShowEventMessage(taskForce, 0, "TF %d loading %.20s", TaskForceNumber(taskForce), row.name);
  }
  int16_t loading = group;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.taskForceId != taskForce || ShipTypeOf(shipId) != SHIP_AK) return;
    if (ship.tenderLoad >= 1000) return;
    int32_t assigned = ship.cargoUnit - SHIP_ID_BASE;
    // The group carries over to the ships that follow: one without an assignment, or holding a
    // sub-group, goes on with the group of the ship before it.
    if (assigned >= 1 && assigned < FIRST_FREE_GROUP_ID) loading = static_cast<int16_t>(assigned);
    LoadShipAirGroup(shipId, loading, 10000);
  });
  // Counts afresh what is still ashore, which also updates the task force's load order.
  int32_t waiting = GetLocationLoadTotal(taskForce);
  if (waiting >= 1) return waiting;
  if (row.loadTaskForce == taskForce) {
    row.loadTaskForce = 0;
    force.loadAirGroup = 0;
    // With nothing left to board, the order turns to supplies, even where the recount found no
    // base and set it to 0.
    force.carrier = LOAD_ORDER_SUPPLIES;
    if (row.locationId == force.linkedLocation) row.locationId = taskForce;
  }
  return waiting;
}

void UnloadTaskForceAirGroups(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  int32_t cell = HexGridIndex(force.x, force.y);
  bool landNear = cell >= 0 && gHexMap[cell].sideSummary > 0;
  // Without a base here or a positive sideSummary for the hex, nothing is landed.
  if (!landNear && BaseAtLocationHex(taskForce) == 0) return;
  if (force.aircraftAboard == 0) return;
  if (!SetTaskForceDockingBase(taskForce)) return;
  int16_t base = BaseAtLocationHex(taskForce);
  ClampPortDamage(base);
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.taskForceId != taskForce || ShipTypeOf(shipId) != SHIP_AK) return;
    if (ship.cargoUnit <= SHIP_ID_BASE) return;
    int16_t group = static_cast<int16_t>(ship.cargoUnit - SHIP_ID_BASE);
    if (IsAirGroupId(group)) LandParentWithTaskForce(group, taskForce, base);
    // The stored load may be out of date, so it is recounted before the test for an empty ship.
    CalcShipLoad(shipId);
    if (ship.cargoLoad == 0) {
      // Nothing is left to land, so only the mark is removed and the ship is free for other cargo.
      ship.cargoUnit = 0;
    } else {
      UnloadShipAirGroup(shipId, 10000);
    }
  });
}

// Returns true once the landing has run, even if planes are still aboard; cargoUnit is 0 when the
// ship has been emptied.
bool UnloadShipAirGroup(int16_t shipId, int32_t limit) {
  if (!IsShipId(shipId)) return false;
  Ship& ship = gShips[shipId];
  if (ship.cargoUnit < SHIP_ID_BASE) return false;
  int16_t taskForce = ship.taskForceId;
  int16_t base = BaseAtLocationHex(taskForce);
  int16_t group = static_cast<int16_t>(ship.cargoUnit - SHIP_ID_BASE);
  if (IsAirGroupId(group)) LandParentWithTaskForce(group, taskForce, base);
  if (ship.tenderLoad > 999) return false;
  if (!IsAirGroupId(group) || base < 1) return false;
  if (gCampaignState.turn < 2) limit = OPENING_DAYS_AIR_LIFT_LIMIT;

  AirGroup& aboard = gAirGroups[group];
  int16_t destination = aboard.parentGroup;
  // Planes rejoin the parent when it stands at this base. Otherwise a new sub-group receives them,
  // and without a free slot they stay aboard.
  if (!IsAirGroupId(destination) || gAirGroups[destination].locationId != base) {
    destination = FindFreeAirSubGroupSlot();
    if (destination == 0) return false;
    InitAirSubGroup(group, destination);
    gAirGroups[destination].locationId = base;
    gAirGroups[destination].readyCount = 0;
    gAirGroups[destination].damagedCount = 0;
    gAirGroups[destination].reserveCount = 0;
    // The group aboard is counted afresh from its planes below; ready or reserve
    // counts left from replacements drawn at boarding would otherwise stay with it.
    aboard.readyCount = 0;
    aboard.damagedCount = 0;
    aboard.reserveCount = 0;
  }
  AirGroup& ashore = gAirGroups[destination];

  int32_t ids[AIR_GROUP_LIST_CAPACITY];
  int32_t pilots = ListAirGroupPilots(group, ids, AIR_GROUP_LIST_CAPACITY);
  // All listed pilots change group at once, before the planes and regardless of the limit. The
  // same buffer is then reused for the plane ids.
  for (int32_t i = 0; i < pilots; ++i) SetPilotAirGroup(ids[i], destination);

  int32_t planes = ListAirGroupPlanes(group, ids, AIR_GROUP_LIST_CAPACITY);
  // Every plane aboard counts as damaged, so the loop can count down to 0 and show that the group
  // has left.
  aboard.damagedCount = static_cast<uint8_t>(std::min(planes, 255));
  const AircraftType* aircraft = FindAircraftType(aboard.aircraftType);
  int32_t space = CratedSpace(aircraft ? aircraft->kind : static_cast<uint8_t>(AIRCRAFT_KIND_COUNT));
  Location* force = IsTaskForceId(taskForce) ? &gLocations[taskForce] : nullptr;
  // The limit is tested before each plane, so the last one may pass it: with limit 100, tenderLoad
  // 90 and 12 per plane, one plane lands and the total is 102.
  for (int32_t i = 0; i < planes && ship.tenderLoad <= limit; ++i) {
    SetPlaneAirGroup(ids[i], destination);
    // Landed planes are repaired while their crates are opened ashore.
    gPlane[ids[i]].state = PLANE_REPAIRING;
    ashore.damagedCount = static_cast<uint8_t>(std::min(ashore.damagedCount + 1, 255));
    aboard.damagedCount = Less(aboard.damagedCount, 1);
    // The load was recounted before landing; an emptied hold reads 0, not a wrapped
    // near-full load that would keep the ship from taking cargo.
    ship.cargoLoad = static_cast<uint16_t>(std::max(ship.cargoLoad - space, 0));
    ship.airGroupLoad = static_cast<int16_t>(ship.airGroupLoad - space);
    ship.tenderLoad = static_cast<int16_t>(ship.tenderLoad + space);
    if (force) {
      force->aircraftAboard -= space;
      force->cargoLoad -= space;
    }
  }
  if (aboard.damagedCount == 0) {
    aboard.locationId = base;
    // Cleared before the recount, or CalcShipLoad would still add the load cost of the group that
    // has just landed.
    ship.cargoUnit = 0;
    CalcShipLoad(shipId);
    CombineAirSubGroups(group, base);
    return true;
  }
  // Planes remain, so the group stays in cargoUnit and is part of the recount; a later call can
  // land the rest.
  CalcShipLoad(shipId);
  return true;
}
