/*
 * Breaks task forces into parts, either to serve a second target or to shed damaged ships.
 * SplitTaskForce sends part of a force to its landing target and has the covering bombardment
 * force split the same way. DivideCrippledTaskForces walks the task force rows: a slow lone ship
 * is sent to port, while a larger slow force detaches its damaged laggards and may then turn home
 * itself. In both paths CreateTaskForce supplies the new row, a result of 0 means the ships stay
 * where they are, and MoveShipBetween keeps the two ship counts in step.
 */
#include "turn/task_force_division.h"

#include "turn/fuel_use.h"
#include "turn/naval_movement.h"
#include "turn/task_force_routes.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_refuelling.h"
#include "world/ship_type_codes.h"
#include "world/task_force_mission.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Lies above CONDITION_LAST_IN_PLAY, so IsPlayable turns the force away for as long as this value
// stands.
constexpr int16_t CONDITION_SENT_TO_PORT = 19999;
// Still inside the playable range, so a force turned home can be divided again.
constexpr int16_t CONDITION_TURNED_HOME = 999;
constexpr int16_t CONDITION_LAST_IN_PLAY = 9999;
// Serves as a floor in IsPlayable and as the cost per step of route in ShouldTurnHome.
constexpr int32_t MIN_ENDURANCE = 60;
constexpr int32_t DAMAGED = 25;
// Equals the weight ShipTypeWeight gives one carrier; the two must change together.
constexpr int32_t CARRIER_WEIGHT = 2500;

// How much a ship of each type counts toward a task force's strength.
int32_t ShipTypeWeight(int32_t type) {
  switch (type) {
    case SHIP_CV: case SHIP_CVL: case SHIP_CVE: return 2500;
    case SHIP_BB: case SHIP_BC: return 200;
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA: case SHIP_CS: case SHIP_ML: return 100;
    case SHIP_AV: return 90;
    case SHIP_DM: return 60;
    case SHIP_DD: case SHIP_TB: case SHIP_APD: case SHIP_SS: case SHIP_DMS: return 50;
    case SHIP_AO: case SHIP_AP: return 30;
    case SHIP_PG: case SHIP_AK: case SHIP_LSD: case SHIP_TK: case SHIP_LSV: return 25;
    case SHIP_AVD: case SHIP_AS: case SHIP_AD: case SHIP_AR: case SHIP_AGC: case SHIP_AE:
    case SHIP_AGP: case SHIP_MLE: return 25;
    case SHIP_LST: return 20;
    case SHIP_MSW: case SHIP_PC: case SHIP_LCI: return 15;
    case SHIP_PT: case SHIP_SC: case SHIP_LSM: case SHIP_LSM_R: case SHIP_LCI_G:
    case SHIP_LCI_M: case SHIP_LCI_R: case SHIP_LCS_L: return 10;
    case SHIP_LCM: case SHIP_LCT: return 5;
    case SHIP_AG: case SHIP_LCVP: return 1;
    default: return 0;
  }
}

// A CVE weighs as much as the other carriers in ShipTypeWeight but isn't heavy here, so when it
// leaves alone no escort is sent along.
bool IsHeavyUnit(int32_t type) {
  return type == SHIP_CV || type == SHIP_CVL || type == SHIP_BB || type == SHIP_BC;
}

bool IsDamaged(const Ship& ship) { return ship.damage + ship.flooding > DAMAGED; }

bool IsLiveTaskForce(int32_t id) {
  return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE &&
         IsLocationValid(static_cast<int16_t>(id));
}

void MoveShipBetween(int16_t ship, int16_t from, int16_t to) {
  RemoveShipFromTaskForce(ship, to);
  gLocations[to].shipCount = static_cast<int16_t>(gLocations[to].shipCount + 1);
  gLocations[from].shipCount = static_cast<int16_t>(gLocations[from].shipCount - 1);
}

// The new half of a split force inherits the old one's orders, bound for the target.
void SendSplitHalf(int16_t half, int16_t source, int16_t target) {
  Location& row = gLocations[half];
  const Location& old = gLocations[source];
  row.homeBase = old.homeBase;
  row.disbandBase = old.homeBase;
  SetLocationDestination(half, target);
  row.mission = old.mission;
  row.missionKind = old.missionKind;
  row.aiAssignment = old.aiAssignment;
  row.returnMark = 0;
  row.stepsMoved = 0;
  // A set retirement flag matters to the division pass: within 12 of its goal the force is judged
  // by cruise speed, and below condition 50 it isn't turned home.
  row.retirement = 1;
}

}  // namespace

// Ships carrying units bound for the target cross to the new half together with every second
// unladen ship. If none qualifies, the old force's orders stay as they were.
void SplitTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& row = gLocations[taskForce];
  int16_t target = row.landingTarget > 0 ? row.landingTarget : row.destination;
  int16_t half = CreateTaskForce(taskForce);
  if (half == 0) return;
  int32_t unladen = 0;
  int32_t moved = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId != taskForce) return;
    int16_t unit = gShips[ship].cargoUnit;
    if (unit > 0 && unit < MAX_LOCATIONS) {
      if (gLocations[unit].landingTarget != target) return;
      gLocations[unit].landingTarget = 0;
    } else if (unit < 1) {
      // The count starts at one, so of 5 unladen ships the second and fourth leave and three stay.
      if (++unladen % 2 != 0) return;
    } else {
      return;
    }
    MoveShipBetween(ship, taskForce, half);
    ++moved;
  });
  if (moved == 0) return;
  row.landingTarget = 0;
  Location& split = gLocations[half];
  split.orderedDestination = target;
  split.destination = target;
  SendSplitHalf(half, taskForce, target);
  if (target != row.destination) SplitCoveringTaskForce(half, target, taskForce);
}

void SplitCoveringTaskForce(int16_t newTaskForce, int16_t target, int16_t oldTaskForce) {
  int16_t cover = 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    // A freed row may keep a stale mission and move group; only a live force covers.
    if (row.type == LOC_TYPE_TASK_FORCE && row.mission == TF_MISSION_BOMBARDMENT &&
        row.moveGroup == oldTaskForce) {
      cover = tf;
      break;
    }
  }
  if (cover == 0) return;
  int16_t half = CreateTaskForce(cover);
  if (half == 0) return;
  int32_t seen = 0;
  int32_t moved = 0;
  ForEachShipOf(cover, [&](int16_t ship) {
    // The count covers only ships of this force, and a cover of one ship stays whole because the
    // first is skipped.
    if (gShips[ship].taskForceId != cover || ++seen % 2 != 0) return;
    MoveShipBetween(ship, cover, half);
    ++moved;
  });
  if (moved == 0) return;
  gLocations[cover].landingTarget = 0;
  Location& split = gLocations[half];
  split.destination = target;
  // Ties the new cover to the new force, so a later split of that force finds it by the same
  // search.
  split.moveGroup = newTaskForce;
  SendSplitHalf(half, cover, target);
}

namespace {

bool IsPlayable(const Location& row) {
  int16_t condition = row.tfCondition();
  return condition >= 1 && condition <= CONDITION_LAST_IN_PLAY && row.tfEndurance >= MIN_ENDURANCE &&
         row.linkedLocation < 1 && row.carrier < 1 && row.missionKind != TF_KIND_ESCORT;
}

// A slow lone ship far from its goal goes to port instead.
void SendSlowLoneShipToPort(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  // With IsPlayable this narrows the condition to 100 to 9999, which takes in forces that TurnHome
  // has marked 999.
  if (row.computerControl == 0 || row.shipCount != 1 || row.tfCondition() < 100 ||
      !IsPlayable(row) || !IsLiveTaskForce(taskForce)) {
    return;
  }
  if (CalcTaskForceCruiseSpeed(taskForce) > 7) return;
  if (LocationRouteLength(taskForce, row.destination) < 12) return;
  int16_t port = NearestFriendlyPort(taskForce);
  if (port < 1) return;
  row.orderedDestination = port;
  row.homeBase = port;
  row.destination = port;
  // Movement steers by the destination's hex, so it must follow the new destination.
  SetLocationDestination(taskForce, port);
  row.tfCondition() = CONDITION_SENT_TO_PORT;
}

struct Division {
  // The new task force, made only when a ship leaves: a force that keeps its ships
  // would otherwise leave an empty task force behind, as the purge runs only after moves.
  int16_t detached = 0;
  int32_t remainingWeight = 0;
  int32_t detachedWeight = 0;
  // Left means departed: set when such a ship goes over to the detached force.
  bool heavyLeft = false;
  bool escortLeft = false;
};

// False, with no ship moved, when no new force can be made; the callers carry on and the next ship
// tries again.
bool Detach(int16_t taskForce, int16_t ship, Division& division) {
  Location& row = gLocations[taskForce];
  if (division.detached == 0) {
    division.detached = CreateTaskForce(taskForce);
    if (division.detached == 0) return false;
    Location& fresh = gLocations[division.detached];
    // The detached ships head home (the player's to the nearest port) under the old
    // force's settings.
    int16_t port = (gComputerSide == AI_PLAYS_BOTH || row.side == gComputerSide)
                       ? row.homeBase
                       : NearestFriendlyPort(taskForce);
    fresh.mission = row.mission;
    fresh.missionKind = row.missionKind;
    fresh.computerControl = row.computerControl;
    fresh.controlTag = row.controlTag;
    fresh.speedMode = row.speedMode;
    fresh.unloadAtDestination = row.unloadAtDestination;
    fresh.noRefuel = row.noRefuel;
    fresh.autoDisband = row.autoDisband;
    fresh.homeBase = row.homeBase;
    fresh.destination = port;
    fresh.orderedDestination = port;
    if (port > 0) SetLocationDestination(division.detached, port);
  }
  int32_t type = ShipTypeOf(ship);
  MoveShipBetween(ship, taskForce, division.detached);
  int32_t weight = ShipTypeWeight(type);
  division.remainingWeight -= weight;
  division.detachedWeight += weight;
  if (IsHeavyUnit(type)) division.heavyLeft = true;
  if (SumShipAswLoad(ship) > 0) division.escortLeft = true;
  if (row.flagship == ship) {
    // The commander stays aboard his flagship.
    Location& fresh = gLocations[division.detached];
    fresh.flagship = ship;
    fresh.leader = row.leader;
    if (IsLeaderId(row.leader)) gLeaders[row.leader].locationId = division.detached;
    // Both must be empty before the new choice, as neither ship nor leader is in the old force any
    // more.
    row.leader = 0;
    row.flagship = 0;
    ChooseTaskForceFlagship(taskForce);
  }
  return true;
}

bool ShouldTurnHome(int16_t taskForce, const Division& division) {
  const Location& row = gLocations[taskForce];
  // Roughly, more than a third of the weight has gone: of 900, losing 300 leaves 600 and passes,
  // losing 350 leaves 550, whose half, 275, is less than 350. The other two conditions can hold
  // though no ship has left.
  bool weakened = division.remainingWeight / 2 < division.detachedWeight ||
                  (row.mission == TF_MISSION_AIR_COMBAT && division.remainingWeight < CARRIER_WEIGHT) ||
                  row.tfCondition() > row.planesByKind[0] + 9;
  if (!weakened) return false;
  if (row.retirement != 0 && row.tfCondition() < 50) return false;
  if (row.mission == TF_MISSION_BOMBARDMENT && row.retirement == 0 &&
      IsSameHex(taskForce, row.destination)) {
    return false;
  }
  // A transport goes on if its endurance covers the way: 20 steps need 1200. The product is taken
  // in 64 bits so it can't overflow.
  if (row.mission == TF_MISSION_TRANSPORT && row.destination > 0 &&
      static_cast<int64_t>(LocationRouteLength(taskForce, row.destination)) * MIN_ENDURANCE <=
          row.tfEndurance) {
    return false;
  }
  return row.missionKind != TF_KIND_BARGE;
}

void TurnHome(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  row.orderedDestination = row.homeBase;
  row.destination = row.homeBase;
  SetLocationDestination(taskForce, row.homeBase);
  row.stepsMoved = 0;
  row.routeTarget = 0;
  // Emptying the stored route keeps old waypoints from outliving the change of destination.
  if (TaskForceRoute* route = FindTaskForceRoute(taskForce)) route->pointCount = 0;
  row.retirement = 0;
  // Ships may have gone, so the mission is worked out again from those that remain; fast transport
  // keeps its own.
  if (row.mission != TF_MISSION_FAST_TRANSPORT) {
    row.mission = static_cast<uint8_t>(SetTaskForceMissionFromShips(taskForce));
  }
  row.tfCondition() = CONDITION_TURNED_HOME;
}

// Returns true when any ship left the task force.
bool DivideTaskForce(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  if (row.shipCount <= 1 || !IsPlayable(row) || !IsLiveTaskForce(taskForce)) return false;
  // A force with troops aboard stays whole: its landing needs every ship.
  if (row.troopsAboard > 0) return false;

  // These missions are judged by top speed with a limit of 25, the rest by cruise speed with a
  // limit of 8.
  bool fullSpeedTest = row.mission == TF_MISSION_SURFACE_COMBAT ||
                       row.mission == TF_MISSION_BOMBARDMENT ||
                       row.mission == TF_MISSION_FAST_TRANSPORT ||
                       row.mission == TF_MISSION_MINE_WARFARE;
  if (fullSpeedTest && row.retirement != 0 &&
      LocationRouteLength(taskForce, row.destination) <= 12) {
    fullSpeedTest = false;
  }
  int32_t speed = fullSpeedTest ? CalcTaskForceMaxSpeed(taskForce)
                                : CalcTaskForceCruiseSpeed(taskForce);
  if (speed >= (fullSpeedTest ? 25 : 8)) return false;

  if (row.needsFuel != 0 && !HasEnemyTaskForceInHex(taskForce) && !IsEnemyInHex(taskForce)) {
    RefuelWithinTaskForce(taskForce);
    SendTaskForceToReplenish(taskForce);
  }
  int32_t shipLimit = 8;
  if (fullSpeedTest) {
    // The slower the force, the lower the bar: at speed 14 damaged ships under 20 leave, at speed
    // 6 only those under 10.
    shipLimit = speed <= 6 ? 10 : speed < 12 ? 15 : speed < 17 ? 20 : 25;
  }

  Division division;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId == taskForce) {
      division.remainingWeight += ShipTypeWeight(ShipTypeOf(ship));
    }
  });
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId != taskForce || !IsDamaged(gShips[ship])) return;
    // A limit below 9 occurs only with the cruise test, as the full-speed limits start at 10.
    int32_t shipSpeed = shipLimit < 9 ? GetShipCruiseSpeedCached(ship) : GetShipMaxSpeed(ship);
    if (shipSpeed < shipLimit) Detach(taskForce, ship, division);
  });
  if (division.heavyLeft && !division.escortLeft) {
    // A heavy ship that left without an anti-submarine ship gets the first undamaged one for
    // company.
    int16_t escort = 0;
    ForEachShipOf(taskForce, [&](int16_t ship) {
      if (escort == 0 && gShips[ship].taskForceId == taskForce && !IsDamaged(gShips[ship]) &&
          SumShipAswLoad(ship) > 0) {
        escort = ship;
      }
    });
    if (escort > 0) Detach(taskForce, escort, division);
  }
  bool moved = division.detached != 0 && division.detachedWeight >= 0 &&
               gLocations[division.detached].shipCount > 0;
  if (moved) {
    Location& fresh = gLocations[division.detached];
    if (row.mission != TF_MISSION_FAST_TRANSPORT) {
      fresh.mission = static_cast<uint8_t>(SetTaskForceMissionFromShips(division.detached));
    }
    ChooseTaskForceFlagship(division.detached);
  }
  // Asked even if no ship left, but not for forces fast enough to return earlier.
  if (ShouldTurnHome(taskForce, division)) TurnHome(taskForce);
  return moved;
}

}  // namespace

void DivideCrippledTaskForces() {
  ShowEventMessage(BANNER_LOCATION, 9, "DIVIDE CRIPPLED TF'S");
  bool anyMoved = false;
  // A force made during the walk is visited in the same walk if its id lies ahead of the current
  // one.
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE) continue;
    if (row.shipCount == 1) {
      SendSlowLoneShipToPort(tf);
      continue;
    }
    if (DivideTaskForce(tf)) anyMoved = true;
  }
  TickUserInterface();
  if (anyMoved) PurgeEmptyTaskForces();
  TickUserInterface();
}
