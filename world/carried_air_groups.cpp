#include "world/carried_air_groups.h"

#include <algorithm>

#include "ai/operations/order_primitives.h"
#include "combat/air_sub_groups.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/pilot_plane.h"
#include "world/record_ids.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"

namespace {

constexpr int LIST_CAPACITY = 256;
constexpr int32_t OPENING_DAYS_LIMIT = 4000;
// A plane repaired on landing: its crate is opened ashore.
constexpr uint8_t PLANE_UNDER_REPAIR = 1;

// Crated space of one plane (and thousandths of a ship's pulse to move it) by kind.
int32_t CratedSpace(uint8_t kind) {
  static constexpr int32_t kSpace[AIRCRAFT_KIND_COUNT] = {12, 12, 18, 15, 30, 18, 15,
                                                          30, 30, 30, 15, 15, 15};
  return kind < AIRCRAFT_KIND_COUNT ? kSpace[kind] : 30;
}

uint8_t Less(uint8_t counter, int32_t amount) {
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
  if (IsAirGroupId(parent) && gAirGroups[parent].locationId == taskForce) {
    gAirGroups[parent].locationId = base;
  }
}

}  // namespace

void UnloadTaskForceAirGroups(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  int32_t cell = HexGridIndex(force.x, force.y);
  bool landNear = cell >= 0 && gHexMap[cell].sideSummary > 0;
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
    CalcShipLoad(shipId);
    if (ship.cargoLoad == 0) {
      ship.cargoUnit = 0;
    } else {
      UnloadShipAirGroup(shipId, 10000);
    }
  });
}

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
  if (gCampaignState.turn < 2) limit = OPENING_DAYS_LIMIT;

  AirGroup& aboard = gAirGroups[group];
  int16_t destination = aboard.parentGroup;
  if (!IsAirGroupId(destination) || gAirGroups[destination].locationId != base) {
    destination = FindFreeAirSubGroupSlot();
    if (destination == 0) return false;
    InitAirSubGroup(group, destination);
    gAirGroups[destination].locationId = base;
    gAirGroups[destination].readyCount = 0;
    gAirGroups[destination].damagedCount = 0;
    gAirGroups[destination].reserveCount = 0;
  }
  AirGroup& ashore = gAirGroups[destination];

  int32_t ids[LIST_CAPACITY];
  int32_t pilots = ListAirGroupPilots(group, ids, LIST_CAPACITY);
  for (int32_t i = 0; i < pilots; ++i) SetPilotAirGroup(ids[i], destination);

  int32_t planes = ListAirGroupPlanes(group, ids, LIST_CAPACITY);
  aboard.damagedCount = static_cast<uint8_t>(std::min(planes, 255));
  const AircraftType* aircraft = FindAircraftType(aboard.aircraftType);
  int32_t space = CratedSpace(aircraft ? aircraft->kind : static_cast<uint8_t>(AIRCRAFT_KIND_COUNT));
  Location* force = IsTaskForceId(taskForce) ? &gLocations[taskForce] : nullptr;
  for (int32_t i = 0; i < planes && ship.tenderLoad <= limit; ++i) {
    SetPlaneAirGroup(ids[i], destination);
    gPlane[ids[i]].state = PLANE_UNDER_REPAIR;
    ashore.damagedCount = static_cast<uint8_t>(std::min(ashore.damagedCount + 1, 255));
    aboard.damagedCount = Less(aboard.damagedCount, 1);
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
    ship.cargoUnit = 0;
    CalcShipLoad(shipId);
    CombineAirSubGroups(group, base);
    return true;
  }
  CalcShipLoad(shipId);
  return true;
}
