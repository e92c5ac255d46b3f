#include "world/carrier_air_groups.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "world/air_group_lists.h"
#include "world/air_group_transfer.h"
#include "world/air_sub_groups.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/index_checks.h"
#include "world/location_queries.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/ship_type_codes.h"

namespace {

// The base a ship can put planes ashore at: its own base, or the friendly base of its
// task force's hex; 0 at sea.
int16_t FriendlyBaseOfShip(int32_t shipId) {
  if (!IsShipId(shipId)) return 0;
  const Ship& ship = gShips[shipId];
  if (!IsTaskForceId(ship.taskForceId)) return ship.baseId;
  int16_t base = BaseAtLocationHex(ship.taskForceId);
  return IsSameSide(base, ship.taskForceId) != SIDE_DIFFERENT ? base : 0;
}

bool IsFitShip(int32_t shipId) {
  const Ship& ship = gShips[shipId];
  return ship.arrivalTurn < 1 && ship.damage + ship.flooding < 50;
}

// Detaches every plane of a sub-group that never arrived, clearing its counters.
void EmptyUnarrivedSubGroup(int16_t group) {
  AirGroup& row = gAirGroups[group];
  row.arrivalTurn = 0;
  row.readyCount = 0;
  row.damagedCount = 0;
  row.reserveCount = 0;
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) {
    Plane& plane = gPlane[planes[i]];
    SetPlaneAirGroup(planes[i], 0);
    if (plane.pilot > 0 && plane.pilot < MAX_PILOTS && gPilot[plane.pilot].airGroup == group) {
      gPilot[plane.pilot].plane = 0;
      NotePilotChanged(plane.pilot);
    }
  }
}

// Deletes the group's planes in one state, in list order, while the ship is above its
// limit; each goes back to the national pool.
void ShedPlanes(int16_t group, uint8_t state, int32_t& aboard, int32_t limit) {
  AirGroup& row = gAirGroups[group];
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  int16_t side = row.side == 1 ? 1 : 0;
  for (int32_t i = 0; i < count && aboard > limit; ++i) {
    if (gPlane[planes[i]].state != state) continue;
    DeletePlane(planes[i]);
    uint8_t& counter = state == 1 ? row.damagedCount : row.reserveCount;
    // A counter already at 0 beside a plane in that state stays 0, not 255.
    if (counter > 0) --counter;
    if (IsAircraftTypeId(row.aircraftType)) {
      ++gCampaignState.aircraftPool[row.aircraftType][side];
      --gCampaignState.aircraftPoolSpent[row.aircraftType][side];
    }
    --aboard;
  }
}

// Puts a carrier's own groups ashore at a friendly base with an airfield, then sheds
// damaged and reserve planes while it carries more than 120 % of its capacity.
void TrimCarrier(int16_t ship, int32_t aboard) {
  const ShipClass* shipClass = FindShipClass(ship);
  if (!shipClass || shipClass->type < SHIP_CV || shipClass->type > SHIP_CVE) return;
  int32_t limit = shipClass->capacity * 12 / 10;
  if (aboard <= limit) return;
  int16_t base = FriendlyBaseOfShip(ship);
  if (base < 1) return;
  const Location& port = gLocations[base];
  for (int16_t group = FIRST_FREE_GROUP_ID; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    if (row.locationId != SHIP_ID_BASE + ship || row.side != port.side) continue;
    if (port.airfield <= 0) break;
    row.locationId = base;
    aboard -= row.readyCount + row.damagedCount + row.reserveCount;
  }
  for (int16_t group = 1; group < MAX_AIR_GROUPS && aboard > limit; ++group) {
    const AirGroup& row = gAirGroups[group];
    if (row.locationId != SHIP_ID_BASE + ship || row.homeLocation < SHIP_ID_BASE) continue;
    ShedPlanes(group, 1, aboard, limit);
    ShedPlanes(group, 2, aboard, limit);
  }
}

// The planes aboard each ship that some group stands on, summed over its groups. The
// sums live in one table kept between uses, each use clearing the ships it filled.
class ShipLoads {
 public:
  ShipLoads() {
    if (aboard_.empty()) aboard_.assign(MAX_SHIPS, NOT_ABOARD);
  }
  ~ShipLoads() { Clear(); }
  ShipLoads(const ShipLoads&) = delete;
  ShipLoads& operator=(const ShipLoads&) = delete;

  // Adds the group's planes when it stands on a ship.
  void AddGroup(const AirGroup& row) {
    const int32_t ship = row.locationId - SHIP_ID_BASE;
    if (!IsShipId(ship)) return;
    if (aboard_[ship] == NOT_ABOARD) {
      ships_.push_back(static_cast<int16_t>(ship));
      aboard_[ship] = 0;
    }
    aboard_[ship] += row.readyCount + row.damagedCount + row.reserveCount;
  }

  void AddGroups(int16_t first, int16_t end) {
    for (int16_t group = first; group < end; ++group) AddGroup(gAirGroups[group]);
  }

  void Clear() {
    for (const int16_t ship : ships_) aboard_[ship] = NOT_ABOARD;
    ships_.clear();
  }

  // Trims each ship summed, in ship order. Trimming a ship moves or thins only the groups
  // aboard it: the loads of the ships after it stay as summed.
  void TrimShips() {
    std::ranges::sort(ships_);
    for (const int16_t ship : ships_) {
      if (IndexChecksEnabled() && aboard_[ship] != CountAircraftOnShip(ship)) {
        FailIndexCheck("carrier loads", "TrimOverloadedCarriers", ship);
      }
      TrimCarrier(ship, aboard_[ship]);
    }
  }

 private:
  static constexpr int32_t NOT_ABOARD = -1;
  static inline std::vector<int32_t> aboard_;
  std::vector<int16_t> ships_;
};

}  // namespace

void RehomeShipAirGroups() {
  // The loads of the sub-groups are summed as they are passed; a group brought aboard or
  // merged changes loads already summed, and then they are summed afresh.
  ShipLoads loads;
  bool changed = false;
  // Only sub-groups come back aboard: the rows below them are never changed here.
  for (int16_t group = FIRST_FREE_GROUP_ID; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    int32_t location = row.locationId;
    int32_t home = row.homeLocation;
    if (location > SHIP_ID_BASE && home > SHIP_ID_BASE && location != home) {
      int32_t homeShip = home - SHIP_ID_BASE;
      int32_t ship = location - SHIP_ID_BASE;
      if (IsShipId(homeShip) && IsFitShip(homeShip)) {
        int16_t base = FriendlyBaseOfShip(homeShip);
        if (base > 0 && base == FriendlyBaseOfShip(ship)) {
          row.locationId = static_cast<int16_t>(home);
          CombineAirSubGroups(group, static_cast<int16_t>(home));
          changed = true;
        }
      }
      if (!changed) loads.AddGroup(row);
      continue;
    }
    bool comesHome = false;
    // Off the map (location 0) counts too: a sub-group that never arrived comes home
    // emptied wherever it waits.
    if (location < FIRST_UNIT_ID && home > SHIP_ID_BASE) {
      int32_t homeShip = home - SHIP_ID_BASE;
      bool homeWaitsHere = IsShipId(homeShip) && gShips[homeShip].arrivalTurn < 1 &&
                           gShips[homeShip].taskForceId == 0 &&
                           gShips[homeShip].baseId == location;
      bool notArrived = row.arrivalTurn > 0;
      comesHome = homeWaitsHere || notArrived;
      if (notArrived) EmptyUnarrivedSubGroup(group);
    }
    if (!comesHome) {
      if (!changed) loads.AddGroup(row);
      continue;
    }
    row.locationId = static_cast<int16_t>(home);
    CombineAirSubGroups(group, static_cast<int16_t>(home));
    changed = true;
  }
  if (changed) {
    loads.Clear();
    loads.AddGroups(1, MAX_AIR_GROUPS);
  } else {
    loads.AddGroups(1, FIRST_FREE_GROUP_ID);
  }
  loads.TrimShips();
}

void TrimOverloadedCarriers() {
  ShipLoads loads;
  loads.AddGroups(1, MAX_AIR_GROUPS);
  loads.TrimShips();
}
