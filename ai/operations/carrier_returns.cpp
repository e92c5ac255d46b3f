/*
 * Reviews a side's carrier task forces and decides for each whether it carries on, diverts for
 * fuel and air stores, or turns back to base. ReturnCarriersToBase walks the task forces and hands
 * each to ReviewCarrier, which settles endurance and stores first and weighs strength afterwards.
 * Strength is summed over a group, meaning a leader and the forces whose moveGroup names it, and
 * set against enemy carriers in reach. The verdicts live in the shared Location records: needsFuel
 * and replenishTarget written for one force change the sums for forces reviewed later in the same
 * pass.
 */
#include "ai/operations/carrier_returns.h"

#include <algorithm>
#include <cstdlib>

#include "ai/operations/carrier_cover.h"
#include "ai/planning/fleet_replenishment.h"
#include "ai/planning/planning_services.h"
#include "turn/fuel_use.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr uint8_t FORMED_ESCORT_CARRIER = 14;
constexpr int32_t ORDER_MESSAGE = 9;
constexpr int32_t RETURN_MESSAGE = 1;
// Carriers do not come home before the opening moves are over.
constexpr int16_t FIRST_RETURN_TURN = 3;
// Attack level of a carrier task force turned back: kept out of carrier cover.
constexpr int16_t RETURNING_ATTACK_LEVEL = 999;
// A carrier at or above this attack level is not counted as ready to fight.
constexpr int16_t READY_ATTACK_LIMIT = 900;
// Endurance (movement units) wanted for every hex of the way out and home.
constexpr int32_t ENDURANCE_PER_HEX = 75;
// Compared with a strict greater-than, so 5000 fuel is the least that passes; likewise the port
// limit below needs a port of at least 3.
constexpr int32_t REFUEL_BASE_FUEL = 4999;
constexpr int16_t REFUEL_BASE_PORT = 2;
constexpr int16_t MAX_REFUEL_REACH = 35;
constexpr int16_t REFUEL_REACH_MARGIN = 15;
constexpr int32_t AIR_STORES_SUPPLY = 10000;
constexpr int AIR_STORES_SLOT = SHIP_SLOTS - 1;

bool IsCarrierMission(const Location& force) {
  return force.mission == TF_MISSION_AIR_COMBAT || force.mission == FORMED_ESCORT_CARRIER;
}

// The carrier task force the location's group forms around.
int16_t GroupLeader(int16_t location) {
  // Follows one link only; if the followed force itself follows another, that further leader is
  // not looked up.
  const int16_t followed = gLocations[location].moveGroup;
  return followed >= 1 ? followed : location;
}

// Headquarters look twice as far as anything on the map.
int16_t StrengthReach(int16_t location) { return location > LAST_HQ_ID ? 25 : 50; }

// Visits the leader and its followers, the starting location included when it is itself a carrier
// force. An id out of range visits nothing, so the sums built on this come out as 0.
template <typename Visit>
void ForEachGroupMember(int16_t location, Visit visit) {
  if (!IsLocationId(location)) return;
  const int16_t leader = GroupLeader(location);
  const int16_t side = gLocations[location].side;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& force = gLocations[tf];
    if (force.side != side || !IsCarrierMission(force)) continue;
    if (tf != leader && force.moveGroup != leader) continue;
    if (IsLocationValid(tf)) visit(tf, force);
  }
}

// Fuel and port enough for a carrier force to refuel; no base at all has neither.
bool HasRefuelFacilities(int16_t base) {
  if (!IsLocationId(base)) return false;
  return gLocations[base].fuel > REFUEL_BASE_FUEL && gLocations[base].port > REFUEL_BASE_PORT;
}

// Route out to the destination and back to the home base.
int32_t TripLength(int16_t tf, int16_t home) {
  // Measured from where the force is now, not from home: 15 hexes to the destination and 10 from
  // there to home make 25.
  const int16_t destination = gLocations[tf].destination;
  return int32_t{LocationRouteLength(home, destination)} + LocationRouteLength(destination, tf);
}

const char* NameOf(int32_t location) {
  return IsLocationId(location) ? gLocations[location].name : "";
}

// The steps after the refuelling checks: whether a carrier at sea must turn back.
bool MustTurnBack(const Location& force, int32_t aircraft, int32_t fighters, int32_t enemy) {
  // Compared as 2 x (1.5 x ac) < 2 x en so that no fraction is lost.
  if (force.replenishTarget > READY_ATTACK_LIMIT && aircraft * 3 < enemy * 2) return true;
  // These floors apply whatever the enemy has. They are rolled afresh on each call, so the same
  // force can pass one review and fail the next.
  if (aircraft < RollRandom(25) + 50) return true;
  if (fighters < RollRandom(10) + 20) return true;
  return force.needsFuel == 1;
}

// The aircraft and fighter counts serve the message only; the decision has already been made by
// the caller.
void TurnBack(int16_t tf, int16_t home, int32_t aircraft, int32_t fighters) {
  Location& force = gLocations[tf];
  force.disbandBase = home;
  force.orderedDestination = home;
  force.destination = home;
  TickUserInterface();
  SetLocationDestination(tf, home);
  // Leaving the group takes its planes out of the former leader's sums. Forces that follow this
  // one still name it as leader.
  force.moveGroup = 0;
  if (gComputerSide == AI_PLAYS_BOTH && force.missionKind != 0) {
    ShowEventMessage(tf, RETURN_MESSAGE,
                     "carrier TF %d RETURNING to %.20s ~ need:%d ~ ac:%d ~ fighters:%d ~ from: %.20s",
                     TaskForceNumber(tf), NameOf(home), int32_t{force.needsFuel}, aircraft, fighters,
                     NameOf(force.target));
  }
  // 999 is above the ready limit of 900, so from here on both strength sums skip this force, even
  // when its own group is being counted.
  force.replenishTarget = RETURNING_ATTACK_LEVEL;
  force.hasOrderedDestination = 0;
  force.homeX = 0;
  force.homeY = 0;
}

bool IsOwnCarrierAtSea(int16_t tf, int16_t side) {
  const Location& force = gLocations[tf];
  if (force.stepsMoved <= 0 || !IsLocationValid(tf) || force.side != side) return false;
  return force.mission == TF_MISSION_AIR_COMBAT || force.missionKind == FORMED_ESCORT_CARRIER;
}

// Fuel comes before strength: a force diverted to refuel returns early and is not weighed against
// the enemy in this review.
void ReviewCarrier(int16_t hq, int16_t tf) {
  const int16_t side = gLocations[hq].side;
  Location& force = gLocations[tf];
  if (IsOwnCarrierAtSea(tf, side) && force.tfEndurance < 1) {
    const int16_t base = ChooseCarrierRefuelBase(tf);
    force.refuelAt = base;
    force.orderedDestination = base;
    force.homeBase = base;
    SendReplenishmentTaskForceTo(hq, tf);
  }
  // Also the exit for forces that are not this side's carriers at sea, since the test above
  // combined that with endurance.
  if (!IsOwnCarrierAtSea(tf, side)) return;
  // Already bound for a home base that can refuel it, so its orders stand.
  if (force.destination == force.homeBase && HasRefuelFacilities(force.homeBase)) return;

  const int32_t endurance = force.tfEndurance;
  int16_t home = force.homeBase;
  int32_t trip = TripLength(tf, home);
  int16_t replenish = 0;
  // A 25-hex trip wants 1875 endurance. If a replenishment base is found it becomes the home base
  // and the trip is measured again, because the new route may be within endurance after all.
  if (endurance < ENDURANCE_PER_HEX * trip || !HasRefuelFacilities(home)) {
    replenish = ChooseReplenishBase(tf);
    if (replenish >= 1) {
      home = replenish;
      force.homeBase = home;
      trip = TripLength(tf, home);
    }
  }
  if (endurance < ENDURANCE_PER_HEX * trip || TaskForceNeedsAirStores(tf)) {
    RefuelWithinTaskForce(tf);
    SendTaskForceToReplenish(tf);
    // Read after both calls above: if needsFuel is now zero and the stores are full, the force
    // goes on to the strength check instead of diverting.
    if (force.needsFuel != 0 || TaskForceNeedsAirStores(tf)) {
      // Set even when only air stores are short. It keeps the force out of the friendly sum and
      // doubles its distance in the enemy one.
      force.needsFuel = 1;
      const int16_t stop = replenish >= 1 ? replenish : home;
      force.refuelAt = stop;
      force.destination = stop;
      return;
    }
  } else {
    // Must be cleared before the sums below, or the force's own planes would be left out.
    force.needsFuel = 0;
  }

  const int32_t aircraft = SumFriendlyCarrierStrengthNear(tf);
  const int32_t fighters = SumCarrierFightersWith(tf);
  const int32_t enemy = SumEnemyCarrierStrengthNear(tf);
  if (MustTurnBack(force, aircraft, fighters, enemy)) TurnBack(tf, home, aircraft, fighters);
}

}  // namespace

// Counts the whole group, without the distance, fuel and attack-level filters that the friendly
// strength sum applies.
int32_t SumCarrierFightersWith(int16_t location) {
  int32_t fighters = 0;
  ForEachGroupMember(location, [&](int16_t, const Location& force) { fighters += force.planesByKind[0]; });
  return fighters;
}

// Members short of fuel or turned back do not count, and the reach is exclusive: for a task force,
// a member exactly 25 hexes off is left out.
int32_t SumFriendlyCarrierStrengthNear(int16_t location) {
  int32_t aircraft = 0;
  const int16_t reach = IsLocationId(location) ? StrengthReach(location) : 0;
  ForEachGroupMember(location, [&](int16_t tf, const Location& force) {
    if (force.needsFuel != 0 || force.replenishTarget >= READY_ATTACK_LIMIT) return;
    if (LocationDistance(tf, location) < reach) aircraft += force.planeCount;
  });
  return aircraft;
}

// Unlike the friendly sum this ignores groups and takes every ready carrier force of another side
// in reach.
int32_t SumEnemyCarrierStrengthNear(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const int16_t side = gLocations[location].side;
  const int32_t reach = StrengthReach(location);
  int32_t aircraft = 0;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& force = gLocations[tf];
    if (force.side == side || !IsCarrierMission(force) || force.replenishTarget >= READY_ATTACK_LIMIT) continue;
    if (!IsLocationValid(tf)) continue;
    int32_t distance = LocationDistance(tf, location);
    // With a reach of 25, a force short of fuel counts at 12 hexes (24) but not at 13 (26).
    if (force.needsFuel != 0) distance *= 2;
    if (distance < reach) aircraft += force.planeCount;
  }
  return aircraft;
}

// One ship is enough: its last device slot holds aviation ordnance and the load there is below its
// class capacity. Ships with something else in that slot, or with no known class, are ignored.
bool TaskForceNeedsAirStores(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  bool needs = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    const Ship& row = gShips[ship];
    const ShipClass* shipClass = FindShipClass(ship);
    if (row.taskForceId != taskForce || !shipClass) return;
    if (row.devices[AIR_STORES_SLOT] == DEVICE_AVIATION_ORDNANCE && row.ammoLarge[AIR_STORES_SLOT] < shipClass->capacity) {
      needs = true;
    }
  });
  return needs;
}

// Returns the base with the lowest cost, or 0 when none costs less than the limit. portAbove is
// exclusive, and nearDestination widens the search to bases around the destination.
int16_t ChoosePortToRefuelAt(int16_t taskForce, bool nearDestination, int16_t portAbove) {
  if (!IsTaskForceId(taskForce)) return 0;
  const Location& force = gLocations[taskForce];
  // Without a home base there is no way home to measure: only the force's own hex is near.
  const int32_t reach =
      IsLocationId(force.homeBase) ? std::min(LocationRouteLength(taskForce, force.homeBase), MAX_REFUEL_REACH) : 0;
  // A home 20 hexes away gives a reach of 20 and a cost limit of 35; with no home base they are 0
  // and 15.
  const int32_t limit = reach + REFUEL_REACH_MARGIN;
  int16_t destination = force.orderedDestination >= 1 ? force.orderedDestination : static_cast<int16_t>(force.target);
  if (!IsLocationId(destination)) destination = 0;
  const int32_t onward = destination >= 1 ? LocationRouteLength(taskForce, destination) : 0;
  const int32_t need =
      force.mission == TF_MISSION_AIR_COMBAT && TaskForceNeedsAirStores(taskForce) ? AIR_STORES_SUPPLY : 0;
  // Tests a square on the map coordinates, not a route length; the route is measured only for
  // bases that pass.
  auto within = [](int16_t a, int16_t b, int32_t range) {
    return std::abs(gLocations[a].x - gLocations[b].x) <= range && std::abs(gLocations[a].y - gLocations[b].y) <= range;
  };
  int16_t best = 0;
  int32_t bestCost = limit;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& place = gLocations[base];
    if (place.side != force.side || place.type == LOC_TYPE_PRIMARY_AIRFIELD || place.airBalance < 0) continue;
    bool near = within(base, taskForce, reach);
    // With a reach of 20, a base 30 hexes from both the force and the destination still qualifies
    // through the doubled range.
    if (nearDestination && destination >= 1) {
      near = near || within(base, destination, reach) ||
             (within(base, taskForce, 2 * reach) && within(base, destination, 2 * reach));
    }
    if (!near || place.supply <= need || place.fuel <= REFUEL_BASE_FUEL || place.port <= portAbove) continue;
    int32_t cost = IsSameHex(base, taskForce) ? 0 : LocationRouteLength(base, taskForce);
    // Scarce fuel makes a base seem farther: a port 10 hexes away holding 8000 fuel costs 30.
    if (place.fuel < 9999) {
      cost *= 3;
    } else if (place.fuel < 19999) {
      cost *= 2;
    }
    // Adds the detour, unscaled by fuel. If that port is 12 hexes from the destination and the
    // direct way is 18, the cost is 30 + 12 - 18 = 24.
    if (destination >= 1) cost += LocationRouteLength(destination, base) - onward;
    // Strictly less, so on a tie the base with the lower id stays.
    if (cost < bestCost) {
      bestCost = cost;
      best = base;
    }
  }
  return best;
}

// Searches around the force only, though the detour to its destination still counts in the cost.
int16_t ChooseCarrierRefuelBase(int16_t taskForce) {
  return ChoosePortToRefuelAt(taskForce, false, REFUEL_BASE_PORT);
}

void ReturnCarriersToBase(int16_t hq) {
  if (!IsLocationId(hq) || gCampaignState.turn < FIRST_RETURN_TURN) return;
  TickUserInterface();
  if (gComputerSide == AI_PLAYS_BOTH) {
    const int16_t staging = gLocations[hq].hqBase;
    ShowEventMessage(IsLocationId(staging) ? staging : hq, ORDER_MESSAGE, "CARRIERS RETURN TO BASE");
  }
  // Task forces of both sides pass through here; ReviewCarrier drops those not on the
  // headquarters' side.
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& force = gLocations[tf];
    if (!IsInActiveModule(force.controlTag) || force.type != LOC_TYPE_TASK_FORCE) continue;
    ReviewCarrier(hq, tf);
    TickUserInterface();
  }
}
