/*
 * Answers questions about what lies in a hex or at a base, and rebuilds the aircraft counts kept
 * on bases and task forces. Hex questions turn coordinates into a cell through HexGridIndex, where
 * a negative cell means no answer, and then read the shared hex grids before any record. Mine
 * questions need both an entry in the mine grid and a matching minefield record, so the two must
 * be kept in step. RouteCrossesMinefield also writes shared route data, and
 * SetHeadingFromSearchGrid depends on the latest fill still being in the grids.
 */
#include "world/base_queries.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/location.h"
#include "world/hex_route_search.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"

namespace {

// BaseAtLocationHex with the rows of the hex looked up in `occupancy`, or found by a scan
// of the bases without one.
int16_t BaseAtLocationHexWith(int16_t location, const HexOccupancy* occupancy) {
  // The sources are tried from cheapest to dearest: the docking link, the hex grid, then a search
  // of candidates.
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  // Only a base id counts as a docking base: a task force formed by a unit carries the
  // unit's id there.
  if (location >= FIRST_TF_ID && IsBaseId(row.linkedLocation)) return row.linkedLocation;
  if (row.x < 1 || row.y < 1) return 0;
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell < 0) return 0;
  if (IsBaseId(gHexBaseId[cell])) return gHexBaseId[cell];
  const std::span<const int16_t> candidates =
      occupancy ? occupancy->At(row.x, row.y) : IdSequence(FIRST_BASE_ID, FIRST_UNIT_ID);
  for (int16_t base : candidates) {
    // An index lists whatever stands in the hex, so rows that are not bases have to be passed
    // over.
    if (!IsBaseId(base)) continue;
    const Location& candidate = gLocations[base];
    if (candidate.x != row.x || candidate.y != row.y) continue;
    // A count of 1 or more means the base has yet to arrive.
    if (candidate.arrivalTurn >= 1) continue;
    if (candidate.type == LOC_TYPE_INDUSTRY_A || candidate.type == LOC_TYPE_INDUSTRY_B) continue;
    return base;
  }
  return 0;
}

}  // namespace

int16_t BaseAtLocationHex(int16_t location) { return BaseAtLocationHexWith(location, nullptr); }

int16_t BaseAtLocationHex(int16_t location, const HexOccupancy& occupancy) {
  return BaseAtLocationHexWith(location, &occupancy);
}

void SetHeadingFromSearchGrid(int16_t location) {
  if (!IsLocationRow(location)) return;
  Location& row = gLocations[location];
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell < 0 || gHexRangeGrid[cell] <= 0) return;
  // Adding 3 of 6 directions turns the arrival direction round: 1 becomes 4, and 5 becomes 2.
  row.heading = static_cast<uint8_t>((gHexArrivalDir[cell] + 3) % 6);
}

int16_t BaseAtHexOfSide(int32_t x, int32_t y, int16_t side) {
  int16_t base = GetBaseAtHex(x, y);
  if (!IsBaseId(base)) return 0;
  int16_t owner = gLocations[base].side;
  // Any owner value other than the two sides counts as unowned, and such a base is returned to
  // whichever side asks.
  bool owned = owner == SIDE_JAPANESE || owner == SIDE_ALLIED;
  return (owner == side || !owned) ? base : 0;
}

namespace {

// The count serves as an exclusive end for ids starting at 1, held to the array size so that a
// larger count cannot read past it.
int32_t MinefieldEnd() { return gMinefieldCount < MAX_MINEFIELDS ? gMinefieldCount : MAX_MINEFIELDS; }

bool HasBaseOfSide(int32_t x, int32_t y, int16_t side) {
  int16_t base = GetBaseAtHex(x, y);
  return IsBaseId(base) && gLocations[base].side == side;
}

}  // namespace

bool OwnMinefieldEndangers(int32_t x, int32_t y, int16_t side) { return !HasBaseOfSide(x, y, side); }

namespace {

// An active minefield is dangerous to the side when the other side's has been found, or
// when it is the side's own and its hex holds no base of the side.
bool EndangersSide(const Minefield& field, int16_t side) {
  if (field.strength <= 0) return false;
  // For the other side's field, a path above 0 is the mark that it has been found.
  if (field.side != side) return field.path > 0;
  return OwnMinefieldEndangers(field.x, field.y, side);
}

// Calls use(field, cell) for every active minefield in a hex the mine grid counts.
template <class Use>
void ForEachCountedMinefield(Use&& use) {
  int32_t end = MinefieldEnd();
  for (int32_t id = 1; id < end; ++id) {
    const Minefield& field = gMinefields[id];
    if (field.strength <= 0) continue;
    int32_t cell = HexGridIndex(field.x, field.y);
    // Skipping cells the grid does not count keeps these lists in agreement with IsHexMined, which
    // makes the same test. Two fields in one hex lead to two calls.
    if (cell < 0 || gHexMineStrength[cell] < 1) continue;
    use(field, cell);
  }
}

}  // namespace

// The grid test comes first because it spares most calls the scan of all minefields. A counted
// cell is not enough by itself: the field may be an unfound enemy one, or an own one under an own
// base.
bool IsHexMined(int32_t x, int32_t y, int16_t side) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0 || gHexMineStrength[cell] < 1) return false;
  int32_t end = MinefieldEnd();
  for (int32_t id = 1; id < end; ++id) {
    const Minefield& field = gMinefields[id];
    if (field.x == x && field.y == y && EndangersSide(field, side)) return true;
  }
  return false;
}

void FindHexesMinedFor(int16_t side, std::vector<int32_t>& cells) {
  cells.clear();
  ForEachCountedMinefield([&](const Minefield& field, int32_t cell) {
    if (EndangersSide(field, side)) cells.push_back(cell);
  });
}

void ListMinefieldHexesFor(int16_t side, MinefieldHexes& hexes) {
  hexes.found.clear();
  hexes.own.clear();
  ForEachCountedMinefield([&](const Minefield& field, int32_t cell) {
    // Own fields go in without the base test, so a base changing hands does not make the list
    // stale; the reader applies OwnMinefieldEndangers when using it.
    if (field.side == side) {
      hexes.own.push_back(cell);
    } else if (EndangersSide(field, side)) {
      hexes.found.push_back(cell);
    }
  });
}

namespace {

// Escorts and bombers of more than this range count as long-ranged: land-based
// escorts from 30 hexes, carrier escorts and all bombers from 40.
constexpr int16_t LONG_RANGE_BASE_ESCORT = 29;
constexpr int16_t LONG_RANGE = 39;
// The kind names fill entries 0 to 12, so this slot holds an extra count beside the real kinds.
constexpr int LONG_RANGE_ESCORT_KIND_SLOT = 13;

void ClearPlaneCounts(Location& row) {
  row.planeCount = 0;
  std::fill(std::begin(row.planesByKind), std::end(row.planesByKind), 0);
  row.longRangeBombers = 0;
  // The escort counts are added to like the others; left standing they would grow with
  // each recount.
  row.escortFighters = 0;
  row.longRangeEscorts = 0;
}

// A 16-bit plane counter fills up instead of wrapping round to a small or negative count.
void AddTo(int16_t& counter, int32_t planes) {
  // 32760 plus 20 stays at 32767.
  counter = static_cast<int16_t>(std::clamp<int32_t>(counter + planes, INT16_MIN, INT16_MAX));
}

// Only adds, so the row must have been cleared beforehand. It may also write to the group, which
// takes the base's headquarters when it has none.
void CountGroupAt(Location& row, AirGroup& group, const AircraftType& type, bool atBase) {
  int32_t ready = group.readyCount;
  AddTo(row.planeCount, ready);
  if (type.kind < AIRCRAFT_KIND_COUNT) AddTo(row.planesByKind[type.kind], ready);
  if (atBase && group.hq < 1) group.hq = row.hq;
  bool escort = (type.kind == KIND_FIGHTER || type.kind == KIND_FIGHTER_BOMBER) &&
                group.mission == AIR_MISSION_ESCORT;
  if (escort) {
    AddTo(row.escortFighters, ready);
    // The two places use different thresholds: an escort of range 35 is long-ranged at a base but
    // not with a task force.
    if (atBase && type.range > LONG_RANGE_BASE_ESCORT) {
      AddTo(row.longRangeEscorts, ready);
      // These planes are already counted under their own kind, so adding up all the slots would
      // count them twice; planeCount has them once.
      AddTo(row.planesByKind[LONG_RANGE_ESCORT_KIND_SLOT], ready);
    } else if (!atBase && type.range > LONG_RANGE) {
      AddTo(row.longRangeEscorts, ready);
    }
  }
  if (type.kind == KIND_LEVEL_BOMBER && type.range > LONG_RANGE) AddTo(row.longRangeBombers, ready);
}

// The place a unit stands for: the place of the ship carrying it, else itself.
int16_t StandingPlace(int16_t unit) {
  if (unit < 1 || !IsLocationRow(unit)) return 0;
  int16_t ship = gLocations[unit].carryingShip;
  if (!IsShipId(ship)) return unit;
  // The sum picks whichever link is set and names a real place only while the other is 0: base 300
  // with force 0 gives 300. With neither set the result is 0.
  int32_t place = gShips[ship].baseId + gShips[ship].taskForceId;
  return IsLocationRow(place) ? static_cast<int16_t>(place) : 0;
}

}  // namespace

// All bases and task forces are cleared before any group is counted, because a group may add to
// any of them. Unit rows between the two id ranges are not touched.
void RecountBaseAircraft() {
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) ClearPlaneCounts(gLocations[base]);
  for (int16_t force = FIRST_TF_ID; force < MAX_LOCATIONS; ++force) ClearPlaneCounts(gLocations[force]);
  for (int16_t id = 0; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    // Groups without a known aircraft type, or still on their way, count nowhere.
    if (!type || group.arrivalTurn >= 1) continue;
    int16_t place = GetAirGroupLocation(id);
    if (IsBaseId(place)) {
      CountGroupAt(gLocations[place], group, *type, true);
    } else if (IsTaskForceId(place) && group.locationId != place) {
      CountGroupAt(gLocations[place], group, *type, false);
    }
  }
}

bool IsEnemyPortAtHex(int32_t x, int32_t y, int16_t side) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0) return false;
  int16_t base = gHexBaseId[cell];
  if (base < 1 || !IsLocationRow(base)) return false;
  // A base of no side passes as well, since only the asking side is ruled out.
  return gLocations[base].port > 0 && gLocations[base].side != side;
}

bool RouteCrossesMinefield(int16_t taskForce, int16_t target) {
  if (taskForce < 1 || target < 1 || !IsLocationRow(taskForce) || !IsLocationRow(target)) return false;
  const Location& force = gLocations[taskForce];
  const Location& goal = gLocations[target];
  // The target is tested first, which can save the route search and also settles the answer for
  // the target when no route is found.
  if (IsHexMined(goal.x, goal.y, force.side)) return true;
  // The side must be set before the search starts, and it stays set afterwards along with the
  // stored route.
  gRouteSide = force.side;
  if (FindHexRoute(force.x, force.y, goal.x, goal.y, 0, 0, 0) <= 1) return false;
  // The length is held to the size of the route array before the points are read.
  int32_t points = std::min<int32_t>(gHexRouteLength, MAX_ROUTE_POINTS);
  for (int32_t i = 0; i < points; ++i) {
    if (IsHexMined(gHexRoute[i].x, gHexRoute[i].y, force.side)) return true;
  }
  return false;
}

int16_t CountShipsOfTypeAtBase(int16_t base, int16_t shipType) {
  if (!IsBaseId(base)) return 0;
  int16_t count = 0;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, base, 0); ship > 0; ship = NextTaskForceShip(iterator, base, ship)) {
    // The walk may hand over ships whose own record names another place, so baseId is checked
    // again.
    if (IsShipId(ship) && gShips[ship].baseId == base && GetShipType(ship) == shipType) ++count;
  }
  return count;
}

bool AreUnitsInSameHex(int16_t a, int16_t b) {
  int16_t placeA = StandingPlace(a);
  int16_t placeB = StandingPlace(b);
  // Without this test, two units with no place would both resolve to row 0 and seem to share a
  // hex.
  if (placeA < 1 || placeB < 1) return false;
  return gLocations[placeA].x == gLocations[placeB].x && gLocations[placeA].y == gLocations[placeB].y;
}

// Copies one way and without conditions, so a unit with no headquarters clears the link of its
// fragments too.
void CopyHeadquartersLinkToUnits(int16_t unit) {
  if (unit < 1 || !IsLocationRow(unit)) return;
  int16_t hq = gLocations[unit].hq;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].fragmentOf == unit) gLocations[id].hq = hq;
  }
}

void ClearTaskForceShipFlags(int16_t base) {
  if (base < 1) return;
  if (IsShipPlacePassOpen() && base < MAX_LOCATIONS) {
    // Within the computer's day the ship places list the ships lying there.
    std::vector<int16_t> ships;
    ListShipsAtPlace(base, 1, MAX_SHIPS, ships);
    for (const int16_t ship : ships) {
      // The list only narrows the search; the ship's own baseId decides, as it does in the full
      // scan below.
      if (gShips[ship].baseId == base) gShips[ship].reservedFlag = 0;
    }
    return;
  }
  for (Ship& ship : gShips) {
    if (ship.baseId == base) ship.reservedFlag = 0;
  }
}
