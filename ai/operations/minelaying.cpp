/*
 * Runs the daily step for transport and mine-warfare task forces, and loads ground units and air
 * groups onto waiting transports. RunMinelayingAndTransportReturns walks the task-force rows, may
 * first recall a transport bound for an enemy location, then tries a fixed list of rules until one
 * returns true, so the order of the list decides which rule wins. The state lives in the shared
 * location, ship and air-group tables: what a rule writes to a destination, load order or pick-up
 * order steers the next pass. A task force's carrier field holds either a load order or the id of
 * a ground unit. Formation limits and the mining target are handed over in globals set before the
 * formation calls.
 */
#include "ai/operations/minelaying.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "ai/operations/carrier_cover.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/submarine_operations.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/planning_services.h"
#include "combat/barges_and_pt_boats.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_loading.h"
#include "turn/troop_unloading.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/carried_air_groups.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/mines.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_refuelling.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Task forces fill the tail of the location table, from FIRST_TF_ID to its last row.
constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
// Ground units end right below the task forces; a pick-up order from 1 to this id is handled as a
// unit.
constexpr int16_t LAST_GROUND_ID = FIRST_TF_ID - 1;
// Message kind for pick-ups and cargo moves; the other announcements here use ACTIVITY_KIND.
constexpr int32_t ORDER_KIND = 9;
constexpr int32_t ACTIVITY_KIND = 0;
// Below this port size a home base cannot serve the task force.
constexpr int16_t SMALL_PORT = 3;
// A transport this far from home takes its destination as its new home.
constexpr int16_t FAR_FROM_HOME = 74;
// A minelayer marked with this attack level or more is on another errand.
constexpr int16_t MINELAYER_BUSY = 900;
// Task-force rows the side keeps free before a minelayer is formed.
constexpr int32_t MINELAYER_ROW_RESERVE = 100;
// Only damaged enemy bases this near the supply base are mined.
constexpr int16_t MINING_RANGE = 13;
// Work a minesweeper spends taking on fuel in port.
constexpr int16_t REFUEL_WORK = 250;
// Objectives this near the front get carrier cover once a transport loads for them.
constexpr int16_t COVERED_DEPTH = 7;

bool ComputerPlaysBoth() { return gComputerSide == AI_PLAYS_BOTH; }

// An id outside the table yields an empty string, so the %.20s in the messages still gets a valid
// pointer.
const char* NameOf(int16_t location) { return IsLocationId(location) ? gLocations[location].name : ""; }

// Both ids given: the task force must be of the headquarters' side.
bool PassesSideFilter(int16_t taskForce, int16_t hq) {
  return hq < 1 || gLocations[taskForce].side == gLocations[hq].side;
}

bool IsTransportMission(uint8_t mission) {
  return mission == TF_MISSION_FAST_TRANSPORT || mission == TF_MISSION_TRANSPORT ||
         mission == TF_MISSION_SUB_TRANSPORT;
}

// Kinds of location a transport may take aboard.
bool IsPickupKind(int16_t type) {
  return type == LOC_TYPE_AA_UNIT || type == LOC_TYPE_HQ || type == LOC_TYPE_INFANTRY || type == LOC_TYPE_ARMORED ||
         type == LOC_TYPE_ARTILLERY || type == LOC_TYPE_ENGINEER || type == LOC_TYPE_COASTAL_DEFENSE;
}

// The id is checked before the hexes are compared, so an unset place such as 0 counts as not being
// there.
bool StandsAt(int16_t taskForce, int16_t place) { return IsLocationId(place) && IsSameHex(taskForce, place); }

// Messages appear only when the computer plays both sides; otherwise the call does nothing.
void Announce(int16_t location, int32_t kind, const char* format, auto... args) {
  if (ComputerPlaysBoth()) ShowEventMessage(location, kind, format, args...);
}

// Row 0 is no place: a task force without one gets no route.
void RouteTo(int16_t taskForce, int16_t place) {
  if (IsLocationId(place)) SetLocationDestination(taskForce, place);
}

// The destination is stored even when the place is no valid id; in that case just the routing is
// skipped.
void SendTo(int16_t taskForce, int16_t place) {
  gLocations[taskForce].destination = place;
  RouteTo(taskForce, place);
}

// The task-force rules of the daily transport step; true when one applied.
bool UnloadAtObjective(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  if (!PassesSideFilter(t, hq) || !StandsAt(t, force.orderedDestination) || force.troopsAboard <= 0) return false;
  UnloadTaskForceTroops(t);
  UnloadTaskForceSupplies(t);
  if (force.mission != TF_MISSION_FAST_TRANSPORT && force.mission != TF_MISSION_TRANSPORT) {
    force.mission = TF_MISSION_TRANSPORT;
  }
  return true;
}

// A home port of size 2 is given up, one of size 3 is kept. Only homeBase changes. Returning true
// ends the turn, so the force is not disbanded at the small port in the same pass; DissolveAtHome
// is next tested against the new home.
bool MoveHomeFromSmallPort(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  if (!PassesSideFilter(t, hq) || !StandsAt(t, force.homeBase) || gLocations[force.homeBase].port >= SMALL_PORT) {
    return false;
  }
  force.homeBase = NearestFriendlyPort(t);
  return true;
}

// Relies on the numeric order of the missions: those below TF_MISSION_FAST_TRANSPORT count as
// combat missions here. The force must have reached its ordered destination and need fuel before
// it is sent home.
bool EndCombatMission(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  if (!PassesSideFilter(t, hq) || !StandsAt(t, force.orderedDestination) || force.needsFuel == 0 ||
      force.mission >= TF_MISSION_FAST_TRANSPORT) {
    return false;
  }
  force.retirement = 0;
  force.hasOrderedDestination = 0;
  SendTo(t, force.homeBase);
  return true;
}

// Disbands a force only when it is home, holds no supplies or troops, is assigned to that same
// home base and is not retiring. The true result matters: it stops the rule chain, so no later
// rule works on the disbanded row.
bool DissolveAtHome(int16_t t, int16_t hq) {
  const Location& force = gLocations[t];
  if (!PassesSideFilter(t, hq) || !StandsAt(t, force.homeBase) || force.suppliesAboard > 0 || force.troopsAboard > 0 ||
      force.aiAssignment != force.homeBase || force.retirement != 0) {
    return false;
  }
  DisbandTaskForce(t);
  SetTraceCode(7722);
  return true;
}

// The force must stand on its start hex and away from home. Unlike the rules that use
// PassesSideFilter, this one needs a valid headquarters, so with hq 0 no mines are laid. The mines
// go down before SendTo changes the destination to the home base.
bool LayMinefield(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  if (force.x != force.startX || force.y != force.startY || StandsAt(t, force.homeBase) ||
      force.mission != TF_MISSION_MINE_WARFARE || force.retirement != 0 || force.replenishTarget >= MINELAYER_BUSY ||
      !IsLocationId(hq) || force.side != gLocations[hq].side) {
    return false;
  }
  Announce(t, ACTIVITY_KIND, "TF %d laying minefield !!!", TaskForceNumber(t));
  LayMines(t);
  SendTo(t, force.homeBase);
  SetTraceCode(7723);
  return true;
}

// Marks the cargo for unloading rather than unloading it here. At the headquarters' barge base the
// barge and PT boat activations run first, before the load order is overwritten.
bool MarkArrivedCargo(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  if (!PassesSideFilter(t, hq) || !StandsAt(t, force.orderedDestination) || force.mission != TF_MISSION_TRANSPORT ||
      (force.aircraftAboard <= 0 && force.cargoLoad <= 0 && force.troopsAboard <= 0)) {
    return false;
  }
  if (IsLocationId(hq) && StandsAt(t, gLocations[hq].bargeBase)) {
    ActivateBargeTaskForce(t);
    ActivatePtBoatTaskForce(t);
  }
  force.carrier = LOAD_ORDER_UNLOAD;
  SetTraceCode(7724);
  return true;
}

// Refuels before the journey resumes, then heads for the ordered destination. Clearing refuelAt
// keeps the rule from firing again at the same stop on the next pass.
bool RefuelOnTheWay(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  if (!PassesSideFilter(t, hq) || !IsBaseId(force.refuelAt) || !IsSameHex(t, force.refuelAt)) return false;
  ReplenishTaskForceAtBase(t);
  SetTraceCode(58144);
  SendTo(t, force.orderedDestination);
  force.stepsMoved = 0;
  force.refuelAt = 0;
  force.returnMark = 0;
  SetTraceCode(7725);
  return true;
}

bool FinishTransportRun(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  // Copied before the branches below overwrite force.destination; the unloading and the new home
  // both need the place where the force stands now.
  const int16_t destination = force.destination;
  if (force.mission != TF_MISSION_TRANSPORT || !PassesSideFilter(t, hq) || !StandsAt(t, destination) ||
      force.aircraftAboard > 0 || force.troopsAboard > 0) {
    return false;
  }
  if (force.carrier < 1 && StandsAt(t, force.orderedDestination)) UnloadTaskForceCargoAtBase(t, destination);
  // At 74 hexes from home the force turns back; at 75 it adopts the place it has reached as its
  // home and keeps its destination.
  if (LocationDistance(t, force.homeBase) > FAR_FROM_HOME) {
    force.homeBase = destination;
  } else {
    force.destination = force.homeBase;
    // With a ground unit's id still in carrier, the new destination is stored but no route is set
    // yet.
    if (force.carrier <= 0) RouteTo(t, force.homeBase);
  }
  SetTraceCode(7726);
  return true;
}

bool PickUpAirGroup(int16_t t) {
  Location& force = gLocations[t];
  // An air group is ordered as SHIP_ID_BASE plus its id, so the subtraction recovers the group. An
  // order equal to SHIP_ID_BASE would give group 0 and is refused by the test below.
  const int16_t group = static_cast<int16_t>(force.landingOrdered - SHIP_ID_BASE);
  if (force.landingOrdered <= SHIP_ID_BASE || force.mission != TF_MISSION_TRANSPORT || !IsAirGroupId(group)) {
    return false;
  }
  AirGroup& row = gAirGroups[group];
  const int16_t place = row.locationId;
  // Compares sides between the group's location and the force itself, which is why this rule takes
  // no headquarters.
  if (!IsLocationId(place) || !IsSameHex(t, place) || IsSameSide(place, t) == SIDE_DIFFERENT) return false;
  // With capacity 1000, load 900 and a group costing 300, the room is 100, so a force holding
  // supplies waits. With no supplies aboard there is nothing to hand over and loading goes ahead
  // whatever the room.
  if (static_cast<int64_t>(force.cargoCapacity) - force.cargoLoad < GetAirGroupLoadCost(group) &&
      force.suppliesAboard > 0) {
    // The supplies take the room: hand them over first, and wait.
    force.carrier = LOAD_ORDER_UNLOAD;
    // Supplies are put ashore at once only when the hold is full; otherwise just the unload order
    // is left. landingOrdered stays set in both cases, so the pick-up is tried again on a later
    // pass.
    if (force.cargoLoad >= force.cargoCapacity) UnloadTaskForceSupplies(t);
    return true;
  }
  // The group and the task force are linked in both directions before the loading call, and the
  // finished order is cleared so it does not repeat.
  force.loadAirGroup = group;
  force.landingOrdered = 0;
  row.loadTaskForce = t;
  LoadTaskForceAirGroups(t, group);
  const int16_t ordered = force.orderedDestination;
  // Only a beach or base serves as the delivery point; an ordered destination of another type
  // sends the force to its home base instead.
  const bool toBase = IsLocationId(ordered) && ordered >= FIRST_BASE_ID &&
                      (gLocations[ordered].type == LOC_TYPE_BEACH || gLocations[ordered].type == LOC_TYPE_BASE);
  force.destination = toBase ? ordered : force.homeBase;
  force.stepsMoved = 0;
  force.returnMark = 0;
  Announce(t, ORDER_KIND, "%.20s PICKED UP BY TF %d will move to %.20s", row.name, TaskForceNumber(t),
           NameOf(force.destination));
  return true;
}

// Takes aboard the ground unit named in landingOrdered, if it is on the same side, of a kind that
// can be carried and in the same hex. The order is then cleared and the force sent on to its
// ordered destination.
bool PickUpUnit(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  const int16_t unit = force.landingOrdered;
  if (!PassesSideFilter(t, hq) || unit < 1 || unit > LAST_GROUND_ID || force.mission != TF_MISSION_TRANSPORT) {
    return false;
  }
  Location& row = gLocations[unit];
  if (row.side != force.side || !IsPickupKind(row.type) || !IsSameHex(t, unit)) return false;
  force.landingOrdered = 0;
  force.carrier = unit;
  row.carrier = t;
  // A unit of strength 800 facing 500 of free room is split before loading; one of exactly 500
  // goes aboard whole. The subtraction is done in 64 bits so that it cannot overflow.
  if (row.strength() > static_cast<int64_t>(force.cargoCapacity) - force.cargoLoad) SplitOffUnitFragment(unit, 2);
  LoadUnitOnTaskForce(t, unit);
  force.destination = force.orderedDestination;
  force.stepsMoved = 0;
  // A non-zero retirement also keeps DissolveAtHome and DissolveAtEndBase from disbanding the
  // force while it carries out this trip.
  force.retirement = 1;
  force.returnMark = 0;
  // The type is checked against the size of the name table, so an unknown type prints an empty
  // name instead of reading past the end.
  const char* typeName = row.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[row.unitType] : "";
  Announce(t, ORDER_KIND, "%.20s %s PICKED UP ~ will move by SEA to %.20s", row.name, typeName,
           NameOf(force.destination));
  return true;
}

// stepsMoved must be above 0, so a force whose count was just reset by refuelling or a pick-up is
// not disbanded before it has moved. Troops or aircraft aboard also hold it back.
bool DissolveAtEndBase(int16_t t, int16_t hq) {
  const Location& force = gLocations[t];
  if (!PassesSideFilter(t, hq) || !StandsAt(t, force.disbandBase) || force.retirement != 0 ||
      force.troopsAboard > 0 || force.aircraftAboard > 0 || force.stepsMoved <= 0) {
    return false;
  }
  DisbandTaskForce(t);
  SetTraceCode(7728);
  return true;
}

// Handles cargo without a pending unit or pick-up. In the hex of a friendly destination it orders
// unloading; anywhere else, including on a destination held by another side, it sets the route
// again.
bool MoveCargo(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  const int16_t destination = force.destination;
  if (!PassesSideFilter(t, hq) || !IsBaseId(destination) || force.carrier >= 1 || force.landingOrdered >= 1 ||
      force.cargoLoad <= 0 || !IsTransportMission(force.mission)) {
    return false;
  }
  if (IsSameHex(t, destination) && gLocations[destination].side == force.side) {
    force.carrier = LOAD_ORDER_UNLOAD;
  } else {
    SetLocationDestination(t, destination);
    Announce(t, ORDER_KIND, "transport TF %d moving TO %.20s", TaskForceNumber(t), NameOf(destination));
  }
  SetTraceCode(7729);
  return true;
}

// A plain transport at its destination without aircraft or troops was already taken by
// FinishTransportRun, so this mostly serves the fast and submarine transports. A force whose
// aiAssignment is a base id or higher is left alone.
bool ReturnEmpty(int16_t t, int16_t hq) {
  Location& force = gLocations[t];
  const int16_t home = force.homeBase;
  if (!PassesSideFilter(t, hq) || force.destination < 1 || force.carrier >= 1 || force.landingOrdered >= 1 ||
      !IsLocationId(home) || force.cargoLoad >= 1 || !IsTransportMission(force.mission) ||
      !StandsAt(t, force.destination) || force.aiAssignment >= FIRST_BASE_ID) {
    return false;
  }
  force.destination = home;
  force.aiAssignment = 0;
  // Already home, the force is disbanded; otherwise it is routed there. Its destination has been
  // changed by now, which is why the test uses the saved home id.
  if (IsSameHex(t, home)) {
    DisbandTaskForce(t);
  } else {
    SetLocationDestination(t, home);
    Announce(t, ACTIVITY_KIND, "transport TF %d returning TO %.20s", TaskForceNumber(t), NameOf(home));
  }
  SetTraceCode(7731);
  return true;
}

// The first transport in the base's hex, loading for the objective, with room for the
// lift asked for and a load order that `takes` accepts; 0 when none. `askShips` also
// asks the task force's cargo ships for that room.
// The task forces are read from those that may stand in the base's hex: a transport
// waits in it, and the search is a pure read, so the first fitting row is the same.
template <typename Takes>
int16_t FindWaitingTransport(int16_t objective, int16_t base, int16_t ownerHq, bool askShips, Takes takes) {
  auto fits = [&](int16_t t) {
    const Location& force = gLocations[t];
    if (force.type != LOC_TYPE_TASK_FORCE || !IsSameHex(t, base) || force.side != gLocations[base].side) return false;
    if (force.landingOrdered >= 1 || force.orderedDestination != objective || force.mission != TF_MISSION_TRANSPORT) {
      return false;
    }
    // A transport already carrying troops or aircraft is shared only within its own headquarters;
    // an empty one may serve another.
    if ((force.troopsAboard > 0 || force.aircraftAboard > 0) && force.hq != ownerHq) return false;
    // The base's own capacity counts towards the room: 200 at the base, 3000 in the force and 2500
    // loaded give 700. gFormationMinCapacity is the lift asked for; neither loading function here
    // sets it, so it must be set before they are called.
    const int64_t room =
        static_cast<int64_t>(gLocations[base].cargoCapacity) + force.cargoCapacity - force.cargoLoad;
    if (room < gFormationMinCapacity || (askShips && force.portCargoCapacity < gFormationMinCapacity)) return false;
    return takes(force.carrier);
  };
  const Location& port = gLocations[base];
  // A task force as the base is in its own hex wherever it stands: that asks every row.
  if (base >= FIRST_TF_ID) {
    for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
      if (fits(t)) return t;
    }
    return 0;
  }
  // Off the map the base shares no hex with anything.
  if (port.x < 1 || port.y < 1) return 0;
  const std::span<const int16_t> maybe = LocationsMaybeAt(port.x, port.y);
  // The binary search needs the ids in ascending order. It skips the bases and units, and what
  // follows needs no upper limit because task forces run to the end of the table. The list holds
  // candidates only, so fits still compares the hexes.
  for (auto it = std::lower_bound(maybe.begin(), maybe.end(), FIRST_TF_ID); it != maybe.end(); ++it) {
    if (fits(*it)) return *it;
  }
  return 0;
}

// A loading transport becomes the operation's task force of a headquarters without one,
// and the objective near the front gets carrier cover.
void CoverLoadingTransport(int16_t top, int16_t objective, int16_t t) {
  if (!IsHeadquartersId(top) || gLocations[top].operationTaskForce >= 1) return;
  if (gLocations[objective].rearDepth >= COVERED_DEPTH) return;
  gLocations[top].operationTaskForce = t;
  AssignCarrierCover(top, objective);
}

}  // namespace

// Sends a transport without troops home when its destination is on the other side. It stays on
// course only if an enemy shares its hex and it has no fuel aboard. A barge force without cargo is
// recalled wherever it is bound.
void RecallTransportFromEnemyDestination(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  if (!IsInActiveModule(force.controlTag) || force.troopsAboard != 0) return;
  if (force.mission != TF_MISSION_TRANSPORT && force.mission != TF_MISSION_FAST_TRANSPORT) return;
  const bool enemyDestination = IsSameSide(force.destination, taskForce) == SIDE_DIFFERENT;
  bool recall = enemyDestination && (!IsEnemyInHex(taskForce) || force.fuelAboard > 0);
  if (force.missionKind == TF_KIND_BARGE && force.cargoLoad <= 0) recall = true;
  if (!recall) return;
  const int16_t unit = force.landingOrdered;
  // The unit's link is cleared only if it points back to this force; a unit meanwhile ordered to
  // another transport keeps that order.
  if (unit >= 1 && unit <= LAST_GROUND_ID && gLocations[unit].landingOrdered == taskForce) {
    gLocations[unit].landingOrdered = 0;
  }
  force.landingOrdered = 0;
  // The ordered destination and refuel stop are replaced too; otherwise RefuelOnTheWay could send
  // the force back towards the enemy.
  force.orderedDestination = force.homeBase;
  force.refuelAt = 0;
  SendTo(taskForce, force.homeBase);
}

// The recall does not end a force's turn: it runs ahead of the rules, which then see the new
// destination. It is skipped while an AI module is active, whereas the rules run for forces whose
// controlTag belongs to the active module.
void RunMinelayingAndTransportReturns(int16_t hq) {
  if (!IsLocationId(hq)) return;
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    if (gActiveAiModule < 1 && IsLocationValid(t) && PassesSideFilter(t, hq)) {
      RecallTransportFromEnemyDestination(t);
      SetTraceCode(7721);
    }
    const Location& force = gLocations[t];
    if (force.type != LOC_TYPE_TASK_FORCE || !IsInActiveModule(force.controlTag)) continue;
    // The first rule that applies ends the task force's turn.
    (void)(UnloadAtObjective(t, hq) || MoveHomeFromSmallPort(t, hq) || EndCombatMission(t, hq) ||
           DissolveAtHome(t, hq) || LayMinefield(t, hq) || MarkArrivedCargo(t, hq) || RefuelOnTheWay(t, hq) ||
           FinishTransportRun(t, hq) || PickUpAirGroup(t) || PickUpUnit(t, hq) || DissolveAtEndBase(t, hq) ||
           MoveCargo(t, hq) || ReturnEmpty(t, hq));
  }
}

// Picks the nearest damaged enemy base within reach of the supply base and sends one newly formed
// minelayer there. Nothing is formed from hour 12 on, or with fewer than 100 free task-force rows
// on the side.
void OrderMinelaying(int16_t hq) {
  if (!IsLocationId(hq) || gCampaignState.hour > 11) return;
  const Location& command = gLocations[hq];
  if (CountFreeTaskForceSlots(command.side) < MINELAYER_ROW_RESERVE) return;
  const int16_t home = GetHomeBase(hq);
  const int16_t supplyBase = command.hqPlanBase;
  int16_t chosen = 0;
  // Starting at 13 with a strict comparison means a base must lie within 12 hexes, and of two
  // equally near bases the lower id wins.
  int16_t nearest = MINING_RANGE;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.type != LOC_TYPE_BEACH && row.type != LOC_TYPE_BASE) continue;
    if (base == command.target || row.rDamage + row.pDamage + row.sDamage <= 0) continue;
    if (IsSameSide(base, hq) != SIDE_DIFFERENT) continue;
    // A base short of supplies more often the more it needs.
    const int64_t bound = std::clamp<int64_t>(2 * static_cast<int64_t>(row.supply), 0, INT32_MAX);
    if (RollRandom(static_cast<int32_t>(bound)) >= row.suppliesRequired) continue;
    const int16_t distance = IsLocationId(supplyBase) ? LocationDistance(base, supplyBase) : NO_ROUTE;
    if (distance < nearest) {
      nearest = distance;
      chosen = base;
    }
  }
  if (chosen == 0) return;
  // The target is set just for the formation call and cleared before the result is checked, so a
  // failed formation leaves no stale target behind.
  gCoverTarget = chosen;
  const int16_t minelayer = FormMineWarfareTaskForce(hq, supplyBase, home);
  gCoverTarget = 0;
  if (!IsTaskForceId(minelayer)) return;
  Announce(chosen, ACTIVITY_KIND, "MINELAYER TF %d moving to %.20s", TaskForceNumber(minelayer), NameOf(chosen));
  // LayMinefield later sends the force to homeBase, so this decides where the minelayer returns
  // after its job.
  gLocations[minelayer].homeBase = supplyBase;
  SendTo(minelayer, chosen);
  RouteTaskForceForFuel(minelayer);
}

// Tries the home, plan and headquarters bases in turn, skipping places that are not full bases.
// Two of them may be the same base, which is then tried twice. The selection is cleared at the
// end, so callers must not expect an earlier one to survive.
void FormMinesweepersAtHqBases(int16_t hq) {
  if (!IsLocationId(hq)) return;
  gFormationMinEndurance = 1;
  const Location& command = gLocations[hq];
  for (int16_t base : {GetHomeBase(hq), command.hqPlanBase, command.hqBase}) {
    if (IsLocationId(base) && gLocations[base].type == LOC_TYPE_BASE) FormMinesweeperTaskForce(hq, base, base);
  }
  gSelectedTaskForce = 0;
}

// Works in two steps: it forms a sweeper force if the way ahead is mined, then looks in the port
// where the force lies for a minesweeper with enough range. At sea the second step is skipped; at
// a base of another side both are.
void SendMinesweepers(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  const int16_t hq = force.hq;
  const int16_t home = GetHomeBase(hq);
  const int16_t base = BaseAtLocationHex(taskForce);
  const int16_t destination = force.destination;
  if (base > 0 && gLocations[base].side != force.side) return;

  // The distance and a quarter, in plain hexes: the sweepers' range is asked as the
  // trip's length, not in movement points.
  const int32_t distance = IsLocationId(destination) ? LocationDistance(taskForce, destination) : 0;
  // Integer arithmetic rounds down: 30 hexes give 150 / 4 = 37. The value is doubled to 74 before
  // the ships in port are examined.
  gFormationMinEndurance = distance * 5 / 4;
  // Saved because forming the sweeper force may change the selection; it is put back right after.
  const int16_t selected = gSelectedTaskForce;
  if (IsLocationId(destination) && RouteCrossesMinefield(taskForce, destination) &&
      !IsUnderEnemyAirThreat(destination, hq)) {
    const int16_t sweeper = FormMinesweeperTaskForce(hq, destination, home);
    if (IsTaskForceId(sweeper) && !IsSameHex(taskForce, destination)) {
      Announce(sweeper, ACTIVITY_KIND, "Minesweeper TF %d moving to %.20s", TaskForceNumber(sweeper),
               NameOf(destination));
    }
  }
  gSelectedTaskForce = selected;
  gFormationMinEndurance *= 2;
  if (!IsBaseId(base)) return;

  Location& port = gLocations[base];
  int16_t taken = 0;
  ForEachShipOf(base, [&](int16_t ship) {
    // Returning from the callback skips a ship but does not end the walk, so this test makes the
    // remaining ships pass untouched once one has been taken.
    if (taken != 0 || gShips[ship].baseId != base || !IsInActiveModule(gShips[ship].aiHq)) return;
    const ShipClass* shipClass = FindShipClass(ship);
    if (shipClass == nullptr || shipClass->endurance < gFormationMinEndurance) return;
    if (shipClass->type != SHIP_MSW && shipClass->type != SHIP_DMS) return;
    Ship& row = gShips[ship];
    // The first suitable ship with full tanks is taken. Ships met before it may have been
    // refuelled on the way, even if none is taken in the end.
    if (row.fuel >= shipClass->fuel) {
      taken = ship;
      return;
    }
    // A ship short of fuel is filled from the base and stays in port.
    const int32_t shortfall = shipClass->fuel - row.fuel;
    // A ship is filled completely or not at all: with 380 of 500 aboard it needs 120, so a base
    // holding 100 gives nothing and one holding 300 keeps 180.
    if (port.fuel < shortfall) return;
    port.fuel -= shortfall;
    row.fuel = shipClass->fuel;
    row.tenderLoad = REFUEL_WORK;
  });
  if (taken == 0) return;
  // Added in 32 bits and capped, so a count already at INT16_MAX does not wrap to a negative
  // number.
  force.shipCount = static_cast<int16_t>(std::min<int32_t>(force.shipCount + 1, INT16_MAX));
  RemoveShipFromTaskForce(taken, taskForce);
}

// Puts the unit on the first transport at the base that is loading supplies for the same
// objective. Returns false, with nothing changed, when an id is invalid or no such transport has
// room.
bool LoadUnitOnWaitingTransport(int16_t objective, int16_t base, int16_t unit) {
  TickUserInterface();
  if (!IsLocationId(objective) || !IsLocationId(base) || unit < 1 || unit > LAST_GROUND_ID) return false;
  const int16_t top = FindTopHeadquarters(base);
  const int16_t t = FindWaitingTransport(objective, base, gLocations[unit].hq, false,
                                         [](int16_t order) { return order == LOAD_ORDER_SUPPLIES; });
  if (t == 0) return false;
  // The unit's id replaces the supplies order, so while it stands another ground unit will not be
  // given this transport; an air group still can be. Both links are written before the embarkation
  // and loading calls.
  gLocations[t].carrier = unit;
  gLocations[unit].carrier = t;
  EmbarkUnitsOnTaskForce(t);
  TickUserInterface();
  LoadUnitOnTaskForce(t, unit);
  TickUserInterface();
  CoverLoadingTransport(top, objective, t);
  return true;
}

// Differs from the ground-unit search in also asking the force's cargo ships for room, and in
// accepting a transport that already has a unit assigned. The group and the force are linked
// before ships are assigned and the group is loaded.
bool LoadAirGroupOnWaitingTransport(int16_t objective, int16_t base, int16_t group) {
  if (!IsLocationId(objective) || !IsLocationId(base) || !IsAirGroupId(group)) return false;
  const int16_t top = FindTopHeadquarters(base);
  // A sealift run loading, or one already taking a ground unit aboard (any of them, the
  // first unit id included).
  const int16_t t = FindWaitingTransport(objective, base, gAirGroups[group].hq, true, [](int16_t order) {
    return order == LOAD_ORDER_SUPPLIES || (order >= FIRST_UNIT_ID && order <= LAST_GROUND_ID);
  });
  if (t == 0) return false;
  gLocations[t].loadAirGroup = group;
  gAirGroups[group].loadTaskForce = t;
  AssignAirGroupsToShips(t);
  LoadTaskForceAirGroups(t, group);
  CoverLoadingTransport(top, objective, t);
  return true;
}
