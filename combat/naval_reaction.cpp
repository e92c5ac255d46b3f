/*
 * Lets patrolling task forces change course in answer to what other forces are doing. The phase
 * walks the task force ids once, clears each one's reacted mark and sends it down the surface or
 * the carrier branch if it qualifies. A surface patrol looks for the enemy force, or for the
 * computer the friendly convoy, whose destination it can reach soonest, and takes over that
 * destination. A carrier patrol picks the nearest detected enemy carrier force in a distance band,
 * heads for a hex on the route to it and cuts its air groups' search level. Both branches read and
 * write the shared gLocations records directly, so a change made for one id is visible to later
 * ones.
 */
#include "combat/naval_reaction.h"

#include <cstdlib>

#include "combat/naval_combat_phases.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/campaign_state.h"
#include "world/detection.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grid_services.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_movement.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
// Where the phase's heading is shown on the map.
constexpr int16_t PHASE_HEADING_PLACE = 669;
constexpr int16_t NO_ROUTE = 9999;
constexpr int16_t AFTERNOON_HOUR = 12;
// Speed class a fast enemy force that may retire is reckoned at in the afternoon.
constexpr int16_t RETIRING_SPEED_CLASS = 3;
constexpr int32_t THREATENED_BASE = 100;
constexpr int32_t INVASION_TROOPS = 2000;
constexpr int16_t FIRST_CARRIER_REACH = 4;
constexpr int16_t CARRIER_REACH_LIMIT = 9;
constexpr int16_t STRIKE_PLANES = 20;
// Steps short of the enemy that a reacting carrier patrol heads for, and the route
// beyond which it leaves its computer orders.
constexpr int32_t CARRIER_STANDOFF = 4;
constexpr int32_t FAR_REACTION = 10;
constexpr uint8_t FULL_PATROL = 100;
constexpr uint8_t STRIKE_PATROL = 60;

// Also true for either side when the computer plays both.
bool IsComputerSide(int16_t side) { return side == gComputerSide || gComputerSide == AI_PLAYS_BOTH; }
bool IsAfternoon() { return gCampaignState.hour >= AFTERNOON_HOUR; }
bool HasRouteDestination(const Location& force) { return force.startX > 0 && force.startY > 0; }
// A square box on raw coordinates, used to drop far-off forces before the route lengths are worked
// out.
bool WithinReach(const Location& a, const Location& b, int32_t reach) {
  return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}
// Gives 0 when no location stands at the route's end, which callers take as nothing to defend or
// cover.
int16_t RouteDestinationBase(const Location& force) {
  int16_t base = GetBaseAtHex(force.startX, force.startY);
  return IsLocationId(base) ? base : 0;
}

// An enemy surface force heading for a base of the patrol's side (or, for PT boats,
// barges heading anywhere) that the patrol reaches before it: the nearest wins.
void SearchThreats(int16_t patrolId, int16_t& reach, int16_t& best) {
  const Location& patrol = gLocations[patrolId];
  for (int16_t e = FIRST_TF_ID; e <= LAST_TF_ID; ++e) {
    const Location& enemy = gLocations[e];
    // The comparison relies on the numeric order of the mission codes: sub patrol and everything
    // above it is ignored.
    if (enemy.peakDetectionLevel == 0 || !HasRouteDestination(enemy) || enemy.mission >= TF_MISSION_SUB_PATROL ||
        enemy.mission == TF_MISSION_AIR_COMBAT || !WithinReach(enemy, patrol, reach) || !IsLocationValid(e) ||
        enemy.side == patrol.side) {
      continue;
    }
    const int16_t base = RouteDestinationBase(enemy);
    if (base == 0) continue;
    int16_t patrolRoute = LocationRouteLength(patrolId, base);
    const int16_t enemyRoute = LocationRouteLength(e, base);
    int16_t enemySpeed = GetTaskForceSpeedClass(e);
    // Only a patrol not run by the computer is held to its reaction range. The huge route then
    // fails the reach test below, so the base is dropped.
    if (patrol.maxReactRange < patrolRoute && !IsComputerSide(patrol.side)) patrolRoute = NO_ROUTE;
    // An enemy of speed class 6 that is 5 steps from the base is a threat in the morning, but
    // after noon it is reckoned at 3 and passed over.
    if (enemySpeed > RETIRING_SPEED_CLASS && IsAfternoon() && enemy.retirement == 0) enemySpeed = RETIRING_SPEED_CLASS;
    Location& target = gLocations[base];
    const bool bargeHunt = patrol.missionKind == TF_KIND_PT_BOAT && enemy.missionKind == TF_KIND_BARGE;
    // The enemy must be able to arrive within its speed class, and the patrol's route must be
    // shorter than the best so far. Bases with no suppliesRequired are not defended.
    if (patrolRoute < reach && enemyRoute <= enemySpeed && target.suppliesRequired > 0 &&
        (target.side == patrol.side || bargeHunt)) {
      reach = patrolRoute;
      best = e;
      // Raised to at least 100 and never lowered. This happens for each enemy that becomes the
      // best in passing, even if a nearer one replaces it later.
      if (target.recentAttacks < THREATENED_BASE) target.recentAttacks = THREATENED_BASE;
    }
  }
}

// A friendly invasion convoy bound for its command's objective that the patrol can
// cover: the nearest wins, unless an enemy was nearer.
void SearchConvoys(int16_t patrolId, int16_t& reach, int16_t& best) {
  const Location& patrol = gLocations[patrolId];
  for (int16_t e = FIRST_TF_ID; e <= LAST_TF_ID; ++e) {
    const Location& convoy = gLocations[e];
    if (!IsLocationValid(e) || convoy.side != patrol.side || !HasRouteDestination(convoy) ||
        convoy.mission != TF_MISSION_TRANSPORT || convoy.missionKind == TF_KIND_BARGE ||
        !WithinReach(convoy, patrol, reach)) {
      continue;
    }
    const int16_t base = RouteDestinationBase(convoy);
    if (base == 0) continue;
    const int16_t patrolRoute = LocationRouteLength(patrolId, base);
    const int16_t convoyRoute = LocationRouteLength(e, base);
    const int16_t convoySpeed = GetTaskForceSpeedClass(e);
    if (patrolRoute >= reach || convoyRoute > convoySpeed || gLocations[base].suppliesRequired <= 0 ||
        convoy.troopsAboard < INVASION_TROOPS) {
      continue;
    }
    const int16_t top = FindTopHeadquarters(base);
    // The convoy counts only if the top headquarters of its destination has that same base as its
    // target.
    if (!IsLocationId(top) || gLocations[top].target != static_cast<uint16_t>(base)) continue;
    reach = patrolRoute;
    best = e;
  }
}

// Chooses one force to answer and copies its route. Reacting to an enemy leaves retirement at 0,
// which IsSurfacePatrol rejects, so the patrol is not picked again until something sets it;
// covering a convoy puts it back to 1.
void ReactSurfacePatrol(int16_t patrolId) {
  Location& patrol = gLocations[patrolId];
  // The searches need a route strictly below reach, so the extra step lets in routes equal to the
  // speed class: class 5 gives reach 6 and accepts up to 5.
  int16_t reach = static_cast<int16_t>(GetTaskForceSpeedClass(patrolId) + 1);
  int16_t best = 0;
  SearchThreats(patrolId, reach, best);
  // PT boats and patrols not run by the computer never cover convoys.
  if (IsComputerSide(patrol.side) && patrol.missionKind != TF_KIND_PT_BOAT) SearchConvoys(patrolId, reach, best);
  if (!IsTaskForceId(best)) return;

  Location& other = gLocations[best];
  // startX and startY hold the other force's route destination, so the patrol makes for where that
  // force is going, not where it is now.
  patrol.startX = other.startX;
  patrol.startY = other.startY;
  patrol.destX = other.startX;
  patrol.destY = other.startY;
  patrol.routeTarget = 0;
  patrol.moveGroup = 0;
  patrol.retirement = 0;
  patrol.destination = other.destination;
  patrol.aiAssignment = patrolId;
  patrol.reacted = 1;
  // The side tells which search won: threats are always of another side, convoys of the patrol's
  // own.
  if (other.side != patrol.side) {
    // Every base names its place, the first base id (a home island base) included; a
    // test of "above the first base id" would leave that one base unnamed.
    const int16_t base = RouteDestinationBase(other);
    if (IsBaseId(base)) {
      ShowEventMessage(best, 0, "PATROL TF %d reacting to TF %d ~ near %.20s", TaskForceNumber(patrolId),
                       TaskForceNumber(best), gLocations[base].name);
    } else {
      ShowEventMessage(best, 0, "PATROL TF %d reacting to TF %d", TaskForceNumber(patrolId), TaskForceNumber(best));
    }
  } else {
    ShowEventMessage(best, 0, "PATROL TF %d moving to cover Transport TF %d", TaskForceNumber(patrolId),
                     TaskForceNumber(best));
    // Must follow the reset to 0 above, which would otherwise undo it.
    patrol.retirement = 1;
    other.retirement = 1;
  }
}

// Looks for the nearest enemy air combat force with at least 20 planes. Distance here is in plain
// hexes, not route length as for surface patrols.
void ReactCarrierPatrol(int16_t patrolId) {
  const Location& patrol = gLocations[patrolId];
  int16_t best = 0;
  int16_t nearest = CARRIER_REACH_LIMIT;
  for (int16_t e = FIRST_TF_ID; e <= LAST_TF_ID; ++e) {
    const Location& enemy = gLocations[e];
    if (enemy.type != LOC_TYPE_TASK_FORCE || enemy.peakDetectionLevel == 0 || !HasRouteDestination(enemy) ||
        enemy.mission != TF_MISSION_AIR_COMBAT || enemy.planeCount < STRIKE_PLANES || !IsLocationValid(e) ||
        enemy.side == patrol.side) {
      continue;
    }
    const int16_t distance = HexDistanceXY(patrol.x, patrol.y, enemy.x, enemy.y);
    // Accepts distances 4 to 8 only: nearer than 4 is ignored, and the limit of 9 is itself
    // excluded. Equal distances keep the lower id.
    if (distance < FIRST_CARRIER_REACH || distance >= nearest) continue;
    const int16_t base = RouteDestinationBase(enemy);
    // An enemy bound for open sea still counts, but one bound for a base is answered only when
    // that base is of the patrol's side.
    if (base != 0 && gLocations[base].side != patrol.side) continue;
    best = e;
    nearest = distance;
  }
  if (!IsTaskForceId(best)) return;
  SetReactionCourse(patrolId, best);
  LowerCarrierPatrolLevels(patrolId);
  ChangeDetectionLevel(best, 2);
  ShowEventMessage(best, 0, "CARRIER PATROL TF %d ~ reacting to TF %d", TaskForceNumber(patrolId),
                   TaskForceNumber(best));
}

bool IsSurfacePatrol(int16_t id) {
  const Location& force = gLocations[id];
  return IsLocationValid(id) && force.retirement != 0 && force.reaction == 0 &&
         force.mission == TF_MISSION_SURFACE_COMBAT && force.missionKind != TF_KIND_ASW_COMBAT && force.needsFuel == 0;
}

// Stricter than the surface test: retirement must be exactly 1 and the hour 12 or later. A force
// with a moveGroup is left out; LowerCarrierPatrolLevels treats such a force as the escort of the
// one it names.
bool IsCarrierPatrol(int16_t id) {
  const Location& force = gLocations[id];
  return IsLocationValid(id) && force.retirement == 1 && force.reaction == 0 && IsAfternoon() &&
         force.mission == TF_MISSION_AIR_COMBAT && force.moveGroup < 1;
}

}  // namespace

// Sets the course through the route search's globals: gRouteSide goes in before the call,
// gHexRoute and gHexRouteLength come out. Another search in between would overwrite them.
void SetReactionCourse(int16_t taskForce, int16_t enemy) {
  if (!IsTaskForceId(taskForce) || !IsTaskForceId(enemy)) return;
  Location& patrol = gLocations[taskForce];
  const Location& target = gLocations[enemy];
  gRouteSide = patrol.side;
  // Kept before routeTarget is cleared below; it is saved even when no new course follows.
  patrol.savedPatrolDistance = patrol.routeTarget;
  const int32_t route = FindHexRoute(patrol.x, patrol.y, target.x, target.y, 0, 0, 0);
  // Guarantees that entry 4 of the route exists before it is read. At a length of 4 or less the
  // patrol keeps its old destination and is not marked as reacted.
  if (route <= 1 || gHexRouteLength <= CARRIER_STANDOFF) return;
  patrol.destX = static_cast<int16_t>(gHexRoute[CARRIER_STANDOFF].x);
  patrol.destY = static_cast<int16_t>(gHexRoute[CARRIER_STANDOFF].y);
  patrol.routeTarget = 0;
  patrol.target = static_cast<uint16_t>(enemy);
  patrol.reacted = 1;
  if (gHexRouteLength > FAR_REACTION) patrol.aiAssignment = taskForce;
}

// Covers groups aboard the force itself and aboard forces whose moveGroup names it. Only levels of
// 100 or more drop to 60 and lose their target; a group at 80 is left as it is.
void LowerCarrierPatrolLevels(int16_t taskForce) {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    // Leaves out groups whose location id is not above the ship range's base.
    if (group.locationId <= SHIP_ID_BASE) continue;
    const int16_t place = GetAirGroupLocation(id);
    const bool escorting = IsLocationId(place) && gLocations[place].moveGroup == taskForce;
    if ((place == taskForce || escorting) && group.searchPercent >= FULL_PATROL) {
      group.searchPercent = STRIKE_PATROL;
      group.target = 0;
    }
  }
}

void RunNavalReactionPhase() {
  ShowEventMessage(PHASE_HEADING_PLACE, 9, "NAVAL REACTION PHASE");
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    // Cleared for every id, patrol or not, and before the tests, so a mark left afterwards comes
    // from this phase. A reaction marks only the patrol itself, so later passes do not wipe it.
    gLocations[id].reacted = 0;
    if (IsSurfacePatrol(id)) {
      ReactSurfacePatrol(id);
    } else if (IsCarrierPatrol(id)) {
      ReactCarrierPatrol(id);
    }
  }
}
