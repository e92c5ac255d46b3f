/*
 * Decides where a task force heads this pulse and how far along its route it goes, then sails it
 * there hex by hex. PlanTaskForceMove settles the move hex and routeTarget, the route point to
 * stop at; SailTaskForceRoute follows a cached route and plans a new one when the cached one no
 * longer fits. Routes are stored backwards, with point 0 at the move hex, so sailing forward
 * lowers the index and a routeTarget above 0 can hold the force short of its goal. The search mode
 * is shared through the global gRouteShortSearch.
 */
#include "turn/task_force_routes.h"

#include "ai/planning/planning_services.h"
#include "engine/geometry.h"
#include "turn/naval_movement.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

constexpr uint8_t CRUISE_SPEED = 1;

bool IsMorningPulse() { return gCampaignState.hour < 12; }

bool IsHumanSide(int16_t side) { return gComputerSide != AI_PLAYS_BOTH && side != gComputerSide; }

bool IsComputerSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

bool IsLiveTaskForce(int32_t id) {
  return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE &&
         IsLocationValid(static_cast<int16_t>(id));
}

bool IsMoveHexOf(const Location& row, int16_t location) {
  return IsLocationRow(location) && location > 0 && row.destX == gLocations[location].x &&
         row.destY == gLocations[location].y;
}

// Location 0 is the table's blank row: a retreat with no home base to make for takes its
// hex (0, 0) and so stays where it is, rather than sail on to the ordered hex.
void SetMoveHexTo(Location& row, int16_t location) {
  if (!IsLocationRow(location)) return;
  row.destX = gLocations[location].x;
  row.destY = gLocations[location].y;
}

// Wide searches (short margin, no air-power rule) for submarines, for carriers that
// hold the air over them, and for the player's own forces he sails by hand.
uint8_t ChooseSearchMode(const Location& row) {
  if (row.mission >= TF_MISSION_SUB_PATROL && row.mission <= TF_MISSION_SUB_TRANSPORT) return 1;
  if (row.mission == TF_MISSION_AIR_COMBAT && row.airBalance >= 0) return 1;
  if (IsHumanSide(row.side) && row.inConvoyPool == 0 &&
      (row.retirement != 0 || row.speedMode != CRUISE_SPEED)) {
    return 1;
  }
  return 0;
}

// Stores the route from the current hex to the move hex, with index at the last point, where the
// force now lies. When no path is found pointCount becomes 0, which makes IsRouteUsable refuse the
// route and StepAlongRoute stop.
void PlanRoute(int16_t taskForce, TaskForceRoute& route, bool chooseSearchMode) {
  Location& row = gLocations[taskForce];
  gRouteSide = row.side;
  gRouteTaskForce = taskForce;
  // Without chooseSearchMode the mode left by the previous planning stays in force, including a
  // switch to the wide search made by the retry below.
  if (chooseSearchMode) gRouteShortSearch = ChooseSearchMode(row);
  SetTraceCode(4003);
  int32_t count = FindHexRoute(row.x, row.y, row.destX, row.destY, 0, 0, 0);
  // A count of 1 or less gives no hex to step to, so a narrow search that fails is repeated once
  // as a wide one.
  if (count <= 1 && gRouteShortSearch == 0) {
    gRouteShortSearch = 1;
    count = FindHexRoute(row.x, row.y, row.destX, row.destY, 0, 0, 0);
  }
  if (count < 1) {
    route.pointCount = 0;
    route.index = 0;
    return;
  }
  if (count > MAX_ROUTE_POINTS) count = MAX_ROUTE_POINTS;
  route.pointCount = count;
  route.index = count - 1;
  for (int32_t i = 0; i < count; ++i) route.points[i] = gHexRoute[i];
}

// A cached route fits only if its index point is the hex the force is in and point 0 is its move
// hex; a changed order or a move made elsewhere fails this and causes a new plan. The range tests
// come first because index is then used as a subscript.
bool IsRouteUsable(const TaskForceRoute& route, const Location& row, int32_t firstIndex) {
  if (route.pointCount < 1 || route.pointCount > MAX_ROUTE_POINTS) return false;
  if (route.index < firstIndex || route.index >= route.pointCount) return false;
  const RoutePoint& here = route.points[route.index];
  const RoutePoint& end = route.points[0];
  return here.x == row.x && here.y == row.y && end.x == row.destX && end.y == row.destY;
}

// One step along the route toward the route target; false when the task force
// cannot or need not go on this pulse.
bool StepAlongRoute(int16_t taskForce, TaskForceRoute& route) {
  Location& row = gLocations[taskForce];
  if (route.pointCount <= 1) return false;
  // The index moves one point toward routeTarget, in either direction. At index 4 with routeTarget
  // 1 the force steps to 3, then 2, then 1, and stops there, one point short of the move hex. At
  // index 1 with routeTarget 3 it backs away to 2.
  int32_t next = route.index;
  if (row.routeTarget < route.index) next = route.index - 1;
  if (row.routeTarget > route.index) next = route.index + 1;
  // A route target beyond the route's start leaves nowhere to go.
  if (next == route.index || next >= route.pointCount) return false;
  const RoutePoint& from = route.points[route.index];
  const RoutePoint& to = route.points[next];
  int32_t direction = GetCellDirection(nullptr, from.x, from.y, to.x, to.y);
  if (direction < 0 || direction > 5) return false;
  if (!MoveTaskForceStep(taskForce, static_cast<int16_t>(direction))) return false;
  // Advanced only after the step succeeded, so that the index keeps naming the hex the force is
  // in.
  route.index = next;
  return true;
}

}  // namespace

void SailTaskForceRoute(int16_t taskForce, bool chooseSearchMode) {
  TaskForceRoute* route = FindTaskForceRoute(taskForce);
  if (!route) return;
  Location& row = gLocations[taskForce];
  // The following task forces never trust a route that has already ended.
  int32_t firstIndex = chooseSearchMode ? 0 : 1;
  while (row.movesUsed < row.movesAllowed) {
    if (row.destX <= 0 || row.destY <= 0) return;
    if (row.x == row.destX && row.y == row.destY) return;
    gSelectedTaskForce = taskForce;
    if (!IsRouteUsable(*route, row, firstIndex)) PlanRoute(taskForce, *route, chooseSearchMode);
    if (chooseSearchMode) SetTraceCode(4004);
    bool moved = StepAlongRoute(taskForce, *route);
    if (chooseSearchMode) SetTraceCode(4005);
    if (!moved) {
      // Stopped short (no route, a closed hexside, or at its stopping point): it waits
      // for the next pulse with its orders kept.
      row.movesAllowed = 0;
      return;
    }
  }
}

int16_t FindFriendlySurfaceTaskForceInHex(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  for (int16_t other = FIRST_TF_ID; other < MAX_LOCATIONS; ++other) {
    if (other == taskForce) continue;
    const Location& row = gLocations[other];
    if (row.mission != TF_MISSION_SURFACE_COMBAT && row.mission != TF_MISSION_BOMBARDMENT) continue;
    if (row.side != gLocations[taskForce].side || !IsSameHex(other, taskForce)) continue;
    if (IsLiveTaskForce(other)) return other;
  }
  return 0;
}

int16_t FindThreateningSurfaceTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  const Location& row = gLocations[taskForce];
  // Only the last leg matters: with 6 moves allowed and the ordered hex (startX, startY) 7 hexes
  // away, no threat is reported.
  if (HexDistanceXY(row.x, row.y, row.startX, row.startY) > row.movesAllowed) return 0;
  if (FindFriendlySurfaceTaskForceInHex(taskForce) > 0) return 0;
  if (gCampaignState.turn < 2 || row.destination < FIRST_BASE_ID) return 0;
  // A task force busy with cargo is judged where it lies, not where it was sent.
  int16_t goalX = row.carrier > 0 ? row.x : row.startX;
  int16_t goalY = row.carrier > 0 ? row.y : row.startY;
  for (int16_t other = FIRST_TF_ID; other < MAX_LOCATIONS; ++other) {
    const Location& enemy = gLocations[other];
    if (enemy.side == row.side || !IsLiveTaskForce(other)) continue;
    if (enemy.mission != TF_MISSION_SURFACE_COMBAT && enemy.mission != TF_MISSION_BOMBARDMENT) continue;
    // Detection is rolled anew for each enemy: with a die of 1 to 6, a level sum of 2 or less
    // never passes, 5 passes on 1 to 3, and 8 or more always passes. The roll comes before the hex
    // tests, so reordering them would change how many random numbers are drawn.
    if (enemy.detectionLevel + enemy.peakDetectionLevel <= RollRandomOneTo(6) + 1) continue;
    if (enemy.startX != goalX || enemy.startY != goalY) continue;
    if (HexDistanceXY(enemy.x, enemy.y, enemy.startX, enemy.startY) < 7) return other;
  }
  return 0;
}

namespace {

void PlanMove(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  // Cleared before any return, so an early exit below means sailing to the end of the route unless
  // it sets a stopping point itself.
  row.routeTarget = 0;
  if (row.mission >= TF_MISSION_SUB_PATROL || row.missionKind == TF_KIND_BARGE) return;

  if (row.moveGroup > 0 && (!IsLocationRow(row.moveGroup) || !IsLocationValid(row.moveGroup))) {
    row.moveGroup = 0;
  }
  if (row.destination < 1 && row.retirement == 0) row.destination = row.homeBase;

  if (IsHumanSide(row.side) && row.homeX == row.x && row.homeY == row.y) return;

  bool orderedUnset = row.startX < 1 || row.startY < 1;
  bool orderedHere = row.startX == row.x && row.startY == row.y;
  // An unset or reached ordered hex is renewed from the destination through
  // SetLocationDestination. A force busy with cargo (carrier above 0) is not redirected here.
  if ((orderedUnset || orderedHere) && row.destination > 0 && row.carrier < 1) {
    SetLocationDestination(taskForce, row.destination);
    return;
  }
  if (orderedUnset && row.homeBase > 0 && row.stepsMoved > 0) {
    SetLocationDestination(taskForce, row.homeBase);
    return;
  }

  bool fastTransport = row.mission == TF_MISSION_FAST_TRANSPORT;
  if (fastTransport && row.orderedDestination > 0 && IsLocationRow(row.orderedDestination)) {
    int16_t base = BaseAtLocationHex(row.orderedDestination);
    // Only a base there becomes the destination. Taking "the base there" when there
    // is none would leave the task force with no destination and the move hex
    // (0, 0), so that it never sails again; it keeps its old destination instead.
    if (base > 0) {
      row.destination = base;
      SetLocationDestination(taskForce, base);
    }
  }
  // After a reaction the move hex may differ from the ordered hex and must survive this call; a
  // fast transport with an ordered destination goes back to its orders even then.
  if ((row.reacted == 0 && row.carrier < 1) || (fastTransport && row.orderedDestination > 0)) {
    row.destX = row.startX;
    row.destY = row.startY;
  }
  int16_t home = GetHomeBase(row.hq);

  // The morning retreat ends the planning. A force already at its destination makes for home; one
  // still under way keeps heading for the destination, but routeTarget 1 stops it one point short.
  // The threat search stands last, so it scans and rolls only when the other conditions hold.
  if (IsMorningPulse() && !fastTransport && row.destination >= FIRST_BASE_ID &&
      row.destination != row.homeBase && row.stepsMoved > 0 && row.retirement == 0 &&
      row.mission != TF_MISSION_SURFACE_COMBAT && row.mission != TF_MISSION_BOMBARDMENT &&
      !IsCoveredBySurfaceCombat(taskForce) && FindThreateningSurfaceTaskForce(taskForce) > 0) {
    if (IsHumanSide(row.side)) {
      ShowEventMessage(taskForce, 0, "TF %d RETREATING ~ from enemy ~ surface combat TF",
                       taskForce - FIRST_TF_ID);
    }
    if (IsSameHex(taskForce, row.destination)) {
      SetMoveHexTo(row, home);
    } else {
      SetMoveHexTo(row, row.destination);
      row.routeTarget = 1;
    }
    return;
  }

  if (row.destination == row.homeBase || row.missionKind == TF_KIND_PT_BOAT) return;
  if (row.mission == TF_MISSION_TRANSPORT && (row.retirement != 0 || IsMorningPulse())) return;
  if (fastTransport) {
    int16_t base = BaseAtLocationHex(taskForce);
    int16_t ordered = row.orderedDestination;
    // A fast transport goes all the way in, with routeTarget 0, when the ordered location's threat
    // exceeds that of the base it is at, or when that base is not friendly. The next test does the
    // same for a friendly destination with an airBalance of 200 or more.
    if (base > 0 && ordered > 0 && IsLocationRow(ordered) &&
        (gLocations[ordered].threat > gLocations[base].threat ||
         gLocations[base].side != row.side)) {
      return;
    }
    if (IsLocationRow(row.destination) && row.destination > 0 &&
        gLocations[row.destination].side == row.side &&
        gLocations[row.destination].airBalance > 199) {
      return;
    }
  }

  int16_t goal = row.mission == TF_MISSION_AIR_COMBAT ? static_cast<int16_t>(row.target)
                                                   : row.destination;
  if (!IsLocationRow(goal)) return;
  if (goal == row.homeBase || goal == home) return;

  int16_t slot = TaskForceMoveSlot(taskForce);
  bool activeMission = row.mission == TF_MISSION_AIR_COMBAT ||
                       row.mission == TF_MISSION_SURFACE_COMBAT ||
                       row.mission == TF_MISSION_BOMBARDMENT || fastTransport ||
                       row.mission == TF_MISSION_MINE_WARFARE;
  // Without an enemy air threat at the goal, only the active missions go on to choose a stopping
  // point; the rest sail right in.
  if (!IsUnderEnemyAirThreat(goal, row.hq) && !activeMission) return;

  if (row.mission == TF_MISSION_AIR_COMBAT && IsComputerSide(row.side) && row.refuelAt < 1 &&
      row.homeX < 1 && row.homeY < 1 && IsMoveHexOf(row, goal)) {
    row.routeTarget =
        static_cast<int16_t>(IsMorningPulse() ? slot + 1 : RollRandomOneTo(2));
    return;
  }
  if (row.mission == TF_MISSION_REPLENISHMENT) {
    int16_t sameSide = IsSameSide(taskForce, goal);
    if (sameSide == SIDE_DIFFERENT && LocationDistance(taskForce, goal) > 5) {
      row.routeTarget = static_cast<int16_t>(RollRandom(3) + 5);
    } else if (sameSide != SIDE_DIFFERENT) {
      row.routeTarget = 0;
    }
    return;
  }
  bool strikeMission = row.mission == TF_MISSION_SURFACE_COMBAT ||
                       row.mission == TF_MISSION_BOMBARDMENT || fastTransport ||
                       row.mission == TF_MISSION_MINE_WARFARE;
  if (strikeMission && (fastTransport || (row.retirement == 0 && row.refuelAt < 1))) {
    if (!IsMorningPulse() && row.reacted == 0) {
      row.routeTarget = slot;
    } else {
      // In the morning, or after a reaction, the force goes in only if it can arrive on this move:
      // with 8 moves allowed, a distance of 8 gives 0 and 9 gives the slot.
      row.routeTarget = DistanceToDestination(taskForce) > row.movesAllowed ? slot : 0;
    }
    if (IsTaskForceAtDestination(taskForce) && row.orderedDestination < 1) {
      row.aiAssignment = taskForce;
      row.destination = row.homeBase;
      // The slot chosen above belonged to the run in; left in place it could stop the force short
      // of home.
      row.routeTarget = 0;
      SetLocationDestination(taskForce, row.homeBase);
      if (gComputerSide == AI_PLAYS_BOTH && IsLocationRow(row.homeBase)) {
        ShowEventMessage(taskForce, 0, "TF %d returning to %.20s", taskForce - FIRST_TF_ID,
                         gLocations[row.homeBase].name);
      }
    }
    return;
  }
  if (IsMoveHexOf(row, goal) && row.retirement == 0 && row.refuelAt < 1) {
    if (IsMorningPulse()) {
      row.routeTarget = 0;
    } else {
      // Up to turn 1 a force with 7 or more moves sails straight in after noon; otherwise it waits
      // at its slot.
      row.routeTarget = (gCampaignState.turn > 1 || row.movesAllowed < 7) ? slot : 0;
    }
  }
}

}  // namespace

void PlanTaskForceMove(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  // PlanMove has many early returns; keeping it separate lets the interface tick run after every
  // one of them.
  PlanMove(taskForce);
  TickUserInterface();
}
