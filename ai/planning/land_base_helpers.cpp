/*
 * Judges and prepares a headquarters' land and amphibious attacks by scanning the shared location
 * and ship tables. Reach is measured by flooding one shared hex grid from a place and then reading
 * the points left at other rows, so each reading belongs to the latest fill. Stage choice, load
 * tally and assault test pass their results on through fields of the rows: the objective remembers
 * its stage base, the stage its objective and the lift it must provide. Several functions that
 * look like plain queries therefore also write to those rows. Local attacks take a shorter path,
 * from scanning the bases straight to giving movement orders to the units standing there.
 */
#include "ai/planning/land_base_helpers.h"

#include <algorithm>
#include <cstdlib>

#include "ai/operations/ground_strength_queries.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/enemy_bases.h"
#include "ai/planning/invasion_staging.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/target_bases.h"
#include "ai/planning/transport_routing.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/command_range.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/hex_grids.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

// Location ids ascend through headquarters, bases, ground units and task forces, so each range
// ends one below the start of the next. The loops below depend on that order.
constexpr int16_t LAST_BASE_ID = FIRST_UNIT_ID - 1;
constexpr int16_t LAST_GROUND_ID = FIRST_TF_ID - 1;
constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
// Ships of side 1 take the ids from here up.
constexpr int16_t FIRST_ALLIED_SHIP_ID = 3000;
// A ship class brings its lift to an invasion from this value up.
constexpr int16_t LEAST_INVASION_LIFT = 100;
// Ships this damaged stay out of an invasion.
constexpr int16_t UNFIT_SHIP_DAMAGE = 16;
// Movement points left that make a hex close.
constexpr int32_t CLOSE_POINTS = 49;
// No assault is weighed before this turn, nor in January to July of the years before
// this one.
constexpr int16_t FIRST_ASSAULT_TURN = 10;
constexpr int16_t FIRST_ASSAULT_MONTH = 8;
constexpr int16_t YEAR_ASSAULTS_ALL_YEAR = 43;
// In the Decembers from this year on a target without an airfield is not worth leaving for.
constexpr int16_t AIRFIELDS_ONLY_YEAR = 43;
constexpr int16_t DECEMBER = 12;
// Headquarters radius codes: a command radius of capacity - 100 hexes.
constexpr int16_t FIRST_RADIUS_CODE = 100;
// The codes give radii of 0 to 19 hexes: a capacity of 107 reaches 7.
constexpr int16_t LAST_RADIUS_CODE = 119;
// Starting score when there is no default stage, so that a qualifying base scoring below it can
// win.
constexpr int32_t NO_STAGE_SCORE = 999;
// Strength sums, the local attack's tally, the stage scores and the need weighed before
// leaving a base are kept in 32 bits: a 16-bit total wraps past 32767 (65535 unsigned)
// and would make a massed force read as a weak one.

// A location of a's side; an id below 1 is of every side.
bool IsOfSide(int16_t a, int16_t location) { return IsSameSide(a, location) != SIDE_DIFFERENT; }
// Because an id below 1 belongs to every side, this is false for a missing location. Callers that
// need a real base must test the id as well.
bool IsNotOfSide(int16_t a, int16_t location) { return IsSameSide(a, location) == SIDE_DIFFERENT; }

// A row for reading: ids outside the table read as an empty row.
const Location& Read(int32_t id) {
  // One shared row of default values stands in for every bad id, so callers can compare fields
  // without testing the id first. It is handed out const and must not be written.
  static const Location kNone{};
  return IsLocationId(id) ? gLocations[id] : kNone;
}

// Points left at the row's hex after the latest fill; a hex off the grid gives 0 and so reads as
// not reached.
int32_t PointsAt(const Location& row) {
  const int32_t cell = HexGridIndex(row.x, row.y);
  return cell >= 0 ? gHexRangeGrid[cell] : 0;
}

// The task force of the ship, 0 when it sails in none.
int16_t TaskForceOfShip(int32_t ship) {
  // A ship outside a task force gives 0, as does a bad id, so callers need only compare with 0.
  if (!IsShipId(ship)) return 0;
  const int16_t taskForce = gShips[ship].taskForceId;
  return IsTaskForceId(taskForce) ? taskForce : 0;
}

// Capacities of 1 to 19 lie below the radius codes, so a headquarters counted here never matches
// IsTargetInHqRadius.
bool HasSmallHqCommand(int16_t hq) {
  const int16_t capacity = Read(hq).capacity;
  return capacity >= 1 && capacity <= 19;
}

// Compares the ordered hex, not the present one: a unit still far away already counts as bound for
// the place.
bool IsBoundForHexOf(const Location& unit, const Location& place) {
  return unit.destX == place.x && unit.destY == place.y;
}

// The base of the location's side with a port that the last fill reached best.
int16_t BestReachedPort(int16_t location, bool validOnly) {
  // Reads the grid as the caller left it, so the caller must fill it from the location first.
  return FindBestReachedPort(
      [&](int16_t id) { return IsOfSide(location, id) && (!validOnly || IsLocationValid(id)); });
}

// Score of a base as the stage of an operation against the objective; lower is better.
int32_t StageScore(const Location& base, int16_t baseId, int16_t objective, int32_t supplyFloor) {
  // A garrison of 1250, a route of 6, port 5 and airfield 4 score -12 + 24 - 5 - 4 + 50 = 53. The
  // garrison is divided in whole hundreds, so 1200 and 1299 weigh the same.
  int32_t score =
      -(base.garrisonValue / 100) + 4 * LocationRouteLength(baseId, objective) - base.port - base.airfield + 50;
  // Short supply or fuel costs 5 in all, even when both are lacking. An airfield below 4 costs 25,
  // as much as more than six steps of route.
  if (base.supply < supplyFloor || base.fuel < 10000) score += 5;
  if (base.airfield < 4) score += 25;
  return score;
}

// Makes the new base hq's target, dropping its next target.
bool SwitchTarget(Location& hq, int16_t target) {
  // The old landing target was picked to go with the old target, so it is cleared in the same
  // step. Returns true so that callers can end with it.
  hq.target = static_cast<uint16_t>(target);
  hq.landingTarget = 0;
  return true;
}

// hq's units at the base that may join a local attack on the enemy base.
bool MayJoinLocalAttack(const Location& hq, int16_t hqId, int16_t id, int16_t base, int16_t enemy, int32_t def,
                        int32_t sum) {
  // Besides the side and location checks, a unit must share the headquarters' plan, have
  // experience of at least 55 and fatigue below 50, and stand in the base's hex.
  const Location& unit = gLocations[id];
  if (!IsInActiveModule(unit.controlTag) || IsNotOfSide(hqId, id) || !IsLocationValid(id)) return false;
  if (unit.experience <= 54 || !IsLocationId(unit.hq) || gLocations[unit.hq].hqPlan != hq.hqPlan) return false;
  if (unit.fatigue >= 50 || !IsSameHex(id, base)) return false;
  // A unit already assigned to a base joins only when it is aimed at this same enemy, so other
  // commitments are not broken.
  if (unit.assignedBase >= 1 && unit.target != static_cast<uint16_t>(enemy)) return false;
  // An undefended base takes one unit of any size.
  if (def >= 1 && unit.assault >= 40 * def) return false;
  // Units of strength 9 or less are taken only after stronger ones have lifted the tally above the
  // defence. Against a defence of 20 they wait for a tally of 21, so the order of ids matters.
  if (unit.assault <= 9 && sum <= def) return false;
  return unit.type == LOC_TYPE_AA_UNIT || unit.type == LOC_TYPE_INFANTRY || unit.type == LOC_TYPE_ARTILLERY ||
         unit.type == LOC_TYPE_ENGINEER;
}

}  // namespace

// The unit itself is left out, so a true result means that another unit of its side is in the hex.
// The side fields are compared directly.
bool HasFriendlyGroundUnitAtHex(int16_t unit, int32_t x, int32_t y) {
  if (!IsLocationRow(unit)) return false;
  int16_t side = gLocations[unit].side;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    if (id != unit && row.side == side && row.type > 0 && row.x == x && row.y == y) return true;
  }
  return false;
}

// Units are found through the ship that carries them, since the scan goes from unit to ship to
// task force. The total is also stored as the task force's garrisonValue, so calling this
// refreshes that field.
int32_t SumTaskForceTroopStrength(int16_t taskForce) {
  if (!IsLocationId(taskForce)) return 0;
  int32_t total = 0;
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.carryingShip < 1 || TaskForceOfShip(row.carryingShip) != taskForce || !IsOfSide(taskForce, id)) continue;
    total += row.assault;
  }
  gLocations[taskForce].garrisonValue = total;
  return total;
}

// Each fleet counted here also gets its garrisonValue refreshed by the inner sum.
int32_t SumTroopsAboardInHex(int16_t a, int16_t location) {
  int32_t total = 0;
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    const Location& fleet = gLocations[id];
    if (fleet.troopsAboard == 0 || !IsOfSide(a, id) || !IsSameHex(id, location)) continue;
    total += SumTaskForceTroopStrength(id);
  }
  return total;
}

// A unit at sea answers with the strength of its whole task force, not just its own. Ashore, or on
// a ship in no task force, it gives its own assault value, and a bad id gives 0.
int32_t SumCarriedStrength(int16_t unit) {
  const Location& row = Read(unit);
  const int16_t taskForce = TaskForceOfShip(row.carryingShip);
  return taskForce == 0 ? row.assault : SumTaskForceTroopStrength(taskForce);
}

// Leaves out units with fatigue of 50 or more and units assigned to a base, so this is the
// strength free to act, not the whole garrison.
int32_t SumFriendlyStrengthInHex(int16_t location) {
  if (!IsLocationId(location)) return 0;
  int32_t total = 0;
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.fatigue < 50 && row.assignedBase <= 0 && IsOfSide(location, id) && IsSameHex(id, location)) {
      total += row.assault;
    }
  }
  return total;
}

// Counts units in the hex together with those ordered there. A unit that is both is added once.
int32_t SumEnemyGroundStrengthAt(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const Location& place = gLocations[location];
  int32_t total = 0;
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    const Location& row = gLocations[id];
    if (IsNotOfSide(location, id) && (IsSameHex(id, location) || IsBoundForHexOf(row, place))) total += row.assault;
  }
  return total;
}

// A base id below 1 is refused first, as it could otherwise match fleets that have no ordered
// destination.
bool IsEnemyConvoyBoundForBase(int16_t base) {
  if (base < 1) return false;
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    const Location& fleet = gLocations[id];
    if (fleet.type == LOC_TYPE_TASK_FORCE && fleet.orderedDestination == base && fleet.troopsAboard != 0 &&
        IsNotOfSide(base, id)) {
      return true;
    }
  }
  return false;
}

// Searches a square of 9 columns and rows either way, not a true hex radius. Bases without planes
// are never chosen, and the lowest id wins a tie.
int16_t FindBestEnemyBaseNear(int16_t a, int16_t place) {
  if (!IsLocationId(place)) return 0;
  const Location& near = gLocations[place];
  int16_t best = 0;
  int32_t bestPlanes = 0;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& base = gLocations[id];
    if (std::abs(base.x - near.x) >= 10 || std::abs(base.y - near.y) >= 10 || !IsNotOfSide(a, id)) continue;
    if (base.planeCount > bestPlanes) {
      best = id;
      bestPlanes = base.planeCount;
    }
  }
  return best;
}

// Considers ungarrisoned bases with a negative airBalance and skips those a convoy with troops is
// already heading for. Their worth is taken off the distance: 14 hexes less 6 points of facilities
// scores 8 and qualifies, while 17 hexes scores 11 and fails the limit of 10.
int16_t FindNearestEnemyBaseInArea(int16_t a, int16_t area) {
  int16_t best = 0;
  int32_t bestScore = 10;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& base = gLocations[id];
    if (base.airBalance >= 0 || base.type == LOC_TYPE_PRIMARY_AIRFIELD || base.garrisonValue >= 1) continue;
    if (!IsNotOfSide(a, id) || !IsLocationValid(id) || GetLocationTheatre(id) != area) continue;
    if (IsEnemyConvoyBoundForBase(id)) continue;
    const int32_t score = LocationDistance(a, id) - base.airfieldTarget - base.capacity - base.port - base.airfield;
    if (score < bestScore) {
      best = id;
      bestScore = score;
    }
  }
  return best;
}

// The highest points left means the nearest by the fill's costs. Starting from 0 rules out ports
// the fill did not reach, and the answer is 0 when none is accepted.
int16_t FindBestReachedPort(const std::function<bool(int16_t)>& accepts) {
  int16_t best = 0;
  int32_t bestPoints = 0;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& base = gLocations[id];
    if (base.port <= 0 || !accepts(id)) continue;
    const int32_t points = PointsAt(base);
    if (points > bestPoints) {
      best = id;
      bestPoints = points;
    }
  }
  return best;
}

int16_t FindNearestOwnPort(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const Location& row = gLocations[location];
  FloodFillMoveCosts(row.x, row.y, 100, 0, row.side);
  return BestReachedPort(location, false);
}

// With no port reached, the existing orders stay as they are. The heading is taken while the grid
// still holds the fill from this location's own hex.
void RouteToNearestFriendlyBase(int16_t location) {
  if (!IsLocationId(location)) return;
  Location& row = gLocations[location];
  FloodFillMoveCosts(row.x, row.y, 100, 1, row.side);
  const int16_t port = BestReachedPort(location, true);
  if (port == 0) return;
  SetHeadingFromSearchGrid(location);
  row.destination = port;
  row.destX = gLocations[port].x;
  row.destY = gLocations[port].y;
}

// Requires at least 3000 of port capacity beyond the need: a need of 2000 takes a port of 5000.
// Bases already marked busy for the day's planning are passed over, as are those 60 or more away.
int16_t FindNearestFriendlyPortWithLift(int16_t a, int32_t need, int16_t location) {
  int16_t best = 0;
  int32_t bestDistance = 60;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& base = gLocations[id];
    if (base.portCargoCapacity <= need + 2999 || base.hasOrderedDestination != 0 || !IsOfSide(a, id)) continue;
    const int32_t distance = LocationDistance(location, id);
    if (distance < bestDistance) {
      best = id;
      bestDistance = distance;
    }
  }
  return best;
}

// The range of ship ids follows the acting side, not hq, so hq must belong to the side now being
// planned. A ship counts when its task force, or else its base, is the home base or has it as its
// own home base.
int32_t SumHomeBaseLiftCapacity(int16_t hq) {
  const int16_t home = GetHomeBase(hq);
  const bool allied = gAiActingSide == SIDE_ALLIED;
  const int32_t first = allied ? FIRST_ALLIED_SHIP_ID : 1;
  const int32_t last = allied ? MAX_SHIPS - 1 : FIRST_ALLIED_SHIP_ID - 1;
  int32_t total = 0;
  for (int32_t id = first; id <= last; ++id) {
    const Ship& ship = gShips[id];
    const int16_t place = ship.taskForceId != 0 ? ship.taskForceId : ship.baseId;
    if (ship.arrivalTurn >= 1 || place == 0 || ship.damage >= UNFIT_SHIP_DAMAGE) continue;
    const int16_t lift = ShipClassCapacity(id);
    if (lift < LEAST_INVASION_LIFT) continue;
    if (place == home || (IsLocationId(place) && gLocations[place].homeBase == home)) total += lift;
  }
  return total;
}

// One headquarters of the side within reach is enough; it need not be hq itself.
bool IsTargetInHqRadius(int16_t hq, int16_t target) {
  for (int16_t id = FIRST_HQ_ID; id <= LAST_HQ_ID; ++id) {
    const int16_t code = gLocations[id].capacity;
    if (code < FIRST_RADIUS_CODE || code > LAST_RADIUS_CODE || !IsOfSide(hq, id)) continue;
    if (LocationDistance(id, target) <= code - FIRST_RADIUS_CODE) return true;
  }
  return false;
}

// Weighs infantry ordered into the target's hex and standing next to it, with movement points and
// reach to spare. It refills the shared grid from the target, so an earlier fill is lost to the
// caller.
int32_t SumFriendlyAssaultStrengthNear(int16_t hq, int16_t target) {
  if (gCampaignState.turn < FIRST_ASSAULT_TURN ||
      (gCampaignState.year < YEAR_ASSAULTS_ALL_YEAR && gCampaignState.month < FIRST_ASSAULT_MONTH)) {
    return 0;
  }
  if (!IsLocationId(hq) || !IsLocationId(target)) return 0;
  const Location& goal = gLocations[target];
  FloodFillMoveCosts(goal.x, goal.y, 100, 0, gLocations[hq].side);
  int32_t total = 0;
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    const Location& unit = gLocations[id];
    if (!IsOfSide(hq, id) || !IsLocationValid(id)) continue;
    if (!IsBoundForHexOf(unit, goal) || unit.movePoints <= 24 || PointsAt(unit) <= CLOSE_POINTS) continue;
    if (LocationDistance(id, target) >= 2 || unit.experience <= 54 || unit.assignedBase >= 1) continue;
    if (unit.type != LOC_TYPE_INFANTRY || IsSameHex(id, target)) continue;
    // An assault value of 100 gives 100, plus 25 within command range, plus 50 when stacked with
    // its own small headquarters that is also moving on the target: 175 in all.
    total += unit.assault;
    if (IsInCommandOrCorpsHqRange(id)) total += unit.assault / 4;
    const Location& command = Read(unit.hq);
    if (IsLocationId(unit.hq) && IsSameHex(id, unit.hq) && HasSmallHqCommand(unit.hq) &&
        IsBoundForHexOf(command, goal) && command.movePoints > 24) {
      total += unit.assault / 2;
    }
  }
  return total;
}

// Passes over the headquarters' current target, threatened bases and bases without supply, so that
// attacks start only from bases with strength to spare.
void ScanBasesForLocalAttacks(int16_t hq) {
  if (gCampaignState.turn < FIRST_ASSAULT_TURN || !IsLocationId(hq)) return;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& base = gLocations[id];
    if (!IsOfSide(hq, id) || !IsLocationValid(id) || gLocations[hq].target == static_cast<uint16_t>(id)) continue;
    if (base.threat < 1 && base.supply > 0) LaunchLocalAttack(hq, id);
  }
}

// Picks the enemy base best reached from this one, compares strengths, and then orders units out
// one at a time until the tally suffices. The tests all come before the first order, so a refused
// attack changes no unit.
void LaunchLocalAttack(int16_t hqId, int16_t baseId) {
  if (!IsLocationId(hqId) || !IsLocationId(baseId)) return;
  const Location& hq = gLocations[hqId];
  const Location& base = gLocations[baseId];
  FloodFillHexRange(base.x, base.y, 100, hq.side);
  const int32_t own = SumFriendlyStrengthInHex(baseId);
  if (own < 1) return;

  int16_t enemy = 0;
  int32_t enemyPoints = 0;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& row = gLocations[id];
    if (!IsInActiveModule(row.controlTag) || !IsNotOfSide(hqId, id) || !IsLocationValid(id)) continue;
    const int32_t points = PointsAt(row);
    // At least half of the 100 points must be left on arrival, which keeps the attack local.
    if (points < 50 || IsSameHex(id, baseId)) continue;
    if (row.port + row.airfield + row.capacity + row.airfieldTarget <= 0) continue;
    if (points > enemyPoints) {
      enemy = id;
      enemyPoints = points;
    }
  }
  if (enemy == 0) return;

  const Location& target = gLocations[enemy];
  const int32_t def = OwnGroundStrengthBoundForHex(enemy);
  // Strength is scaled by the points left: 300 at 80 points counts as 240, enough against a
  // defence of 60 but not 61. A port of 2 also caps the defence that may be attacked at 299.
  if (own * enemyPoints / 100 + target.threat < 4 * def || def > 100 * target.port + 99) return;

  int32_t sum = 0;
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    if (!MayJoinLocalAttack(hq, hqId, id, baseId, enemy, def, sum)) continue;
    Location& unit = gLocations[id];
    SetHeadingFromSearchGrid(id);
    unit.aiAssignment = hqId;
    unit.destination = enemy;
    unit.destX = target.x;
    unit.destY = target.y;
    // Readiness is lost only when the target changes, so repeating the same order on later days
    // does not undo the preparation.
    if (unit.target != static_cast<uint16_t>(enemy)) {
      unit.target = static_cast<uint16_t>(enemy);
      unit.readiness = 0;
    }
    sum += unit.guns + unit.assault;
    if (IsInCommandOrCorpsHqRange(id)) sum += unit.assault / 4;
    // Against a defence of 20, units stop joining once the tally passes 80, and the rest stay to
    // hold the base. An undefended target takes a single unit.
    if (def < 1 || sum > 4 * def) return;
  }
}

// The stage recorded on the target takes precedence and is copied to the headquarters. Only when
// it is missing or in enemy hands does the headquarters' own stage serve.
void TallyInvasionLoadAtStage(int16_t hqId, int16_t target) {
  if (!IsLocationId(hqId) || !IsLocationId(target)) return;
  Location& hq = gLocations[hqId];
  int16_t stage = gLocations[target].hqBase;
  if (stage < 1 || IsNotOfSide(hqId, stage)) {
    stage = hq.hqBase;
  } else {
    hq.hqBase = stage;
  }
  int32_t total = 0;
  for (int16_t id = FIRST_HQ_ID; id <= LAST_GROUND_ID; ++id) {
    // Jumps over the base rows, so only headquarters and ground units are tallied.
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    const Location& unit = gLocations[id];
    if (unit.target != static_cast<uint16_t>(target)) continue;
    bool counts = false;
    if (unit.carryingShip < 1) {
      counts = IsSameHex(id, stage);
    } else {
      const int16_t fleet = TaskForceOfShip(unit.carryingShip);
      // Troops aboard count only when their fleet was ordered to the stage and has arrived there.
      counts = fleet != 0 && gLocations[fleet].orderedDestination == stage && IsSameHex(fleet, stage);
    }
    if (counts) total += CalcUnitLoadCost(id);
  }
  hq.supplyCapacity = total;
  if (IsLocationId(stage)) gLocations[stage].sealiftQuota = total;
}

// Starts from the planned base, or the home base when the former is lost or has a negative
// airBalance, and lets a better scoring base replace it.
int16_t ChooseStageBase(int16_t hqId, int16_t objective) {
  if (!IsLocationId(hqId)) return 0;
  const Location& hq = gLocations[hqId];
  // The floor rises by 10000 a year: 20000 in year 42, 30000 in 43.
  const int32_t supplyFloor = (gCampaignState.year - 40) * 10000;

  int16_t chosen = hq.hqPlanBase;
  if (IsNotOfSide(hqId, chosen) || Read(chosen).airBalance < 0) chosen = GetHomeBase(hqId);
  int32_t best = NO_STAGE_SCORE;
  if (chosen >= 1) {
    const Location& base = Read(chosen);
    // The default is kept even when the enemy holds the air over it, at a price.
    best = StageScore(base, chosen, objective, supplyFloor);
    // The penalties add up: an airBalance of -150 costs 100, and a garrison weaker than the threat
    // another 50.
    if (base.airBalance < 0) best += 50;
    if (base.airBalance < -100) best += 50;
    if (base.garrisonValue < base.threat) best += 50;
  }
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& base = gLocations[id];
    if (base.port <= 2 || base.hq != hqId || base.threat >= base.garrisonValue || !IsOfSide(hqId, id)) continue;
    // A smaller airfield needs a stronger air position: level 4 or more passes with a balance of
    // 100, levels 2 and 3 need 200.
    const bool airCover = (base.airfield > 3 && base.airBalance > 99) || (base.airfield > 1 && base.airBalance > 199);
    if (!airCover) continue;
    const int32_t score = StageScore(base, id, objective, supplyFloor);
    // A tie keeps the earlier choice, so the default is not dropped for an equal base.
    if (score < best) {
      best = score;
      chosen = id;
    }
  }
  // The link is stored both ways. Later calls find the stage on the objective and need not choose
  // again.
  if (IsLocationId(objective)) gLocations[objective].hqBase = chosen;
  if (IsLocationId(chosen)) gLocations[chosen].target = static_cast<uint16_t>(objective);
  return chosen;
}

// Adds up what is near the target and what waits at the stage, choosing a stage if the target has
// no usable one. It also rebuilds the stage's sealiftQuota and may re-aim units, so it is not a
// free query.
bool IsAssaultReady(int16_t hqId, int16_t target) {
  if (!IsLocationId(hqId) || !IsLocationId(target)) return false;
  const int32_t defence = gLocations[target].garrisonValue;
  int32_t gathered = SumFriendlyAssaultStrengthNear(hqId, target) + 2 * gLocations[target].threat;
  int16_t stage = gLocations[target].hqBase;
  if (stage < 1 || IsNotOfSide(hqId, stage)) {
    stage = ChooseStageBase(hqId, target);
    gLocations[hqId].hqBase = stage;
  }
  // Ids up to the last headquarters are refused, since the stage must be a base.
  if (stage <= LAST_HQ_ID || !IsLocationId(stage)) return false;

  Location& stageBase = gLocations[stage];
  stageBase.sealiftQuota = 0;
  int32_t engineering = 0;
  int32_t artillery = 0;
  bool enough = false;
  for (int16_t id = FIRST_HQ_ID; id <= LAST_GROUND_ID; ++id) {
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    Location& unit = gLocations[id];
    if (unit.target != static_cast<uint16_t>(target) || IsNotOfSide(hqId, id)) continue;
    // Once the force suffices, the remaining units aimed at the target are turned to the stage
    // instead and add nothing to the lift needed.
    if (enough) {
      unit.target = static_cast<uint16_t>(stage);
      continue;
    }
    if (id == hqId || unit.fragmentOf == hqId || unit.readiness <= 75) continue;
    if (!IsSameHex(id, stage) && !IsCarriedUnitAtSameHex(id, stage)) continue;
    stageBase.sealiftQuota += CalcUnitLoadCost(id);
    gathered += unit.guns + unit.assault;
    // Readiness of 100 or more counts the unit twice; 76 to 99 counts it once.
    if (unit.readiness > 99) gathered += unit.guns + unit.assault;
    engineering += unit.engineers;
    artillery += unit.guns;
    // Against a defence of 200, gathering stops above 1500.
    enough = gathered > 5 * defence + 500;
  }
  // A defence of 200 asks for 900: 700 gathered with 60 engineers and 140 guns just passes. From
  // 3500 gathered the defence no longer matters.
  return gathered >= 3500 || gathered + engineering + artillery >= 300 + 3 * defence;
}

// Tries easier nearby targets first, then weighs strength against need and finally rolls dice. It
// can change the headquarters' target and landing target, so two calls in a row may differ.
bool CanLeaveFriendlyBase(int16_t hqId, int16_t baseId) {
  if (!IsLocationId(hqId) || !IsLocationId(baseId)) return false;
  Location& hq = gLocations[hqId];
  const int16_t targetId = static_cast<int16_t>(hq.target);
  const int16_t next = hq.landingTarget;
  const int16_t stageId = hq.hqBase;
  const Location& target = Read(targetId);
  const Location& stage = Read(stageId);

  // A weakly held enemy base right next to the stage base comes first.
  const int16_t nearest = stage.nearestEnemyBase;
  if (IsLocationId(stageId) && IsLocationId(nearest) && stage.rearDepth <= 1) {
    const Location& x = gLocations[nearest];
    if (x.airfield + x.airfieldTarget >= 1 && x.garrisonValue <= 24) return SwitchTarget(hq, nearest);
  }
  const int16_t airbase = NearestEnemyAirbase(baseId);
  if (IsLocationId(airbase) && OwnGroundStrengthBoundForHex(airbase) <= 9) {
    const Location& e = gLocations[airbase];
    // With a garrison of 30 there, the present target must hold more than 60 and the stage more
    // than 120, so the detour is both easier and well covered.
    if (LocationDistance(airbase, baseId) <= 5 && e.x >= 17 && e.airfield + e.airfieldTarget >= 1 &&
        2 * e.garrisonValue < target.garrisonValue && 4 * e.garrisonValue < stage.garrisonValue) {
      return SwitchTarget(hq, airbase);
    }
  }
  // Comes after the two switches above, so a weak airfield close by can still be taken in
  // December.
  if (gCampaignState.month == DECEMBER && gCampaignState.year >= AIRFIELDS_ONLY_YEAR && target.airfield < 1) {
    return false;
  }
  if (IsLocationId(next)) {
    const Location& n = gLocations[next];
    // With 30 at the next target, 90 at the present one and 200 at the stage, all three strength
    // tests pass: 100 < 120, 60 < 90 and 120 < 200. A stage at least twice as strong as both
    // garrisons together keeps the present target.
    if (LocationDistance(next, baseId) <= 5 && n.airfield + n.airfieldTarget >= 1 &&
        stage.garrisonValue / 2 < n.garrisonValue + target.garrisonValue && 2 * n.garrisonValue < target.garrisonValue &&
        4 * n.garrisonValue < stage.garrisonValue) {
      return SwitchTarget(hq, next);
    }
  }

  // Half of the garrison and the strength bound for the hex: 200 and 100 give a need of 151.
  int32_t need = (OwnGroundStrengthBoundForHex(targetId) + target.garrisonValue) / 2 + 1;
  // A landing target is kept only while it lies within one hex of the target and is not in
  // friendly hands.
  if (next >= FIRST_BASE_ID) {
    if (LocationDistance(targetId, next) >= 2 || IsSameSide(next, hqId) != SIDE_DIFFERENT ||
        (need < 2 && OwnGroundStrengthBoundForHex(next) > 0)) {
      hq.landingTarget = 0;
    }
  }
  const int32_t distance = LocationDistance(targetId, baseId);
  const int32_t supplySide = SumHexGroundStrength(hq.hqPlanBase);
  const int32_t stageSide = SumHexGroundStrength(stageId);
  // The larger of the two is taken, not the sum, because both bases may be the same one and would
  // count twice.
  int32_t own = std::max(supplySide, stageSide);
  if (target.threat >= 1) own += target.threat;
  const int32_t opposed = SumEnemyGroundStrengthAt(targetId);
  const bool lucky = RollRandom(100) + 10 >= opposed;
  if (target.threat >= 1) need /= 2;
  if (!lucky) {
    need /= 2;
    own += opposed;
  }
  // With a need of 151, a distance of 5 and an airBalance of 40, a strength of 196 is enough. Up
  // to turn 30 strength is not asked for, though the rolls below can still refuse.
  const bool go = (need <= 29 && distance <= 6) || own >= target.airBalance + need + distance || own >= 2 * need ||
                  gCampaignState.turn <= 30;
  if (!go || RollRandom(need) > 500) return false;
  const int32_t margin = RollRandom(need);
  // The roll comes before the airfield test, so it is drawn for every target that gets here.
  // Swapping the two would change the sequence of later rolls.
  if (RollRandom(250) < margin && target.airfield <= 0) return false;
  // Cleared first because the jump-off base is chosen only while this field is empty; otherwise
  // the base of an earlier operation would stay.
  hq.forwardAirBase = 0;
  SetInvasionJumpOffBase(hqId);
  return true;
}
