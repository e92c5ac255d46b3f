#include <algorithm>
#include <cstring>

#include "world/air_group.h"
#include "world/air_group_index.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_group_replacements.h"
#include "world/air_sub_groups.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/leaders.h"
#include "world/location_queries.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Supplies paid per plane, by the aircraft kind of the plane bought.
constexpr int32_t PLANE_COST[AIRCRAFT_KIND_COUNT] = {12, 12, 18, 15, 30, 18, 15, 30, 30, 30, 15, 15, 15};
// The mission a group takes when an upgrade changes its aircraft kind.
constexpr int16_t MISSION_OF_KIND[AIRCRAFT_KIND_COUNT] = {6, 6, 1, 1, 1, 7, 6, 1, 10, 8, 8, 6, 1};
// Where each nationality's replacement planes are delivered.
constexpr int16_t REPLACEMENT_BASE[NATIONALITY_COUNT] = {0,   342, 342, 0,   852, 852, 852, 766, 775, 473,
                                                         766, 766, 413, 887, 473, 473, 852, 0,   0};
// A base must keep this much beyond the price of its planes.
constexpr int32_t SUPPLY_RESERVE = 20000;
constexpr int16_t LARGEST_REPLACEMENT_PASS = 73;
constexpr uint8_t GROUP_TYPE_DONOR = 5;

int SideIndex(int32_t side) { return side == SIDE_ALLIED ? 1 : 0; }

int32_t CostOfType(int32_t type) {
  const AircraftType* row = FindAircraftType(type);
  return row != nullptr && row->kind < AIRCRAFT_KIND_COUNT ? PLANE_COST[row->kind] : PLANE_COST[0];
}

int32_t RangeOfType(int32_t type) {
  const AircraftType* row = FindAircraftType(type);
  return row != nullptr ? row->range : 0;
}

int32_t SupplyAt(int32_t location) {
  return location >= 1 && location < MAX_LOCATIONS ? gLocations[location].supply : 0;
}

void Pay(int32_t location, int32_t amount) {
  if (location >= 1 && location < MAX_LOCATIONS) gLocations[location].supply -= amount;
}

// The base of the top headquarters above the location.
int16_t TopHeadquartersBase(int16_t location) { return BaseAtLocationHex(FindTopHeadquarters(location)); }

bool IsHumanSide(int32_t side) { return gComputerSide != AI_PLAYS_BOTH && side != gComputerSide; }

void ReplenishAirGroupsOfSizeWith(int16_t planes, const AirGroupIndex* airGroups);

// A plane of the type for the group: an idle one first, else a new one. 0 when the
// plane table is full.
int32_t TakePlaneOfType(int32_t type, uint8_t state, int16_t group) {
  int32_t plane = FindUnassignedPlane(type);
  if (plane >= 1) return plane;
  return CreatePlane(static_cast<uint16_t>(type), state, group);
}

bool OneOf(int32_t value, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// Moves the donor's first ready plane, with the donor's best pilot, to the group;
// false when the donor lists no ready plane (its count ran ahead of its planes).
bool GivePlaneOfDonor(int16_t donor, int16_t group) {
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPlanes(donor, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) {
    int32_t plane = planes[i];
    if (gPlane[plane].state != PLANE_READY) continue;
    AssignPilotToPlane(donor, plane);
    SetPlaneAirGroup(plane, group);
    int32_t pilot = gPlane[plane].pilot;
    if (IsPilotId(pilot) && gPilot[pilot].airGroup == donor) SetPilotAirGroup(pilot, group);
    AirGroup& from = gAirGroups[donor];
    AirGroup& to = gAirGroups[group];
    if (from.readyCount > 0) --from.readyCount;
    ++to.readyCount;
    ++to.totalCount;
    return true;
  }
  return false;
}

}  // namespace

void CopyAircraftLoadout(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& group = gAirGroups[airGroup];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return;
  memcpy(group.weaponDevices, type->slotDevices, sizeof(group.weaponDevices));
  memcpy(group.weaponCounts, type->slotCounts, sizeof(group.weaponCounts));
  memcpy(group.weaponMounts, type->slotMounts, sizeof(group.weaponMounts));
}

void RefreshAllAirGroups() {
  {
    // After a new game this gives every group its pilots and leaders.
    RosterIndexPass pass;
    for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
      AirGroup& group = gAirGroups[id];
      // A row without aircraft type is free: building it would make planes of no type,
      // which no count sees and which only fill the plane table.
      if (group.planesCreated == 0 && group.aircraftType != 0 && group.arrivalTurn < 1 &&
          GetAirGroupLocation(id) > 0) {
        ReplenishAirGroup(id);
      }
      if (group.planesCreated == 0) continue;
      group.totalCount = 0;
      group.reserveCount = 0;
      group.damagedCount = 0;
      group.readyCount = 0;
    }
  }
  if (gPlane != nullptr) {
    for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
      const Plane& plane = gPlane[id];
      if (plane.state == PLANE_FREE || plane.aircraftType == 0 || !IsAirGroupId(plane.airGroup)) continue;
      AirGroup& group = gAirGroups[plane.airGroup];
      ++group.totalCount;
      if (plane.state == PLANE_RESERVE) ++group.reserveCount;
      else if (plane.state == PLANE_REPAIRING) ++group.damagedCount;
      else ++group.readyCount;
    }
  }
  for (int16_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& sub = gAirGroups[id];
    if (sub.totalCount == 0 || !IsAirGroupId(sub.parentGroup)) continue;
    AirGroup& parent = gAirGroups[sub.parentGroup];
    if (parent.locationId < FIRST_TF_ID) {
      // The byte counter stops at its top rather than wrapping to a near-empty group.
      parent.totalCount = static_cast<uint8_t>(std::min(parent.totalCount + sub.totalCount, 255));
    }
    if (parent.locationId == sub.locationId) CombineAirSubGroups(sub.parentGroup, sub.locationId);
  }
  {
    // Current throughout: replenishing moves no group and gives none a new home, and
    // takes planes into groups without ever putting one out of its group.
    const AirGroupIndex airGroups;
    const UnassignedPlanePass unassignedPlanes;
    for (int16_t k = 0; k <= LARGEST_REPLACEMENT_PASS; ++k) ReplenishAirGroupsOfSizeWith(k, &airGroups);
  }
  RecountAirGroupPilots();
}

void ReplenishAirGroupsOfSize(int16_t planes) { ReplenishAirGroupsOfSizeWith(planes, nullptr); }

namespace {

// ReplenishAirGroupsOfSize with the groups of ships looked up in `airGroups`, or found by
// scans of the table without one.
void ReplenishAirGroupsOfSizeWith(int16_t planes, const AirGroupIndex* airGroups) {
  for (int16_t id = 1; id < FIRST_FREE_GROUP_ID; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.totalCount != planes || group.noReplacements == 1 || !IsAircraftTypeId(group.aircraftType)) continue;
    int16_t replacementBase = group.nationality < NATIONALITY_COUNT ? REPLACEMENT_BASE[group.nationality] : 0;
    int16_t place = GetAirGroupLocation(id);
    if (place < FIRST_BASE_ID || !IsLocationValid(place)) continue;
    int16_t hqBase = TopHeadquartersBase(place);
    int32_t maximum = airGroups ? GetAirGroupMaxPlanes(id, *airGroups) : GetAirGroupMaxPlanes(id);
    int32_t cost = CostOfType(group.aircraftType);
    int32_t range = RangeOfType(group.aircraftType);

    int16_t base = IsTaskForceId(place) ? BaseAtLocationHex(place) : place;
    if (IsSameSide(place, base) == SIDE_DIFFERENT) base = 0;
    int16_t ship = group.locationId > SHIP_ID_BASE ? static_cast<int16_t>(group.locationId - SHIP_ID_BASE) : 0;
    if (!IsShipId(ship)) ship = 0;
    int16_t shipType = ShipTypeOf(ship);

    bool usable = true;
    if (IsTaskForceId(place) && ship > 0 && OneOf(shipType, {1, 2, 3, 9, 16})) {
      if (group.type == GROUP_TYPE_DONOR && maximum > planes) {
        if (base == 0 || SupplyAt(base) < 10000) return;
      } else if (maximum > planes && base == 0) {
        usable = false;
      }
    } else if (gCampaignState.turn % 3 != 0 ||
               (ship > 0 && gShips[ship].baseId == 0 && gShips[ship].taskForceId == 0) ||
               (ship > 0 && !OneOf(shipType, {1, 2, 3, 4, 6, 7, 9, 16}))) {
      usable = false;
    }
    int16_t ownPlace = usable ? place : 0;

    int32_t distance = 9999;
    if (IsBaseId(base)) {
      if (!IsBaseId(hqBase)) hqBase = replacementBase;
      distance = LocationDistance(base, hqBase);
    }
    bool hqRich = SupplyAt(hqBase) > cost + SUPPLY_RESERVE;
    bool suppliable = (ownPlace != 0 && ownPlace == replacementBase) ||
                      (base > 0 && SupplyAt(base) > cost + SUPPLY_RESERVE) || (distance <= range && hqRich) ||
                      (ownPlace != 0 && hqRich && CanFerryToBase(ownPlace, hqBase, group.aircraftType)) ||
                      (ship > 0 && base >= FIRST_BASE_ID && SupplyAt(base) > SUPPLY_RESERVE);

    if (ship > 0 && group.type != GROUP_TYPE_DONOR) {
      int16_t donor = FindNearbyDonorGroup(id);
      if (donor != 0) {
        // A donor with no ready plane to give lets the pass go on to the next group.
        if (planes < maximum && group.arrivalTurn < 1 && GivePlaneOfDonor(donor, id)) return;
        continue;
      }
    }

    int side = SideIndex(group.side);
    int32_t& pool = gCampaignState.aircraftPool[group.aircraftType][side];
    if (pool <= 0 || planes >= maximum || group.arrivalTurn >= 1 || !suppliable) continue;
    // The plane is found before the supplies and the pool are charged: with the plane
    // table full the pass ends without paying for a plane that never comes.
    int32_t plane = TakePlaneOfType(group.aircraftType, PLANE_REPAIRING, id);
    if (plane < 1) {
      ShowMessageBox(false, "out of plane slots (%d)", planes);
      return;
    }
    Pay(base >= 1 && SupplyAt(base) >= cost + SUPPLY_RESERVE ? base : hqBase, cost);
    --pool;
    ++gCampaignState.aircraftPoolSpent[group.aircraftType][side];
    gPlane[plane].pilot = -1;
    SetPlaneAirGroup(plane, id);
    ++group.totalCount;
    ++group.damagedCount;
    gPlane[plane].state = PLANE_REPAIRING;
    if (gCampaignState.turn == 0) {
      --group.damagedCount;
      ++group.readyCount;
      ChangeAirGroupPlaneState(id, PLANE_REPAIRING, PLANE_READY, 1);
    }
  }
}

}  // namespace

int16_t FindNearbyDonorGroup(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return 0;
  const AirGroup& group = gAirGroups[airGroup];
  for (int16_t id = 1; id < FIRST_FREE_GROUP_ID; ++id) {
    const AirGroup& donor = gAirGroups[id];
    if (donor.type != GROUP_TYPE_DONOR || donor.aircraftType != group.aircraftType || donor.readyCount == 0) continue;
    if (LocationDistance(LocateAirGroup(id), LocateAirGroup(airGroup)) >= 3) continue;
    ReplenishAirGroup(id);
    return id;
  }
  return 0;
}

bool CanFerryToBase(int16_t destination, int16_t source, int32_t aircraftType) {
  if (!IsBaseId(destination)) return false;
  int32_t range = RangeOfType(aircraftType);
  int32_t best = LocationDistance(destination, source);
  if (best <= range) return true;
  // Each hop brings the planes strictly nearer, so the sweeps end.
  for (bool moved = true; moved;) {
    moved = false;
    for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
      const Location& row = gLocations[base];
      if (row.airfield <= 0 || IsSameSide(base, source) == SIDE_DIFFERENT) continue;
      if (row.supply <= row.suppliesRequired || row.aviationSupportTotal <= 0) continue;
      if (LocationDistance(base, source) > range) continue;
      int32_t remaining = LocationDistance(base, destination);
      if (remaining <= range) return true;
      if (remaining < best) {
        best = remaining;
        source = base;
        moved = true;
      }
    }
  }
  return false;
}

void CreateAirGroupPlanes() {
  // An upgrade deletes the group's old planes and takes new ones into it, and the
  // release of empty groups deletes theirs: no plane is put out of its group.
  const UnassignedPlanePass unassignedPlanes;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    int32_t current = group.aircraftType;
    if (!IsAircraftTypeId(current)) continue;
    if (IsHumanSide(group.side) && group.computerControl == 0 && group.noUpgrade == 1) continue;
    int side = SideIndex(group.side);
    int32_t next = group.upgradeType > 0 ? group.upgradeType : gAircraftTypes[current].upgrade;
    if (group.nationality == 6 && next == 85) next = 87;
    if (next > 0 && next != current && IsAircraftTypeId(next)) {
      int32_t beyond = gAircraftTypes[next].upgrade;
      if (IsAircraftTypeId(beyond) &&
          gCampaignState.aircraftPool[beyond][side] >= gCampaignState.aircraftPool[next][side]) {
        next = beyond;
      }
    }
    if (!IsAircraftTypeId(next) || next == current || group.arrivalTurn > 0) continue;
    if (id >= FIRST_FREE_GROUP_ID && IsAirGroupId(group.parentGroup) &&
        gAirGroups[group.parentGroup].aircraftType != next) {
      continue;
    }

    int16_t place = GetAirGroupLocation(id);
    if (IsTaskForceId(place)) {
      place = BaseAtLocationHex(place);
      if (place < FIRST_BASE_ID) continue;
    }
    int16_t hqBase = TopHeadquartersBase(place);
    int32_t distance = hqBase >= FIRST_BASE_ID ? LocationDistance(place, hqBase) : 999;
    int32_t maximum = GetAirGroupMaxPlanes(id);
    int32_t cost = CostOfType(next);
    int32_t total = cost * maximum;
    const AircraftType& type = gAircraftTypes[next];

    bool placeRich = SupplyAt(place) >= total + SUPPLY_RESERVE;
    bool supplied = place >= FIRST_BASE_ID &&
                    (placeRich || (distance <= type.range && SupplyAt(hqBase) >= total + SUPPLY_RESERVE));
    bool available = type.availableYear < gCampaignState.year ||
                     (type.availableYear == gCampaignState.year && type.availableMonth <= gCampaignState.month);
    if (!supplied || !available) continue;

    int32_t& pool = gCampaignState.aircraftPool[next][side];
    if (gCampaignState.turn >= 1) {
      bool computerShip = group.locationId > SHIP_ID_BASE && !IsHumanSide(group.side);
      bool depot = place == 342 || place == 852 || place == 473;
      bool empty = group.readyCount + group.damagedCount + group.reserveCount == 0;
      if (!computerShip && !depot && distance > type.range && !empty) continue;
    } else if (gCampaignState.month > 5 || gCampaignState.year > 42) {
      pool += maximum;
    }
    if (group.arrivalTurn >= 15 || pool < maximum) continue;

    uint8_t oldKind = gAircraftTypes[current].kind;
    if (type.kind != oldKind && type.kind < AIRCRAFT_KIND_COUNT) group.mission = MISSION_OF_KIND[type.kind];
    ReturnAirGroupPlanesToPool(id);
    group.aircraftType = static_cast<uint8_t>(next);
    CopyAircraftLoadout(id);
    int16_t payer = placeRich ? place : hqBase;
    while (group.totalCount < maximum && pool > 0) {
      int32_t plane = TakePlaneOfType(next, PLANE_READY, id);
      if (plane < 1) {
        ShowMessageBox(false, "out of plane slots (%d)", maximum);
        return;
      }
      --pool;
      ++gCampaignState.aircraftPoolSpent[next][side];
      gPlane[plane].pilot = -1;
      SetPlaneAirGroup(plane, id);
      ++group.totalCount;
      gPlane[plane].state = PLANE_REPAIRING;
      Pay(payer, cost);
    }
    // The byte field takes no type beyond its range: a negative upgrade is none, not 255.
    group.upgradeType = static_cast<uint8_t>(std::clamp<int32_t>(type.upgrade, 0, UINT8_MAX));
  }
  ReleaseEmptyAirGroupSlots();
}

void ResupplyAirGroupPlanes(int16_t airGroup, int32_t aircraftType) {
  if (!IsAirGroupId(airGroup) || !IsAircraftTypeId(aircraftType)) return;
  AirGroup& group = gAirGroups[airGroup];
  ReturnAirGroupPlanesToPool(airGroup);
  group.aircraftType = static_cast<uint8_t>(aircraftType);
  CopyAircraftLoadout(airGroup);
  int32_t maximum = GetAirGroupMaxPlanes(airGroup);
  int side = SideIndex(group.side);
  int32_t& pool = gCampaignState.aircraftPool[aircraftType][side];
  while (group.totalCount < maximum && pool > 0) {
    int32_t plane = TakePlaneOfType(aircraftType, PLANE_READY, airGroup);
    if (plane < 1) {
      // The pool keeps the plane that could not be built.
      ShowMessageBox(false, "out of plane slots (%d)", maximum);
      return;
    }
    --pool;
    ++gCampaignState.aircraftPoolSpent[aircraftType][side];
    gPlane[plane].pilot = -1;
    SetPlaneAirGroup(plane, airGroup);
    ++group.totalCount;
    gPlane[plane].state = PLANE_READY;
  }
  group.arrivalTurn = 30;
  group.locationId = 0;
}
