// Locations of the scenario database into gLocations and gMapIcons.
#include <algorithm>
#include <array>
#include <cstring>

#include "world/base_queries.h"
#include "world/detection.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/map_icon_index.h"
#include "world/preferences.h"
#include "world/arrival_dates.h"
#include "world/converter_support.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/new_game_build.h"
#include "world/roster_indexes.h"
#include "world/scenario_database.h"
#include "world/task_force_missions.h"

namespace {

using C = LocationColumn;

constexpr int TASK_FORCE_RECORD_END = FIRST_TASK_FORCE_RECORD + 500;
// Database missions with no mission of their own in the game.
constexpr uint8_t DATABASE_ASW_OPERATIONS = 11;
constexpr uint8_t DATABASE_ESCORT_MISSION = 12;

// Map symbol of each location type when the database gives none.
constexpr std::array<int16_t, 13> DEFAULT_SYMBOL = {10, 1, 2, 3, 4, 5, 6, 14, 11, 15, 17, 3, 18};

// Headquarters of a location that names none, by nationality (0 and 3 have none).
constexpr std::array<int16_t, NATIONALITY_COUNT> DEFAULT_HQ = {
    0, 4, 27, 0, 102, 104, 103, 110, 130, 105, 103, 107, 106, 128, 105, 105, 108, 106, 134};

// Headquarters kind by the command entry's database capacity / 10.
constexpr std::array<int16_t, 11> HQ_KIND_BY_CAPACITY = {3, 0, 5, 6, 0, 4, 0, 0, 0, 0, 1};

int16_t DefaultSymbol(int16_t type) {
  return type >= 0 && type < static_cast<int16_t>(DEFAULT_SYMBOL.size()) ? DEFAULT_SYMBOL[type] : 0;
}

bool IsTaskForceRecord(int record) {
  return record >= FIRST_TASK_FORCE_RECORD && record < TASK_FORCE_RECORD_END &&
         static_cast<int>(gLocationData.GetUnsigned(C::l_Type, record)) == LOC_TYPE_TASK_FORCE;
}

// The game id of task-force record r (3500-3899 side 0's 7000-7399, 3900-3999 side 1's
// 8000-8099).
int16_t TaskForceIdOfRecord(int record) {
  return static_cast<int16_t>(record < FIRST_ALLIED_TASK_FORCE_RECORD ? record + 3500 : record + 4100);
}

// Types drawn on the map as a place (the industry codes 13 and 14 among them).
bool IsPlaceType(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
         type == LOC_TYPE_SECONDARY_AIRFIELD || type == 13 || type == 14;
}

// A position past the map's far edge counts as off the map too: kept, it would index
// beyond the hex tables.
bool IsOffMap(int16_t x, int16_t y) { return x <= 1 || y <= 1 || x >= MAP_SIZE || y >= MAP_SIZE; }

int16_t Signed16(C column, int record, int slot = 0) {
  return static_cast<int16_t>(gLocationData.GetSigned(column, record, slot));
}
uint8_t Byte(C column, int record) { return static_cast<uint8_t>(gLocationData.GetUnsigned(column, record)); }
// A location id of the file: a row of the table, else none.
int16_t LocationOrNone(int32_t value) { return static_cast<int16_t>(IdOrNone(value, 1, MAX_LOCATIONS)); }

// What a task force's load column may hold: a unit or headquarters to carry, or one of
// the load orders.
int16_t TaskForceLoadOrder(int32_t value) {
  if (value >= 1 && value < FIRST_TF_ID) return static_cast<int16_t>(value);
  if ((value >= LOAD_ORDER_SUPPLIES && value <= LOAD_ORDER_RESOURCES) || value == LOAD_ORDER_UNLOAD) {
    return static_cast<int16_t>(value);
  }
  return 0;
}

// The database's ASW and escort missions become surface combat and transport, told
// apart by their kind of force.
void SetMission(Location& location, uint8_t mission) {
  location.mission = mission;
  location.missionKind = 0;
  if (mission == DATABASE_ASW_OPERATIONS) {
    location.mission = TF_MISSION_SURFACE_COMBAT;
    location.missionKind = TF_KIND_ASW_COMBAT;
  } else if (mission == DATABASE_ESCORT_MISSION) {
    location.mission = TF_MISSION_TRANSPORT;
    location.missionKind = TF_KIND_ESCORT;
  }
}

void CopyColumns(Location& location, int i, bool movedRecord) {
  CopyRecordName(gLocationData.Cell(C::tLocationName, i), location.name);
  location.type = Byte(C::l_Type, i);
  location.iconKind = Signed16(C::l_Icon, i);
  location.x = Signed16(C::l_LocX, i);
  location.y = Signed16(C::l_LocY, i);
  location.airfieldTarget = static_cast<int32_t>(gLocationData.GetUnsigned(C::l_Link, i));
  location.capacity = Byte(C::l_Capacity, i);
  location.linkedLocation = LocationOrNone(Signed16(C::l_Reserved3, i));
  location.hq = Signed16(C::l_cHQ, i);
  if (location.hq >= MAX_LOCATIONS) location.hq = 0;
  location.leader = static_cast<int16_t>(IdOrNone(Signed16(C::l_cLeader, i), 1, MAX_LEADERS));
  location.unitType = static_cast<uint16_t>(Signed16(C::l_Suffix, i));
  location.experience = Byte(C::l_Experience, i);
  location.morale = Byte(C::l_Morale, i);
  SetMission(location, Byte(C::l_mission, i));
  location.port = Byte(C::l_Port, i);
  location.portBuild = Byte(C::l_PortBuild, i);
  location.airfield = Byte(C::l_Airfield, i);
  location.airfieldBuild = Byte(C::l_AirfieldBuild, i);
  location.dataValue = Signed16(C::l_Reserved5, i);
  location.nationality = CheckedNationality(gLocationData.GetUnsigned(C::l_cNat, i));
  location.stance = Byte(C::l_stance, i);
  location.retirement = Byte(C::l_retirement, i);
  location.reaction = Byte(C::l_reaction, i);
  location.pDamage = Byte(C::l_pDamage, i);
  location.sDamage = Byte(C::l_sDamage, i);
  location.rDamage = Byte(C::l_rDamage, i);
  location.destX = Signed16(C::l_destHexX, i);
  location.destY = Signed16(C::l_destHexY, i);
  location.destination = LocationOrNone(Signed16(C::l_dest, i));
  location.homeBase = LocationOrNone(Signed16(C::l_homeBase, i));
  location.arrivalTurn = gLocationData.GetSigned(C::l_Delay, i);
  location.daySupply = static_cast<uint16_t>(gLocationData.GetUnsigned(C::l_DaySupply, i));
  location.dayFuel = static_cast<uint16_t>(gLocationData.GetUnsigned(C::l_DayFuel, i));
  location.dayOil = static_cast<uint16_t>(gLocationData.GetUnsigned(C::l_DayOil, i));
  location.dayResource = static_cast<uint16_t>(gLocationData.GetUnsigned(C::l_DayResource, i));
  location.travel = Byte(C::l_travel, i);
  location.fatigue = Byte(C::l_Fatigue, i);
  location.forts = Byte(C::l_Forts, i);
  location.formation = static_cast<uint16_t>(LocationOrNone(Signed16(C::l_Formation, i)));
  location.vpJapanese = static_cast<uint16_t>(gLocationData.GetUnsigned(C::l_JVic, i));
  location.vpAllied = static_cast<uint16_t>(gLocationData.GetUnsigned(C::l_AVic, i));
  location.unitClass = Byte(C::l_UnitType, i);
  // A percentage: more than all of a slot cannot be disabled.
  location.disabled = std::min<uint8_t>(Byte(C::l_Disabled, i), 100);
  location.readiness = Byte(C::l_Readiness, i);
  location.target = static_cast<uint16_t>(LocationOrNone(Signed16(C::l_Target, i)));
  location.oil = gLocationData.GetSigned(C::l_Oil, i);
  location.resource = gLocationData.GetSigned(C::l_Resource, i);

  // A unit's load column names the task-force record it boards; a task force's own
  // holds its load order. A load naming no task-force record is none: remapped blindly it
  // would name a unit or an empty task-force row.
  const int16_t load = Signed16(C::l_load, i);
  if (movedRecord) {
    location.carrier = TaskForceLoadOrder(load);
  } else {
    location.carrier = IsTaskForceRecord(load) ? TaskForceIdOfRecord(load) : 0;
  }

  if (location.x < 0) location.x = 0;
  if (location.y < 0) location.y = 0;

  if (location.type > 0 && i < FIRST_TASK_FORCE_RECORD) {
    for (int k = 0; k < TOE_SLOTS; ++k) {
      location.devices[k] = Signed16(C::w_DC, i, k);
      location.deviceCounts[k] = Signed16(C::w_NW, i, k);
      location.disabledCounts[k] = Signed16(C::w_D, i, k);
    }
  }

  const int16_t oldFuel = Signed16(C::l_OldFuel, i);
  const int16_t oldSupply = Signed16(C::l_OldSupply, i);
  location.fuel = oldFuel != 0 ? oldFuel : gLocationData.GetSigned(C::l_Fuel, i);
  location.supply = oldSupply != 0 ? oldSupply : gLocationData.GetSigned(C::l_Supply, i);
}

// Detection at start and the symbols and build targets that go with a location's kind.
void SetStartingDetection(int16_t id) {
  Location& location = gLocations[id];
  if (location.type == LOC_TYPE_BASE && location.port + location.airfield < 1) {
    location.type = LOC_TYPE_BEACH;
    location.iconKind = BEACH_SYMBOL;
    ChangeDetectionLevel(id, 1);
    location.airfieldTarget = location.airfieldBuild;
    location.capacity = location.portBuild;
  } else if (location.type == LOC_TYPE_BASE || location.type == LOC_TYPE_PRIMARY_AIRFIELD) {
    const int32_t rise = location.side == SIDE_ALLIED ? RollRandomOneTo(3) : RollRandomOneTo(6);
    ChangeDetectionLevel(id, static_cast<int16_t>(rise));
    location.airfieldTarget = location.airfieldBuild;
    location.capacity = location.portBuild;
    location.portBuild = 0;
    location.airfieldBuild = 0;
    location.portBuildStart = 0;
    location.airfieldBuildStart = 0;
  } else if (location.unitType == UNIT_TYPE_BASE_FORCE) {
    location.iconKind = BASE_FORCE_SYMBOL;
    ChangeDetectionLevel(id, static_cast<int16_t>(RollRandom(3)));
  } else if (IsGroundUnitType(location.type)) {
    ChangeDetectionLevel(id, static_cast<int16_t>(RollRandom(3)));
    if (location.target == 0) location.target = static_cast<uint16_t>(BaseAtLocationHex(id));
    if (location.iconKind == 0) location.iconKind = DefaultSymbol(location.type);
  } else if (location.iconKind == 0) {
    location.iconKind = DefaultSymbol(location.type);
  }
}

void SetUpTaskForce(int16_t id) {
  Location& location = gLocations[id];
  if (location.mission == TF_MISSION_SUB_PATROL) {
    location.computerControl = 1;
  } else {
    const int16_t base = BaseAtLocationHex(id);
    if ((base == 0 || gLocations[base].side == location.side) && location.homeBase < 1) location.homeBase = base;
    if (location.homeBase < FIRST_BASE_ID && location.hq >= FIRST_BASE_ID && location.hq < FIRST_UNIT_ID) {
      location.homeBase = location.hq;
    }
    if (location.hq < 1 && location.homeBase > 0) location.hq = gLocations[location.homeBase].hq;
    if (location.mission == TF_MISSION_TRANSPORT) {
      location.orderedDestination = location.destination;
      location.hasOrderedDestination = 1;
    }
  }
  location.maxReactRange = 6;
  location.reaction = 0;
  location.unloadAtDestination = 1;
  location.autoDisband = 0;
  location.noRefuel = 0;
  location.escortsBombard = 1;
}

}  // namespace

int16_t BuildLocation(int i) {
  const int type = static_cast<int>(gLocationData.GetUnsigned(C::l_Type, i));
  int16_t id = static_cast<int16_t>(i);
  if (type == LOC_TYPE_TASK_FORCE) {
    // Only the task-force records become task forces; a record of that type elsewhere
    // would land among the ground units.
    if (i < FIRST_TASK_FORCE_RECORD || i >= TASK_FORCE_RECORD_END) return 0;
    id = TaskForceIdOfRecord(i);
  }
  Location& location = gLocations[id];
  MapIcon& icon = gMapIcons[id];
  CopyColumns(location, i, id != i);

  if (location.hq < 1) location.hq = DEFAULT_HQ[location.nationality];
  if (location.nationality == 0) location.nationality = gLocations[location.hq].nationality;
  if (location.leader > 0) gLeaders[location.leader].locationId = id;

  location.startX = location.homeX = location.destX;
  location.startY = location.homeY = location.destY;
  location.airfieldBuildStart = location.airfieldBuild;
  location.portBuildStart = location.portBuild;
  if (location.destination >= FIRST_BASE_ID && location.retirement != 0) {
    location.orderedDestination = location.destination;
    location.hasOrderedDestination = 1;
  }

  const int32_t percent = location.disabled;
  if (percent != 0) {
    for (int k = 0; k < TOE_SLOTS; ++k) {
      const int32_t count = location.deviceCounts[k];
      if (count > 0 && location.disabledCounts[k] == 0) {
        location.deviceCounts[k] = static_cast<int16_t>(count - percent * count / 100);
        location.disabledCounts[k] = static_cast<int16_t>(percent * count / 100);
      }
    }
  }

  if (location.hq > 0 && location.hq != i) {
    location.side = gLocations[location.hq].side;
  } else {
    location.side = location.nationality >= 4 ? SIDE_ALLIED : SIDE_JAPANESE;
  }
  icon.side = location.side;

  ConvertUnitArrival(id);
  if (location.side != gComputerSide && gPreferences.acceptReplacements != 1) location.noReplacements = 1;
  if (location.experience == 0) {
    location.experience = 50;
    location.morale = 50;
  }

  if (location.formation == 0) {
    for (int k = 0; k < TOE_SLOTS; ++k) {
      location.toeCounts[k] = static_cast<int16_t>(location.deviceCounts[k] + location.disabledCounts[k]);
      location.toeDevices[k] = location.devices[k];
    }
  } else {
    const Location& formation = gLocations[location.formation];
    for (int k = 0; k < TOE_SLOTS; ++k) {
      location.toeCounts[k] = formation.deviceCounts[k];
      location.toeDevices[k] = formation.devices[k];
    }
  }

  if (i < FIRST_BASE_ID) {
    const size_t kind = static_cast<size_t>(location.capacity / 10);
    location.hqKind = kind < HQ_KIND_BY_CAPACITY.size() ? HQ_KIND_BY_CAPACITY[kind] : 0;
    location.hqLevel = static_cast<int16_t>(location.capacity % 10);
  }

  if (!IsOffMap(location.x, location.y)) {
    if (location.arrivalTurn < 1) {
      location.slotX = location.slotY = 0;
      icon.slotX = icon.slotY = 0;
      icon.hidden = 0;
    }
  } else {
    location.x = location.y = -1;
    location.slotX = location.slotY = -1;
    icon.slotX = icon.slotY = -1;
    icon.hidden = 1;
  }
  if (!IsPlaceType(location.type)) icon.hidden = 1;

  SetStartingDetection(id);
  icon.symbol = location.iconKind;
  if (location.type == LOC_TYPE_TASK_FORCE) SetUpTaskForce(id);

  // The database's target, else the linked location, overrides the base in its hex
  // that a unit got above; a unit left without either gets it back after the loop.
  const int16_t targetColumn = LocationOrNone(Signed16(C::l_Target, i));
  const int16_t linked = location.linkedLocation > 0 ? location.linkedLocation : 0;
  location.target = static_cast<uint16_t>(targetColumn != 0 ? targetColumn : linked);
  return id;
}

void FillUnitTarget(int16_t id) {
  Location& location = gLocations[id];
  if (!IsGroundUnitType(location.type) || location.target != 0) return;
  location.target = static_cast<uint16_t>(BaseAtLocationHex(id));
  if (location.target == 0 && location.hq > 0) location.target = gLocations[location.hq].target;
}

void GiveUnitCommander(int16_t id) {
  const Location& location = gLocations[id];
  if (IsGroundUnitType(location.type) && location.leader == 0 && location.arrivalTurn < 1) {
    AssignLeader(id, 0, location.nationality);
  }
}

void GiveTaskForceCommander(int16_t id) {
  const Location& location = gLocations[id];
  if (location.type == LOC_TYPE_TASK_FORCE && location.leader == 0 && location.arrivalTurn < 1 && location.x > 0 &&
      location.y > 0) {
    CreateTaskForceLeader(id);
  }
}

void BuildLocations() {
  for (int i = 1; i < static_cast<int>(LocationData::RECORDS) && i < FIRST_TF_ID; ++i) {
    BuildLocation(i);
    gMapIconCount = i;
  }

  // Units the database sends nowhere hold the base they stand at, else their
  // headquarters' objective.
  for (int16_t id = 1; id <= 4999; ++id) FillUnitTarget(id);
  {
    // Units and task forces without a commander from the database are given new ones.
    RosterIndexPass pass;
    for (int16_t id = 1; id < FIRST_FREE_UNIT_ID; ++id) GiveUnitCommander(id);
    for (int id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) GiveTaskForceCommander(static_cast<int16_t>(id));
  }

  RebuildMapIconIndex();
  std::memset(gHexMineStrength, 0, sizeof(gHexMineStrength));
  std::memset(gMinefields, 0, sizeof(gMinefields));
  gMinefieldCount = 0;
}
