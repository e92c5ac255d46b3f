/*
 * Recomputes the figures in the location table that derive from other records: elements, flak and
 * guns of ground rows, planes at a place, ships and cargo of bases and task forces. Sums start
 * from zero (or a fixed start value) and are built up slot by slot, group by group and ship by
 * ship. The full refresh depends on its order: the ground pass comes first, then the air and ship
 * totals, then the withdrawal and clean-up steps that read the fresh element totals and strengths,
 * and the icon index last. The lighter entry points run parts of this chain, and whatever they
 * leave out keeps its earlier value.
 */
#include "turn/location_totals.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "combat/banzai_charge.h"
#include "turn/ground_movement.h"
#include "turn/unit_fragments.h"
#include "world/air_group_index.h"
#include "world/air_group_places.h"
#include "world/air_group_transfer.h"
#include "world/air_missions.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/cargo_index.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/ground_strength.h"
#include "world/headquarters.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_force_mission.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The kind decides two things: which row types are listed (AfterMoves takes only bases and task
// forces) and whether an AGC's capacity depends on a friendly base in its hex (AfterMoves and
// Screen).
enum class RefreshKind { Full, Totals, AfterMoves, Screen };

// Written to arrivalTurn; a row with 1 or more there counts as not present in the passes below.
constexpr int32_t HEADQUARTERS_RETURN_DAYS = 30;
// A ship whose arrivalTurn is above this is gone, and CleanUpParentUnits then absorbs the unit it
// carried.
constexpr int32_t LOST_WITH_SHIP = 19000;
// Extra place in planesByKind that repeats the count of long-range escort fighters.
constexpr int LONG_RANGE_ESCORT_SLOT = 13;
// The rows lie 1136 bytes apart, too far for the processor to fetch ahead by itself;
// the scans of the table ask for the row this many ahead.
constexpr int16_t PREFETCH_ROWS = 32;

// Load capacity by ship type for ships whose class gives none of 100 or more; a 1
// marks a cargo type whose class capacity counts at bases.
constexpr int16_t TYPE_CAPACITY[49] = {
    0,   0,   0,   0,   500, 500, 450, 450, 450, 500,  // 0-9
    250, 0,   1,   50,  300, 0,   300, 200, 200, 9,    // 10-19
    1,   0,   0,   0,   1,   1,   1,   1,   0,   1,    // 20-29
    9,   1,   1,   1,   1,   0,   0,   0,   0,   0,    // 30-39
    0,   0,   0,   0,   1,   0,   0,   1,   1,          // 40-48
};

// A type outside 0-48 gives 0, so callers may pass a type without checking its range first.
int16_t TypeCapacity(int16_t type) {
  return (type >= 0 && type < 49) ? TYPE_CAPACITY[type] : 0;
}

// Null for an id outside the device table; the tallies skip such a slot's device figures.
const Device* FindDevice(int32_t device) {
  return IsDeviceId(device) ? &gDevices[device] : nullptr;
}

}  // namespace

// The row and its map icon hold separate copies of the icon place, so both are cleared before the
// change is noted. Type and arrivalTurn stay as they are; a caller that removes the unit has to
// set them itself.
void ClearMapPlace(int16_t id) {
  Location& row = gLocations[id];
  row.slotX = 0;
  row.slotY = 0;
  gMapIcons[id].slotX = 0;
  gMapIcons[id].slotY = 0;
  row.x = 0;
  row.y = 0;
  NoteMapIconChanged(id);
}

namespace {

// --- Step 1 ---

void PrepareRefresh(bool normalisePresence) {
  ClearMapSquares();
  ClearMapLines();
  RebuildMinefieldGrid();
  if (!normalisePresence) return;
  // Brings each positive count back to 1 so that RegisterPresence can count on top of it: a stored
  // 7 becomes 1, and three units in the hex then make it 4. Zero and negative cells stay, and
  // RegisterPresence leaves those alone.
  for (auto& cell : gHexGridC) {
    for (int16_t& side : cell) {
      if (side > 0) side = 1;
    }
  }
  // Until the first turn has begun the base grids start out empty, and FindHexBase fills them
  // again as the ground pass meets each base.
  if (gCampaignState.turn <= 0) {
    std::memset(gHexGridB, 0, sizeof(gHexGridB));
    std::memset(gHexBaseId, 0, sizeof(gHexBaseId));
    NoteHexBaseIdsChanged();
  }
}

// --- Step 2 ---

// A base row without port or airfield is a beach; a beach that gets either is a base
// again. Rows of units never hold a place.
void SettlePlaceKind(int16_t id, Location& row) {
  if (row.type != LOC_TYPE_BEACH && row.type != LOC_TYPE_BASE) return;
  if (id < FIRST_UNIT_ID) {
    // Port 0 with airfield 2 makes a base; 0 and 0 make a beach. The icon symbol must change with
    // the type, in the row and in the icon table.
    bool developed = row.port + row.airfield >= 1;
    row.type = developed ? LOC_TYPE_BASE : LOC_TYPE_BEACH;
    row.iconKind = developed ? BASE_SYMBOL : BEACH_SYMBOL;
    gMapIcons[id].symbol = row.iconKind;
  } else if (id > FIRST_UNIT_ID) {
    ClearMapPlace(id);
    row.type = 0;
  }
}

// Adds to a cell only where the side's count is already above 0, so this never creates presence in
// a hex. Units aboard a ship are not counted.
void RegisterPresence(int16_t id, const Location& row) {
  if ((row.side != 0 && row.side != 1) || row.carryingShip > 0 || !IsLocationValid(id)) return;
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell >= 0 && gHexGridC[cell][row.side] > 0) ++gHexGridC[cell][row.side];
}

// The result names the base that also receives the row's flak and guns. A base returns 0 although
// its hexBase is its own id, since TallyElements adds to the row and to the base alike and would
// count a base's own guns twice.
int16_t FindHexBase(int16_t id, Location& row, const HexOccupancy& occupancy) {
  if (IsBaseId(id)) {
    int32_t cell = HexGridIndex(row.x, row.y);
    if (cell >= 0) {
      if (gHexBaseId[cell] == 0) NoteHexBaseIdsChanged();
      gHexBaseId[cell] = id;
      gHexGridB[cell] = id;
    }
    row.hexBase = id;
    return 0;  // a base is not its own hex base
  }
  row.hexBase = BaseAtLocationHex(id, occupancy);
  return row.hexBase;
}

// Sums the device slots into the row, and flak and guns into the base in the same hex too. The
// row's totals must have been zeroed before the call; strength and assault are touched only for
// ground units.
void TallyElements(Location& row, int16_t hexBase, bool groundUnit) {
  Location* base = IsBaseId(hexBase) ? &gLocations[hexBase] : nullptr;
  double strength = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t deviceId = row.devices[slot];
    int32_t count = row.deviceCounts[slot];
    int32_t disabled = row.disabledCounts[slot];
    if (deviceId <= 0) continue;
    // Counted before the device lookup, so a slot whose id is not in the device table still keeps
    // the unit from looking empty.
    row.elementTotal = static_cast<int16_t>(row.elementTotal + count);
    row.disabledTotal = static_cast<int16_t>(row.disabledTotal + disabled);
    const Device* device = FindDevice(deviceId);
    if (!device) continue;
    int16_t type = device->type;
    if (type == DEVICE_TYPE_AA_GUN || type == DEVICE_TYPE_DP_GUN) {
      row.flak = static_cast<int16_t>(row.flak + count);
      if (base) base->flak = static_cast<int16_t>(base->flak + count);
    }
    // An army weapon counts as a gun from range 3 and anti-soft 5 upwards; range 2 with anti-soft
    // 9 does not.
    if (type == DEVICE_TYPE_NAVAL_GUN ||
        (type == DEVICE_TYPE_ARMY_WEAPON && device->range > 2 && device->antiSoft > 4)) {
      row.guns = static_cast<int16_t>(row.guns + count);
      if (base) base->guns = static_cast<int16_t>(base->guns + count);
    }
    // Disabled elements count for aviation support and engineers, whereas flak, guns and assault
    // take the ready ones only.
    if (deviceId == DEVICE_AVIATION_SUPPORT) {
      row.aviationSupport = static_cast<int16_t>(row.aviationSupport + count + disabled);
    }
    if (deviceId == DEVICE_ENGINEER) row.engineers += count + disabled;
    // A heavy engineer element is worth five: 2 ready and 1 disabled add 15.
    if (deviceId == DEVICE_HEAVY_ENGINEER) row.engineers += 5 * (count + disabled);
    if (!groundUnit) continue;
    // Disabled elements weigh half, and the cast drops the fraction after each slot: load cost 7
    // with 3 ready and 1 disabled gives 21 + 3.5, kept as 24.
    strength = static_cast<int32_t>(strength + device->loadCost * count +
                                    device->loadCost * disabled * 0.5);
    if (type == DEVICE_TYPE_AFV ||
        ((type == DEVICE_TYPE_SQUAD || type == DEVICE_TYPE_ENGINEER) && device->antiSoft > 10)) {
      row.assault = static_cast<int16_t>(row.assault + count);
    }
  }
  if (groundUnit) row.strength() = static_cast<int32_t>(strength);
}

// Visits every row below the task forces in ascending order. For each one on the map or aboard a
// ship it settles the kind, registers presence, zeroes the totals, finds the hex base and then
// tallies; the tally needs all of the steps before it.
void RefreshGroundLocations() {
  // Current throughout: the pass takes rows off the map but moves none onto it.
  const HexOccupancy occupancy;
  for (int16_t id = 0; id < FIRST_TF_ID; ++id) {
    if (id + PREFETCH_ROWS < FIRST_TF_ID) {
      const Location& ahead = gLocations[id + PREFETCH_ROWS];
      __builtin_prefetch(&ahead.x);
      __builtin_prefetch(&ahead.arrivalTurn);
      __builtin_prefetch(&ahead.carryingShip);
    }
    Location& row = gLocations[id];
    // Rows still to arrive, and rows with neither a hex nor a ship, are passed over and keep their
    // old totals.
    if (row.arrivalTurn >= 1) continue;
    if (!((row.x > 0 && row.y > 0) || row.carryingShip > 0)) continue;
    SettlePlaceKind(id, row);
    RegisterPresence(id, row);
    // For a base this also wipes what units added in the last refresh; rows with higher ids add
    // their share again later in this pass.
    row.flak = 0;
    row.guns = 0;
    row.aviationSupport = 0;
    row.engineers = 0;
    // The element totals are sums of this pass, not running counts.
    row.elementTotal = 0;
    row.disabledTotal = 0;
    int16_t hexBase = FindHexBase(id, row, occupancy);
    bool groundUnit = IsGroundUnitType(row.type);
    if (groundUnit) {
      // Assault starts at 1, not 0, so a unit without assault elements reads 1;
      // ResolveIsolatedUnits relies on this when it looks for values below 2.
      row.assault = 1;
      row.strength() = 0;
      // A unit at a friendly base takes over the base's garrison value, one in a hex without a
      // base gets 1, and one at an enemy base keeps what it had.
      if (hexBase > 0) {
        if (IsSameSide(hexBase, id) == SIDE_SAME) row.garrisonValue = gLocations[hexBase].garrisonValue;
      } else {
        row.garrisonValue = 1;
      }
    }
    TallyElements(row, hexBase, groundUnit);
    // Only units created in play are deleted here. Lower ids with no strength left are handled by
    // CleanUpParentUnits, which absorbs them instead.
    if (groundUnit && id >= FIRST_FREE_UNIT_ID && row.strength() < 1) {
      ClearMapPlace(id);
      row.type = 0;
      row.stance = 0;
      row.arrivalTurn = NO_ARRIVAL;
    }
  }
}

// --- Step 3 ---

bool IsAggregatedType(int16_t type, RefreshKind kind) {
  if (kind == RefreshKind::AfterMoves) return type == LOC_TYPE_BASE || type == LOC_TYPE_TASK_FORCE;
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
         type == LOC_TYPE_TASK_FORCE || type == LOC_TYPE_INDUSTRY_B;
}

// The endurance starts at a marker value because it is lowered by std::min over the ships; a row
// without task force ships keeps the marker. Flak is left out, since for a base it comes from the
// ground pass.
void ResetShipTotals(Location& row) {
  row.tfEndurance = NO_SHIPS_ENDURANCE;
  row.shipCount = 0;
  row.tankerCount = 0;
  row.landingCraftCount = 0;
  row.ptBoatCount = 0;
  row.troopCapacity = 0;
  row.supplyCapacity = 0;
  row.cargoCapacity = 0;
  row.cargoLoad = 0;
  row.troopsAboard = 0;
  row.aircraftAboard = 0;
  row.suppliesAboard = 0;
  row.fuelAboard = 0;
  row.tankerCapacity = 0;
  row.resourcesAboard = 0;
  row.oilAboard = 0;
}

// Must have run for all listed rows before CountAirGroups starts, because groups arrive in group
// order and may add to any of them.
void ResetAirTotals(Location& row) {
  row.planeCount = 0;
  std::fill(std::begin(row.planesByKind), std::end(row.planesByKind), 0);
  row.escortFighters = 0;
  row.longRangeEscorts = 0;
  row.longRangeBombers = 0;
}

// Adds every present air group to the location it stands at (for a task force, only
// the groups aboard its ships).
void CountAirGroups() {
  for (int16_t group = 0; group < MAX_AIR_GROUPS; ++group) {
    const AirGroup& airGroup = gAirGroups[group];
    const AircraftType* type = FindAircraftType(airGroup.aircraftType);
    if (!type || airGroup.arrivalTurn >= 1) continue;
    int16_t place = GetAirGroupLocation(group);
    if (!IsLocationRow(place) || !IsAggregatedType(gLocations[place].type, RefreshKind::Full)) {
      continue;
    }
    // A group based on the task force row itself is skipped; one aboard a ship has a locationId
    // above SHIP_ID_BASE and passes.
    if (place >= FIRST_TF_ID && airGroup.locationId == place) continue;
    Location& row = gLocations[place];
    const AircraftType& aircraft = *type;
    int16_t ready = airGroup.readyCount;
    row.planeCount = static_cast<int16_t>(row.planeCount + ready);
    // Guards the array: a kind beyond the table still counts in planeCount but gets no slot of its
    // own.
    if (aircraft.kind < AIRCRAFT_KIND_COUNT) {
      row.planesByKind[aircraft.kind] = static_cast<int16_t>(row.planesByKind[aircraft.kind] + ready);
    }
    int32_t ship = airGroup.locationId - SHIP_ID_BASE;
    // Aboard an AK the damaged planes count as well, though only in planeCount.
    if (airGroup.locationId > SHIP_ID_BASE && ShipTypeOf(ship) == SHIP_AK) {
      row.planeCount = static_cast<int16_t>(row.planeCount + airGroup.damagedCount);
    }
    // Twelve ready fighters of range 30 on escort add 12 to planeCount, their kind's slot,
    // escortFighters, longRangeEscorts and the extra slot. At range 29 the last two stay
    // unchanged.
    if ((aircraft.kind == KIND_FIGHTER || aircraft.kind == KIND_FIGHTER_BOMBER) &&
        airGroup.mission == AIR_MISSION_ESCORT) {
      row.escortFighters = static_cast<int16_t>(row.escortFighters + ready);
      if (aircraft.range > 29) {
        row.longRangeEscorts = static_cast<int16_t>(row.longRangeEscorts + ready);
        row.planesByKind[LONG_RANGE_ESCORT_SLOT] =
            static_cast<int16_t>(row.planesByKind[LONG_RANGE_ESCORT_SLOT] + ready);
      }
    }
    if (aircraft.kind == KIND_LEVEL_BOMBER && aircraft.range > 39) {
      row.longRangeBombers = static_cast<int16_t>(row.longRangeBombers + ready);
    }
  }
}

// Load capacity of one ship of a task force.
int32_t TaskForceShipCapacity(int16_t shipId, int16_t taskForce, RefreshKind kind) {
  // Starts from the class capacity, replaces it for submarines and for small non-barge classes,
  // and then decides whether the ship may offer any capacity on the force's present mission. An
  // unknown class offers none.
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass) return 0;
  int16_t type = shipClass->type;
  const Location& force = gLocations[taskForce];
  int32_t capacity = shipClass->capacity;
  if (type == SHIP_SS) {
    capacity = GetShipCapacity(shipId);
  } else if (capacity < 100 && !IsBargeType(type)) {
    capacity = TypeCapacity(type);
  }
  bool fastRun = force.mission == TF_MISSION_FAST_TRANSPORT || force.mission == TF_MISSION_SUB_TRANSPORT;
  // The table value therefore counts only on fast or submarine transport runs: a type 4 ship of
  // class capacity 60 offers 500 there and 0 on other missions. Barges are exempt and keep their
  // class capacity.
  if (!fastRun && !IsBargeType(type) && shipClass->capacity < 100) return 0;
  // In these two kinds an AGC offers capacity only in the hex of a friendly base; the full refresh
  // does not ask.
  if (type == SHIP_AGC && (kind == RefreshKind::AfterMoves || kind == RefreshKind::Screen)) {
    int16_t base = BaseAtLocationHex(taskForce);
    if (base < 1 || IsSameSide(base, taskForce) != SIDE_SAME) return 0;
  }
  return capacity;
}

// A gun slot without ammunition adds nothing, so a force's flak falls as its ships fire their
// magazines empty.
int32_t ArmedAaGuns(const Ship& ship) {
  int32_t guns = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    const Device* device = FindDevice(ship.devices[slot]);
    if (!device || ship.ammo[slot] == 0) continue;
    if (device->type == DEVICE_TYPE_AA_GUN || device->type == DEVICE_TYPE_DP_GUN) {
      guns += ship.deviceCounts[slot];
    }
  }
  return guns;
}

void TallyTaskForceShip(int16_t shipId, int16_t taskForce, Location& row, RefreshKind kind,
                        const CargoIndex& cargo, const AirGroupIndex& airGroups, int32_t& flakGuns) {
  Ship& ship = gShips[shipId];
  int16_t type = ShipTypeOf(shipId);
  // The ship with the least endurance sets the figure for the whole force.
  row.tfEndurance = std::min<int32_t>(row.tfEndurance, ship.endurance);
  flakGuns += ArmedAaGuns(ship);
  int32_t capacity = TaskForceShipCapacity(shipId, taskForce, kind);
  row.fuelAboard += ship.cargoFuel;
  row.cargoCapacity += capacity;
  row.suppliesAboard += ship.cargoSupplies;
  row.resourcesAboard += ship.cargoResources;
  row.oilAboard += ship.cargoOil;
  row.cargoLoad += ship.cargoLoad;
  // The cargo id is looked up again before use. Values above SHIP_ID_BASE stand for an air group
  // plus that offset; lower ones are ground units, counted only if the unit's own record names
  // this ship as its carrier.
  ship.cargoUnit = FindShipCargo(shipId, cargo, airGroups);
  if (ship.cargoUnit > SHIP_ID_BASE) {
    if (type == SHIP_AK) {
      int32_t groupLoad = GetAirGroupLoadCost(static_cast<int16_t>(ship.cargoUnit - SHIP_ID_BASE));
      row.aircraftAboard += groupLoad;
      ship.airGroupLoad = static_cast<int16_t>(groupLoad);
    }
  } else if (ship.cargoUnit > 0 && ship.cargoUnit < FIRST_TF_ID &&
             gLocations[ship.cargoUnit].carryingShip == shipId) {
    row.troopsAboard += CalcUnitLoadCost(ship.cargoUnit);
  }
  // Troop and supply capacity describe the same hold in two ways and must not be added together.
  // An AP of 3000 gives 3000 for troops and 1500 for supply; an AK of 4000 gives 4000 for supply
  // and 500 for troops.
  switch (type) {
    case SHIP_AO: case SHIP_TK:
      row.tankerCapacity += capacity;
      break;
    case SHIP_AP: case SHIP_AGC:
      row.troopCapacity += capacity;
      row.supplyCapacity += capacity / 2;
      break;
    case SHIP_AG: case SHIP_LSD: case SHIP_LST: case SHIP_LCM: case SHIP_LCVP: case SHIP_LSV:
    case SHIP_LSM: case SHIP_LCT:
      row.troopCapacity += capacity;
      row.supplyCapacity += capacity;
      break;
    case SHIP_AK:
      row.supplyCapacity += capacity;
      row.troopCapacity += capacity / 8;
      break;
    default:
      break;
  }
}

// The ships' totals of a base or task force. The indexes are current: nothing here takes
// a unit aboard or moves an air group.
void AggregateLocation(int16_t id, RefreshKind kind, const CargoIndex& cargo, const AirGroupIndex& airGroups) {
  // Resets the ship totals, gives a task force a mission if it needs one, then walks the ship
  // chain. The mission has to be settled first, because TaskForceShipCapacity reads it for each
  // ship.
  Location& row = gLocations[id];
  ResetShipTotals(row);
  bool taskForce = id >= FIRST_TF_ID;
  if (taskForce) {
    row.flak = 0;
    // A mission of 0 is always worked out again; any other is kept unless it is not transport and
    // the port cargo capacity is 1000 or more.
    bool needsMission = row.mission == 0 ||
                        (row.mission != TF_MISSION_TRANSPORT && row.portCargoCapacity > 999);
    if (row.type == LOC_TYPE_TASK_FORCE && IsLocationValid(id) && needsMission) {
      row.mission = static_cast<uint8_t>(SetTaskForceMissionFromShips(id));
    }
  }
  int32_t flakGuns = 0;
  ForEachShipOf(id, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    row.shipCount = static_cast<int16_t>(row.shipCount + 1);
    const ShipClass* shipClass = FindShipClass(shipId);
    int16_t type = shipClass ? shipClass->type : 0;
    if (type == SHIP_AO || type == SHIP_TK) row.tankerCount = static_cast<int16_t>(row.tankerCount + 1);
    if (IsBargeType(type)) row.landingCraftCount = static_cast<int16_t>(row.landingCraftCount + 1);
    if (type == SHIP_PT) row.ptBoatCount = static_cast<int16_t>(row.ptBoatCount + 1);
    bool carrier = (type >= SHIP_CV && type <= SHIP_CVE) || type == SHIP_CS;
    // Planes aboard are recounted only for carrier types whose class capacity lies between 1 and
    // 99.
    if (carrier && shipClass->capacity >= 1 && shipClass->capacity <= 99) {
      ship.aircraftAboard = static_cast<int16_t>(CountAircraftOnShip(shipId, airGroups));
    }
    // At a base only types marked 1 in the table add their class capacity; the larger table values
    // are load figures and play no part here.
    if (id < FIRST_UNIT_ID && TypeCapacity(type) == 1 && shipClass) {
      row.cargoCapacity += shipClass->capacity;
    }
    if (taskForce) TallyTaskForceShip(shipId, id, row, kind, cargo, airGroups, flakGuns);
  });
  // One point of flak for every six armed guns, rounded down: 40 guns give 6 and 5 give 0.
  if (taskForce) row.flak = static_cast<int16_t>(flakGuns / 6);
  bool nothingAboard = row.troopsAboard == 0 && row.aircraftAboard == 0 &&
                       row.suppliesAboard == 0 && row.fuelAboard == 0 &&
                       row.resourcesAboard == 0 && row.oilAboard == 0;
  // An unload order ends once the holds are empty. Only task force ships fill these sums, so a
  // base row meets the emptiness test at once.
  if (nothingAboard && row.carrier == LOAD_ORDER_UNLOAD) {
    row.cargoLoad = 0;
    row.carrier = 0;
  }
}

// The rows of the aggregated types, ascending.
std::vector<int16_t> ListAggregatedRows(RefreshKind kind) {
  // The ascending order matters beyond tidiness: std::includes in AggregateAll needs both of its
  // lists sorted.
  std::vector<int16_t> rows;
  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) {
    if (id + PREFETCH_ROWS < MAX_LOCATIONS) __builtin_prefetch(&gLocations[id + PREFETCH_ROWS].type);
    if (IsAggregatedType(gLocations[id].type, kind)) rows.push_back(static_cast<int16_t>(id));
  }
  return rows;
}

// The listed rows are written a few at a time, each over several of its lines: asking
// for a row's lines this many rows ahead keeps the writes off their misses.
constexpr size_t WRITE_AHEAD_ROWS = 8;

// Only a hint to the processor, without effect on the totals; the bounds test lets callers ask
// past the end of the list.
void PrefetchAirTotals(const std::vector<int16_t>& rows, size_t at) {
  if (at >= rows.size()) return;
  const Location& row = gLocations[rows[at]];
  __builtin_prefetch(&row.planeCount, 1);
  __builtin_prefetch(&row.planesByKind, 1);
  __builtin_prefetch(&row.escortFighters, 1);
}

void PrefetchShipTotals(const std::vector<int16_t>& rows, size_t at) {
  if (at >= rows.size()) return;
  const Location& row = gLocations[rows[at]];
  __builtin_prefetch(&row.troopCapacity, 1);
  __builtin_prefetch(&row.tankerCount, 1);
  __builtin_prefetch(&row.flak, 1);
  __builtin_prefetch(&row.shipCount, 1);
  __builtin_prefetch(&row.cargoLoad, 1);
  __builtin_prefetch(&row.tfEndurance, 1);
}

void AggregateAll(RefreshKind kind) {
  // The rows are listed once: no step below gives a row an aggregated type. A task
  // force found without ships is removed (type 0) while its own row is summed, which
  // only takes it off the after-moves list once it has been done.
  const std::vector<int16_t> rows = ListAggregatedRows(kind);
  // Only the full refresh resets and counts planes, so after naval moves planeCount and its
  // companions still hold the figures of the last full one.
  if (kind == RefreshKind::Full) {
    for (size_t i = 0; i < rows.size(); ++i) {
      PrefetchAirTotals(rows, i + WRITE_AHEAD_ROWS);
      ResetAirTotals(gLocations[rows[i]]);
    }
    CountAirGroups();
  }
  // Built once and shared by all rows, which saves searching the unit and air group tables again
  // for each ship.
  const CargoIndex cargo;
  const AirGroupIndex airGroups;
  for (size_t i = 0; i < rows.size(); ++i) {
    PrefetchShipTotals(rows, i + WRITE_AHEAD_ROWS);
    AggregateLocation(rows[i], kind, cargo, airGroups);
  }
  // With checks on, the rows are listed again: some may have dropped out, but one that was not in
  // the first list means a row was missed.
  if (IndexChecksEnabled()) {
    const std::vector<int16_t> after = ListAggregatedRows(kind);
    if (!std::includes(rows.begin(), rows.end(), after.begin(), after.end())) {
      FailIndexCheck("AggregateAll", "row types", -1);
    }
  }
}

// --- Steps 4 and 5 ---

bool IsCommandOrUnitId(int16_t id) {
  return (id >= FIRST_HQ_ID && id <= LAST_HQ_ID) || (id >= FIRST_UNIT_ID && id < FIRST_TF_ID);
}

// An empty headquarters returns later; an empty unit leaves play (one created in play
// is deleted).
void WithdrawUnit(int16_t id) {
  Location& row = gLocations[id];
  // There is no lower bound in this test, so callers must first have passed the id through
  // IsCommandOrUnitId.
  if (id <= LAST_HQ_ID) {
    row.arrivalTurn = HEADQUARTERS_RETURN_DAYS;
  } else if (id < FIRST_FREE_UNIT_ID) {
    row.arrivalTurn = LEFT_PLAY;
  } else {
    row.type = 0;
  }
  ClearMapPlace(id);
}

// Needs the element totals of the ground pass. Disabled elements alone keep a unit in play, and
// units aboard ship or with a load order pending are left alone.
void WithdrawEmptyUnits() {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (!IsCommandOrUnitId(id) || !IsLocationValid(id)) continue;
    const Location& row = gLocations[id];
    if (row.carryingShip > 0 || row.carrier > 0) continue;
    if (row.elementTotal == 0 && row.disabledTotal == 0) WithdrawUnit(id);
  }
}

// Looks for units with no assault elements that share a hex with an enemy base. Each one charges
// first; if too little friendly strength remains in the hex, a roll decides whether it has to
// retreat, and one with nowhere to go is withdrawn.
void ResolveIsolatedUnits() {
  HexOccupancy occupancy;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (!IsCommandOrUnitId(id) || !IsLocationValid(id)) continue;
    const Location& row = gLocations[id];
    if (row.carryingShip > 0 || row.assault >= 2) continue;
    int16_t base = BaseAtLocationHex(id, occupancy);
    if (base < 1 || IsSameSide(base, id) != SIDE_DIFFERENT) continue;
    int32_t charge = ResolveBanzaiCharge(id);
    int32_t friends = SumHexGroundStrength(id);
    // A charge of 10 passes against a roll of 9 and fails against 10. The die is rolled only when
    // friends is below 2, so reordering the test would shift the sequence of random numbers.
    if (friends < 2 && charge > RollRandomOneTo(25)) {
      if (!RetreatGroundUnit(id)) WithdrawUnit(id);
      // A unit that retreats moves into another hex.
      occupancy.Rebuild();
    }
  }
}

// --- Step 6 ---

void CleanUpParentUnits() {
  // Absorbs a ground unit for one of three reasons: its ship is gone, it is present without
  // strength, or it is present but neither aboard a ship nor at a valid location. It reads the
  // strength left by the last ground pass.
  for (int16_t id = 0; id < FIRST_FREE_UNIT_ID; ++id) {
    const Location& row = gLocations[id];
    if (!IsGroundUnitType(row.type)) continue;
    bool present = row.arrivalTurn < 1;
    bool carried = row.carryingShip > 0;
    // IsShipId comes before the table access, so a bad ship number cannot index outside gShips.
    bool shipGone = carried && IsShipId(row.carryingShip) &&
                    gShips[row.carryingShip].arrivalTurn > LOST_WITH_SHIP;
    if (shipGone || (present && row.strength() < 1) ||
        (present && !carried && !IsLocationValid(id))) {
      AbsorbAttachedUnit(id);
    }
  }
}

}  // namespace

void RefreshLocationData() {
  SetTraceCode(5101);
  PrepareRefresh(true);
  TickUserInterface();
  RefreshGroundLocations();
  SetTraceCode(5102);
  TickUserInterface();
  AggregateAll(RefreshKind::Full);
  SetTraceCode(5195);
  TickUserInterface();
  WithdrawEmptyUnits();
  SetTraceCode(5196);
  ResolveIsolatedUnits();
  SetTraceCode(5197);
  TickUserInterface();
  CleanUpParentUnits();
  SetTraceCode(5198);
  // Task forces are purged after the totals are done, and the icon index is rebuilt last because
  // earlier steps take rows off the map.
  PurgeEmptyTaskForces();
  RebuildMapIconIndex();
  TickUserInterface();
}

// Leaves the presence counts as they stand and skips the air and ship totals as well as the two
// withdrawal steps.
void RefreshLocationTotals() {
  SetTraceCode(7003);
  PrepareRefresh(false);
  RefreshGroundLocations();
  SetTraceCode(7004);
  TickUserInterface();
  CleanUpParentUnits();
  SetTraceCode(9100);
  RebuildMapIconIndex();
  TickUserInterface();
  SetTraceCode(9101);
}

// Has no ground pass, so flak and guns of bases, and the strengths the clean-up reads, date from
// the previous refresh.
void RefreshLocationDataAfterMoves() {
  SetTraceCode(5103);
  PrepareRefresh(false);
  AggregateAll(RefreshKind::AfterMoves);
  SetTraceCode(5104);
  TickUserInterface();
  CleanUpParentUnits();
  PurgeEmptyTaskForces();
  SetTraceCode(5199);
  RebuildMapIconIndex();
}

// Redoes ship totals only, and removes no units. A base argument that is out of range or no longer
// a base is ignored, while the task forces in the hex are still summed.
void RefreshLocationDataForScreen(int16_t base, int16_t location) {
  PrepareRefresh(false);
  const CargoIndex cargo;
  const AirGroupIndex airGroups;
  if (IsLocationRow(base) && gLocations[base].type == LOC_TYPE_BASE) {
    AggregateLocation(base, RefreshKind::Screen, cargo, airGroups);
  }
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    if (gLocations[id].type == LOC_TYPE_TASK_FORCE && IsSameHex(id, location)) {
      AggregateLocation(id, RefreshKind::Screen, cargo, airGroups);
    }
  }
}
