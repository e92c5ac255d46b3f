#include "ai/planning/task_force_housekeeping.h"

#include "ai/operations/ship_pickers.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/fleet_replenishment.h"
#include "turn/bulk_cargo.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_rearming.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_queries.h"

namespace {

bool IsTaskForceRow(int16_t tf) { return gLocations[tf].type == LOC_TYPE_TASK_FORCE; }

// Calls visit(tf) for every task force row, in id order.
template <typename Visit>
void ForEachTaskForce(Visit visit) {
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (IsTaskForceRow(tf)) visit(tf);
  }
}

// The location is of the side of `ref`: either is missing, or both sides are equal.
bool IsOfSideOf(int32_t location, int16_t ref) {
  return IsLocationRow(location) && IsSameSide(static_cast<int16_t>(location), ref) != SIDE_DIFFERENT;
}

// Routes this long or longer are out of reach of every search below.
constexpr int32_t OUT_OF_REACH = 999;

// The task force that `fits` with the lowest route length to the place less its
// `bonus`, below OUT_OF_REACH; the first on a tie, 0 when none.
template <typename Fits, typename Bonus>
int16_t FindNearestTaskForce(int16_t place, Fits fits, Bonus bonus) {
  int16_t best = 0;
  int32_t bestScore = OUT_OF_REACH;
  ForEachTaskForce([&](int16_t tf) {
    if (!fits(tf)) return;
    const int32_t score = LocationRouteLength(tf, place) - bonus(gLocations[tf]);
    if (score < bestScore) {
      bestScore = score;
      best = tf;
    }
  });
  return best;
}

bool HasNoCargo(const Ship& ship) {
  return ship.cargoLoad == 0 && ship.cargoSupplies == 0 && ship.cargoFuel == 0 && ship.cargoResources == 0 &&
         ship.cargoOil == 0 && ship.cargoUnit == 0 && ship.airGroupLoad == 0;
}

// Air combat and bombardment forces, and the submarine missions, are left alone.
bool IsHousekept(const Location& force) {
  return force.mission < TF_MISSION_SUB_PATROL && force.mission != TF_MISSION_AIR_COMBAT &&
         force.mission != TF_MISSION_BOMBARDMENT;
}

// A force of a side the player commands is dissolved only when the computer was given
// it or runs it in a theatre.
bool IsExemptFromDissolving(const Location& force, int16_t baseSide) {
  return gComputerSide != baseSide && gComputerSide != AI_PLAYS_BOTH && force.computerControl == 0 &&
         force.controlTag <= 0;
}

// Ships without cargo leave the task force for the port and rearm there.
void DissolveIntoPort(int16_t tf, int16_t base) {
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, tf, 0); ship > 0; ship = NextTaskForceShip(iterator, tf, ship)) {
    if (!IsShipId(ship) || gShips[ship].taskForceId != tf || !HasNoCargo(gShips[ship])) continue;
    RemoveShipFromTaskForce(ship, base);
    RearmShipAtBase(ship, base);
    ++gLocations[base].shipCount;
    --gLocations[tf].shipCount;
  }
}

void RehomeAtBase(int16_t tf, int16_t base, int16_t keptDestination) {
  Location& force = gLocations[tf];
  if (gConvoyFormationMode != 0 || !IsOfSideOf(tf, base) || force.landingOrdered >= 1) return;
  // A kept destination of 0 names no place: an unset final destination is not "kept".
  if (keptDestination >= 1 &&
      (force.destination == keptDestination || force.orderedDestination == keptDestination)) {
    return;
  }
  const bool bound = force.orderedDestination >= 1 ? IsLocationId(force.orderedDestination) &&
                                                         IsSameSide(force.orderedDestination, tf) == SIDE_SAME
                                                   : IsOfSideOf(force.destination, tf);
  if (!bound) return;
  force.orderedDestination = base;
  force.destination = base;
  force.disbandBase = base;
  force.homeBase = base;
}

}  // namespace

void DisbandTaskForcesAtBase(int16_t base, int16_t keptDestination) {
  if (!IsBaseId(base)) return;
  const int16_t baseSide = gLocations[base].side;
  ForEachTaskForce([&](int16_t tf) {
    const Location& force = gLocations[tf];
    if (!IsHousekept(force) || !IsSameHex(tf, base)) return;
    if (force.side == baseSide && (force.destination == base || force.orderedDestination == base) &&
        !IsExemptFromDissolving(force, baseSide)) {
      DissolveIntoPort(tf, base);
    } else {
      RehomeAtBase(tf, base, keptDestination);
    }
  });
  PurgeEmptyTaskForces();
}

void SendReplenishmentTaskForceTo(int16_t sideRef, int16_t taskForce) {
  if (!IsLocationId(sideRef) || !IsTaskForceId(taskForce)) return;
  const int16_t side = gLocations[sideRef].side;
  auto fits = [&](int16_t tf) {
    const Location& force = gLocations[tf];
    // A force cannot go to meet itself.
    return tf != taskForce && force.side == side && force.portTankers >= 1 && force.moveGroup <= 0 &&
           static_cast<uint32_t>(force.fuelAboard) >= 1000 && force.mission >= TF_MISSION_TRANSPORT;
  };
  const int16_t best = FindNearestTaskForce(taskForce, fits, [](const Location& force) { return force.portTankers; });
  if (best == 0) return;
  Location& force = gLocations[best];
  if (force.shipCount > 1) {
    DetachFuelledOilers(best, taskForce);
    return;
  }
  const int16_t home = gLocations[taskForce].homeBase;
  force.moveGroup = taskForce;
  force.orderedDestination = home;
  force.refuelAt = home;
  force.homeBase = home;
  force.destination = home;
  force.mission = TF_MISSION_REPLENISHMENT;
  force.hasOrderedDestination = 1;
}

namespace {

// What one detachment counts and takes.
struct Detachment {
  int16_t Location::*tally;
  bool (*neededInCombat)(const Location& force);  // asked of forces on missions below Transport
  int16_t shipType;
  int32_t most;
};

// The formation codes 14 and 16 keep their escorts while on a combat mission.
bool CanSpareEscorts(const Location& force) { return force.missionKind != 14 && force.missionKind != 16; }
bool CanSpareCombatShips(const Location& force) { return force.destroyers > 8; }
bool CanSpareHeavyShips(const Location& force) { return force.heavyShips > 5; }

// A transport or support force gives ships only while it waits at home or has arrived.
bool IsIdle(int16_t tf) {
  const Location& force = gLocations[tf];
  return force.destination == force.homeBase || IsSameHex(tf, force.destination);
}

void DetachShipsFor(int16_t sideRef, int16_t location, const Detachment& rule) {
  if (!IsLocationId(sideRef) || !IsLocationId(location)) return;
  const int16_t side = gLocations[sideRef].side;
  auto fits = [&](int16_t tf) {
    const Location& force = gLocations[tf];
    if (force.side != side || force.destination == location || force.*rule.tally < 1) return false;
    return force.mission < TF_MISSION_TRANSPORT ? rule.neededInCombat(force) : IsIdle(tf);
  };
  const int16_t best = FindNearestTaskForce(location, fits, [&](const Location& force) { return force.*rule.tally; });
  if (best != 0) DetachShipsOfTypeIntoNewTaskForce(best, location, rule.shipType, rule.most);
}

}  // namespace

void DetachEscortShipsFor(int16_t sideRef, int16_t location) {
  DetachShipsFor(sideRef, location, {&Location::escortShips, CanSpareEscorts, SHIP_TB, 8});
}

void DetachCombatShipsFor(int16_t sideRef, int16_t location) {
  DetachShipsFor(sideRef, location, {&Location::destroyers, CanSpareCombatShips, SHIP_DD, 4});
}

void DetachHeavyShipsFor(int16_t sideRef, int16_t location) {
  DetachShipsFor(sideRef, location, {&Location::heavyShips, CanSpareHeavyShips, SHIP_CA, 3});
}

void UnloadReplenishmentFuelAt(int16_t location) {
  if (!IsLocationId(location)) return;
  const int16_t side = gLocations[location].side;
  ForEachTaskForce([&](int16_t tf) {
    const Location& force = gLocations[tf];
    if (force.side == side && force.mission == TF_MISSION_REPLENISHMENT && IsSameHex(tf, location)) {
      UnloadTaskForceFuel(tf);
    }
  });
}

namespace {

// A follow order is dropped beyond this many hexes.
constexpr int16_t FOLLOW_REACH = 30;

}  // namespace

void ClearLostFollowTargets(int16_t side) {
  ForEachTaskForce([&](int16_t tf) {
    Location& force = gLocations[tf];
    const int16_t followed = force.moveGroup;
    if (force.side != side || followed <= 0) return;
    const bool lost = followed < FIRST_TF_ID || !IsLocationValid(followed) ||
                      gLocations[followed].side != force.side || LocationDistance(tf, followed) > FOLLOW_REACH;
    if (!lost) return;
    force.moveGroup = 0;
    if (force.mission < TF_MISSION_TRANSPORT) {
      force.destination = force.homeBase;
      force.orderedDestination = force.homeBase;
    }
  });
}

void ClearStaleShipBaseFlags() {
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    Ship& row = gShips[ship];
    if (row.reservedFlag == 0) continue;
    const int16_t base = row.baseId;
    const int32_t target = IsLocationId(base) ? gLocations[base].target : 0;
    const bool staging = IsLocationId(target) && gLocations[base].side != gLocations[target].side &&
                         gLocations[target].hqBase == base;
    if (!staging) row.reservedFlag = 0;
  }
}

namespace {

// The scripted Japanese step around Allied-held base 532 and Japanese base 535.
constexpr int16_t CONTESTED_BASE = 532;
constexpr int16_t LANDING_BASE = 535;

bool IsLandingBaseHeld() {
  return gLocations[LANDING_BASE].side == SIDE_JAPANESE && gLocations[CONTESTED_BASE].side != SIDE_JAPANESE;
}

}  // namespace

void RedirectTaskForcesBoundFor532() {
  if (gLocations[LANDING_BASE].side == SIDE_JAPANESE && gLocations[CONTESTED_BASE].side == SIDE_ALLIED) {
    gLocations[CONTESTED_BASE].forwardAirBase = LANDING_BASE;
  }
  ForEachTaskForce([&](int16_t tf) {
    Location& force = gLocations[tf];
    if (force.destination != CONTESTED_BASE && force.orderedDestination != CONTESTED_BASE) return;
    if (int64_t{force.troopsAboard} + force.suppliesAboard == 0 || force.side != SIDE_JAPANESE) return;
    if (force.mission != TF_MISSION_TRANSPORT || !IsLandingBaseHeld()) return;
    if (HasSideGroundUnitAtLocation(tf, CONTESTED_BASE)) return;
    force.destination = LANDING_BASE;
    force.orderedDestination = LANDING_BASE;
    SetLocationDestination(tf, LANDING_BASE);
  });
}

void RedirectCarrierForcesTo(int16_t side, int16_t location) {
  if (!IsLocationId(location)) return;
  const Location& goal = gLocations[location];
  const int32_t goalAir = int32_t{goal.airBalance} + goal.planeCount;
  ForEachTaskForce([&](int16_t tf) {
    Location& force = gLocations[tf];
    if (force.side != side || force.mission != TF_MISSION_AIR_COMBAT) return;
    const int16_t course = force.orderedDestination;
    if (IsBaseId(course)) {
      const Location& base = gLocations[course];
      if (base.side != force.side && (base.threat > 0 || int32_t{base.airBalance} + base.planeCount >= goalAir)) {
        return;
      }
    }
    force.orderedDestination = location;
    force.target = static_cast<uint16_t>(location);
  });
}
