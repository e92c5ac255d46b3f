/*
 * Carries out single steps of the computer's day by editing the shared location, ship and air
 * group tables directly. Some steps steer task forces to other ports or release them from loading,
 * while others move units, reassign them to another headquarters, or run production. Bases, units
 * and task forces share gLocations and are told apart by id range, which is why the loops run
 * between the FIRST_ constants. The steps that search the map call FloodFillMoveCosts and then
 * read gHexRangeGrid, so no other fill may run between the two.
 */
#include "ai/planning/ai_day_services.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "ai/operations/convoy_helpers.h"
#include "ai/planning/transport_routing.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/hex_grids.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The southern bases Japanese shipping avoids once base 502 has fallen.
constexpr std::array<int16_t, 16> REROUTED_BASES = {442, 443, 444, 445, 449, 456, 465, 468,
                                                    476, 477, 494, 495, 496, 498, 499, 501};
constexpr int16_t REROUTE_KEY_BASE = 502;
constexpr int16_t REROUTE_FALLBACK_PORT = 484;
constexpr int16_t CONVERGING_HQ = 105;
constexpr int16_t FIRST_CONVERGENCE_GOAL = 501;
constexpr int16_t CONVERGENCE_SWITCH_TURN = 20;
constexpr uint16_t CONVERGENCE_EXEMPT_UNIT_TYPE = 115;
constexpr int16_t EASTERN_HQS[] = {105, 106};
constexpr int16_t EASTERN_EDGE_X = 99;
// Written to arrivalTurn both for the withdrawn units and for the ship that
// SendAlliedCargoShipToMainBase sends.
constexpr int32_t WITHDRAWN_ARRIVAL = 60;
constexpr int16_t DISSOLVED_HQ = 107;
constexpr int16_t DISSOLVE_KEY_BASE = 532;
constexpr int16_t DISSOLVE_MONTH_INDEX = 5;
constexpr int16_t HQ_FOR_WESTERN_NATIONS = 110;
constexpr int16_t HQ_FOR_NATIONALITY_5 = 104;
constexpr int32_t SUPPLIED_BASE_MIN_FUEL = 20000;
constexpr int16_t ALLIED_SOUTH_PORT = 473;
constexpr int16_t ALLIED_MAIN_PORT = 852;
constexpr int32_t SHIP_SAILING_CHANCE = 25;
// This bound and the damage bound below are both exclusive: a port of size 3 and a ship with
// damage 20 are the smallest that qualify.
constexpr int16_t DOCKING_PORT_SIZE = 2;
constexpr int16_t DOCKING_DAMAGE = 19;

// One production slot of a base, with the stock at which forced runs stop. A base may have several
// rows, as 217 does.
struct ProductionRow {
  int16_t base;
  int32_t slot;
  int32_t limit;
};
constexpr ProductionRow FORCED_PRODUCTION[] = {
    {343, 19, 100}, {217, 11, 150}, {217, 4, 250}, {222, 11, 250}, {221, 3, 250}};

// Reads the grid left by the latest flood fill. A row with x below 1 is off the map, and a
// negative cell would index outside the grid, so both count as not reached.
bool IsReachedByLastFill(const Location& row) {
  const int32_t cell = HexGridIndex(row.x, row.y);
  return row.x >= 1 && cell >= 0 && gHexRangeGrid[cell] > 0;
}

// Off-map rows give 0, the same value IsReachedByLastFill treats as unreached.
int16_t RangeAt(const Location& row) {
  const int32_t cell = HexGridIndex(row.x, row.y);
  return row.x >= 1 && cell >= 0 ? gHexRangeGrid[cell] : int16_t{0};
}

// The type is checked as well as the side, because an id in the task force range does not by
// itself show that the slot holds a task force.
bool IsSideTaskForce(int16_t taskForce, int16_t side) {
  const Location& row = gLocations[taskForce];
  return row.type == LOC_TYPE_TASK_FORCE && row.side == side;
}

}  // namespace

bool IsReroutedBase(int16_t base) {
  return std::find(REROUTED_BASES.begin(), REROUTED_BASES.end(), base) != REROUTED_BASES.end();
}

void RerouteTaskForceFromListedBase(int16_t taskForce, int16_t base) {
  if (!IsTaskForceId(taskForce) || !IsBaseId(base)) return;
  const Location& from = gLocations[base];
  FloodFillMoveCosts(from.x, from.y, 100, 2, SIDE_JAPANESE);
  // The highest friendly port the fill reaches wins.
  int16_t port = REROUTE_FALLBACK_PORT;
  // The scan does not stop at the first match, so a later one overwrites it: if 350 and 480 both
  // qualify, 480 is kept. Without a match the fallback port stays.
  for (int16_t candidate = FIRST_BASE_ID; candidate < FIRST_UNIT_ID; ++candidate) {
    const Location& row = gLocations[candidate];
    if (row.side == SIDE_JAPANESE && IsReachedByLastFill(row) && row.airBalance >= 0 && row.port > 0 &&
        !IsReroutedBase(candidate)) {
      port = candidate;
    }
  }
  Location& force = gLocations[taskForce];
  force.destination = port;
  SetLocationDestination(taskForce, port);
  // The ordered destination is replaced only if it is a listed base too; otherwise the standing
  // order survives and just the current destination changes.
  if (IsReroutedBase(force.orderedDestination)) force.orderedDestination = port;
}

void RerouteTaskForcesFromListedBases() {
  // Nothing is rerouted while the key base is still Japanese.
  if (gLocations[REROUTE_KEY_BASE].side == SIDE_JAPANESE) return;
  for (int16_t taskForce = FIRST_TF_ID; taskForce < FIRST_ALLIED_TF_ID; ++taskForce) {
    const Location& row = gLocations[taskForce];
    if (IsSideTaskForce(taskForce, SIDE_JAPANESE) && row.mission != 0 && IsReroutedBase(row.destination)) {
      RerouteTaskForceFromListedBase(taskForce, row.destination);
    }
  }
}

// Sends Allied units near the goal towards it once base 502 is no longer Japanese. The goal is 501
// up to turn 19 and 502 from turn 20.
void ConvergeOnBase501Or502() {
  const Location& key = gLocations[REROUTE_KEY_BASE];
  if (key.side == SIDE_JAPANESE) return;
  const int16_t goal =
      gCampaignState.turn < CONVERGENCE_SWITCH_TURN ? FIRST_CONVERGENCE_GOAL : REROUTE_KEY_BASE;
  const Location& target = gLocations[goal];
  FloodFillMoveCosts(target.x, target.y, 100, 0, gLocations[CONVERGING_HQ].side);
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    // Units already in the hex of 502 stay put, even while the goal is still 501.
    if (row.side != SIDE_ALLIED || RangeAt(row) <= 90 || row.unitType == CONVERGENCE_EXEMPT_UNIT_TYPE ||
        (row.x == key.x && row.y == key.y)) {
      continue;
    }
    // The heading comes from the search grid, so it is set while the fill from the goal is still
    // the latest one.
    SetHeadingFromSearchGrid(id);
    row.aiAssignment = CONVERGING_HQ;
    row.destination = goal;
    row.destX = target.x;
    row.destY = target.y;
    row.target = static_cast<uint16_t>(goal);
  }
}

void WithdrawEasternHqUnits() {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    // Units aboard a ship are left alone, since clearing their hex would break them away from the
    // ship carrying them.
    if (std::find(std::begin(EASTERN_HQS), std::end(EASTERN_HQS), row.hq) == std::end(EASTERN_HQS) ||
        row.carryingShip >= 1) {
      continue;
    }
    const int16_t base = BaseAtLocationHex(id);
    // Column 99 itself stays; a base at x 100 or more has its units withdrawn.
    if (!IsLocationId(base) || gLocations[base].x <= EASTERN_EDGE_X) continue;
    row.x = 0;
    row.y = 0;
    // The map icon keeps its own position, so it is cleared along with the unit's hex.
    gMapIcons[id].slotX = 0;
    gMapIcons[id].slotY = 0;
    row.arrivalTurn = WITHDRAWN_ARRIVAL;
  }
}

void DissolveHq107() {
  // Either event is enough to go on: month index 5 is reached, or base 532 is no longer Allied.
  if (GetMonthIndex() < DISSOLVE_MONTH_INDEX && gLocations[DISSOLVE_KEY_BASE].side == SIDE_ALLIED) return;
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    Location& row = gLocations[id];
    if (row.hq != DISSOLVED_HQ) continue;
    if (row.nationality == 7 || row.nationality == 8) row.hq = HQ_FOR_WESTERN_NATIONS;
    if (row.nationality == 5) row.hq = HQ_FOR_NATIONALITY_5;
  }
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    if (row.hq != DISSOLVED_HQ) continue;
    if (row.nationality == 7) row.hq = HQ_FOR_WESTERN_NATIONS;
    if (row.nationality == 5) row.hq = HQ_FOR_NATIONALITY_5;
  }
  // The headquarters itself leaves the map with NO_ARRIVAL, unlike the withdrawn eastern units,
  // which get an arrival turn.
  Location& hq = gLocations[DISSOLVED_HQ];
  hq.x = 0;
  hq.y = 0;
  hq.arrivalTurn = NO_ARRIVAL;
}

void RetargetTaskForceToSuppliedBase(int16_t hq, int16_t taskForce) {
  if (!IsLocationId(hq) || !IsTaskForceId(taskForce)) return;
  const int16_t supplied = gLocations[hq].hqPlanBase;
  if (!IsLocationId(supplied)) return;
  Location& force = gLocations[taskForce];
  if (force.destination == supplied || gLocations[supplied].fuel < SUPPLIED_BASE_MIN_FUEL) return;
  // The supplied base must be more than 3 nearer to the ordered destination than the force is.
  // With the force 20 away, a base 16 away is taken (19 < 20), while one 17 away is not (20 >=
  // 20).
  if (LocationRouteLength(supplied, force.orderedDestination) + 3 >=
      LocationRouteLength(taskForce, force.orderedDestination)) {
    return;
  }
  // The final goal is saved before destination is overwritten with the supplied base.
  if (force.orderedDestination < 1) force.orderedDestination = force.destination;
  force.destination = supplied;
  force.refuelAt = supplied;
  TickUserInterface();
  // A force with a load order still pending has only its fields changed here; it is not set
  // moving.
  if (force.carrier < 1) SetLocationDestination(taskForce, supplied);
}

void ForceProductionAtFixedBases() {
  for (const ProductionRow& row : FORCED_PRODUCTION) {
    const Location& base = gLocations[row.base];
    // Disabled devices count towards the limit. For base 343, 80 ready and 15 disabled make 95,
    // which is below 100, so the slot runs once; at 100 it does not.
    if (CanRunProductionSlot(row.base, row.slot) &&
        base.deviceCounts[row.slot] + base.disabledCounts[row.slot] < row.limit) {
      RunProductionSlot(row.base, row.slot);
    }
  }
}

void RerouteWaitingCargoTaskForces(int16_t side) {
  for (int16_t taskForce = FIRST_TF_ID; taskForce < MAX_LOCATIONS; ++taskForce) {
    Location& force = gLocations[taskForce];
    if (!IsSideTaskForce(taskForce, side) || force.mission != TF_MISSION_TRANSPORT ||
        force.carrier != LOAD_ORDER_SUPPLIES || force.cargoLoad == 0) {
      continue;
    }
    // Away from any base there is nothing to wait for: no stock, so any free lift moves on.
    const Location& stock = LocationOrNone(BaseAtLocationHex(taskForce));
    // The free lift is a full-width difference: a large hold must not wrap negative.
    const int32_t freeLift = force.cargoCapacity - force.cargoLoad;
    // Leaves when the free lift exceeds a tenth of the stock, unless the stock is both 30000 or
    // more and at least four times the requirement. With 2000 free, a stock of 15000 lets the
    // force go (2000 > 1500), while 25000 keeps it waiting (2000 < 2500).
    if (freeLift > stock.supply / 10 && (stock.supply < 30000 || stock.supply < 4 * stock.suppliesRequired)) {
      // Clearing the load order ends the wait, and the call after it sends the force on to its
      // existing destination.
      force.carrier = 0;
      SetLocationDestination(taskForce, force.destination);
    }
  }
}

// Sends at most one ship per call from port 473 to port 852, with a separate draw for each cargo
// ship or tanker until one passes.
void SendAlliedCargoShipToMainBase() {
  ShipIterator ships;
  for (int16_t ship = NextTaskForceShip(ships, ALLIED_SOUTH_PORT, 0); IsShipId(ship);
       ship = NextTaskForceShip(ships, ALLIED_SOUTH_PORT, ship)) {
    const int16_t type = ShipTypeOf(ship);
    bool sails = false;
    if (type == SHIP_AK) {
      // The draw comes before the cargo test, so a ship carrying a unit still uses up a random
      // number; swapping the two would shift later draws.
      sails = RollRandom(100) < SHIP_SAILING_CHANCE && gShips[ship].cargoUnit < 1;
    } else if (type == SHIP_TK) {
      sails = RollRandom(100) < SHIP_SAILING_CHANCE;
    }
    if (!sails) continue;
    RemoveShipFromTaskForce(ship, ALLIED_MAIN_PORT);
    gShips[ship].arrivalTurn = WITHDRAWN_ARRIVAL;
    return;
  }
}

void DockShipsOfTaskForcesInPort(int16_t side) {
  for (int16_t taskForce = FIRST_TF_ID; taskForce < MAX_LOCATIONS; ++taskForce) {
    const Location& force = gLocations[taskForce];
    // Only forces with a load order other than unloading are considered, so a force putting its
    // cargo ashore keeps its damaged ships.
    if (!IsSideTaskForce(taskForce, side) || force.carrier <= 0 || force.carrier == LOAD_ORDER_UNLOAD) continue;
    const int16_t base = BaseAtLocationHex(taskForce);
    if (!IsLocationId(base) || gLocations[base].side != side || gLocations[base].port <= DOCKING_PORT_SIZE) continue;
    ShipIterator ships;
    for (int16_t ship = NextTaskForceShip(ships, taskForce, 0); IsShipId(ship);
         ship = NextTaskForceShip(ships, taskForce, ship)) {
      Ship& row = gShips[ship];
      if (row.taskForceId != taskForce || row.damage <= DOCKING_DAMAGE) continue;
      RemoveShipFromTaskForce(ship, base);
      // An air group aboard (9000 and up) is no ground unit to put ashore.
      if (!IsLocationId(row.cargoUnit)) continue;
      // The id is copied because row.cargoUnit is cleared before NoteLocationMoved needs it.
      const int16_t unitId = row.cargoUnit;
      Location& unit = gLocations[unitId];
      // The link between unit and ship is held on both sides, so both ends are cleared before the
      // unit is placed in the base's hex.
      unit.carryingShip = 0;
      row.cargoUnit = 0;
      unit.x = gLocations[base].x;
      unit.y = gLocations[base].y;
      NoteLocationMoved(unitId);
    }
  }
}

// Follows the unit to its ship and the ship to its task force, then compares the task force's hex,
// not the unit's own. A missing link gives false, as does a ship that is not in a task force.
bool IsCarriedUnitAtSameHex(int16_t unit, int16_t other) {
  if (!IsLocationId(unit) || !IsLocationId(other)) return false;
  const int16_t ship = gLocations[unit].carryingShip;
  if (!IsShipId(ship)) return false;
  const int16_t taskForce = gShips[ship].taskForceId;
  if (!IsTaskForceId(taskForce)) return false;
  const Location& force = gLocations[taskForce];
  // Without this test, a force off the map at 0,0 would match any other row that is also off the
  // map.
  if (force.x < 1 || force.y < 1) return false;
  return force.x == gLocations[other].x && force.y == gLocations[other].y;
}
