/*
 * Works out how many planes an air group may hold. One internal function gives the overall limit
 * and another the share of a ship, and they call each other: a home on a ship leads from the first
 * to the second, a home on land leads back, so the calls end after one step. An optional index
 * travels with them to count the groups homed on the ship, and a null pointer means a scan of the
 * table. Separate functions count groups by place and tell whether the clicked hex holds a target
 * for the panel's group.
 */
#include "world/air_group_limits.h"

#include <algorithm>
#include <span>

#include "world/air_group.h"
#include "world/air_group_index.h"
#include "world/campaign_state.h"
#include "world/id_buckets.h"
#include "world/map_click.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Planes of a land-based group by size class.
constexpr int16_t SIZE_CLASS_PLANES[] = {0, 36, 48, 27, 9, 48, 36, 24, 16, 12, 9};
// The last index of SIZE_CLASS_PLANES; larger group types are cut to it so that they cannot read
// past the table.
constexpr int16_t MAX_SIZE_CLASS = 10;
constexpr int16_t CARRIER_GROUP_MAX_PLANES = 54;

// The group's aircraft type; an id beyond the table reads as the empty type 0.
const AircraftType& TypeOf(const AirGroup& group) {
  return gAircraftTypes[group.aircraftType < MAX_AIRCRAFT_TYPES ? group.aircraftType : 0];
}

int KindOf(const AirGroup& group) { return TypeOf(group).kind; }

// A level bomber of maximum load above 6500 counts as heavy.
bool IsHeavy(const AirGroup& group) {
  const AircraftType& type = TypeOf(group);
  return type.kind == KIND_LEVEL_BOMBER && type.maxLoad > 6500;
}

// These kinds move a group of type 2, 3 or 7 to a class with fewer planes, as a heavy bomber or
// sub-group is moved.
bool IsLargeKind(int kind) {
  return kind == KIND_NIGHT_FIGHTER || kind == KIND_RECON || kind == KIND_ELECTRONIC_WARFARE ||
         kind == KIND_PATROL || kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER;
}

int32_t ShipOfCode(int32_t code) { return code - SHIP_ID_BASE; }

const ShipClass* ClassOfShipCode(int32_t code) { return FindShipClass(ShipOfCode(code)); }

// cap x per-mille, truncated: the shares are exact decimal fractions of the capacity.
int32_t Share(int32_t cap, int32_t perMille) { return cap * perMille / 1000; }

// On a CV or CVL the share depends on the kind alone and ignores the number of groups f. With a CV
// of capacity 72, a fighter group gets 72 / 3 = 24 before month 7 and 72 * 375 / 1000 = 27 from
// then on.
int32_t SideZeroShare(int32_t cap, int16_t shipType, int kind, int32_t f, int16_t month) {
  switch (shipType) {
    case SHIP_CV:
      if (month < 7) return cap / 3;
      if (kind == KIND_FIGHTER || kind == KIND_DIVE_BOMBER) return Share(cap, 375);
      if (kind == KIND_TORPEDO_BOMBER) return Share(cap, 250);
      return Share(cap, 130);
    case SHIP_CVL:
      return Share(cap, kind == KIND_FIGHTER ? 600 : 400);
    default:
      return cap / f;
  }
}

int32_t SideOneShare(int32_t cap, int16_t shipType, int kind, int32_t f, int16_t month, int16_t year,
                     int nationality) {
  // The British rules come before the tests by ship type, so they hold on any ship with two or
  // three groups. At capacity 50 with two groups, fighters get 27 (27.5 truncated) and other kinds
  // 23.
  if (f == 2 && nationality == NATIONALITY_BRITISH) return Share(cap, kind == KIND_FIGHTER ? 550 : 460);
  if (f == 3 && nationality == NATIONALITY_BRITISH) return Share(cap, kind == KIND_FIGHTER ? 400 : 250);
  if (shipType == SHIP_CV && f >= 3 && year <= 43) {
    if (kind == KIND_FIGHTER) return Share(cap, month < 7 ? 300 : 400);
    if (kind == KIND_DIVE_BOMBER) return Share(cap, year == 43 && f == 3 ? 400 : 200);
    if (kind == KIND_TORPEDO_BOMBER) return Share(cap, year == 42 ? 170 : 200);
    return Share(cap, 200);
  }
  // Reached only for years after 43, since the block above returns for the earlier ones. The month
  // runs on across years. At capacity 90 a fighter group gets 40 before month 31, 42 in months 31
  // to 36 and 36 after that.
  if (shipType == SHIP_CV && f >= 3) {
    if (kind == KIND_FIGHTER) return Share(cap, month < 31 ? 450 : month < 37 ? 470 : 400);
    if (kind == KIND_FIGHTER_BOMBER) return Share(cap, 400);
    if (kind == KIND_DIVE_BOMBER) return Share(cap, f > 3 ? 200 : month > 30 ? 360 : 380);
    if (kind == KIND_TORPEDO_BOMBER) return Share(cap, year == 45 && f > 3 ? 170 : 200);
    return Share(cap, 200);
  }
  if (shipType == SHIP_CV && f == 2) return Share(cap, kind == KIND_FIGHTER ? 700 : 300);
  if (shipType == SHIP_CV && f == 1) return cap;
  if (shipType == SHIP_CVE) {
    if (kind == KIND_FIGHTER) return Share(cap, month > 28 ? 710 : 700);
    return Share(cap, 300);
  }
  if (shipType == SHIP_CVL) return Share(cap, kind == KIND_FIGHTER ? 700 : 300);
  return cap / f;
}

// Home ships of these types keep a group's own maximum.
bool KeepsOwnMaximum(int16_t shipType) {
  // The range test relies on the numeric order of the ship type codes: a type numbered between
  // SHIP_BB and SHIP_CS is included without being named here.
  return (shipType >= SHIP_BB && shipType <= SHIP_CS) || shipType == SHIP_ML || shipType == SHIP_AV;
}

int16_t CarrierAirCapacityWith(int16_t airGroup, const AirGroupIndex* airGroups);

// GetAirGroupMaxPlanes with the groups of a ship looked up in `airGroups`, or found by a
// scan of the table without one.
int16_t AirGroupMaxPlanesWith(int16_t airGroup, const AirGroupIndex* airGroups) {
  if (!IsAirGroupId(airGroup)) return 0;
  const AirGroup& group = gAirGroups[airGroup];
  if (group.homeLocation > SHIP_ID_BASE) {
    // The limit of 54 applies here and not in the capacity function: a type 5 group on a ship of
    // capacity 40 gets 80 there and 54 here. A group's own maximum above 54 is cut too.
    return std::min<int16_t>(CarrierAirCapacityWith(airGroup, airGroups), CARRIER_GROUP_MAX_PLANES);
  }
  if (group.maxPlanesOverride != 0) return group.maxPlanesOverride;
  // Only class 0 is changed by the clamp, from 0 to 9; the other figures already lie within 9 to
  // 48.
  return std::clamp<int16_t>(SIZE_CLASS_PLANES[GetAirGroupSizeClass(airGroup)], 9, 48);
}

}  // namespace

int16_t GetAirGroupSizeClass(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return 0;
  const AirGroup& group = gAirGroups[airGroup];
  int kind = KindOf(group);
  bool heavy = IsHeavy(group);
  bool subGroup = airGroup >= FIRST_FREE_GROUP_ID;
  switch (group.type) {
    case 1:
      return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER ? 2 : 1;
    case 2:
    case 3:
      // The next class holds fewer planes: type 2 drops from 48 to 27, and type 3 from 27 to 9.
      return static_cast<int16_t>(subGroup || heavy || IsLargeKind(kind) ? group.type + 1 : group.type);
    case 6:
      if (kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_TRANSPORT) return 5;
      return kind == KIND_LEVEL_BOMBER && !heavy ? 5 : 6;
    case 7:
      // Tested before the sub-group rule, so a sub-group of lighter level bombers gets class 8 (16
      // planes) and not class 9 (12).
      if (kind == KIND_LEVEL_BOMBER && !heavy) return 8;
      return subGroup || heavy || IsLargeKind(kind) ? 9 : 7;
    default:
      return std::min<int16_t>(group.type, MAX_SIZE_CLASS);
  }
}

namespace {

// GetCarrierAirCapacity with the groups of the ship looked up in `airGroups`, or found by
// a scan of the table without one.
int16_t CarrierAirCapacityWith(int16_t airGroup, const AirGroupIndex* airGroups) {
  if (!IsAirGroupId(airGroup)) return 0;
  const AirGroup& group = gAirGroups[airGroup];
  const ShipClass* homeClass = group.homeLocation > SHIP_ID_BASE ? ClassOfShipCode(group.homeLocation) : nullptr;
  // Returns before the damage test below, so a group homed on such a ship keeps its own maximum
  // even aboard a badly damaged one.
  if (homeClass != nullptr && group.maxPlanesOverride != 0 && KeepsOwnMaximum(homeClass->type)) {
    return group.maxPlanesOverride;
  }

  bool aboard = group.locationId > SHIP_ID_BASE;
  int32_t ship = ShipOfCode(aboard ? group.locationId : group.homeLocation);
  // Past 50 damage or flooding the limit is the number of planes the group already has, which
  // leaves no room for more. IsShipId must come first because it guards the index into gShips.
  if (aboard && IsShipId(ship) && (gShips[ship].damage > 50 || gShips[ship].flooding > 50)) {
    return static_cast<int16_t>(group.readyCount + group.damagedCount + group.reserveCount);
  }

  const int16_t assigned = airGroups ? CountAirGroupsAssignedToShip(static_cast<int16_t>(ship), *airGroups)
                                     : CountAirGroupsAssignedToShip(static_cast<int16_t>(ship));
  // Group counts can be 0, for instance when a group is aboard a ship that no arrived group calls
  // home; f is a divisor in the shares, so it starts at 1.
  int32_t f = std::max<int32_t>(assigned, 1);
  const ShipClass* shipClass = FindShipClass(ship);
  int32_t cap = shipClass != nullptr ? shipClass->capacity : 0;
  int16_t shipType = shipClass != nullptr ? shipClass->type : 0;

  if (group.maxPlanesOverride != 0) return group.maxPlanesOverride;
  if (cap > 99) return SUB_GROUP_CARRIER_SHARE;
  // A group homed on land may still be aboard a ship and gets its land limit. This cannot loop,
  // because the called function returns here only for homes above SHIP_ID_BASE.
  if (group.homeLocation < SHIP_ID_BASE) return AirGroupMaxPlanesWith(airGroup, airGroups);

  int kind = KindOf(group);
  int16_t month = GetMonthIndex();
  int32_t share = group.side == SIDE_JAPANESE
                      ? SideZeroShare(cap, shipType, kind, f, month)
                      : SideOneShare(cap, shipType, kind, f, month, gCampaignState.year, group.nationality);
  // The sub-group limit is tested before the type 5 rule, so a sub-group with a share of 27 gets 9
  // whatever its type.
  if (airGroup >= FIRST_FREE_GROUP_ID && share > SUB_GROUP_CARRIER_SHARE) return SUB_GROUP_CARRIER_SHARE;
  if (group.type == 5) return static_cast<int16_t>(2 * cap);
  return static_cast<int16_t>(share);
}

}  // namespace

int16_t GetAirGroupMaxPlanes(int16_t airGroup) { return AirGroupMaxPlanesWith(airGroup, nullptr); }

int16_t GetAirGroupMaxPlanes(int16_t airGroup, const AirGroupIndex& airGroups) {
  return AirGroupMaxPlanesWith(airGroup, &airGroups);
}

int16_t GetCarrierAirCapacity(int16_t airGroup) { return CarrierAirCapacityWith(airGroup, nullptr); }

int16_t GetCarrierAirCapacity(int16_t airGroup, const AirGroupIndex& airGroups) {
  return CarrierAirCapacityWith(airGroup, &airGroups);
}

int16_t CountAirGroupsAtBase(int16_t location) {
  int16_t count = 0;
  for (int g = 1; g < MAX_AIR_GROUPS; ++g) {
    if (gAirGroups[g].locationId == location) ++count;
  }
  return count;
}

int16_t CountAirGroupsOnShip(int16_t ship) {
  int32_t code = SHIP_ID_BASE + ship;
  int16_t count = 0;
  for (int g = 1; g < MAX_AIR_GROUPS; ++g) {
    if (gAirGroups[g].locationId == code) ++count;
  }
  return count;
}

namespace {

int16_t CountAirGroupsAssignedAmong(int16_t ship, std::span<const int16_t> candidates) {
  int32_t code = SHIP_ID_BASE + ship;
  int16_t count = 0;
  for (int16_t g : candidates) {
    // The home is tested again because an index may still list groups that were given a new home
    // since its build. Groups with an arrivalTurn of 1 or more are left out, so they do not shrink
    // the others' shares.
    if (gAirGroups[g].homeLocation == code && gAirGroups[g].arrivalTurn < 1) ++count;
  }
  return count;
}

}  // namespace

int16_t CountAirGroupsAssignedToShip(int16_t ship) {
  return CountAirGroupsAssignedAmong(ship, IdSequence(1, MAX_AIR_GROUPS));
}

int16_t CountAirGroupsAssignedToShip(int16_t ship, const AirGroupIndex& airGroups) {
  return CountAirGroupsAssignedAmong(ship, airGroups.HomedAt(SHIP_ID_BASE + ship));
}

bool IsSelectedAirGroupActive() {
  constexpr int32_t PICK_AIR_TARGET = 5;  // the orders map picks an air group's target
  if (gMapPickMode != PICK_AIR_TARGET || !IsAirGroupId(gPanelAirGroup)) return false;
  const AirGroup& group = gAirGroups[gPanelAirGroup];
  int enemy = group.side == SIDE_JAPANESE ? SIDE_ALLIED : SIDE_JAPANESE;
  // Only the other side's objects in the clicked hex count, so a hex holding just friendly units
  // gives false.
  const HexContents& contents = gMapClickContents[enemy];
  switch (group.mission) {
    case 1:
      return contents.airGroupCount > 0;
    case 2:
      return contents.baseCount > 0;
    case 4:
      return contents.groundUnitCount > 0;
    default:
      return false;
  }
}
