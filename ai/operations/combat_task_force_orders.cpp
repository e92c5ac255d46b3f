#include "ai/operations/combat_task_force_orders.h"

#include "ai/operations/carrier_cover.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "turn/ground_movement.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grid_services.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_movement.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t ACTIVATION_MESSAGE = 0;
constexpr int32_t STRIKE_MESSAGE = 1;
constexpr int32_t ORDER_MESSAGE = 9;
constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr int16_t FORMATION_SURFACE_COMBAT = 2;
constexpr int16_t FORMATION_BOMBARDMENT = 3;
// Cover forces need fuel for the route out and a little over.
constexpr int32_t COVER_ENDURANCE_PER_HEX = 65;
// A cover force slower than this cannot keep station off a friendly base.
constexpr int16_t COVER_SPEED_CLASS = 5;
// Bombardments start this late in the campaign, reach at most this far and shun
// targets whose coast guns are this strong.
constexpr int16_t FIRST_BOMBARDMENT_TURN = 7;
constexpr int16_t BOMBARDMENT_REACH = 12;
constexpr int32_t STRONG_COAST_GUNS = 49;
constexpr int32_t BOMBARDMENT_STAGING_FUEL = 50000;
// The first month of 1943 on the calendar's month index.
constexpr int16_t FIRST_MONTH_OF_1943 = 13;
// Air superiority above which a bombardment force need not retire.
constexpr int16_t AIR_SUPERIORITY = 99;
// A landing is countered within this many hexes and under less enemy air advantage.
constexpr int16_t COUNTER_LANDING_REACH = 13;
constexpr int16_t COUNTER_LANDING_AIR_LIMIT = 50;
// Surface forces are weighed for a diversion up to this cost.
constexpr int32_t DIVERSION_COST_BOUND = 300;
// Task forces of these headquarters only work for their own headquarters.
constexpr int16_t FIRST_DEDICATED_HQ = 102;
constexpr int16_t LAST_DEDICATED_HQ = 105;
// A patrol of speed class s stands s - 1 hexes off; a hex is 30 miles.
constexpr int32_t MILES_PER_HEX = 30;

bool IsFriendly(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }

bool IsTaskForceRow(int16_t tf) { return gLocations[tf].type == LOC_TYPE_TASK_FORCE; }

int16_t HqSide(int16_t hq) { return gLocations[hq].side; }

// Order lines are shown only while the computer plays both sides.
template <typename... Args>
void ShowOrderLine(int16_t location, int32_t kind, const char* format, const Args&... args) {
  if (gComputerSide == AI_PLAYS_BOTH) ShowEventMessage(location, kind, format, args...);
}

// The target a cover force is measured against: the base being covered, else the
// headquarters' own target.
int16_t CoverAim(int16_t hq) {
  return gCoverTarget >= 1 ? gCoverTarget : static_cast<int16_t>(gLocations[hq].target);
}

bool FormCoverAt(int16_t hq, int16_t base) {
  if (!IsBaseId(base)) return false;
  DisbandIdleTaskForcesOfKinds(hq, base, {FORMATION_SURFACE_COMBAT, FORMATION_BOMBARDMENT});
  gFormationMinEndurance = LocationRouteLength(base, CoverAim(hq)) * COVER_ENDURANCE_PER_HEX;
  return FormTaskForceForMission(FORMATION_SURFACE_COMBAT, base) && IsTaskForceId(gSelectedTaskForce);
}

void DivertToCover(int16_t hq, int16_t covered, int16_t destination, uint8_t mission, const char* line) {
  if (!IsLocationId(hq) || !IsTaskForceId(covered) || !IsLocationId(destination)) return;
  const int16_t staging = gLocations[hq].hqBase;
  if (!IsLocationId(staging)) return;
  const Location& c = gLocations[covered];
  const int32_t toDestination = LocationDistance(covered, destination);
  const int32_t back = LocationDistance(destination, staging);
  int16_t winner = 0;
  int32_t bestDistance = 999;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& t = gLocations[tf];
    if (!IsTaskForceRow(tf) || t.side != HqSide(hq) || !IsInActiveModule(t.controlTag)) continue;
    if (t.mission != mission || t.replenishTarget >= 100 || t.destination == c.destination) continue;
    const bool free = t.hasOrderedDestination == 0 || IsSameHex(tf, staging) ||
                      (IsLocationId(t.destination) && IsSameHex(tf, t.destination) && IsFriendly(t.destination, tf));
    // Only a force in play may be diverted: a row still to arrive would be handed orders
    // before it reaches the map.
    if (!free || !IsLocationValid(tf)) continue;
    const int32_t distance = LocationDistance(tf, covered);
    // A larger force may lie farther off and still be preferred.
    if (distance < bestDistance + t.shipCount &&
        t.tfEndurance >= (toDestination + back + distance) * MOVE_UNITS_PER_HEX) {
      winner = tf;
      bestDistance = distance;
    }
  }
  if (winner == 0) return;
  ShowOrderLine(winner, ACTIVATION_MESSAGE, line, TaskForceNumber(winner), TaskForceNumber(covered));
  Location& w = gLocations[winner];
  w.disbandBase = staging;
  w.homeBase = staging;
  w.destination = c.destination;
  w.hasOrderedDestination = 1;
  w.refuelAt = 0;
  SetLocationDestination(winner, destination);
  w.moveGroup = c.mission == TF_MISSION_TRANSPORT ? covered : 0;
}

// Sends a surface combat force formed at the supply base to patrol off the friendly base.
void PatrolOff(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsBaseId(base)) return;
  if (gLocations[base].side != HqSide(hq) || SurfaceCombatPatrolsAt(hq, base)) return;
  const int16_t home = GetHomeBase(hq);
  const int16_t supplyBase = gLocations[hq].hqPlanBase;
  DisbandIdleTaskForcesAtBase(hq, home);
  DisbandIdleTaskForcesAtBase(hq, supplyBase);
  AssignCarrierCover(hq, base);
  gCoverTarget = base;
  FormSurfaceCombatTaskForce(hq, supplyBase, home);
  gCoverTarget = 0;
  const int16_t tf = gSelectedTaskForce;
  if (!IsTaskForceId(tf)) {
    gSelectedTaskForce = 0;
    return;
  }
  const int16_t speedClass = GetTaskForceSpeedClass(tf);
  Location& t = gLocations[tf];
  t.homeBase = supplyBase;
  t.destination = base;
  SetLocationDestination(tf, base);
  t.moveGroup = 0;
  t.retirement = 1;
  // A slow force has no room to stand off: it patrols at the base itself. Speed class
  // 1 would give -1, and the route step reads a negative route target as a point past
  // the route's end.
  const int16_t standOff = speedClass > 2 ? static_cast<int16_t>(speedClass - 2) : 0;
  if (base == static_cast<int16_t>(gLocations[hq].target)) {
    t.routeTarget = RollRandom(100) < 50 ? standOff : 0;
  } else {
    t.routeTarget = standOff;
  }
  if (t.routeTarget > 0) {
    ShowOrderLine(tf, STRIKE_MESSAGE, "TF %d will patrol %d miles off of %.20s", TaskForceNumber(tf),
                  (speedClass - 1) * MILES_PER_HEX, gLocations[base].name);
  }
  gSelectedTaskForce = 0;
}

// A base the enemy's task force is making for, and whether this headquarters would
// patrol off it.
int16_t ThreatenedBase(int16_t hq, int16_t enemy) {
  const Location& e = gLocations[enemy];
  if (e.startX <= 15 || e.startY <= 0 || e.mission >= TF_MISSION_SUB_PATROL) return 0;
  const int16_t base = GetBaseAtHex(e.startX, e.startY);
  if (!IsBaseId(base) || FindTopHeadquarters(base) != hq) return 0;
  if (LocationDistance(enemy, base) >= GetTaskForceSpeedClass(enemy) + 1 || SurfaceCombatPatrolsAt(hq, base)) return 0;
  return base;
}

int32_t DiversionCost(int16_t tf, int16_t target) {
  const Location& t = gLocations[tf];
  int32_t cost = LocationDistance(tf, target) * 10;
  if (t.heavyShips > 0) cost /= 2;
  if (t.destroyers < 2) cost *= 2;
  if (t.shipCount < 6) cost *= 2;
  return cost;
}

bool IsDedicatedHq(int16_t hq) { return hq >= FIRST_DEDICATED_HQ && hq <= LAST_DEDICATED_HQ; }

// Whether the task force may be diverted at all; a force resting at a friendly base is
// released home first when nothing keeps it there.
bool MayDivert(int16_t hq, int16_t tf, int16_t target, int16_t staging) {
  Location& t = gLocations[tf];
  if (t.mission != TF_MISSION_SURFACE_COMBAT && t.mission != TF_MISSION_BOMBARDMENT) return false;
  const int16_t ownHqSide = IsLocationId(t.hq) ? gLocations[t.hq].side : t.side;
  if (t.side != HqSide(hq) && ownHqSide != HqSide(hq)) return false;
  if (t.heavyShips + t.destroyers < 4 || t.destination == static_cast<int16_t>(gLocations[hq].target)) return false;
  if (IsDedicatedHq(t.hq) && hq != t.hq) return false;
  const int16_t m = t.destination;
  const bool mFriendly = IsLocationId(m) && IsFriendly(m, tf);
  const bool atFriendlyM = mFriendly && IsSameHex(tf, m);
  if (t.hasOrderedDestination != 0 && !IsSameHex(tf, staging) && m != target &&
      !(mFriendly && gLocations[m].airBalance > 0) && !atFriendlyM) {
    return false;
  }
  if (atFriendlyM && (t.needsFuel != 0 || gLocations[m].airBalance > 49 || !TransportBoundWith(tf))) {
    t.destination = t.homeBase;
    t.retirement = 0;
    t.hasOrderedDestination = 0;
    SetLocationDestination(tf, t.homeBase);
  }
  return t.needsFuel == 0;
}

}  // namespace

bool SurfaceCombatPatrolsAt(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || base < 1) return false;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& t = gLocations[tf];
    if (!IsTaskForceRow(tf) || t.side != HqSide(hq) || t.retirement != 1 || t.destination != base) continue;
    if (t.routeTarget > 0 && t.mission == TF_MISSION_SURFACE_COMBAT && IsLocationValid(tf)) return true;
  }
  return false;
}

bool HasCounterLandingForce(int16_t hq) {
  if (!IsLocationId(hq)) return false;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& t = gLocations[tf];
    if (!IsTaskForceRow(tf) || t.side != HqSide(hq)) continue;
    if (t.mission != TF_MISSION_SURFACE_COMBAT && t.mission != TF_MISSION_BOMBARDMENT) continue;
    if (t.aiAssignment == tf && t.replenishTarget < 10 && IsLocationValid(tf)) return true;
  }
  return false;
}

bool TransportBoundWith(int16_t taskForce) {
  if (!IsLocationId(taskForce)) return false;
  const int16_t destination = gLocations[taskForce].destination;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& t = gLocations[tf];
    if (tf == taskForce || !IsTaskForceRow(tf) || t.mission != TF_MISSION_TRANSPORT) continue;
    if (IsSameHex(tf, taskForce) || (destination >= 1 && t.orderedDestination == destination)) return true;
  }
  return false;
}

int16_t FormCombatCoverTaskForce(int16_t hq, int16_t base, int16_t second) {
  gSelectedTaskForce = 0;
  if (!IsLocationId(hq)) return 0;
  if (!FormCoverAt(hq, base)) {
    if (second == base || !FormCoverAt(hq, second)) {
      gSelectedTaskForce = 0;
      return 0;
    }
  }
  const int16_t tf = gSelectedTaskForce;
  Location& t = gLocations[tf];
  t.aiAssignment = hq;
  t.hq = hq;
  t.disbandBase = base;
  t.computerControl = 1;
  return tf;
}

void AssignCombatCover(int16_t hq, int16_t covered) {
  if (!IsLocationId(hq) || !IsTaskForceId(covered) || !IsLocationValid(covered)) return;
  const int16_t d = gLocations[covered].destination;
  if (!IsLocationId(d)) return;
  const bool friendly = IsFriendly(d, covered);
  if (friendly && gLocations[d].recentAttacks < 1) return;
  if (friendly && SurfaceCombatPatrolsAt(hq, d)) return;
  const int16_t staging = gLocations[hq].hqBase;
  gCoverTarget = d;
  const int16_t tf = FormCombatCoverTaskForce(hq, staging, gLocations[hq].hqPlanBase);
  gCoverTarget = 0;
  if (!IsTaskForceId(tf)) return;
  Location& t = gLocations[tf];
  t.destination = d;
  t.homeBase = staging;
  t.aiAssignment = hq;
  t.retirement = 1;
  if (IsFriendly(d, hq)) {
    const int16_t speedClass = GetTaskForceSpeedClass(tf);
    if (speedClass < COVER_SPEED_CLASS) {
      // Too slow to keep station: its ships go back into port at once. The idle-force
      // sweep passes over a force whose destination lies elsewhere, so it is pointed back
      // at its own base first.
      const int16_t base = BaseAtLocationHex(tf);
      t.destination = base;
      DisbandIdleTaskForces(hq, base, FORMATION_SURFACE_COMBAT);
      return;
    }
    SetLocationDestination(tf, d);
    t.moveGroup = 0;
    t.routeTarget = static_cast<int16_t>(speedClass - 1);
  } else {
    SetLocationDestination(tf, d);
    t.routeTarget = 0;
    if (gLocations[covered].mission == TF_MISSION_TRANSPORT) t.moveGroup = covered;
  }
  if (d < FIRST_TF_ID) {
    ShowOrderLine(tf, ORDER_MESSAGE, "Combat TF %d is assigned to COVER %.20s operation", TaskForceNumber(tf),
                  gLocations[d].name);
  }
}

void DivertBombardmentToCover(int16_t hq, int16_t covered, int16_t destination) {
  DivertToCover(hq, covered, destination, TF_MISSION_BOMBARDMENT, "Bombardment TF %d is diverted to cover TF %d");
}

void DivertSurfaceCombatToCover(int16_t hq, int16_t covered, int16_t destination) {
  DivertToCover(hq, covered, destination, TF_MISSION_SURFACE_COMBAT, "Surface Combat TF %d is diverted to cover TF %d");
}

void OrderBombardment(int16_t hq, int16_t target) {
  if (gCampaignState.turn < FIRST_BOMBARDMENT_TURN) return;
  if (!IsLocationId(hq) || !IsLocationId(target) || IsSameSide(target, hq) == SIDE_SAME) return;
  const Location& aim = gLocations[target];
  const int32_t worth = static_cast<int32_t>(aim.flak) + aim.guns + aim.planeCount + aim.garrisonValue;
  if (worth < 1 || CoastDefenceGunStrength(target) > STRONG_COAST_GUNS) return;
  const int16_t staging = gLocations[hq].hqBase;
  if (!IsBaseId(target) || !IsLocationId(staging)) return;
  const int16_t reach = LocationRouteLength(staging, target);
  if (reach > BOMBARDMENT_REACH) return;
  const Location& stage = gLocations[staging];
  if (GetMonthIndex() >= FIRST_MONTH_OF_1943 && (stage.rearDepth < reach || stage.fuel < BOMBARDMENT_STAGING_FUEL)) {
    return;
  }
  gCoverTarget = target;
  FormBombardmentTaskForce(hq, staging, GetHomeBase(hq));
  const int16_t tf = gSelectedTaskForce;
  gCoverTarget = 0;
  if (!IsTaskForceId(tf)) {
    gSelectedTaskForce = 0;
    return;
  }
  ShowOrderLine(tf, STRIKE_MESSAGE, "TF %d is assigned to BOMBARD %.20s", TaskForceNumber(tf), aim.name);
  Location& t = gLocations[tf];
  t.destination = target;
  t.disbandBase = staging;
  t.homeBase = staging;
  t.aiAssignment = tf;
  SetLocationDestination(tf, target);
  const bool heldOrCovered = aim.threat < aim.garrisonValue || aim.airBalance > AIR_SUPERIORITY;
  t.retirement = heldOrCovered ? 0 : 1;
  RouteTaskForceForFuel(tf);
  AssignCarrierCover(hq, target);
  gSelectedTaskForce = 0;
}

void OrderPatrol(int16_t hq, int16_t base) { PatrolOff(hq, base); }

void OrderPatrolNearTarget(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t hqTarget = static_cast<int16_t>(gLocations[hq].target);
  int16_t chosen = 0;
  for (int16_t enemy = FIRST_TF_ID; enemy <= LAST_TF_ID; ++enemy) {
    const Location& e = gLocations[enemy];
    if (!IsTaskForceRow(enemy) || e.side == HqSide(hq) || !IsLocationValid(enemy)) continue;
    const int16_t base = ThreatenedBase(hq, enemy);
    if (base == 0) continue;
    // The draw comes first, whatever the other tests would say.
    const bool likely = RollRandom(4) < gLocations[base].airfieldTarget;
    if (likely || HasEnemyGroundForceInHex(base) || base == hqTarget) chosen = base;
  }
  if (chosen == 0 && IsLocationId(hqTarget) && gLocations[hqTarget].x > 15) chosen = hqTarget;
  PatrolOff(hq, chosen);
}

void CounterEnemyLanding(int16_t hq) {
  if (!IsLocationId(hq)) return;
  if (HasCounterLandingForce(hq) && RollRandom(100) < 50) return;
  const int16_t staging = gLocations[hq].hqBase;
  if (!IsLocationId(staging)) return;
  int16_t landing = 0;
  int16_t nearest = COUNTER_LANDING_REACH;
  for (int16_t f = FIRST_TF_ID; f <= LAST_TF_ID; ++f) {
    const Location& enemy = gLocations[f];
    if (!IsTaskForceRow(f) || enemy.side == HqSide(hq) || enemy.carrier != LOAD_ORDER_UNLOAD) continue;
    const int16_t base = BaseAtLocationHex(f);
    // A landing away from any base leaves no place to send the force to.
    if (!IsBaseId(base) || !IsLocationValid(f)) continue;
    const int16_t distance = LocationDistance(f, staging);
    // The enemy's air advantage over the landing.
    const int32_t advantage = gLocations[base].side == HqSide(hq) ? -gLocations[base].airBalance
                                                                    : gLocations[base].airBalance;
    if (distance < nearest && advantage < COUNTER_LANDING_AIR_LIMIT) {
      nearest = distance;
      landing = f;
    }
  }
  if (landing == 0) return;
  const int16_t base = BaseAtLocationHex(landing);
  const int16_t home = GetHomeBase(hq);
  DisbandIdleTaskForcesAtBase(hq, staging);
  gCoverTarget = base;
  FormBombardmentTaskForce(hq, staging, home);
  int16_t tf = gSelectedTaskForce;
  const bool bombardment = IsTaskForceId(tf);
  if (bombardment) {
    ShowOrderLine(landing, STRIKE_MESSAGE, "Bombardment TF %d is sent to counter enemy landing", TaskForceNumber(tf));
  } else {
    FormSurfaceCombatTaskForce(hq, staging, home);
    tf = gSelectedTaskForce;
  }
  if (IsTaskForceId(tf)) {
    Location& t = gLocations[tf];
    t.destination = base;
    t.homeBase = staging;
    t.aiAssignment = tf;
    t.retirement = 0;
    SetLocationDestination(tf, base);
    const int16_t speedClass = GetTaskForceSpeedClass(tf);
    if (nearest > speedClass) t.routeTarget = static_cast<int16_t>(speedClass - 1);
    if (!bombardment) {
      ShowOrderLine(landing, STRIKE_MESSAGE, "Combat TF %d is sent to counter enemy landing", TaskForceNumber(tf));
    }
  }
  gCoverTarget = 0;
  gSelectedTaskForce = 0;
  AssignCarrierCover(hq, base);
}

void DivertSurfaceCombatTaskForce(int16_t hq, int16_t target) {
  gSelectedTaskForce = 0;
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const int16_t staging = gLocations[hq].hqBase;
  const int16_t supplyBase = gLocations[hq].hqPlanBase;
  int16_t winner = 0;
  int32_t bound = DIVERSION_COST_BOUND;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    Location& t = gLocations[tf];
    if (!IsTaskForceRow(tf)) continue;
    if (t.side != gComputerSide && gComputerSide != AI_PLAYS_BOTH && t.controlTag < 1) continue;
    if (t.destination == staging && target == staging) {
      t.routeTarget = 0;
      t.homeBase = staging;
    }
    if (t.side > SIDE_ALLIED && IsLocationId(t.hq)) t.side = gLocations[t.hq].side;
    // As for a cover diversion, a force still to arrive is not weighed.
    if (!IsLocationValid(tf) || !MayDivert(hq, tf, target, staging)) continue;
    const int32_t cost = DiversionCost(tf, target);
    if (cost < bound && t.tfEndurance + 250 >= 6 * cost) {
      bound = cost;
      winner = tf;
    }
  }
  if (winner == 0) {
    const int16_t operation = gLocations[hq].operationTaskForce;
    if (target != staging && target != supplyBase && IsTaskForceId(operation)) {
      FormCombatTaskForceForOperation(hq, operation, target, staging, supplyBase);
    }
    RelocateHeavyCombatShips(hq, GetHomeBase(hq), staging);
    return;
  }
  ShowOrderLine(winner, ACTIVATION_MESSAGE, "Surface Combat TF %d is diverted to %.20s", TaskForceNumber(winner),
                gLocations[target].name);
  Location& w = gLocations[winner];
  w.orderedDestination = target;
  w.destination = target;
  w.homeBase = staging;
  w.disbandBase = staging;
  w.mission = TF_MISSION_BOMBARDMENT;
  w.hasOrderedDestination = 1;
  w.refuelAt = 0;
  w.routeTarget = 0;
  SetLocationDestination(winner, target);
  w.moveGroup = 0;
  w.retirement = 1;
  gSelectedTaskForce = winner;
}
