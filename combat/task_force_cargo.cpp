/*
 * Takes task forces through loading, unloading, shuttling and the turn for home, in an order pass
 * and a decision pass over the location table. The order pass acts on the carrier field, which
 * holds a LOAD_ORDER code, the id of a ground unit to board, or 0 for no order. The decision pass
 * sets such orders, chooses destinations and starts new runs for computer-played sides; an order
 * left in carrier is acted on when the order pass next reaches that force. Both passes work
 * directly on the shared gLocations records, where cargoLoad measured against cargoCapacity tells
 * whether a force is full.
 */
#include "combat/task_force_cargo.h"

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/naval_queries.h"
#include "ai/planning/enemy_ground_units.h"
#include "combat/task_force_fuel.h"
#include "combat/task_force_logistics.h"
#include "turn/bulk_cargo.h"
#include "turn/cargo_dispatch.h"
#include "turn/location_totals.h"
#include "turn/naval_movement.h"
#include "turn/task_force_division.h"
#include "turn/troop_loading.h"
#include "turn/troop_unloading.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/carried_air_groups.h"
#include "world/combat_summary.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/mines.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_cargo.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t RETURN_BANNER_LOCATION = 342;
// Compared with >=, so hour 12 itself already counts as afternoon.
constexpr int16_t AFTERNOON_HOUR = 12;
// While side 0 holds these three bases, its tankers and cargo ships run oil and
// resources home.
constexpr int16_t RAW_GOODS_BASES[] = {511, 532, 540};
// Home bases from which resource runs start.
constexpr int16_t FIRST_RESOURCE_HOME = 338;
// Inclusive, as is the first: home bases 338 and 354 both qualify.
constexpr int16_t LAST_RESOURCE_HOME = 354;
// The minimum itself is enough: a capacity of 1000 qualifies, 999 does not.
constexpr int32_t MIN_OIL_RUN_CAPACITY = 1000;
constexpr int32_t MIN_RESOURCE_RUN_CAPACITY = 1000;

// gComputerSide holds either a side number or AI_PLAYS_BOTH, so both forms have to be tested.
bool IsComputerSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

// The id check comes first because it guards the gLocations lookup that follows it.
bool IsLiveTaskForce(int16_t id) {
  return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE && IsLocationValid(id);
}

// A force with neither capacity nor load counts as full, since 0 <= 0. Callers that need real
// cargo must also test cargoLoad > 0, as the re-route at the end of RunTaskForceCargoOrder does.
bool IsFull(const Location& force) {
  return static_cast<uint32_t>(force.cargoCapacity) <= static_cast<uint32_t>(force.cargoLoad);
}

// startX and startY hold the point the force is routed to, and zero in either one means no route.
bool HasRouteDestination(const Location& force) { return force.startX > 0 && force.startY > 0; }

void ClearRouteDestination(Location& force) {
  force.startX = 0;
  force.startY = 0;
}

// Tests the separate amounts instead of cargoLoad, so the answer does not wait for
// CalcTaskForceLoad to bring the total up to date.
bool NothingAboard(const Location& force) {
  return force.troopsAboard == 0 && force.aircraftAboard == 0 && force.suppliesAboard == 0 && force.fuelAboard == 0 &&
         force.resourcesAboard == 0 && force.oilAboard == 0;
}

// These run flags say what the force is to fetch; TryArrived turns them into a LOAD_ORDER code
// once the force reaches its destination.
bool HasLoadOrder(const Location& force) {
  return force.resourceRun != 0 || force.oilRun != 0 || force.tankerRun != 0 || force.cargoRun != 0;
}

bool IsTransportMission(uint8_t mission) {
  return mission == TF_MISSION_TRANSPORT || mission == TF_MISSION_SUB_TRANSPORT ||
         mission == TF_MISSION_FAST_TRANSPORT;
}

// A bulk load that hands the task force to the dispatch once it is done.
template <typename Load>
void LoadBulkAndDispatch(int16_t taskForce, Load load) {
  Location& force = gLocations[taskForce];
  // Must be read ahead of the load, because the dispatch is given the figure from before loading.
  const int32_t before = force.cargoLoad;
  ClearRouteDestination(force);
  load(taskForce);
  DispatchLoadedTaskForce(taskForce, before);
}

// Boards the unit named in carrier, tops up with supplies where the base has plenty, then decides
// whether the force sails, keeps loading or drops the order. It rewrites carrier along the way, so
// the unit id is copied out first.
void LoadUnitOrder(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  const int16_t unit = force.carrier;
  const int32_t before = force.cargoLoad;
  ClearRouteDestination(force);
  LoadUnitOnTaskForce(taskForce, unit);
  // Brings cargoLoad up to date before it is compared with the earlier figure.
  CalcTaskForceLoad(taskForce);
  const int32_t waiting = GetLocationLoadTotal(taskForce);
  const int32_t afterUnit = force.cargoLoad;
  const int16_t base = BaseAtLocationHex(taskForce);
  // The unit order ends when nothing is left to board or when this pass added nothing. With a load
  // of 1000 before and 1800 after, and 300 still waiting, the order stands and the next pass
  // carries on; with 1000 before and after, it is dropped.
  if (waiting < 1 || afterUnit <= before) force.carrier = 0;

  // Supplies are taken only when the base holds more than one and a half times its requirement:
  // with 1000 required, 1500 is refused and 1501 accepted. The 64-bit products keep large stocks
  // from overflowing. A pending landing order also rules out the top-up, leaving the room free.
  if (!IsFull(force) && force.landingOrdered < 1 && IsBaseId(base) &&
      int64_t{gLocations[base].supply} * 2 > int64_t{gLocations[base].suppliesRequired} * 3) {
    LoadTaskForceSupplies(taskForce);
    const bool suppliesLoaded = force.cargoLoad > afterUnit;
    if (!suppliesLoaded && afterUnit >= before && waiting < 1) {
      force.carrier = 0;
    } else if (suppliesLoaded && waiting < 1) {
      const bool alreadySealift = force.carrier == LOAD_ORDER_SUPPLIES;
      force.carrier = alreadySealift && force.loadedSupplies == 0 ? 0 : LOAD_ORDER_SUPPLIES;
    }
  }

  // Compares against the load from before both the unit and the supplies, so either one counts as
  // progress.
  const bool unchanged = force.cargoLoad == before;
  const bool hasGoal = force.destination > 0 || force.homeX > 0;
  const bool smallCraft = force.missionKind == TF_KIND_BARGE || force.mission == TF_MISSION_SUB_TRANSPORT ||
                          force.mission == TF_MISSION_FAST_TRANSPORT;
  // A force sails when this pass added nothing and it has somewhere to go, when its order is
  // finished and a destination is set, or when it is full. Barges, submarine transports and fast
  // transports do not wait for a full load. With capacity 5000, a load grown from 2000 to 3500 and
  // an unfinished order, an ordinary transport stays while a barge with a destination leaves.
  const bool leaves = (unchanged && hasGoal) || (force.carrier == 0 && force.destination > 0) || IsFull(force) ||
                      (smallCraft && force.cargoLoad > 0 && force.destination > 0);
  if (leaves) {
    SailLoadedTaskForce(taskForce);
  } else if (unchanged || IsFull(force)) {
    // Nothing was loaded and there is no goal to sail for, so the order is dropped instead of
    // being repeated on the next pass.
    force.carrier = 0;
  }
}

// Unloads at the present location and, once the force is finished there, points it home. A force
// of a side the computer does not play unloads only if unloadAtDestination is set.
void HandOverCargo(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  if (force.unloadAtDestination == 0 && !IsComputerSide(force.side)) return;
  UnloadTaskForceAirGroups(taskForce);
  UnloadTaskForceTroops(taskForce);
  UnloadTaskForceSupplies(taskForce);
  UnloadTaskForceFuel(taskForce);
  UnloadTaskForceResources(taskForce);
  UnloadTaskForceOil(taskForce);
  // The unloaders may have changed what is aboard, and the test for being finished below reads
  // cargoLoad, so the total is recalculated first.
  CalcTaskForceLoad(taskForce);
  const bool smallTransport =
      force.mission == TF_MISSION_FAST_TRANSPORT || force.mission == TF_MISSION_SUB_TRANSPORT;
  if (!smallTransport) ReplenishTaskForceAtBase(taskForce);
  // A landing order still standing keeps the force from being sent home.
  if (force.landingOrdered >= 1) return;
  const int16_t base = BaseAtLocationHex(taskForce);
  // A hex without a base counts as foreign too. There, leftover cargo does not hold the force once
  // no unit is picked and no aircraft remain aboard; at a base of its own side, an ordinary
  // transport must be empty before it goes.
  const bool foreignShore = !IsBaseId(base) || gLocations[base].side != force.side;
  // The dice are only asked when the shore is not the task force's own.
  const bool done = force.cargoLoad == 0 || smallTransport ||
                    (foreignShore && PickUnitInHexByLoadCost(taskForce) == 0 && force.aircraftAboard == 0);
  if (!done) return;
  force.carrier = 0;
  force.orderedDestination = 0;
  force.destination = force.homeBase;
  force.returnMark = 1;
  force.retirement = 0;
  force.hasOrderedDestination = 0;
  // The routing is given only the id, so the new destination and cleared orders have to be in the
  // record before this call.
  AutoRouteCargoTaskForce(taskForce);
}

// The destination a task force takes after a pick-up: the ordered destination when it
// is a base or beach, else home.
int16_t PickupDestination(const Location& force) {
  // The ordered destination may be some other kind of location, such as a ground unit or a task
  // force, and is then passed over in favour of home.
  const int16_t ordered = force.orderedDestination;
  if (IsLocationId(ordered) &&
      (gLocations[ordered].type == LOC_TYPE_BEACH || gLocations[ordered].type == LOC_TYPE_BASE)) {
    return ordered;
  }
  return force.homeBase;
}

// An id outside the table yields an empty string, so the message formats receive a valid pointer.
const char* NameOf(int16_t location) { return IsLocationId(location) ? gLocations[location].name : ""; }

// Goes negative for an overloaded force: capacity 3000 with load 3200 gives -200, so no positive
// load cost fits.
int32_t FreeCapacity(const Location& force) { return force.cargoCapacity - force.cargoLoad; }

// A pick-up that finds supplies taking the room: the task force must hand them over first.
void MustUnload(int16_t taskForce) {
  // This replaces whatever order carrier held; the order pass answers the code with HandOverCargo.
  gLocations[taskForce].carrier = LOAD_ORDER_UNLOAD;
  ShowEventMessage(taskForce, 0, "TF %d MUST UNLOAD", TaskForceNumber(taskForce));
}

// Returns true when the pick-up was dealt with, even if the force must unload first, which stops
// the decision pass from giving it other work. False means there is no valid air group to collect
// here.
bool PickUpAirGroup(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  // An air group is stored in landingOrdered as its id plus SHIP_ID_BASE, which tells it apart
  // from a ground unit's location id. SHIP_ID_BASE + 12 means group 12, and SHIP_ID_BASE itself is
  // rejected.
  const int16_t group = static_cast<int16_t>(force.landingOrdered - SHIP_ID_BASE);
  if (force.landingOrdered <= SHIP_ID_BASE || force.mission != TF_MISSION_TRANSPORT || !IsAirGroupId(group)) {
    return false;
  }
  AirGroup& row = gAirGroups[group];
  if (row.aircraftType == 0 || row.side != force.side || !IsSameHex(taskForce, row.locationId)) return false;

  // Only supplies are cleared out for the group. If there is too little room but no supplies
  // aboard, the loading below goes ahead regardless.
  if (FreeCapacity(force) < GetAirGroupLoadCost(group) && force.suppliesAboard > 0) {
    MustUnload(taskForce);
    if (IsFull(force)) UnloadTaskForceSupplies(taskForce);
  }
  // The landing order is left in place while an unload order stands.
  if (force.carrier == LOAD_ORDER_UNLOAD) return true;
  force.landingOrdered = 0;
  // Force and group are linked in both directions before loading. The order pass looks at
  // loadAirGroup and goes on loading for as long as it names a valid group.
  force.loadAirGroup = group;
  row.loadTaskForce = taskForce;
  LoadTaskForceAirGroups(taskForce, group);
  force.destination = PickupDestination(force);
  force.stepsMoved = 0;
  force.returnMark = 0;
  if (gComputerSide == AI_PLAYS_BOTH) {
    ShowEventMessage(taskForce, 9, "%.20s PICKED UP BY TF %d will move to %.20s", row.name,
                     TaskForceNumber(taskForce), NameOf(force.destination));
  }
  return true;
}

// The ground unit counterpart of PickUpAirGroup, with the same meaning of the result. Here
// landingOrdered is the unit's own location id, and the submarine and fast transport missions
// qualify as well.
bool PickUpUnit(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  const int16_t unit = force.landingOrdered;
  if (!IsLandLocationId(unit) || !IsTransportMission(force.mission)) return false;
  Location& row = gLocations[unit];
  if (!IsGroundUnitType(row.type) || row.side != force.side || !IsSameHex(taskForce, unit)) return false;

  const bool computer = IsComputerSide(force.side);
  // When the unit does not fit, the remedy depends on what takes up the room. Without supplies
  // aboard, a computer side splits the unit. With supplies aboard, a fast transport or a full
  // force puts them ashore at once, and otherwise a computer side splits the unit. On a side the
  // computer does not play, the unit is left whole.
  if (FreeCapacity(force) < CalcUnitLoadCost(unit)) {
    if (force.suppliesAboard == 0) {
      if (computer) SplitOffUnitFragment(unit, 2);
    } else {
      MustUnload(taskForce);
      if (force.mission == TF_MISSION_FAST_TRANSPORT || IsFull(force)) {
        UnloadTaskForceSupplies(taskForce);
      } else if (computer) {
        SplitOffUnitFragment(unit, 2);
      }
    }
  }
  // A fast transport has already put its supplies ashore above, so it goes on to board the unit in
  // the same call.
  if (force.carrier == LOAD_ORDER_UNLOAD && force.mission != TF_MISSION_FAST_TRANSPORT) return true;
  force.landingOrdered = 0;
  force.carrier = unit;
  // The unit points back at the force, so the link can be followed from either record.
  row.carrier = taskForce;
  force.destination = PickupDestination(force);
  LoadUnitOnTaskForce(taskForce, unit);
  if (force.mission == TF_MISSION_FAST_TRANSPORT) {
    // A fast transport runs in and out again at once.
    force.carrier = 0;
    // Sets the route at once, as the cleared carrier leaves the order pass no unit to load and
    // sail with.
    SetLocationDestination(taskForce, force.destination);
    EmptyCombatHook();
  }
  force.stepsMoved = 0;
  force.returnMark = 0;
  if (gComputerSide == AI_PLAYS_BOTH) {
    // The type number is checked against the name table's size before it is used as an index.
    const char* typeName = row.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[row.unitType] : "";
    ShowEventMessage(unit, 9, "%.20s %s PICKED UP BY TF %d will move to %.20s", row.name, typeName,
                     TaskForceNumber(taskForce), NameOf(force.destination));
  }
  return true;
}

// Starts the next supply trip of an automatic convoy that is back at its home base without an
// order. It may disband the force, so the caller has to check that the force is still live.
void ResumeShuttle(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  const int16_t home = force.homeBase;
  const int16_t station = force.convoyStation;
  if (force.autoConvoy != 1 || !IsLocationId(home) || !IsSameHex(taskForce, home) || force.carrier != 0 ||
      station <= 0) {
    return;
  }
  // A station that is invalid, is the home base itself, or is on another side with no friendly
  // ground unit present ends the shuttle for good by clearing convoyStation.
  if (!IsLocationId(station) || station == home ||
      (gLocations[station].side != force.side && !HasSideGroundUnitAtLocation(taskForce, station))) {
    force.convoyStation = 0;
    return;
  }
  const bool carries = force.missionKind == TF_KIND_BARGE || IsTransportMission(force.mission);
  if (!carries) return;
  force.orderedDestination = station;
  // The destination goes into the record before IsDestinationHeld is asked, since that check is
  // handed only the task force id.
  force.destination = station;
  force.carrier = LOAD_ORDER_SUPPLIES;
  ReplenishTaskForceAtBase(taskForce);
  // A reference, so the stock tests below see what the port has left after the force was
  // replenished.
  const Location& port = gLocations[home];
  // The trip is called off if the station is not held, the port is below its own supply
  // requirement, or it has no fuel. A port with 900 supplies and 1000 required keeps the convoy at
  // home.
  if (!IsDestinationHeld(taskForce) || port.supply < port.suppliesRequired || port.fuel < 1) {
    force.orderedDestination = home;
    force.destination = home;
    if (IsComputerSide(force.side)) DisbandTaskForce(taskForce);
  }
}

// At a refuelling stop, or at an intermediate stop with cargo for farther on, the task
// force takes on fuel and sails for the next leg.
bool SailNextLeg(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  // A force that still has an order stays until it is done. That includes a shuttle ResumeShuttle
  // has just given a supply order.
  if (force.carrier != 0) return false;
  const bool atRefuelStop = IsBaseId(force.refuelAt) && IsSameHex(taskForce, force.refuelAt);
  // Being at the destination counts as a stop only while the ordered destination lies in another
  // hex; where both share a hex, the cargo has arrived.
  const bool atIntermediateStop = force.cargoLoad > 0 && IsLocationId(force.destination) &&
                                  IsSameHex(taskForce, force.destination) &&
                                  !(IsLocationId(force.orderedDestination) &&
                                    IsSameHex(taskForce, force.orderedDestination));
  if (!atRefuelStop && !atIntermediateStop) return false;
  if (force.mission != TF_MISSION_FAST_TRANSPORT) ReplenishTaskForceAtBase(taskForce);
  int16_t next = 0;
  // Only computer forces away from home look for a further port on the way. A result below 1 means
  // none, and the force then heads straight for its ordered destination with refuelAt cleared.
  if (IsComputerSide(force.side) && !IsSameHex(taskForce, force.homeBase)) {
    next = ChooseDestinationPort(force.refuelAt, force.orderedDestination, force.hq);
  }
  if (next >= 1) {
    force.refuelAt = next;
  } else {
    next = force.orderedDestination;
    force.refuelAt = 0;
  }
  force.destination = next;
  SetLocationDestination(taskForce, next);
  force.stepsMoved = 0;
  force.returnMark = 0;
  // Done last, because the ordered destination may just have been used as the next leg. An empty
  // force with nothing to pick up has no further use for it.
  if (force.cargoLoad == 0 && force.landingOrdered < 1) force.orderedDestination = 0;
  return true;
}

// One base held by another side is enough to stop the raw goods runs.
bool HoldsRawGoodsBases() {
  for (int16_t base : RAW_GOODS_BASES) {
    if (gLocations[base].side != 0) return false;
  }
  return true;
}

// An empty force at sea with no orders of its own, ready for a new run.
bool IsIdleEmpty(const Location& force) {
  return force.hasOrderedDestination == 0 && !HasLoadOrder(force) && NothingAboard(force) && force.carrier == 0 &&
         force.moveGroup < 1 && force.stepsMoved >= 1;
}

// Limits new oil and resource runs to transport missions under computer control; forces already
// carrying a run order do not need to pass this.
bool IsComputerRun(const Location& force) {
  return force.mission == TF_MISSION_TRANSPORT && force.computerControl == 1;
}

// Unlike the oil and resource runs, this is open to both sides and does not depend on the raw
// goods bases.
bool TryTankerRun(int16_t taskForce) {
  const Location& force = gLocations[taskForce];
  if (!IsIdleEmpty(force) || force.tankerCount < 1 || force.missionKind != TF_KIND_TANKER) return false;
  SendTankerTaskForceToBestBase(taskForce);
  return true;
}

// Three cases lead home with oil: a fresh run by an idle force, a resource order on a force that
// has tankers but no port cargo capacity, and an oil order on an empty force already bound for
// home.
bool TryOilRun(int16_t taskForce, bool awayWithGoodsHeld) {
  const Location& force = gLocations[taskForce];
  if (!awayWithGoodsHeld) return false;
  const bool oilers = force.tankerCount >= 1;
  const bool newRun = IsIdleEmpty(force) && static_cast<uint32_t>(force.tankerCapacity) >= MIN_OIL_RUN_CAPACITY &&
                      (force.missionKind == TF_KIND_TANKER ||
                       (oilers && force.portCargoCapacity == 0 && force.portTroopLift == 0)) &&
                      IsComputerRun(force);
  const bool resourceOrderOnOilers =
      force.resourceRun != 0 && oilers && force.portCargoCapacity == 0 && NothingAboard(force);
  const bool oilOrderHomeward = force.oilRun != 0 && oilers && NothingAboard(force) && force.destination == force.homeBase;
  if (!newRun && !resourceOrderOnOilers && !oilOrderHomeward) return false;
  SendOilRunHome(taskForce);
  return true;
}

// The home base range limits only fresh runs. An empty force with a resource order that is heading
// home qualifies from any home base, provided its port cargo capacity reaches the minimum.
bool TryResourceRun(int16_t taskForce, bool awayWithGoodsHeld) {
  const Location& force = gLocations[taskForce];
  if (!awayWithGoodsHeld) return false;
  const bool fromResourceHome = force.homeBase >= FIRST_RESOURCE_HOME && force.homeBase <= LAST_RESOURCE_HOME;
  const bool newRun = fromResourceHome && IsIdleEmpty(force) && force.portCargoCapacity >= MIN_RESOURCE_RUN_CAPACITY &&
                      (force.missionKind == TF_KIND_CARGO || (force.tankerCount < 1 && force.portTroopLift == 0)) &&
                      IsComputerRun(force);
  const bool resourceOrderHomeward = force.resourceRun != 0 && force.portCargoCapacity >= MIN_RESOURCE_RUN_CAPACITY &&
                                     NothingAboard(force) && force.destination == force.homeBase;
  if (!newRun && !resourceOrderHomeward) return false;
  SendResourceRunHome(taskForce);
  return true;
}

// Mines are laid only when the force stands exactly on its route point and is not yet retiring;
// without a route there is no point to match.
bool TryMinelaying(int16_t taskForce, bool atHome) {
  const Location& force = gLocations[taskForce];
  if (atHome || force.mission != TF_MISSION_MINE_WARFARE || force.retirement != 0 || !HasRouteDestination(force) ||
      force.x != force.startX || force.y != force.startY) {
    return false;
  }
  if (gComputerSide == AI_PLAYS_BOTH) {
    ShowEventMessage(taskForce, 0, "TF %d laying minefield !!!", TaskForceNumber(taskForce));
  }
  LayMines(taskForce);
  // Called after the laying, so the mines go down before the force is turned for home.
  ReturnTaskForceHome(taskForce);
  return true;
}

// Catches a force whose destination and route point are both home but whose retirement is still 0,
// and puts it through the regular return.
bool TryHeadingHome(int16_t taskForce) {
  const Location& force = gLocations[taskForce];
  const int16_t home = force.homeBase;
  if (!IsLocationId(home) || force.destination != home || !IsLocationValid(home) || force.retirement != 0 ||
      force.startX != gLocations[home].x || force.startY != gLocations[home].y) {
    return false;
  }
  ReturnTaskForceHome(taskForce);
  return true;
}

// Gives an arrived force its next order. The run flags are tried in a fixed order, so with both
// resourceRun and oilRun set the force loads resources.
bool TryArrived(int16_t taskForce, bool atHome) {
  Location& force = gLocations[taskForce];
  if (atHome || !IsTaskForceAtDestination(taskForce) || force.retirement != 0 || force.carrier != 0 ||
      force.moveGroup >= 1 || force.stepsMoved < 1 || force.mission == TF_MISSION_SUB_PATROL) {
    return false;
  }
  if (force.resourceRun != 0) {
    force.carrier = LOAD_ORDER_RESOURCES;
  } else if (force.oilRun != 0) {
    force.carrier = LOAD_ORDER_OIL;
  } else if (force.tankerRun != 0) {
    force.carrier = LOAD_ORDER_FUEL;
  } else if (force.cargoRun != 0) {
    force.carrier = LOAD_ORDER_SUPPLIES;
  } else {
    const bool empty = force.troopsAboard + force.aircraftAboard + force.cargoLoad == 0;
    const bool handOverPlace =
        BaseAtLocationHex(taskForce) == force.destination || TestHexRecordFlag(force.x, force.y);
    // Unloading needs cargo or passengers, a transport mission, and either a base that is the
    // destination or a flagged hex. Lacking one of these, the force goes home.
    if (empty || !handOverPlace || !IsTransportMission(force.mission)) {
      ReturnTaskForceHome(taskForce);
    } else {
      force.carrier = LOAD_ORDER_UNLOAD;
    }
  }
  return true;
}

bool TryBeaten(int16_t taskForce) {
  const Location& force = gLocations[taskForce];
  // Allows a shortfall of up to 9 against replenishTarget: with a target of 40, a planeCount of 31
  // stays out and 30 turns back.
  if (force.planeCount + 9 >= force.replenishTarget || force.mission == TF_MISSION_TRANSPORT ||
      force.retirement != 0 || force.missionKind == TF_KIND_BARGE) {
    return false;
  }
  ReturnTaskForceHome(taskForce);
  return true;
}

bool TryUnheldGoal(int16_t taskForce) {
  const Location& force = gLocations[taskForce];
  // Troops aboard keep the force on course even when its destination is not held; a force with
  // supplies but no troops turns back.
  if (force.suppliesAboard <= 0 || force.troopsAboard != 0 || IsDestinationHeld(taskForce)) return false;
  ReturnTaskForceHome(taskForce);
  return true;
}

// The computer's own decisions for a task force that has nothing else to do, the first
// that applies; on odd turns side 1 starts at the resource run.
void DecideComputerTaskForce(int16_t taskForce) {
  const Location& force = gLocations[taskForce];
  const bool atHome = IsLocationId(force.homeBase) && IsSameHex(taskForce, force.homeBase);
  // Can be true only for side 0, so side 1 falls straight through both the oil and the resource
  // run.
  const bool awayWithGoodsHeld = force.side == 0 && !atHome && HoldsRawGoodsBases();
  const bool skipTankerAndOil = force.side == 1 && gCampaignState.turn % 2 == 1;
  if (!skipTankerAndOil) {
    if (TryTankerRun(taskForce) || TryOilRun(taskForce, awayWithGoodsHeld)) return;
  }
  if (TryResourceRun(taskForce, awayWithGoodsHeld) || TryMinelaying(taskForce, atHome) ||
      TryHeadingHome(taskForce) || TryArrived(taskForce, atHome) || TryBeaten(taskForce)) {
    return;
  }
  TryUnheldGoal(taskForce);
}

}  // namespace

// Carries out the standing order of one task force: first a fast transport's pick-up, then a
// waiting air group, then the order in carrier.
void RunTaskForceCargoOrder(int16_t taskForce) {
  if (!IsLiveTaskForce(taskForce)) return;
  Location& force = gLocations[taskForce];

  const int16_t pickup = force.landingOrdered;
  // A fast transport in the hex of its pick-up drops its supplies and takes the unit as its
  // carrier order, which the code further down then loads. Bases are excluded because they are
  // land locations too, but cannot be carried.
  if (force.mission == TF_MISSION_FAST_TRANSPORT && IsLandLocationId(pickup) && !IsBaseId(pickup) &&
      IsSameHex(taskForce, pickup)) {
    if (force.suppliesAboard > 0) UnloadTaskForceSupplies(taskForce);
    force.carrier = pickup;
    gLocations[pickup].carrier = taskForce;
    force.destination = force.orderedDestination;
  }

  if (IsAirGroupId(force.loadAirGroup)) {
    const int32_t before = force.cargoLoad;
    ClearRouteDestination(force);
    LoadTaskForceAirGroups(taskForce, force.loadAirGroup);
    const int32_t waiting = GetLocationLoadTotal(taskForce);
    // With no ground unit to follow, supplies fill the remaining room once nothing more is
    // waiting. A ground unit in carrier is boarded after the aircraft by LoadUnitOrder, which
    // takes its own starting load at that point.
    if (!IsLandLocationId(force.carrier)) {
      if (waiting < 1) {
        force.carrier = LOAD_ORDER_SUPPLIES;
        LoadTaskForceSupplies(taskForce);
      }
      DispatchLoadedTaskForce(taskForce, before);
      return;
    }
    LoadUnitOrder(taskForce);
    return;
  }

  switch (force.carrier) {
    case LOAD_ORDER_SUPPLIES: LoadBulkAndDispatch(taskForce, LoadTaskForceSupplies); return;
    case LOAD_ORDER_FUEL: LoadBulkAndDispatch(taskForce, LoadTaskForceFuel); return;
    case LOAD_ORDER_OIL:
      // Oil goes first, so resources get only the capacity it leaves.
      LoadBulkAndDispatch(taskForce, [](int16_t id) {
        LoadTaskForceOil(id);
        LoadTaskForceResources(id);
      });
      return;
    case LOAD_ORDER_RESOURCES: LoadBulkAndDispatch(taskForce, LoadTaskForceResources); return;
    case LOAD_ORDER_UNLOAD: HandOverCargo(taskForce); return;
    default: break;
  }
  if (IsLandLocationId(force.carrier)) {
    LoadUnitOrder(taskForce);
    return;
  }
  // A full task force that lost its route sets out again for its destination.
  if (IsFull(force) && force.cargoLoad > 0 && force.destination > 0 && !HasRouteDestination(force)) {
    SetLocationDestination(taskForce, force.destination);
  }
}

// Arrivals are handled and totals refreshed before the loop, so the orders work from positions and
// stocks that include the forces just in.
void RunTaskForceCargoOperations() {
  RefreshLocationDataAfterMoves();
  HandleTaskForceArrivals();
  RefreshLocationTotals();
  TickUserInterface();
  // The loaders of each task force look up what its ships carry: one list of the units
  // aboard serves them until a unit boards.
  const ShipCargoLookupReuse cargoLookups;
  // Runs in ascending id, so of two forces loading at the same base the lower id is served first.
  // Slots without a live task force are skipped by the call itself.
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) RunTaskForceCargoOrder(id);
}

// Chooses one task force's next move, stopping at the first step that takes charge of it. Next
// legs and pick-ups apply to both sides; only computer-played sides go on to the general
// decisions.
void RunTaskForceReturnDecision(int16_t taskForce) {
  if (!IsLiveTaskForce(taskForce)) return;
  Location& force = gLocations[taskForce];

  // From noon on, a retiring air combat force that still has a move group or a route is set going
  // again before the other steps look at it.
  if (force.retirement == 1 && force.mission == TF_MISSION_AIR_COMBAT && gCampaignState.hour >= AFTERNOON_HOUR &&
      (force.moveGroup > 0 || HasRouteDestination(force))) {
    ResumeTaskForceRoute(taskForce);
  }
  ResumeShuttle(taskForce);
  if (!IsLiveTaskForce(taskForce)) return;  // disbanded
  if (SailNextLeg(taskForce)) return;
  if (PickUpAirGroup(taskForce) || PickUpUnit(taskForce)) return;
  if (IsComputerSide(force.side)) DecideComputerTaskForce(taskForce);
}

void RunTaskForceReturnToPort() {
  RefreshLocationDataAfterMoves();
  ShowEventMessage(RETURN_BANNER_LOCATION, 9, "TF'S RETURN TO PORT");
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) RunTaskForceReturnDecision(id);
}
