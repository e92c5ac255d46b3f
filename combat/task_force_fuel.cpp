/*
 * Judges whether task forces have the endurance for their trip, and refuels, redirects or recalls
 * those that fall short; it also picks source bases for cargo, tanker, resource and oil runs.
 * RunTaskForceFuelCheck first serves groups that have met their replenishment force, then passes
 * moving forces to CheckTaskForceFuel, which scales its thresholds by the hexes
 * CheckTaskForceFuelRange returns. The run senders score bases by spare stock against distance and
 * write the winner into the task force's row. The shared state is the gLocations rows, where
 * destination is the present leg and orderedDestination the one after it. Code that sets the
 * route-search globals puts their former values back.
 */
#include "combat/task_force_fuel.h"

#include <cstdlib>

#include "ai/operations/ship_pickers.h"
#include "combat/task_force_logistics.h"
#include "turn/fuel_use.h"
#include "turn/naval_movement.h"
#include "world/base_queries.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/world_constants.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_movement.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

// Where the fuel check's banner is shown.
constexpr int16_t FUEL_CHECK_BANNER_LOCATION = 549;
// The home industry base that resource and oil runs feed, and the base where a run's
// other ships are left (the centre of the hexes whose bases feed it directly).
constexpr int16_t HOME_INDUSTRY_BASE = 342;
constexpr int16_t HOME_FLEET_BASE = 344;
// Endurance points per hex a task force must keep for its trip, and the floor below
// which an idle one is called home.
constexpr int32_t ENDURANCE_PER_HEX_CHECK = 65;
constexpr int32_t ENDURANCE_PER_HEX_HOME = 60;
// The test against this is strict, so a replenishment force needs at least 100 fuel aboard to
// serve anyone.
constexpr int32_t REFUEL_AT_SEA_MIN_FUEL = 99;

// gComputerSide can hold AI_PLAYS_BOTH instead of a side, so comparing it with the side alone
// would miss games where the computer plays both.
bool IsOnComputerSide(int16_t side) {
  return side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
}

// The id range is tested first because the second half indexes gLocations with it.
bool IsTaskForceRow(int16_t id) {
  return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE;
}

// A present base (not a row left empty) that may serve as a run's source.
bool IsPresentBase(int16_t id) {
  // The validity call needs this flag, but its value is not used here.
  bool layOutPending = false;
  return IsBaseId(id) && IsLocationValidAsItStands(id, layOutPending);
}

// A surface group keeps the computer's attention on itself; any other task force is
// freed of an assignment that was no base.
void ClearMissionHqOnReturn(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  if (row.mission == TF_MISSION_SURFACE_COMBAT) {
    row.aiAssignment = taskForce;
  } else if (row.aiAssignment < FIRST_BASE_ID) {
    row.aiAssignment = 0;
  }
}

// The hex the task force must reach: its target force's goal, else its destination
// base, else its pending hex, else where it stands.
void GoalHexOf(const Location& row, int32_t& x, int32_t& y) {
  // Start from the force's own hex, so every path that finds no better goal still leaves a usable
  // answer.
  x = row.x;
  y = row.y;
  if (row.moveGroup < FIRST_TF_ID) {
    if (row.destination >= FIRST_BASE_ID && IsLocationId(row.destination)) {
      x = gLocations[row.destination].x;
      y = gLocations[row.destination].y;
    } else if (row.homeX > 0 && row.homeY > 0) {
      // Both coordinates must be positive; zero means that no pending hex is set.
      x = row.homeX;
      y = row.homeY;
    }
    return;
  }
  if (!IsTaskForceId(row.moveGroup)) return;
  const Location& target = gLocations[row.moveGroup];
  // Without a goal of its own the target force is measured where it stands.
  x = target.x;
  y = target.y;
  if (row.homeX < 1 || row.homeY < 1) {
    if (IsLocationId(target.destination)) {
      x = gLocations[target.destination].x;
      y = gLocations[target.destination].y;
    }
  } else if (target.homeX > 0 && target.homeY > 0) {
    x = target.homeX;
    y = target.homeY;
  }
}

bool CarriesNothing(const Location& row) {
  return row.cargoLoad == 0 && row.troopsAboard == 0 && row.aircraftAboard == 0;
}

bool IsAtHomeBaseHex(const Location& row) {
  return IsLocationId(row.homeBase) && gLocations[row.homeBase].x == row.x &&
         gLocations[row.homeBase].y == row.y;
}

// Combat groups that met their replenishment group at sea fill up and turn to their target.
void RefuelAtMeetings() {
  for (int16_t group = FIRST_TF_ID; group < MAX_LOCATIONS; ++group) {
    if (!IsLocationValid(group)) continue;
    const Location& oiler = gLocations[group];
    if (oiler.type != LOC_TYPE_TASK_FORCE || oiler.mission != TF_MISSION_REPLENISHMENT ||
        oiler.fuelAboard <= REFUEL_AT_SEA_MIN_FUEL) {
      continue;
    }
    TickUserInterface();
    for (int16_t client = FIRST_TF_ID; client < MAX_LOCATIONS; ++client) {
      Location& row = gLocations[client];
      // A client must name this force in moveGroup, have a base as target and stand in the same
      // hex.
      if (row.type != LOC_TYPE_TASK_FORCE || row.mission == TF_MISSION_REPLENISHMENT ||
          !IsBaseId(row.target) || row.moveGroup != group ||
          row.tfEndurance >= oiler.tripFuelNeed || !IsLocationValid(client) ||
          !IsSameHex(client, group)) {
        continue;
      }
      RefuelWithinTaskForce(client);
      // With moveGroup cleared and destination set to the target base, GoalHexOf measures the
      // later fuel check to that base and no longer to the replenishment force.
      row.moveGroup = 0;
      row.refuelAt = 0;
      row.orderedDestination = 0;
      row.destination = static_cast<int16_t>(row.target);
      SetLocationDestination(client, static_cast<int16_t>(row.target));
      if (row.mission == TF_MISSION_SURFACE_COMBAT) row.mission = TF_MISSION_BOMBARDMENT;
    }
  }
}

// Works in stages: leave if the endurance suffices, refuel on the spot if possible, ask for
// replenishment, resume an interrupted trip, then either order unloading or turn for home. The
// only caller has already checked that the row is a valid, moving task force.
void CheckTaskForceFuel(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  TickUserInterface();
  const int32_t hexes = CheckTaskForceFuelRange(taskForce);
  // A trip of 10 hexes needs more than 650: 651 returns here, 650 goes on. At 0 hexes any positive
  // endurance is enough.
  if (row.tfEndurance > ENDURANCE_PER_HEX_CHECK * hexes) return;

  const int16_t base = BaseAtLocationHex(taskForce);
  const bool enemyHere = IsEnemyTaskForceInHex(taskForce);
  // An enemy task force in the hex rules out both ways of refuelling, but the replenishment order
  // below is still given.
  if (base == 0 && !enemyHere) {
    RefuelWithinTaskForce(taskForce);
  } else if (base > 0 && gLocations[base].side == row.side && gLocations[base].fuel > 0 &&
             row.mission != TF_MISSION_FAST_TRANSPORT && row.needsFuel != 0 && !enemyHere) {
    ReplenishTaskForceAtBase(taskForce);
  }
  SendTaskForceToReplenish(taskForce);
  // Endurance is worked out afresh after the refuelling above, while hexes keeps the length
  // measured before it.
  int32_t endurance = CalcTaskForceEndurance(taskForce);

  // At its refuelling stop it sails on to where it was going.
  if (base > 0 && base != row.disbandBase && row.needsFuel == 0 && row.orderedDestination > 0 &&
      row.refuelAt == row.destination && base == row.refuelAt) {
    row.destination = row.orderedDestination;
    SetLocationDestination(taskForce, row.orderedDestination);
    // CheckMovingTaskForcesFuel skips rows without steps moved, so the force is not checked again
    // until it has moved on.
    row.stepsMoved = 0;
    row.refuelAt = 0;
    row.returnMark = 0;
    // Only this local figure doubles, which halves the bar for being called home: over 12 hexes
    // the limit is 720, so a real 400 counts as 800 and the force sails on.
    endurance *= 2;
  }

  // A convoy with resources or oil aboard must not get the unload order below unless it stands at
  // its home base.
  const bool convoyWithRawGoods = row.inConvoyPool != 0 && !IsAtHomeBaseHex(row) &&
                                  (row.resourcesAboard > 0 || row.oilAboard > 0);
  const bool transportMission =
      row.mission == TF_MISSION_FAST_TRANSPORT || row.mission == TF_MISSION_TRANSPORT;
  if (!IsTaskForceAtDestination(taskForce) || CarriesNothing(row) || convoyWithRawGoods ||
      !transportMission) {
    const bool empty = row.troopsAboard == 0 && row.aircraftAboard == 0 &&
                       row.suppliesAboard == 0 && row.fuelAboard == 0;
    // Over 10 hexes the limit is 600, below the 650 of the first test, so a force with 620 goes
    // through the refuelling steps yet keeps its destination. Forces with a run, a landing or
    // cargo are not recalled.
    if (endurance < ENDURANCE_PER_HEX_HOME * hexes && row.missionKind != TF_KIND_BARGE &&
        row.oilRun == 0 && row.resourceRun == 0 && row.landingOrdered < 1 && empty &&
        IsLocationId(row.homeBase)) {
      row.destination = row.homeBase;
      SetLocationDestination(taskForce, row.homeBase);
      row.retirement = 0;
      row.moveGroup = 0;
      ClearMissionHqOnReturn(taskForce);
    }
  } else {
    // A loaded transport at its destination hands its cargo over.
    row.carrier = LOAD_ORDER_UNLOAD;
  }
}

// What the side's cargo or tanker forces already bound empty for the base will lift.
int32_t CommittedLift(int16_t base, int16_t side, int16_t except, bool oil) {
  int32_t lift = 0;
  for (int16_t taskForce = FIRST_TF_ID; taskForce < MAX_LOCATIONS; ++taskForce) {
    const Location& row = gLocations[taskForce];
    // The asking force is left out, so that an earlier order of its own to this base does not
    // count against it.
    if (taskForce == except || row.type != LOC_TYPE_TASK_FORCE || row.side != side ||
        row.destination != base) {
      continue;
    }
    const bool bound = oil ? row.missionKind == TF_KIND_TANKER && row.oilRun != 0 && row.oilAboard == 0
                           : row.missionKind == TF_KIND_CARGO && row.resourceRun != 0 &&
                                 row.resourcesAboard == 0;
    // The full capacity is counted, even if the base holds less.
    if (bound) lift += static_cast<int32_t>(row.cargoCapacity);
  }
  return lift;
}

// Sends a computer force to a base with surplus fuel or supply, with its headquarters' base as the
// following leg. If no box yields a source, the row stays unchanged.
void SendRunToBestBase(int16_t taskForce, bool fuel) {
  if (!IsTaskForceRow(taskForce)) return;
  Location& row = gLocations[taskForce];
  if (!IsOnComputerSide(row.side) || !IsHeadquartersId(row.hq)) return;
  const int16_t staging = gLocations[row.hq].hqBase;
  if (!IsBaseId(staging)) return;
  // A wider box is searched only when the narrower one gave nothing, so a modest base 30 hexes off
  // beats a rich one 45 off. The limit is exclusive: the first pass reaches 39 hexes on each axis.
  for (int32_t box : {40, 60, 80}) {
    int16_t best = 0;
    int32_t bestScore = 0;
    for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
      const Location& b = gLocations[base];
      // With 5000 fuel requested a base needs at least 20000 in stock, since 2 * 5000 + 9999 must
      // be less. For supply, twice the requirement plus this force's port cargo capacity must be
      // exceeded.
      const bool surplus = fuel ? 2 * b.fuelRequested + 9999 < b.fuel
                                : row.portCargoCapacity + 2 * b.suppliesRequired < b.supply;
      if (b.side != row.side || !surplus || b.airBalance < 0 || b.port <= 2 ||
          (b.x == row.x && b.y == row.y) || std::abs(b.x - row.x) >= box ||
          std::abs(b.y - row.y) >= box || !IsPresentBase(base)) {
        continue;
      }
      const int32_t spare = fuel ? b.fuel - b.fuelRequested : b.supply - b.suppliesRequired;
      const int32_t legs = LocationRouteLength(base, taskForce) + LocationRouteLength(base, staging);
      // Both legs count, to the source and on to staging. A spare of 12000 over 20 hexes scores
      // 12000 / 6 = 2000, while 7000 over 8 hexes scores 7000 / 3 = 2333 and wins. The added 1
      // avoids dividing by zero on legs under 4.
      const int32_t score = spare / (legs / 4 + 1);
      // The strict comparison keeps the lowest id on a tie and never picks a score of zero.
      if (score > bestScore) {
        bestScore = score;
        best = base;
      }
    }
    if (best == 0) continue;
    row.missionKind = fuel ? TF_KIND_TANKER : TF_KIND_CARGO;
    row.destination = best;
    if (fuel) {
      row.tankerRun = 1;
    } else {
      row.cargoRun = 1;
    }
    row.hasOrderedDestination = 1;
    row.refuelAt = 0;
    SetLocationDestination(taskForce, best);
    row.orderedDestination = staging;
    return;
  }
}

// Picks a source of oil or resources for the home industry base, makes that base both home and
// next leg, and then regroups the ships through the home fleet base. Unlike the cargo and tanker
// search it also serves a human side.
void SendRawGoodsRunHome(int16_t taskForce, bool oil) {
  if (!IsTaskForceRow(taskForce) || !IsLocationValid(HOME_INDUSTRY_BASE)) return;
  Location& row = gLocations[taskForce];
  const Location& fleetBase = gLocations[HOME_FLEET_BASE];
  // Must run before the loop, which reads the ranges from gHexRangeGrid.
  FloodFillHexRange(fleetBase.x, fleetBase.y, 100, 0);
  const bool computerSide = IsOnComputerSide(row.side);
  int16_t best = 0;
  int32_t bestScore = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& b = gLocations[base];
    // The home islands and the bases that feed the home fleet directly are no sources.
    if ((base >= 217 && base <= 234) || (base >= 339 && base <= 354)) continue;
    if (oil && (base == 384 || base == 421)) continue;
    const int32_t cell = HexGridIndex(b.x, b.y);
    // The negative test guards the array index. Oil accepts only cells below 1, resources those
    // below 2.
    if (cell < 0 || gHexRangeGrid[cell] >= (oil ? 1 : 2)) continue;
    // For a side the computer does not play, only bases in the convoy pool qualify.
    if (b.side != row.side || b.airBalance < 0 || b.port <= 0 || std::abs(b.x - row.x) >= 50 ||
        std::abs(b.y - row.y) >= 50 || (!computerSide && b.inConvoyPool == 0)) {
      continue;
    }
    const int32_t stock = oil ? b.oil : b.resource;
    const int32_t need = oil ? b.oilRequested : b.resourcesRequested;
    // A base that requests 500 needs a stock of at least 4500, since 999 + 7 * 500 is 4499.
    if (stock <= 999 + 7 * need || !IsPresentBase(base)) continue;
    const int32_t committed = CommittedLift(base, row.side, taskForce, oil);
    // Lift already on its way raises the bar: with 3000 committed, the same base needs at least
    // 7499 + 1. This keeps several runs from chasing the same stock.
    if (committed + 999 + 7 * need >= stock) continue;
    const int32_t route = LocationRouteLength(base, taskForce);
    // Distance weighs more on oil. With 5500 left over and a route of 20, oil scores 5500 / 11 =
    // 500 and resources 5500 / 3 = 1833.
    const int32_t score = (stock - need - committed) / (route / (oil ? 2 : 10) + 1);
    if (score > bestScore) {
      bestScore = score;
      best = base;
    }
  }
  if (best == 0) return;
  if (oil) {
    row.missionKind = TF_KIND_TANKER;
    row.oilRun = 1;
  } else {
    row.missionKind = TF_KIND_CARGO;
    row.resourceRun = 1;
    row.landingOrdered = 0;
  }
  row.hasOrderedDestination = 1;
  row.destination = best;
  SetLocationDestination(taskForce, best);
  // As homeBase, this is also the far end from which CheckTaskForceFuelRange counts the second
  // leg.
  row.homeBase = HOME_INDUSTRY_BASE;
  row.orderedDestination = HOME_INDUSTRY_BASE;
  FormTaskForceFromLocationShips(taskForce, HOME_FLEET_BASE);
  if (oil) {
    FormTaskForceFromPortShips(taskForce, HOME_FLEET_BASE);
  } else {
    DetachShipsIntoNewTaskForce(taskForce, HOME_FLEET_BASE);
  }
}

}  // namespace

// Adds the way to the goal and the way between goal and home base: 12 hexes out and 8 back give
// 20, for which CheckTaskForceFuel wants more than 1300 endurance. An id that is no task force
// gives 0.
int32_t CheckTaskForceFuelRange(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  const Location& row = gLocations[taskForce];
  int32_t goalX = 0;
  int32_t goalY = 0;
  GoalHexOf(row, goalX, goalY);
  // The searches route this task force; later searches get the setting they had.
  const int16_t routed = gRouteTaskForce;
  gRouteTaskForce = taskForce;
  // A task force already on its goal has no way there to count: the route search
  // answers "no route" from a hex to itself, which would send it to refuel.
  int32_t hexes = RouteLengthBetweenHexes(row.x, row.y, goalX, goalY);
  if (row.x == goalX && row.y == goalY) hexes = 0;
  // A task force without a home base has no way back to count.
  if (IsLocationId(row.homeBase)) {
    const Location& home = gLocations[row.homeBase];
    // When home is the goal this leg is left out, for the search has no answer from a hex to
    // itself.
    if (home.x != goalX || home.y != goalY) {
      hexes += RouteLengthBetweenHexes(home.x, home.y, goalX, goalY);
    }
  }
  gRouteTaskForce = routed;
  return hexes;
}

bool IsEnemyTaskForceInHex(int16_t taskForce) {
  return IsTaskForceId(taskForce) && HasEnemyTaskForceInHex(taskForce);
}

namespace {
// The fuel check of every moving task force short of fuel for its trip; side -1 takes
// both sides.
void CheckMovingTaskForcesFuel(int16_t side) {
  for (int16_t taskForce = FIRST_TF_ID; taskForce < MAX_LOCATIONS; ++taskForce) {
    if (!IsLocationValid(taskForce)) continue;
    const Location& row = gLocations[taskForce];
    // The stored tripFuelNeed is a cheap first filter; CheckTaskForceFuel then measures the route
    // and may still find the endurance sufficient.
    if (row.type != LOC_TYPE_TASK_FORCE || row.tfEndurance >= row.tripFuelNeed ||
        row.stepsMoved <= 0 || (side >= 0 && row.side != side)) {
      continue;
    }
    CheckTaskForceFuel(taskForce);
  }
}
}  // namespace

void RunTaskForceFuelCheck() {
  ShowEventMessage(FUEL_CHECK_BANNER_LOCATION, 9, "CHECKING TF FUEL");
  TickUserInterface();
  // Meetings come first, so clients are filled and turned to their targets before the general
  // check measures them.
  RefuelAtMeetings();
  CheckMovingTaskForcesFuel(-1);
}

void CheckSideTaskForceFuel(int16_t side) {
  // Other values are refused here because a negative side would make the check take both sides.
  if (side == SIDE_JAPANESE || side == SIDE_ALLIED) CheckMovingTaskForcesFuel(side);
}

void ReturnTaskForceHome(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& row = gLocations[taskForce];
  const int16_t home = row.homeBase;
  if (!IsLocationId(home)) return;
  row.destination = home;
  // With disbandBase set to home, CheckTaskForceFuel does not take the home port for a refuelling
  // stop and sail on from it.
  row.disbandBase = home;
  row.orderedDestination = home;
  row.retirement = 0;
  row.moveGroup = 0;
  row.homeX = 0;
  row.homeY = 0;
  row.destX = gLocations[home].x;
  row.destY = gLocations[home].y;
  // ResumeTaskForceRoute copies the start hex back into the destination hex, so a resumed force
  // still heads home.
  row.startX = gLocations[home].x;
  row.startY = gLocations[home].y;
  ClearMissionHqOnReturn(taskForce);
}

// A force not under computer control takes up its stored start hex again. Otherwise the route from
// home base to destination is searched and a point on it becomes the next hex to steer for.
void ResumeTaskForceRoute(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& row = gLocations[taskForce];
  if (row.computerControl == 0 && row.startX > 0 && row.startY > 0) {
    row.destX = row.startX;
    row.destY = row.startY;
    row.routeTarget = 0;
    row.aiAssignment = row.hq;
    return;
  }
  if (!IsLocationId(row.homeBase) || !IsLocationId(row.destination)) return;
  // A stored distance below 1 means none is set, and point 4 is used.
  const int32_t point = row.savedPatrolDistance < 1 ? 4 : row.savedPatrolDistance;
  const Location& home = gLocations[row.homeBase];
  const Location& goal = gLocations[row.destination];
  const int16_t routeSide = gRouteSide;
  const int16_t routed = gRouteTaskForce;
  gRouteSide = row.side;
  gRouteTaskForce = taskForce;
  const int32_t found = FindHexRoute(home.x, home.y, goal.x, goal.y, 0, 0, 0);
  gRouteSide = routeSide;
  gRouteTaskForce = routed;
  // The length test keeps the index inside the route: point 4 needs a length of at least 5. On
  // failure nothing changes, and the saved distance remains for a later call.
  if (found > 1 && gHexRouteLength > point) {
    row.destX = static_cast<int16_t>(gHexRoute[point].x);
    row.destY = static_cast<int16_t>(gHexRoute[point].y);
    row.savedPatrolDistance = 0;
    row.routeTarget = 0;
    row.aiAssignment = row.hq;
  }
}

// Tells whether the side holds the destination, has something standing there, or has troops bound
// for it. It is not a pure query, as it may make the asking force follow another.
bool IsDestinationHeld(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  Location& row = gLocations[taskForce];
  if (row.mission == TF_MISSION_REPLENISHMENT) return true;
  const int16_t destination = row.destination;
  if (!IsLocationId(destination)) return false;
  const Location& goal = gLocations[destination];
  if (goal.side == row.side) return true;
  // Bases are skipped; what counts is another valid location of the side in the goal's hex.
  for (int16_t id = FIRST_HQ_ID; id < FIRST_TF_ID; ++id) {
    if (IsBaseId(id)) continue;
    const Location& other = gLocations[id];
    bool layOutPending = false;
    if (other.side == row.side && other.x == goal.x && other.y == goal.y &&
        IsLocationValidAsItStands(id, layOutPending)) {
      return true;
    }
  }
  // The asking force is not left out: with troops aboard, its own row can satisfy the test.
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    const Location& other = gLocations[id];
    if (other.type != LOC_TYPE_TASK_FORCE || other.side != row.side ||
        other.mission == TF_MISSION_REPLENISHMENT || other.destination != destination ||
        other.troopsAboard <= 0) {
      continue;
    }
    // A computer force with supplies but no troops attaches itself to the troop carrier. Requiring
    // no troops aboard also keeps it from following itself.
    if (IsOnComputerSide(row.side) && row.troopsAboard == 0 && row.suppliesAboard > 0) {
      row.moveGroup = id;
    }
    return true;
  }
  return false;
}

void SendCargoTaskForceToBestBase(int16_t taskForce) { SendRunToBestBase(taskForce, false); }
void SendTankerTaskForceToBestBase(int16_t taskForce) { SendRunToBestBase(taskForce, true); }
void SendResourceRunHome(int16_t taskForce) { SendRawGoodsRunHome(taskForce, false); }
void SendOilRunHome(int16_t taskForce) { SendRawGoodsRunHome(taskForce, true); }
