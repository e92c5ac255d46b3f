/*
 * Three daily passes scan the ship, air group and location tables for records that are due but not
 * yet placed, pick a base through ChooseArrivalBase, write the record onto the map and report the
 * arrival. A record that finds no base is skipped and stays eligible for a later pass. Air groups
 * and ground units may also draw on the national pools in gCampaignState, where stock taken from a
 * pool is added to the matching spent counter. When a pool is short, the two upgrade functions
 * look for a related type in stock; a failed search is handled differently for planes and for
 * devices.
 */
#include "turn/reinforcement_arrivals.h"

#include <cstdio>

#include "turn/base_industry.h"
#include "turn/sub_unit_merging.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_replacements.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/ship_weapon_refresh.h"
#include "world/world_queries.h"
#include "world/world_upkeep.h"

namespace {

// A ship whose arrivalTurn lies above this holds back the air groups homed on it; exactly 6000
// does not.
constexpr int32_t LOST_CARRIER_ARRIVAL = 6000;
// Serves both as the due limit and as the value given to a unit that must wait: a unit at 1 or
// less is due, one set back to 2 is not.
constexpr int32_t GROUND_RETRY_DAYS = 2;

bool IsSide(int32_t side) { return side == SIDE_JAPANESE || side == SIDE_ALLIED; }

// Zero and ids outside the location table count as not held, so an unset base id may be passed in.
bool IsOnSide(int16_t location, int32_t side) {
  return location >= 1 && IsLocationRow(location) && gLocations[location].side == side;
}

// The record's own arrival base while its side holds it, else the nationality's
// reinforcement base; 0 when the result is not a base of the side.
int16_t ChooseArrivalBase(int16_t ownBase, int32_t nationality, int32_t side) {
  // Both candidates go through the side test, so a fallback base that the other side has taken
  // gives 0 as well.
  int16_t base = IsOnSide(ownBase, side) ? ownBase : GetReinforcementBase(nationality);
  return IsOnSide(base, side) ? base : 0;
}

// With the computer playing both sides every arrival is shown, with one computer side only those
// of the other side, and with any other setting none.
bool ShouldAnnounce(int32_t side) {
  if (gComputerSide == AI_PLAYS_BOTH) return true;
  if (gComputerSide != AI_PLAYS_JAPANESE && gComputerSide != AI_PLAYS_ALLIED) return false;
  return side != gComputerSide;
}

void Announce(int32_t side, int16_t base, const char* text) {
  if (!ShouldAnnounce(side)) return;
  // The text is passed as an argument to a fixed format, so a percent sign in a name is printed as
  // it stands.
  ShowEventMessage(base, 9, "%s", text);
  AddOperationsReportLine(text);
}

// ArriveShipReinforcements passes over ships of these types even when they are due.
bool IsExcludedShipType(int16_t type) {
  return type == SHIP_PT || type == SHIP_AG || type == SHIP_LCM || type == SHIP_LCVP || type == SHIP_LCT;
}

// The month counts only within the same year: for month 6 of year 43, month 5 of 43 fails and
// month 1 of 44 passes.
bool IsDateReached(int32_t year, int32_t month) {
  const CampaignState& cs = gCampaignState;
  return cs.year > year || (cs.year == year && cs.month >= month);
}

bool IsDeviceAvailable(int32_t device) {
  return IsDeviceId(device) && IsDateReached(gDevices[device].availableYear, gDevices[device].availableMonth);
}

bool IsAircraftTypeAvailable(int32_t type) {
  return IsAircraftTypeId(type) &&
         IsDateReached(gAircraftTypes[type].availableYear, gAircraftTypes[type].availableMonth);
}

// An invalid id gives 0, which lets a caller ask for the successor of a successor without testing
// the first answer.
int32_t DeviceUpgrade(int32_t device) { return IsDeviceId(device) ? gDevices[device].upgrade : 0; }
int32_t AircraftUpgrade(int32_t type) { return IsAircraftTypeId(type) ? gAircraftTypes[type].upgrade : 0; }

// Returns a reference so that the pool can be drawn down in place. Neither index is checked here;
// device and side must be valid beforehand.
int32_t& DevicePool(int32_t device, int32_t side) { return gCampaignState.devicePool[device][side]; }

// Disabled pieces count towards the need: 10 ready and 3 disabled ask the pool for 13.
int32_t SlotNeed(const Location& unit, int32_t slot) {
  return unit.deviceCounts[slot] + unit.disabledCounts[slot];
}

// A slot without a valid device is never short, and a pool that exactly equals the need is enough.
bool IsSlotShort(const Location& unit, int32_t slot) {
  int32_t device = unit.devices[slot];
  return IsDeviceId(device) && DevicePool(device, unit.side) < SlotNeed(unit, slot);
}

// The nationality whose reinforcement base serves an air group: that of its top
// headquarters, but the group's own for nationalities 7 and 8.
int32_t AirGroupArrivalNationality(const AirGroup& group, int16_t top) {
  int32_t nationality = IsLocationRow(top) ? gLocations[top].nationality : 0;
  if (group.nationality == 7 || group.nationality == 8) return group.nationality;
  // The one mixed case: a group of nationality 5 under a top headquarters of nationality 12 is
  // served as 14, not as 12.
  if (group.nationality == 5 && nationality == 12) return 14;
  return nationality;
}

// Nationality 0, which stands for a missing top headquarters, belongs to neither side and so keeps
// the group from arriving.
bool NationalityBelongsToSide(int32_t nationality, int32_t side) {
  return side == SIDE_JAPANESE ? (nationality == 1 || nationality == 2) : nationality >= 3;
}

// A home above SHIP_ID_BASE names a ship, whose id is the difference; that id is checked before
// gShips is read.
bool IsLostCarrierGroup(const AirGroup& group) {
  int32_t ship = group.homeLocation - SHIP_ID_BASE;
  return group.homeLocation > SHIP_ID_BASE && IsShipId(ship) && gShips[ship].arrivalTurn > LOST_CARRIER_ARRIVAL;
}

}  // namespace

void ArriveShipReinforcements() {
  for (int16_t id = 0; id < MAX_SHIPS; ++id) {
    Ship& ship = gShips[id];
    // Due means a countdown below 1 and neither a base nor a task force. Once the ship is placed
    // this test keeps it from arriving again.
    if (ship.arrivalTurn >= 1 || ship.baseId != 0 || ship.taskForceId != 0 || ship.classId <= 0) continue;
    int16_t type = GetShipType(id);
    if (IsExcludedShipType(type)) continue;
    int32_t side = ship.nationality == 1 || ship.nationality == 2 ? SIDE_JAPANESE : SIDE_ALLIED;
    int16_t base = ChooseArrivalBase(ship.arrivalBase, ship.nationality, side);
    if (base == 0) continue;

    // baseId is not written in this loop; the placement is left to this call, which receives the
    // chosen base.
    RemoveShipFromTaskForce(id, base);
    RefreshShipWeaponsFromClass(id);
    // Speeds cached before the arrival are dropped.
    ship.maxSpeedCache = 0;
    ship.cruiseSpeedCache = 0;
    if (ship.captain < 1) AssignShipCaptain(id, 0, ship.nationality);
    char text[128];
    const char* typeName = type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "";
    std::snprintf(text, sizeof text, "%s %.20s arrives at %.20s", typeName, ship.name,
                  gLocations[base].name);
    Announce(side, base, text);
  }
}

void ArriveAirGroupReinforcements() {
  CampaignState& cs = gCampaignState;
  for (int16_t id = 0; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    // locationId is written only on placement, so a group that finds no base passes this test
    // again on the next call.
    if (group.arrivalTurn >= 1 || group.locationId >= 1 || group.hq <= 0 || group.aircraftType == 0) continue;
    if (IsLostCarrierGroup(group)) continue;
    // The industry switch and the plane pools have a row per side and type only.
    if (!IsSide(group.side) || !IsAircraftTypeId(group.aircraftType)) continue;
    const int32_t side = group.side;
    const int16_t planes = GetAirGroupMaxPlanes(id);
    const int16_t top = FindTopHeadquarters(group.hq);
    const int32_t nationality = AirGroupArrivalNationality(group, top);

    // The type is settled before any planes are drawn, because it selects the pool that is
    // charged. If no other type is in stock, a Japanese group waits, while an Allied one goes on
    // with its type unchanged.
    if (cs.industryOn[side] && cs.aircraftPool[group.aircraftType][side] < planes) {
      if (!UpgradeAirGroupTypeFromPool(id, planes) && side == SIDE_JAPANESE) continue;
    }
    if (!NationalityBelongsToSide(nationality, side)) continue;

    // The base it would go to, or 0 while it has none held by its top
    // headquarters' side.
    auto arrivalBase = [&] {
      // The base must be held by the side of the top headquarters; without a headquarters row the
      // side is -1, which matches neither player.
      const int32_t topSide = IsLocationRow(top) ? gLocations[top].side : -1;
      int16_t base = ChooseArrivalBase(group.homeLocation, AirGroupArrivalNationality(group, top), topSide);
      return base != 0 && IsLocationValid(base) ? base : int16_t{0};
    };

    // Only a group that can be placed today takes its planes from the pool, so
    // that one waiting for a base does not draw on the pool again every day.
    if (side == SIDE_JAPANESE && cs.industryOn[side] && arrivalBase() != 0) {
      // The draw cannot take the pool below zero: either it held enough planes at the test above,
      // or the group was switched to a type that does. A pool of 30 and a group of 24 leave 6 and
      // add 24 to the spent count.
      cs.aircraftPool[group.aircraftType][side] -= planes;
      cs.aircraftPoolSpent[group.aircraftType][side] += planes;
    }
    group.readyCount = static_cast<uint8_t>(planes);
    group.reserveCount = 0;
    group.damagedCount = 0;
    ReplenishAirGroup(id);
    // Manning may have given the group its nationality, so the base is looked up again.
    const int16_t base = arrivalBase();
    group.target = 0;
    if (base == 0) continue;

    if (group.leader < 1) SelectAirGroupCommander(id);
    group.locationId = base;
    // Rises by one for each group, whatever its number of planes.
    gLocations[base].aviationSupportRequired += 1;
    char text[128];
    std::snprintf(text, sizeof text, "%.20s arrives at %.20s", group.name, gLocations[base].name);
    Announce(side, base, text);
  }
}

// Unlike the other two passes, this one rewrites the countdown itself: 0 for a unit that is
// placed, GROUND_RETRY_DAYS for one that has to wait. Units aboard a ship or without a
// headquarters are left alone.
void ArriveGroundUnitReinforcements() {
  CampaignState& cs = gCampaignState;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& unit = gLocations[id];
    if (unit.arrivalTurn >= GROUND_RETRY_DAYS || unit.carryingShip >= 1 || unit.hq <= 0) continue;
    if (!IsGroundUnitType(unit.type) || IsLocationValid(id)) continue;

    if (unit.side == SIDE_JAPANESE && cs.industryOn[SIDE_JAPANESE]) PrepareArrivingGroundUnit(id);
    int32_t nationality = unit.nationality;
    if (nationality != 7 && nationality != 8) {
      int16_t top = FindTopHeadquarters(id);
      nationality = IsLocationRow(top) ? gLocations[top].nationality : 0;
    }
    unit.arrivalTurn = 0;
    int16_t base = ChooseArrivalBase(unit.linkedLocation, nationality, unit.side);
    if (base == 0) {
      // The daily countdown brings it back to 1 for another try tomorrow.
      unit.arrivalTurn = GROUND_RETRY_DAYS;
      continue;
    }

    const Location& place = gLocations[base];
    // The hex is written before NoteLocationMoved and the icon slots before NoteMapIconChanged, so
    // that each notice finds the new values in place.
    unit.x = place.x;
    unit.y = place.y;
    NoteLocationMoved(id);
    unit.slotX = place.slotX;
    unit.slotY = place.slotY;
    gMapIcons[id].slotX = gMapIcons[base].slotX;
    gMapIcons[id].slotY = gMapIcons[base].slotY;
    NoteMapIconChanged(id);
    MergeSubUnits(id, unit.x, unit.y);
    if (unit.leader < 1) {
      // A fragment gets a leader of its parent's nationality, a unit without a parent one of its
      // own.
      int16_t parent = unit.fragmentOf;
      int32_t leaderNationality =
          parent > 0 && IsLocationRow(parent) ? gLocations[parent].nationality : unit.nationality;
      AssignLeader(id, 0, leaderNationality);
    }
    const char* unitTypeName = unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
    char text[128];
    std::snprintf(text, sizeof text, "%.20s %.20s arrives at %.20s", unit.name, unitTypeName,
                  place.name);
    Announce(unit.side, base, text);
  }
}

// Works in separate passes over the slots: buy what is short, replace what is still short, then
// charge the pools. The charge comes last, so that it is skipped altogether after a shortfall. A
// slot replaced before the shortfall was found keeps its new device.
bool PrepareArrivingGroundUnit(int16_t id) {
  if (id < 1 || id >= FIRST_TF_ID) return true;
  CampaignState& cs = gCampaignState;
  Location& unit = gLocations[id];
  if (!IsSide(unit.side)) return true;
  const int32_t side = unit.side;

  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    // Cleared before the need is worked out, since disabled pieces count in SlotNeed: 10 ready and
    // 3 disabled then need 10 instead of 13.
    if (side == SIDE_JAPANESE && cs.industryOn[SIDE_JAPANESE]) unit.disabledCounts[slot] = 0;
    if (IsSlotShort(unit, slot)) {
      // The outcome of the purchase is not read here; the next pass tests the pool again.
      BuyDeviceUnits(unit.devices[slot], SlotNeed(unit, slot), static_cast<int16_t>(side));
    }
  }
  bool shortfall = false;
  for (int32_t slot = 0; slot < TOE_SLOTS && !shortfall; ++slot) {
    if (IsSlotShort(unit, slot) && !UpgradeSlotDeviceFromPool(id, slot)) shortfall = true;
  }
  if (shortfall) {
    // Nothing comes from the pools: the unit arrives at a quarter of its strength.
    for (int16_t& ready : unit.deviceCounts) {
      // The division rounds down and counts below 4 stay whole, so no slot falls to zero: 10
      // becomes 2, 4 becomes 1 and 3 stays 3.
      if (ready >= 4) ready = static_cast<int16_t>(ready / 4);
    }
    return true;
  }
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    int32_t device = unit.devices[slot];
    if (!IsDeviceId(device)) continue;
    int32_t count = SlotNeed(unit, slot);
    DevicePool(device, side) -= count;
    cs.poolSpent[device][side] += count;
  }
  return true;
}

bool UpgradeSlotDeviceFromPool(int16_t id, int32_t slot) {
  if (id < 1 || id >= FIRST_TF_ID || slot < 0 || slot >= TOE_SLOTS) return false;
  Location& unit = gLocations[id];
  if (!IsSide(unit.side)) return false;
  const int32_t device = unit.devices[slot];
  const int32_t need = SlotNeed(unit, slot);
  auto holds = [&](int32_t candidate) { return DevicePool(candidate, unit.side) >= need; };

  const int32_t first = DeviceUpgrade(device);
  const int32_t second = DeviceUpgrade(first);
  int32_t chosen = 0;
  // The furthest successor wins if it is available and in stock. With 10 leading to 11 and 11 to
  // 12, a need of 20 and pools of 15 for 12 and 40 for 11, the choice is 11.
  if (second >= 1 && IsDeviceAvailable(second) && holds(second)) {
    chosen = second;
  } else if (first >= 1 && IsDeviceAvailable(first) && holds(first)) {
    chosen = first;
  } else {
    // Predecessors are tried from the lowest id up, and the first with enough stock is taken. No
    // date is checked for them.
    for (int32_t candidate = 1; candidate < MAX_DEVICES && chosen == 0; ++candidate) {
      if (gDevices[candidate].upgrade == device && holds(candidate)) chosen = candidate;
    }
  }
  if (chosen == 0) return false;
  // Only the device changes; the counts stay, and the caller charges the pool of the new device.
  unit.devices[slot] = static_cast<int16_t>(chosen);
  return true;
}

// Follows the same order of choice as UpgradeSlotDeviceFromPool. The pool is read but not reduced,
// so the draw is up to the caller.
bool UpgradeAirGroupTypeFromPool(int16_t id, int32_t planes) {
  if (!IsAirGroupId(id)) return false;
  AirGroup& group = gAirGroups[id];
  if (!IsSide(group.side)) return false;
  const int32_t type = group.aircraftType;
  auto holds = [&](int32_t candidate) { return gCampaignState.aircraftPool[candidate][group.side] >= planes; };

  const int32_t first = AircraftUpgrade(type);
  const int32_t second = AircraftUpgrade(first);
  int32_t chosen = 0;
  if (second >= 1 && IsAircraftTypeAvailable(second) && holds(second)) {
    chosen = second;
  } else if (first >= 1 && IsAircraftTypeAvailable(first) && holds(first)) {
    chosen = first;
  } else {
    for (int32_t candidate = 1; candidate < MAX_AIRCRAFT_TYPES && chosen == 0; ++candidate) {
      if (gAircraftTypes[candidate].upgrade == type && holds(candidate)) chosen = candidate;
    }
  }
  if (chosen == 0) return false;
  group.aircraftType = static_cast<uint8_t>(chosen);
  return true;
}
