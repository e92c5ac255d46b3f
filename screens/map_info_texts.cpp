/*
 * Composes the texts that appear when the mouse is over the map, and those for single task forces,
 * ground units, ports and planes. ComposeMapHoverText hit-tests the point, has FormatLocationHint
 * write a text for each location in gMapPickList and joins them; enemy ground units are summed in
 * one SpottedTotals and reported at the end. What a row reveals depends on gViewingSide,
 * gComputerSide, the detection level and the fog of war preference. The formatters append to a
 * string the caller has started, so a buffer must be terminated and hold HINT_TEXT_SIZE
 * characters.
 */
#include "screens/map_info_texts.h"

#include <array>

#include "combat/ship_torpedoes.h"
#include "engine/formatter.h"
#include "engine/map_grid.h"
#include "screens/hover_hints.h"
#include "screens/map_hit_tests.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/hint_text.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/strategic_map.h"
#include "world/world_upkeep.h"

namespace {

constexpr int32_t LOADOUT_SLOTS = 10;
// Ships of a higher type are left out of the port text; counts is sized by this value.
constexpr int32_t LAST_PORT_SHIP_TYPE = 48;

}  // namespace

// Nothing is appended for a plane number out of range or while gPlane is null. A slot is shown
// when both its device and its count are set, so a device whose count is 0 drops out of the line.
void FormatPlaneLoadoutLine(int32_t plane, char* out) {
  if (!out || plane < 0 || plane >= MAX_PLANES || gPlane == nullptr) return;
  const Plane& record = gPlane[plane];
  const char* typeName = record.aircraftType < MAX_AIRCRAFT_TYPES ? gAircraftTypes[record.aircraftType].name : "";
  AppendFormattedString(HINT_TEXT_SIZE, out, "", "%.20s ~ ", typeName);
  for (int32_t slot = 0; slot < LOADOUT_SLOTS; ++slot) {
    const int32_t device = record.loadout[slot];
    const int32_t count = record.loadoutCount[slot];
    if (device == 0 || count == 0 || !IsDeviceId(device)) continue;
    AppendFormattedString(HINT_TEXT_SIZE, out, "", "%3d  %.20s ~ ", count, gDevices[device].name);
  }
  AppendFormattedString(HINT_TEXT_SIZE, out, "", " ~ ");
}

// One pass over the ships counts them by type and a second loop prints the counts, so ships of a
// type share one entry and the entries follow type order. Ships still due to arrive and those
// without a valid class are not counted.
void FormatPortShipsHint(int16_t base, char* out) {
  if (!out || base < 1 || base >= MAX_LOCATIONS) return;
  std::array<int32_t, LAST_PORT_SHIP_TYPE + 1> counts{};
  for (int32_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (ship.baseId != base || ship.arrivalTurn > 0 || !IsShipClassId(ship.classId)) continue;
    const int32_t type = gShipClasses[ship.classId].type;
    if (type >= 1 && type <= LAST_PORT_SHIP_TYPE) ++counts[type];
  }
  for (int32_t type = 1; type <= LAST_PORT_SHIP_TYPE; ++type)
    if (counts[type] > 0) AppendFormattedString(HINT_TEXT_SIZE, out, "", "%d x %s ~ ", counts[type], gShipTypeNames[type]);
}

namespace {

constexpr int16_t FIRST_SUB_MISSION = 8;
// From this many hits on, FormatLocationHint stops after the head line and the base values.
constexpr int32_t MANY_HITS = 20;
constexpr uint8_t ASW_ROLE = 16;
constexpr uint8_t ESCORT_ROLE = 20;

// The number of flights under the mouse with gHoverFlight.
int32_t gHoverFlightCount = 0;

// Whether the hex under the screen point was reached by the last flood fill: the text
// of a location stays up while the mouse moves over the range shown around it.
bool StillInRange(int32_t x, int32_t y) {
  // The mouse point goes from screen to map pixel to hex; a failure at either step counts as out
  // of range. The grid is stored by x first: hex (3, 5) is entry 3 * MAP_SIZE + 5, and 0 there
  // means not reached.
  int32_t mapX = -1, mapY = -1, cellX = -1, cellY = -1, offsetX = 0, offsetY = 0;
  ScreenToMapPixel(x, y, mapX, mapY);
  if (mapX < 0 || !PixelToCell(gMapGrid, mapX, mapY, cellX, cellY, offsetX, offsetY)) return false;
  if (cellX < 0 || cellY < 0 || cellX >= MAP_SIZE || cellY >= MAP_SIZE) return false;
  return gHexRangeGrid[cellX * MAP_SIZE + cellY] > 0;
}

bool IsBaseType(int32_t type) { return type == 0 || type == 1 || type == 5 || type == 6 || type == 13 || type == 14; }
bool IsGroundUnitType(int32_t type) { return type == 3 || type == 4 || (type >= 7 && type <= 11); }
// A watcher with gViewingSide 2 owns no row of side 0 or 1, hence the extra tests of gViewingSide
// and gComputerSide where such a viewer is to see details.
bool IsOwn(const Location& row) { return row.side == gViewingSide; }

// An unset or out-of-range number gives an empty name, so callers can pass references such as
// homeBase or target untested.
const char* NameOf(int32_t location) {
  return location > 0 && location < MAX_LOCATIONS ? gLocations[location].name : "";
}

template <typename... Args>
void Append(char* out, const char* format, const Args&... args) {
  // The limit is passed whatever the real size of out, so out must hold HINT_TEXT_SIZE characters.
  AppendFormattedString(HINT_TEXT_SIZE, out, "", format, args...);
}

// "mission: name ~", in capitals while the computer has the task force in hand.
void AppendMissionLine(const Location& force, char* out) {
  const char* name = force.mission < TASK_FORCE_MISSION_COUNT ? gTaskForceMissionNames[force.mission] : "";
  if (force.mission == 2 && force.missionKind == ASW_ROLE) name = "ASW Combat";
  if (force.mission == 5 && force.missionKind == ESCORT_ROLE) name = "Escort Mission";
  Append(out, force.hasOrderedDestination != 0 ? "MISSION: %s ~" : "mission: %s ~", name);
}

// What the task force fetches: a base or an air group it was sent to pick up, else the
// kind of cargo it was ordered to load.
void AppendPickUpLine(const Location& force, char* out) {
  // landingOrdered holds two kinds of number: SHIP_ID_BASE + n names air group n, and a positive
  // one below MAX_LOCATIONS names a location. Once either form is present the function ends, even
  // if the number is not a valid group or base, and the load order in carrier is not looked at.
  const int32_t pickUp = force.landingOrdered;
  if (pickUp >= SHIP_ID_BASE) {
    const int32_t group = pickUp - SHIP_ID_BASE;
    if (IsAirGroupId(group)) Append(out, "pick up: %.20s ~", gAirGroups[group].name);
    return;
  }
  if (pickUp > 0 && pickUp < MAX_LOCATIONS) {
    if (IsBaseId(static_cast<int16_t>(pickUp)))
      Append(out, "pick up: %.20s %s ~", NameOf(pickUp), LocationTypeName(gLocations[pickUp].type));
    return;
  }
  switch (force.carrier) {
    case LOAD_ORDER_FUEL: Append(out, "pick up: FUEL ~"); break;
    case LOAD_ORDER_SUPPLIES: Append(out, "pick up: SUPPLY ~"); break;
    case LOAD_ORDER_OIL: Append(out, "pick up: OIL ~"); break;
    case LOAD_ORDER_RESOURCES: Append(out, "pick up: RESOURCE ~"); break;
    default: break;
  }
}

void AppendCargoLines(const Location& force, char* out) {
  AppendPickUpLine(force, out);
  if (force.landingTarget > 0) Append(out, "unload at: %.20s ~", NameOf(force.landingTarget));
  Append(out, "troops: %d / total: %d / max: %d ~", force.troopsAboard, force.cargoLoad, force.cargoCapacity);
}

// Calls visit(ship) for every ship of the task force's chain.
template <typename Visit>
void ForEachShip(const Location& force, Visit visit) {
  int32_t ship = force.firstShip;
  // The guard ends the walk after MAX_SHIPS steps, so a chain that leads back into itself cannot
  // hang the program. The link is read after visit, which therefore must leave nextShip alone.
  for (int32_t guard = 0; IsShipId(ship) && guard < MAX_SHIPS; ++guard) {
    visit(static_cast<int16_t>(ship));
    ship = gShips[ship].nextShip;
  }
}

int32_t ShipType(int16_t ship) {
  const int16_t classId = gShips[ship].classId;
  return IsShipClassId(classId) ? gShipClasses[classId].type : 0;
}

const char* ShipTypeName(int16_t ship) {
  const int32_t type = ShipType(ship);
  return type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "";
}

void AppendShipTypes(const Location& force, char* out) {
  ForEachShip(force, [&](int16_t ship) { Append(out, "%s ", ShipTypeName(ship)); });
}

// The head of the location's text; false when the rest is suppressed (an enemy ground
// unit, which only counts).
// The viewing side is 0, 1 or 2: a watcher of a game the computer plays on both sides
// sees each side's own details, as the task force and port lines show them, through
// gComputerSide.
bool AppendHeadLine(int16_t id, const Location& row, char* out, SpottedTotals& totals) {
  const bool own = IsOwn(row);
  if (id >= FIRST_TF_ID && row.mission >= FIRST_SUB_MISSION && (own || gComputerSide == AI_PLAYS_BOTH)) {
    // Without a valid flagship the name is left empty and the endurance 0, but the home base is
    // still shown.
    const int16_t flagship = IsShipId(row.flagship) ? row.flagship : 0;
    Append(out, " %.20s ~ torpedoes %d (%d) ~ endurance %d ~ home base: %.20s ~ ", flagship ? gShips[flagship].name : "",
           CountShipTorpedoes(flagship), CountShipTorpedoCapacity(flagship), flagship ? gShips[flagship].endurance : 0,
           NameOf(row.homeBase));
    return true;
  }
  // Bases are named in full even when they are the enemy's; for other rows the viewer has to own
  // them or be the watcher. Task force numbers are shown without their offset: FIRST_TF_ID + 12
  // prints as 12.
  if (IsBaseType(row.type) || own || gViewingSide == 2) {
    char name[FORMAT_LIMIT] = {};
    FormatShownUnitName(id, name);
    if (row.hqKind == HQ_KIND_AMPHIBIOUS)
      Append(out, "   %d %s - Amphib HQ ", id % FIRST_TF_ID, name);
    else
      Append(out, "   %d %s - %s ", id % FIRST_TF_ID, name, LocationTypeName(row.type));
    if (IsGroundUnitType(row.type)) {
      if (row.assault >= 2) Append(out, " A%d ", row.assault);
      if (row.guns > 0) Append(out, " G%d ", row.guns);
      if (row.flak > 0) Append(out, " F%d ", row.flak);
      if (row.engineers > 0) Append(out, " E%d ", row.engineers);
      if (row.aviationSupport > 0) Append(out, " V%d ", row.aviationSupport);
      if (row.support > 0) Append(out, " S%d ", row.support);
    }
    return true;
  }
  // An enemy ground unit adds to the total here and leaves its text without a head line;
  // ComposeMapHoverText prints the sum.
  if (IsGroundUnitType(row.type)) {
    ++totals.enemyUnits;
    return false;
  }
  Append(out, "ENEMY %s ~ ", LocationTypeName(row.type));
  return true;
}

// The type names of the ships the side has sighted at a place.
void AppendSightedShipTypes(const Location& row, char* out) {
  for (int32_t slot = 0; slot < 20 && slot < row.estShipCount; ++slot) {
    const int32_t type = row.estShipTypes[slot];
    if (type > 0 && type < SHIP_TYPE_NAME_COUNT) Append(out, "%s ", gShipTypeNames[type]);
  }
}

// An enemy task force in sight: its ships and, once the war has run a day, where it
// heads while it moves.
void AppendSightedShips(const Location& force, char* out) {
  static constexpr const char* HEADINGS[6] = {"East", "Southeast", "Southwest", "West", "Northwest", "Northeast"};
  const bool moving = force.destX > 0 && force.destX != force.x && force.holdFlag == 0;
  // A heading of 6 or more has no entry in HEADINGS and gets the plain count.
  if (moving && gCampaignState.turn >= 2 && force.heading < 6) {
    char heading[32] = {};
    AppendFormattedString(sizeof heading, heading, "", ", Moving %.10s", HEADINGS[force.heading]);
    Append(out, "Ships Sighted: %d %.20s ~ ", force.estShipCount, heading);
  } else {
    Append(out, "Ships Sighted: %d ~ ", force.estShipCount);
  }
  AppendSightedShipTypes(force, out);
}

void AppendBaseValues(int16_t id, const Location& row, char* out) {
  // An airfield level counts twice as much as a port level: port 3 and airfield 4 give 11, so a
  // value of 5 prints as 55 (5).
  const int32_t size = row.port + 2 * row.airfield;
  Append(out, "Value to Japan:  %d (%d) ~", row.vpJapanese * size, row.vpJapanese);
  Append(out, "Value to Allies:  %d (%d) ~", row.vpAllied * size, row.vpAllied);
  if (gComputerSide != AI_PLAYS_BOTH || row.hq <= 0 || row.hq >= MAX_LOCATIONS) return;
  const Location& hq = gLocations[row.hq];
  // The base named by the headquarters' hqBase shows the target; other bases attached to it show
  // that base.
  if (hq.hqBase == id)
    Append(out, "Target: %.20s ~ ", NameOf(hq.target));
  else
    Append(out, "Stage Base: %.20s ~ ", NameOf(hq.hqBase));
}

// The port and air markers' texts; true when the text ends with them.
bool AppendMarkerText(int16_t id, const Location& row, char* out) {
  // The part comes from the last location test, so that test must have been made for the same
  // mouse point.
  const int32_t part = GetClickedIconPart();
  const bool own = IsOwn(row);
  if (part == ICON_PART_PORT) {
    if (own || gViewingSide == 2 || gComputerSide == AI_PLAYS_BOTH) {
      Append(out, "Ships in port: ~ ");
      FormatPortShipsHint(id, out);
      return true;
    }
    // The viewer of an enemy port gets the sighted ships at most, and the text goes on with the
    // place's details.
    if (gInterfacePhase != 0) {
      Append(out, "Ships sighted in port: %d ~ ", row.estShipCount);
      AppendSightedShipTypes(row, out);
    }
    return false;
  }
  if (part == ICON_PART_AIR && own) {
    Append(out, "fuel %d  supplies %d ~", row.fuel, row.supply);
    Append(out, "Aircraft groups: ~ ");
    for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
      const AirGroup& g = gAirGroups[group];
      if (g.locationId != id || g.totalCount == 0) continue;
      Append(out, "%.20s:  %d x %.20s ~", g.name, g.totalCount,
             IsAircraftTypeId(g.aircraftType) ? gAircraftTypes[g.aircraftType].name : "");
    }
    return true;
  }
  return false;
}

// The defences the side has spotted at an enemy base: per occupied slot the device
// (or, for 1000 + type, the aircraft type) with the ready and disabled counts seen.
// Fires are kept per ship only; a base record has none to show.
void AppendSpottedDefences(const Location& row, char* out) {
  constexpr int32_t AIRCRAFT_SLOT_BASE = 1000;
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    const int32_t device = row.devices[slot];
    const char* name = nullptr;
    if (device >= AIRCRAFT_SLOT_BASE) {
      if (IsAircraftTypeId(device - AIRCRAFT_SLOT_BASE)) name = gAircraftTypes[device - AIRCRAFT_SLOT_BASE].name;
    } else if (device > 0 && IsDeviceId(device)) {
      name = gDevices[device].name;
    }
    if (name == nullptr) continue;
    Append(out, "%.20s   %d (%d) ~", name, row.estReadyCounts[slot], row.estDisabledCounts[slot]);
  }
}

// After the capacities, which are shown for either side, own rows get exact figures and end at the
// return; other rows get estimates, and those need a detection level of 2 or no fog of war. When
// the computer plays both sides, every row below FIRST_TF_ID takes the exact branch.
void AppendPlaceDetails(int16_t id, const Location& row, char* out, SpottedTotals& totals) {
  if (row.type == 1) Append(out, "port capacity %d (%d) ~", row.port, row.portBuild);
  if (row.type == 1 || row.type == 5) Append(out, "air capacity %d (%d) ~", row.airfield, row.airfieldTarget);
  const bool seenClosely = row.detectionLevel >= 2 || gPreferences.fogOfWar == 0;
  if (IsBaseId(id) && !IsOwn(row) && seenClosely) AppendSpottedDefences(row, out);
  if (id < FIRST_TF_ID && (IsOwn(row) || gComputerSide == AI_PLAYS_BOTH)) {
    if ((row.type == 1 || row.type == 5) && (row.rDamage > 0 || row.sDamage > 0 || row.pDamage > 0))
      Append(out, "runway damage %d ~  service damage %d ~ port damage %d ~", row.rDamage, row.sDamage, row.pDamage);
    // A radar site's one damage value is its tower's.
    if (row.type == LOC_TYPE_RADAR_SITE && row.rDamage > 0) Append(out, "tower damage %d ~ ", row.rDamage);
    if (row.type == 0 || row.type == 1 || row.type == 5 || row.type == 14) {
      const int16_t hq = row.hq > 0 && row.hq < MAX_LOCATIONS ? row.hq : 0;
      Append(out, "attached to %.20s %s~", NameOf(hq), hq ? LocationTypeName(gLocations[hq].type) : "");
      Append(out, "fuel %d  supplies %d ~", row.fuel, row.supply);
    }
    return;
  }
  if (IsOwn(row) || !seenClosely) return;
  const bool airfieldKind = row.type == 1 || row.type == 5;
  if ((airfieldKind || row.type == 14) && (row.estAirfieldDamage > 0 || row.estPortDamage > 0))
    Append(out, "airfield damage %d   port damage %d ~", row.estAirfieldDamage, row.estPortDamage);
  if (airfieldKind && (row.estFighters > 0 || row.estBombers > 0 || row.estAuxiliary > 0))
    Append(out, "fighters %d   bombers %d   auxiliary %d ~", row.estFighters, row.estBombers, row.estAuxiliary);
  if (IsGroundUnitType(row.type)) {
    // Infantry is estimated in steps of 20 troops: an estimate of 15 adds 300 to the total.
    totals.troops += row.estInfantry * 20;
    totals.guns += row.estGuns;
    totals.armour += row.estArmour;
  }
}

}  // namespace

// hitIndex and hitCount place this location within the pick list: they decide how long the text is
// and whether a separator follows. Rows still due to arrive and ground units without active
// devices write nothing. totals is added to, not reset, so one object serves the whole list.
void FormatLocationHint(int16_t id, char* out, int32_t hitCount, int32_t hitIndex, SpottedTotals& totals) {
  if (!out || id < 0 || id >= MAX_LOCATIONS) return;
  const Location& row = gLocations[id];
  if (row.arrivalTurn >= 1) return;
  if (IsGroundUnitType(row.type) && !HasActiveDevices(id)) return;
  const bool shown = AppendHeadLine(id, row, out, totals);
  if (shown && IsBaseId(id)) Append(out, "(%d , %d) Air bal  %d ~ ", row.x, row.y, row.airBalance);
  if (IsBaseType(row.type)) AppendBaseValues(id, row, out);
  if (hitCount >= MANY_HITS) return;
  if (row.type == LOC_TYPE_TASK_FORCE && (IsOwn(row) || gComputerSide == AI_PLAYS_BOTH)) {
    if (hitCount < 2) {
      // A task force hit alone drops the head line written so far and gets the full text instead;
      // with several hits the short form below keeps the hint small.
      out[0] = 0;
      FormatTaskForceHint(id, out);
      return;
    }
    AppendMissionLine(row, out);
    Append(out, "destination: %.20s ~", NameOf(row.destination));
    if (row.refuelAt > 0) Append(out, "refuel at: %.20s ~", NameOf(row.refuelAt));
    if (row.mission == 1) Append(out, "aircraft: %d ~", row.planeCount);
    if (row.mission == 5) AppendCargoLines(row, out);
    if (row.mission < FIRST_SUB_MISSION) {
      AppendShipTypes(row, out);
      Append(out, " ~ ");
    }
  }
  if (row.type == LOC_TYPE_TASK_FORCE && !IsOwn(row) && gComputerSide != AI_PLAYS_BOTH && row.detectionLevel > 0)
    AppendSightedShips(row, out);
  if (IsBaseType(row.type) && AppendMarkerText(id, row, out)) return;
  AppendPlaceDetails(id, row, out, totals);
  const bool enemyUnit = !shown;
  // With three hits the first two are followed by a separator and the last is not; a counted enemy
  // unit adds none either.
  if (hitIndex < hitCount - 1 && !enemyUnit) Append(out, " ~ ");
}

void FormatTaskForceHint(int16_t taskForce, char* out) {
  if (!out || taskForce < FIRST_TF_ID || taskForce >= MAX_LOCATIONS) return;
  const Location& force = gLocations[taskForce];
  if (force.mission >= FIRST_SUB_MISSION && (IsOwn(force) || gComputerSide == AI_PLAYS_BOTH)) {
    // AppendHeadLine returns for these missions before it touches the totals, so they can be
    // dropped.
    SpottedTotals unused{};
    AppendHeadLine(taskForce, force, out, unused);
    return;
  }
  Append(out, " Task Force  %d ~ ", taskForce % FIRST_TF_ID);
  AppendMissionLine(force, out);
  Append(out, "destination: %.20s ~", NameOf(force.destination));
  Append(out, "refuel at: %.20s ~", NameOf(force.refuelAt));
  if (force.mission == 1) Append(out, "aircraft: %d ~", force.planeCount);
  if (force.mission >= 4 && force.mission <= 6) {
    AppendCargoLines(force, out);
    if (force.aircraftAboard > 0) Append(out, "aircraft: %d ~ ", force.aircraftAboard);
    if (force.troopsAboard > 0) Append(out, "troops: %d ~ ", force.troopsAboard);
    if (force.suppliesAboard > 0) Append(out, "supply: %d ~ ", force.suppliesAboard);
    if (force.fuelAboard > 0) Append(out, "fuel: %d ~", force.fuelAboard);
    if (force.oilAboard > 0) Append(out, "oil: %d ~ ", force.oilAboard);
    if (force.resourcesAboard > 0) Append(out, "resource: %d ~ ", force.resourcesAboard);
  }
  if (force.mission < FIRST_SUB_MISSION) {
    ForEachShip(force, [&](int16_t ship) {
      Append(out, "%s ", ShipTypeName(ship));
      const int32_t type = ShipType(ship);
      // Ship types 1 to 3 add their name, capacity and the air groups aboard; other ships show
      // just their type.
      if (type < 1 || type > 3) return;
      Append(out, "%.20s  A%d  ", gShips[ship].name, gShipClasses[gShips[ship].classId].capacity);
      for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
        const AirGroup& g = gAirGroups[group];
        if (g.locationId != SHIP_ID_BASE + ship || !IsAircraftTypeId(g.aircraftType)) continue;
        const uint8_t kind = gAircraftTypes[g.aircraftType].kind;
        // Every kind apart from the two named here is labelled VF.
        const char* label = kind == KIND_DIVE_BOMBER ? "VB%d  " : kind == KIND_TORPEDO_BOMBER ? "VT%d  " : "VF%d  ";
        Append(out, label, g.totalCount);
      }
    });
  }
  Append(out, " ~ ");
}

void FormatGroundUnitHint(int16_t unit, char* out) {
  if (!out || unit < 1 || unit >= MAX_LOCATIONS) return;
  const Location& row = gLocations[unit];
  char name[FORMAT_LIMIT] = {};
  FormatShownUnitName(unit, name);
  if (row.hqKind == HQ_KIND_AMPHIBIOUS)
    Append(out, "unit %d ~ %s - Amphib HQ ~ ", unit, name);
  else
    Append(out, "unit %d ~ %s - %s ~ ", unit, name, LocationTypeName(row.type));
  // The assault value is worked out afresh here, where the map hint takes row.assault.
  const int32_t assault = CalcUnitAssaultValue(unit);
  if (assault > 1) Append(out, " Assault %d ~ ", assault);
  if (row.guns > 0) Append(out, " Guns %d ~ ", row.guns);
  if (row.flak > 0) Append(out, " Flak %d ~ ", row.flak);
  if (row.engineers > 0) Append(out, " Engineer %d ~ ", row.engineers);
  if (row.aviationSupport > 0) Append(out, " Aviation Support %d ~ ", row.aviationSupport);
  if (row.support > 0) Append(out, " Support %d ~ ", row.support);
}

// Returns true when text holds a new hint. While the mouse stays on the same first hit, text is
// left alone and the result is false. A new hit whose rows write nothing gives false as well, with
// text emptied.
bool ComposeMapHoverText(int32_t x, int32_t y, char* text) {
  bool composed = false;
  int32_t count = 0;
  const int16_t hit = HitTestMapLocations(gViewingSide, x, y, count);
  if (hit >= 0 && hit != gHoverLocation) {
    text[0] = 0;
    SpottedTotals totals{};
    const int32_t hits = count;
    for (int32_t n = 0; n < hits && n < MAX_LOCATIONS; ++n) {
      // Each location starts with an empty buffer, so one that writes nothing can be told from the
      // rest and skipped.
      char one[HINT_TEXT_SIZE] = {};
      FormatLocationHint(gMapPickList[n], one, hits, n, totals);
      if (one[0] != 0) AppendHintText(text, one);
    }
    if (totals.enemyUnits > 0) Append(text, " ~ Enemy Units:%d", totals.enemyUnits);
    if (totals.troops > 0 || totals.guns > 0 || totals.armour > 0)
      Append(text, " ~ Spotted Troops:%d, Guns:%d, AFVs:%d", totals.troops, totals.guns, totals.armour);
    gHoverLocation = hit;
    composed = text[0] != 0;
  } else if (hit < 0) {
    // Off the icons the location is kept while the mouse is within the range filled around it, so
    // returning to it does not compose the text again; elsewhere -1 forgets it.
    gHoverLocation = StillInRange(x, y) ? gHoverLocation : -1;
  }
  int32_t flights = 0;
  const int32_t flight = HitTestFlights(gViewingSide, x, y, flights);
  // Flights change just the hover globals, not the text or the result.
  if (flight != gHoverFlight || flights != gHoverFlightCount) {
    gHoverFlight = flight;
    gHoverFlightCount = flight >= 0 ? flights : 0;
  }
  return composed;
}

void ShowFlightPlanes(int32_t flight) {
  constexpr uint8_t FLYING_STATE = 6;
  if (flight < 0 || flight >= MAX_FLIGHTS || gPlane == nullptr) return;
  char text[HINT_TEXT_SIZE] = "";
  Append(text, "Flight %d: ~ ", flight);
  // The chain holds the flight's planes; one that runs on past them is not followed.
  int32_t plane = gFlights[flight].firstPlane;
  for (int32_t n = 0; IsPlaneId(plane) && n < gFlights[flight].planeCount; ++n, plane = gPlane[plane].nextFree) {
    // A plane in state 6 or below is not listed but still uses one of the planeCount steps.
    if (gPlane[plane].state <= FLYING_STATE) continue;
    const int32_t type = gPlane[plane].aircraftType;
    Append(text, "%.20s, ", type < MAX_AIRCRAFT_TYPES ? gAircraftTypes[type].name : "");
  }
  // The text is passed as an argument, not as the format, so a percent sign in a name stays plain
  // text.
  ShowMessageBox(true, "%s", text);
}
