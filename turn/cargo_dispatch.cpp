/*
 * Starts the loading and unloading of cargo task forces and sends them on their way.
 * HandleTaskForceArrivals opens the cargo step: it eases each ship's tenderLoad and lets
 * HandleArrival write an order into the task force's `carrier` field. After a loading step
 * DispatchLoadedTaskForce compares the load with what it was before and either keeps loading,
 * drops the order or hands over to SailLoadedTaskForce, which sets the route and clears `carrier`.
 * AutoRouteCargoTaskForce picks the next base for computer cargo runs, within the range
 * TaskForceSpareRange allows.
 */
#include "turn/cargo_dispatch.h"

#include "ai/operations/unit_embarkation.h"
#include "turn/bulk_cargo.h"
#include "turn/naval_movement.h"
#include "turn/task_force_division.h"
#include "world/base_queries.h"
#include "world/combat_summary.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_movement.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t CARGO_RUN_SUPPLIES = 1000;

bool IsComputerSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

// The id range is tested first because it guards the table read that follows.
bool IsLiveTaskForce(int32_t id) {
  return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE &&
         IsLocationValid(static_cast<int16_t>(id));
}

// The home ports of the two sides' oil and resource runs never start a run.
bool IsHomeIndustryPort(int16_t base) {
  return (base >= 217 && base <= 234) || (base >= 339 && base <= 354);
}

// The followed location stands with the task force and has reached its goal.
bool FollowedHasArrived(int16_t taskForce, int16_t followed) {
  return followed > 0 && IsLocationRow(followed) && IsSameHex(followed, taskForce) &&
         IsTaskForceAtDestination(followed);
}

bool StandsAt(int16_t taskForce, int16_t location) {
  return location > 0 && IsLocationRow(location) && IsSameHex(taskForce, location);
}

// Works through the cases in a fixed order: a fast transport's landing, unloading, oil and
// resource runs, then tanker and cargo runs. `carrier` holds either a load order or the id of a
// linked location, which is why the landing writes it on both rows.
void HandleArrival(int16_t tf) {
  Location& row = gLocations[tf];
  if (row.mission == TF_MISSION_FAST_TRANSPORT && row.landingOrdered > 0 &&
      StandsAt(tf, row.landingOrdered)) {
    gLocations[row.landingOrdered].carrier = tf;
    row.carrier = row.landingOrdered;
    row.destination = row.orderedDestination;
    row.retirement = 0;
    TickUserInterface();
    EmbarkUnitsOnTaskForce(tf);
    TickUserInterface();
  }
  // Beyond this point come only computer task forces and those marked to unload at their
  // destination.
  if (row.unloadAtDestination == 0 && !IsComputerSide(row.side)) return;

  int16_t followed = row.moveGroup;
  if (row.cargoLoad + row.troopsAboard + row.aircraftAboard != 0 &&
      row.mission != TF_MISSION_REPLENISHMENT) {
    int16_t base = BaseAtLocationHex(tf);
    if (base > 0) {
      if (FollowedHasArrived(tf, followed) || StandsAt(tf, row.orderedDestination) ||
          IsTaskForceAtDestination(tf)) {
        // Taking over the destination lets a force without an ordered goal unload where it has
        // arrived. A force that is here only because the one it follows has arrived does not
        // unload if its own ordered destination lies elsewhere.
        if (row.orderedDestination < 1) row.orderedDestination = row.destination;
        if (StandsAt(tf, row.orderedDestination)) row.carrier = LOAD_ORDER_UNLOAD;
        TickUserInterface();
      }
    } else if (TestHexRecordFlag(row.x, row.y) && IsTaskForceAtDestination(tf) &&
               StandsAt(tf, row.orderedDestination)) {
      // Over the beach of a coastal hex with no base.
      row.carrier = LOAD_ORDER_UNLOAD;
    }
    // Reached whether or not an unload order was given, so a force with something aboard starts no
    // loading run below.
    return;
  }
  // An order or link that already stands is not overwritten.
  if (row.carrier >= 1) return;
  if (row.oilRun != 0 || row.resourceRun != 0) {
    int16_t base = BaseAtLocationHex(tf);
    if (base < 1 || base == row.homeBase) return;
    if (!FollowedHasArrived(tf, followed) && IsHomeIndustryPort(base)) return;
    const Location& port = gLocations[base];
    // The port keeps seven times its request: with oilRequested at 100, loading starts only above
    // 700. Oil is tried before resources. If no order results, the run flags stay set and the next
    // pulse tries again.
    if (row.oilRun != 0 && port.oil > 7 * port.oilRequested) {
      row.carrier = LOAD_ORDER_OIL;
    } else if (row.resourceRun != 0 && port.resource > 7 * port.resourcesRequested) {
      row.carrier = LOAD_ORDER_RESOURCES;
    }
    if (row.carrier >= 1) {
      row.oilRun = 0;
      row.resourceRun = 0;
    }
    return;
  }
  if (row.tankerRun != 0 || row.cargoRun != 0) {
    if (BaseAtLocationHex(tf) < 1) return;
    if (!FollowedHasArrived(tf, followed) && !IsTaskForceAtDestination(tf)) return;
    // A tanker run goes first if both flags are set, yet both are cleared below. Unlike the oil
    // and resource runs, which only set the order, these load within this call.
    if (row.tankerRun != 0) {
      row.carrier = LOAD_ORDER_FUEL;
      LoadTaskForceFuel(tf);
    } else {
      row.carrier = LOAD_ORDER_SUPPLIES;
      LoadTaskForceSupplies(tf);
    }
    row.tankerRun = 0;
    row.cargoRun = 0;
    row.hasOrderedDestination = 0;
  }
}

}  // namespace

// With fuel for 90 hexes and home 30 away the result is (90 - 30) / 3 = 20; with fuel for 20 and
// home 35 away it is -5.
int16_t TaskForceSpareRange(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int32_t hexes = CalcTaskForceEndurance(taskForce) / MOVE_UNITS_PER_HEX;
  int32_t home = LocationDistance(gLocations[taskForce].homeBase, taskForce);
  return static_cast<int16_t>((hexes - home) / 3);
}

void AutoRouteCargoTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& row = gLocations[taskForce];
  bool qualifies = row.missionKind == TF_KIND_CARGO && row.computerControl != 0 &&
                   row.suppliesAboard >= CARGO_RUN_SUPPLIES && row.troopsAboard == 0;
  if (row.mission == TF_MISSION_FAST_TRANSPORT) SetLocationDestination(taskForce, row.homeBase);
  if (!qualifies) return;
  int32_t bound = TaskForceSpareRange(taskForce);
  int16_t chosen = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& port = gLocations[base];
    if (port.type != LOC_TYPE_BEACH && port.type != LOC_TYPE_BASE) continue;
    if (port.side != row.side || port.supply >= port.suppliesRequired) continue;
    if (port.recentAttacks >= 1 || port.supplyOrderDelay >= 1) continue;
    if (FindLoadedCargoTaskForceFor(base)) continue;
    int32_t distance = LocationDistance(taskForce, base);
    // The spare range is the first bound and each nearer base lowers it. With 20 hexes to spare
    // and bases at 25, 12 and 12, the first of the two at 12 is taken, as a tie goes to the lower
    // id. A range of zero or less picks none.
    if (distance < bound) {
      chosen = base;
      bound = distance;
    }
  }
  if (chosen == 0) return;
  row.destination = chosen;
  row.orderedDestination = chosen;
  SetLocationDestination(taskForce, chosen);
}

// Example with a capacity of 2000: a step from 0 to 500 keeps a normal task force loading, but a
// barge force with a destination sails at once. A step from 500 to 500 loaded nothing, so the
// force sails if it has a goal; without one its order is cleared so that it does not wait for
// ever.
void DispatchLoadedTaskForce(int16_t taskForce, int32_t loadBefore) {
  if (taskForce < 1 || taskForce >= MAX_LOCATIONS) return;
  Location& row = gLocations[taskForce];
  uint32_t load = static_cast<uint32_t>(row.cargoLoad);
  uint32_t capacity = static_cast<uint32_t>(row.cargoCapacity);
  bool nothingLoaded = load == static_cast<uint32_t>(loadBefore);
  bool full = load >= capacity;
  bool hasGoal = row.destination > 0 || row.homeX > 0;
  bool smallCraft = row.missionKind == TF_KIND_BARGE || row.mission == TF_MISSION_SUB_TRANSPORT ||
                    row.mission == TF_MISSION_FAST_TRANSPORT;
  bool sails = (hasGoal && (nothingLoaded || full)) ||
               (row.destination > 0 && load > 0 && smallCraft);
  if (!sails) {
    if (nothingLoaded || full) row.carrier = 0;
    return;
  }
  SailLoadedTaskForce(taskForce);
}

// A refuelling stop in refuelAt takes precedence over the destination. The split comes last, when
// route, step count and load order are already settled.
void SailLoadedTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& row = gLocations[taskForce];
  if (row.mission != TF_MISSION_FAST_TRANSPORT) ReplenishTaskForceAtBase(taskForce);
  SetLocationDestination(taskForce, row.refuelAt > 0 ? row.refuelAt : row.destination);
  row.returnMark = 0;
  row.stepsMoved = 0;
  row.carrier = 0;
  if (row.landingTarget > 0) SplitTaskForce(taskForce);
}

void HandleTaskForceArrivals() {
  TickUserInterface();
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    // Truncation brings the value all the way down, since 1 * 9 / 10 is 0. It is eased before the
    // arrivals below, which may load ships in the same pulse.
    gShips[ship].tenderLoad = static_cast<int16_t>(gShips[ship].tenderLoad * 9 / 10);
  }
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (!IsLiveTaskForce(tf)) continue;
    HandleArrival(tf);
  }
  TickUserInterface();
}
