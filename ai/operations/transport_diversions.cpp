/*
 * Finds existing transports free enough for a new job and rewrites their orders in place in
 * gLocations. Landing and objective diversions share the loop in DivertTransports and differ in
 * the qualifying test and in whether the load order is dropped. The air-group search instead
 * scores every candidate and takes one, after RecomputeFormedMission has refreshed its
 * missionKind. In these orders orderedDestination is the final goal, destination the next stop,
 * and landingOrdered the link to whatever is to be fetched. gSelectedTaskForce and
 * gFormationMinCapacity carry side results out, so a caller must read them before a later call
 * overwrites them.
 */
#include "ai/operations/transport_diversions.h"

#include <algorithm>
#include <iterator>

#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_links.h"
#include "ai/planning/planning_services.h"
#include "world/hq_codes.h"
#include "world/air_group.h"
#include "world/cargo_capacity.h"
#include "world/carried_air_groups.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/base_queries.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr uint8_t FORMED_TRANSPORT = 5;
constexpr int MAX_DIVERSION_PASSES = 9;
// Exclusive, as the search starts from this value and wants something nearer: a force at 49 can be
// chosen, one at 50 cannot.
constexpr int16_t DIVERSION_RANGE = 50;
constexpr int32_t AMPHIBIOUS_LIFT_FLOOR = 999;
constexpr int32_t OBJECTIVE_LIFT_FLOOR = 1999;
constexpr int32_t AIR_GROUP_LIFT_CAP = 9000;
constexpr int16_t AIR_PICKUP_RANGE = 25;
constexpr int16_t HEAVILY_ENGAGED = 900;

bool InActiveModule(const Location& row) { return IsInActiveModule(row.controlTag); }

bool IsLiveTaskForce(int16_t taskForce) {
  return IsTaskForceId(taskForce) && gLocations[taskForce].type == LOC_TYPE_TASK_FORCE;
}

void ClearStandingLoadOrders(Location& force) {
  force.tankerRun = 0;
  force.cargoRun = 0;
  force.resourceRun = 0;
  force.oilRun = 0;
}

// The transport qualifies for a diversion to the base whichever routine asks.
bool MayBeDiverted(int16_t taskForce, int16_t hq, int16_t base) {
  // DivertTransports sets hasOrderedDestination on each winner, so this test is also what keeps a
  // force from being picked again, and its lift counted twice, on a later pass.
  const Location& t = gLocations[taskForce];
  return IsLiveTaskForce(taskForce) && IsSameSide(taskForce, hq) != SIDE_DIFFERENT && InActiveModule(t) &&
         t.mission == TF_MISSION_TRANSPORT && t.hq == hq && t.hasOrderedDestination == 0 && t.landingOrdered < 1 &&
         t.orderedDestination != base;
}

// Troops, supplies or fuel aboard do not rule a force out here, but resources, oil or a unit bound
// for the force's present final destination do.
bool QualifiesForLanding(int16_t taskForce, int16_t base) {
  const Location& t = gLocations[taskForce];
  return t.destination != base && t.resourcesAboard == 0 && t.oilAboard == 0 &&
         t.portTroopLift > AMPHIBIOUS_LIFT_FLOOR && !CarriesUnitForFinalDestination(taskForce);
}

// Stricter than the landing test: a standing load order or cargo of these kinds excludes the
// force, which is why its caller has no load order to clear. The base is unused and is there to
// match the qualifier signature.
bool QualifiesForObjective(int16_t taskForce, int16_t /*base*/) {
  const Location& t = gLocations[taskForce];
  return t.carrier < 1 && t.troopsAboard == 0 && t.resourcesAboard == 0 && t.oilAboard == 0 &&
         t.suppliesAboard == 0 && t.fuelAboard == 0 && t.portTroopLift > OBJECTIVE_LIFT_FLOOR;
}

int32_t DivertTransports(int16_t hq, int16_t base, int32_t wanted, bool (*qualifies)(int16_t, int16_t),
                         bool clearLoadOrder) {
  // Reset before the id checks, so that an early return cannot leave a force from a previous call
  // selected.
  gSelectedTaskForce = 0;
  // Kept wide: a 16-bit sum wraps negative past 32767 and would go on diverting
  // transports after the lift wanted is gathered.
  int32_t sum = 0;
  if (!IsLocationId(hq) || !IsLocationId(base)) return sum;
  for (int pass = 0; pass < MAX_DIVERSION_PASSES; ++pass) {
    int16_t winner = 0;
    int16_t nearest = DIVERSION_RANGE;
    // Each pass rescans every row, since the last winner no longer qualifies. Equal distances go
    // to the lower id because the comparison is strict.
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (!MayBeDiverted(tf, hq, base) || !qualifies(tf, base)) continue;
      const int16_t distance = LocationDistance(tf, base);
      if (distance < nearest) {
        nearest = distance;
        winner = tf;
      }
    }
    if (winner == 0) return sum;
    Location& w = gLocations[winner];
    if (gComputerSide == AI_PLAYS_BOTH) {
      ShowEventMessage(winner, 0, "Amphib TF %d is diverted to %.20s", TaskForceNumber(winner),
                       gLocations[base].name);
    }
    w.orderedDestination = base;
    w.destination = base;
    TickUserInterface();
    w.disbandBase = base;
    w.homeBase = base;
    w.moveGroup = 0;
    w.refuelAt = 0;
    if (clearLoadOrder) w.carrier = 0;
    ClearStandingLoadOrders(w);
    w.hasOrderedDestination = 1;
    SetLocationDestination(winner, base);
    // Whole forces are added, so the total may overshoot: with 5000 wanted, lifts of 3000 and 2500
    // end the search at 5500. If candidates run out first, the smaller sum is returned and those
    // diversions stand.
    sum += w.portTroopLift;
    // The first winner is taken outright, as the selection is still 0 and row 0 is no task force
    // to compare with. Later ones must be strictly larger.
    if (pass == 0 || w.portTroopLift > gLocations[gSelectedTaskForce].portTroopLift) gSelectedTaskForce = winner;
    if (sum >= wanted) return sum;
  }
  return sum;
}

bool HasNothingAboard(const Location& t) {
  return t.troopsAboard == 0 && t.aircraftAboard == 0 && t.suppliesAboard == 0 && t.fuelAboard == 0 &&
         t.resourcesAboard == 0 && t.oilAboard == 0;
}

// Not a pure test: a force that passes the other checks has its missionKind rewritten, whether or
// not it is chosen in the end.
bool MayFetchAirGroup(int16_t taskForce, int16_t hq, int32_t cost, int32_t need) {
  const Location& t = gLocations[taskForce];
  if (!IsLiveTaskForce(taskForce) || IsSameSide(taskForce, hq) == SIDE_DIFFERENT || !InActiveModule(t) ||
      t.mission != TF_MISSION_TRANSPORT) {
    return false;
  }
  // An ordered destination alone does not bar the force; it does so together with a pick-up or
  // load order still to be carried out.
  if (t.hasOrderedDestination != 0 && (t.landingOrdered >= 1 || t.carrier >= 1)) return false;
  if (t.portCargoCapacity < cost || t.replenishTarget >= HEAVILY_ENGAGED || t.tankerCount >= 2 || t.shipCount <= 1 ||
      !HasNothingAboard(t) || t.cargoCapacity - t.suppliesAboard < need) {
    return false;
  }
  // The stored kind may no longer match the ships, so it is worked out afresh before being
  // compared. It comes last so that rejected forces are left unchanged.
  RecomputeFormedMission(taskForce);
  return t.missionKind == TF_KIND_CARGO;
}

}  // namespace

int32_t DivertAmphibiousTaskForce(int16_t hq, int16_t landingBase, int32_t wanted) {
  return DivertTransports(hq, landingBase, wanted, QualifiesForLanding, true);
}

int32_t DivertAmphibiousToObjective(int16_t hq, int16_t objective, int32_t wanted) {
  return DivertTransports(hq, objective, wanted, QualifiesForObjective, false);
}

int16_t DivertTransportForAirGroup(int16_t hq, int16_t group, int16_t destination) {
  if (!IsLocationId(hq) || !IsAirGroupId(group) || !IsLocationId(destination)) return 0;
  const int16_t home = GetHomeBase(hq);
  const int16_t base = gAirGroups[group].locationId;
  if (!IsBaseId(base)) return 0;
  const int32_t route = LocationRouteLength(base, destination);
  const int32_t cost = GetAirGroupLoadCost(group);
  // The cap lets a force that cannot lift a very large group whole stay in the running: for a cost
  // of 12000, a free capacity of 9000 is enough for this test.
  const int32_t need = std::min(cost, AIR_GROUP_LIFT_CAP);
  int16_t winner = 0;
  // This limits the score, not the raw distance. A force with the endurance for the trip has its
  // distance halved, so 49 scores 24 and passes, while 50 scores 25 and fails.
  int32_t best = AIR_PICKUP_RANGE;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (!MayFetchAirGroup(tf, hq, cost, need)) continue;
    const Location& t = gLocations[tf];
    const int32_t distance = LocationDistance(tf, base);
    // A force with fuel for the whole trip is worth fetching from twice as far.
    int32_t score = t.tfEndurance >= (route + distance) * 60 ? distance / 2 : distance;
    // Given the capacity test in MayFetchAirGroup, this can apply just when the cost exceeds the
    // 9000 cap. The force must then be very close: a score of 6 becomes 24 and passes, 7 becomes
    // 28 and drops out.
    if (t.cargoCapacity < t.suppliesAboard + cost) score *= 4;
    if (score < best) {
      best = score;
      winner = tf;
    }
  }
  if (winner == 0) return 0;
  Location& w = gLocations[winner];
  const bool atBase = IsSameHex(winner, base);
  if (gComputerSide == AI_PLAYS_BOTH && !atBase) {
    ShowEventMessage(winner, 0, "TF %d is diverted to %.20s to pick up %.20s", TaskForceNumber(winner),
                     gLocations[base].name, gAirGroups[group].name);
  }
  w.disbandBase = home;
  w.homeBase = home;
  w.missionKind = FORMED_TRANSPORT;
  w.mission = TF_MISSION_TRANSPORT;
  w.orderedDestination = destination;
  w.moveGroup = 0;
  w.refuelAt = 0;
  ClearStandingLoadOrders(w);
  w.hasOrderedDestination = 1;
  w.retirement = 1;
  // Already in the base's hex, the force and group are linked both ways and loading starts now,
  // with the final destination as the next stop. Otherwise the force heads for the base first, and
  // orderedDestination remembers where the group must go.
  if (atBase) {
    w.loadAirGroup = group;
    gAirGroups[group].loadTaskForce = winner;
    w.destination = destination;
    LoadTaskForceAirGroups(winner, group);
  } else {
    w.destination = base;
    // landingOrdered can also name a location, so the group's id is stored with an offset added
    // instead of bare.
    w.landingOrdered = static_cast<int16_t>(SHIP_ID_BASE + group);
    SetLocationDestination(winner, base);
  }
  return winner;
}

void RecomputeFormedMission(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  int32_t ships = 0;
  int32_t troopShips = 0;
  int32_t tankers = 0;
  int32_t cargoShips = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // Ships are counted by their own taskForceId, so one met in the chain but assigned elsewhere
    // does not sway the result.
    if (gShips[ship].taskForceId != taskForce) return;
    ++ships;
    switch (ShipTypeOf(ship)) {
      case SHIP_AP: case SHIP_LST: case SHIP_LSM: ++troopShips; break;
      case SHIP_AO: case SHIP_TK: ++tankers; break;
      case SHIP_AK: ++cargoShips; break;
      default: break;
    }
  });
  Location& force = gLocations[taskForce];
  // Troop ships with neither tankers nor cargo ships are a transport: the plain count
  // (no tankers, no cargo ships: as many of each) would call them a tanker force, which
  // no pick-up ever asks for, and their troops would stay in port.
  const bool onlyTroops = troopShips > 0 && tankers == 0 && cargoShips == 0;
  // A force with no ships, or with as many tankers as cargo ships, ends up as a tanker force.
  if (ships == 0 || (tankers >= cargoShips && !onlyTroops)) {
    force.missionKind = TF_KIND_TANKER;
  } else {
    // Cargo ships must outnumber troop ships by more than two to one: 5 against 2 is cargo, 4
    // against 2 is a transport.
    force.missionKind = cargoShips > 2 * troopShips ? TF_KIND_CARGO : FORMED_TRANSPORT;
  }
}

int32_t SumGroundUnitValueAtHex(int16_t hq, int16_t transport, int16_t objective) {
  if (!IsLocationId(hq) || !IsLocationId(transport) || !IsLocationId(objective)) return 0;
  if (!IsInActiveModule(gLocations[objective].controlTag)) return 0;
  const Location& t = gLocations[transport];
  const int16_t top = FindTopHeadquarters(hq);
  int32_t sum = 0;
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    Location& u = gLocations[unit];
    // Cleared ahead of the filters, so units that are then skipped lose their earmark too,
    // including one set for another headquarters. Act on one call's earmarks before making the
    // next.
    u.operationHq = 0;
    if (!InActiveModule(u) || !IsSameHex(unit, transport) || u.assignedBase > 0 || u.carrier > 0) continue;
    if (IsNeverShippedHq(u.hq)) continue;
    if (u.target != static_cast<uint16_t>(objective) || FindTopHeadquarters(unit) != top) continue;
    const int32_t cost = CalcUnitLoadCost(unit);
    // Set for each matching unit, even one that does not fit, so it ends as the cost of the last
    // match rather than the smallest or the total.
    gFormationMinCapacity = cost;
    // Units are taken in id order, and one that does not fit is passed over without ending the
    // search. With a capacity of 5000, costs of 3000, 2500 and 1500 take the first and third,
    // giving 4500. An exact fit is refused.
    if (sum + cost < t.cargoCapacity) {
      u.operationHq = hq;
      sum += cost;
    }
  }
  return sum;
}

void AddAircraftFerryToTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  const int16_t base = BaseAtLocationHex(taskForce);
  if (base < 1 || IsSameSide(base, taskForce) == SIDE_DIFFERENT) return;
  bool joined = false;
  ForEachShipOf(base, [&](int16_t ship) {
    const Ship& s = gShips[ship];
    // The walk over the ships cannot be broken off from inside the callback, so the flag makes the
    // remaining calls do nothing once a carrier has joined.
    if (joined || s.baseId != base || !IsInActiveModule(s.aiHq)) return;
    if (ShipTypeOf(ship) != SHIP_CVE || !ShipHasCarrierGroup(ship, base)) return;
    RemoveShipFromTaskForce(ship, taskForce);
    joined = true;
  });
}

bool KeepPickupLink(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  Location& force = gLocations[taskForce];
  const int16_t unit = force.landingOrdered;
  // When the unit does not point back, just the force's end is cleared, since the unit's own link
  // may belong to another force.
  if (!IsLocationId(unit) || gLocations[unit].landingOrdered != taskForce || gLocations[unit].type < 2) {
    force.landingOrdered = 0;
    return false;
  }
  Location& u = gLocations[unit];
  const int16_t finalBase = force.orderedDestination;
  const bool atFinal = IsLocationId(finalBase) && IsSameHex(unit, finalBase);
  // The unit has arrived or is no longer valid, so the order is finished and both ends must go; a
  // leftover on either side would look like a live pick-up.
  if (atFinal || !IsLocationValid(unit)) {
    force.landingOrdered = 0;
    u.landingOrdered = 0;
    return false;
  }
  // The force is steered to the unit as long as it has no load order and the unit has no
  // destination hex of its own.
  if (force.carrier < 1 && u.destX < 1) SetLocationDestination(taskForce, unit);
  return true;
}
