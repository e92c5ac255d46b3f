/*
 * Moves ships between bases and task forces for the computer. Pickers search the ships at the
 * friendly base in a task force's hex through PickShip and take at most one per search. Detachers
 * instead open a new row with NewTaskForce, move some of a source's ships into it, and give the
 * row up if none came. Cargo tallies in gLocations are adjusted by hand as ships change holder, so
 * both sides of a move must be kept in step. Several detachers also leave the new force in
 * gSelectedTaskForce, and the two sweeps at the end apply these splits to a whole side's task
 * forces.
 */
#include "ai/operations/ship_pickers.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "ai/operations/naval_queries.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "ai/planning/planning_services.h"
#include "combat/task_force_fuel.h"
#include "world/fixed_bases.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_rearming.h"
#include "world/ship_type_codes.h"
#include "world/task_force_mission.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr uint8_t FORMED_SURFACE_COMBAT = 2;
constexpr uint8_t FORMED_TRANSPORT = 5;
constexpr uint8_t FORMED_CV_ESCORT = 14;
constexpr int16_t NEW_FORCE_RESERVE = 250;
constexpr int16_t SPLIT_FORCE_RESERVE = 150;
// A task force marked so is left for the sealift steps to route.
constexpr int16_t ORDER_MARK_SEALIFT = LOAD_ORDER_SUPPLIES;
constexpr int16_t JAPANESE_MAIN_BASE = JAPANESE_HOME_BASE;
constexpr int16_t ALLIED_WESTERN_BASE = ALLIED_WESTERN_HOME_BASE;
constexpr int16_t ALLIED_MAIN_BASE = ALLIED_EASTERN_HOME_BASE;
constexpr int16_t MAIN_BASE_REROUTE_DISTANCE = 20;
// Headquarters whose transports unload at the nearer port instead of carrying on.
constexpr int16_t FORWARD_PORT_HQS[] = {102, 103, 104};
constexpr int16_t FUELLED = 99;
constexpr int16_t FIT_DAMAGE = 15;
constexpr int16_t EMPTY_TANKER_DAMAGE = 25;
// This code and the next double as group names: a caller passing one gets the wider set of types
// that DetachShipsOfTypeIntoNewTaskForce accepts, not ships of that type alone.
constexpr int16_t TYPE_ESCORT_GROUP = SHIP_TB;
constexpr int16_t TYPE_CRUISER_GROUP = SHIP_CA;
constexpr int16_t COMMAND_SHIP_READY = 1000;

bool InActiveModule(const Location& row) { return IsInActiveModule(row.controlTag); }

bool IsLiveTaskForce(int16_t taskForce) {
  // An id in the task force range does not prove that its row is in use, so the row's type is
  // checked as well.
  return IsTaskForceId(taskForce) && gLocations[taskForce].type == LOC_TYPE_TASK_FORCE;
}

// Damage of 14 passes and 15 does not; any flooding or fire rules the ship out whatever its
// damage.
bool IsFit(const Ship& ship) { return ship.damage < FIT_DAMAGE && ship.flooding + ship.fires < 1; }

bool IsTankerType(int16_t type) { return type == SHIP_AO || type == SHIP_TK; }

bool CarriesCargoUnit(const Ship& ship) { return ship.cargoUnit > 0; }

// A capacity or load handed on never drops its old holder below nothing: left to wrap, an
// unsigned figure would turn into a huge one.
void Reduce(int32_t& stock, int32_t amount) { stock = std::max<int32_t>(stock - amount, 0); }

int32_t ClassCapacity(int16_t ship) {
  // A ship without a class counts as capacity 0, so the sums built from this need no null test of
  // their own.
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass ? shipClass->capacity : 0;
}

// The friendly base in the task force's hex that pickers take ships from; 0 when none.
int16_t PickingBase(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  const int16_t base = BaseAtLocationHex(taskForce);
  if (base < 1 || IsSameSide(base, taskForce) == SIDE_DIFFERENT) return 0;
  return base;
}

// The first ship lying at the base (of the active module) that `takes` accepts joins the
// task force; its id, or 0.
template <typename Takes>
int16_t PickShip(int16_t taskForce, bool countShip, Takes takes) {
  const int16_t base = PickingBase(taskForce);
  if (base == 0) return 0;
  int16_t picked = 0;
  ForEachShipOf(base, [&](int16_t ship) {
    const Ship& s = gShips[ship];
    // The walk goes on after a ship is found, so the test on picked turns the remaining visits
    // into no-ops and keeps the result to one ship.
    if (picked != 0 || s.baseId != base || !IsInActiveModule(s.aiHq)) return;
    // Asked last because a test may act on the ship, as the minelayer picker does when it orders a
    // rearm; ships of another base or module must not get that far.
    if (!takes(ship, base)) return;
    // The second argument is the ship's new holder, so this one call both takes the ship from the
    // base and puts it in the task force.
    RemoveShipFromTaskForce(ship, taskForce);
    picked = ship;
  });
  // The seaplane tender, oiler, tanker and command ship pickers pass false, and for them shipCount
  // is not raised here.
  if (picked != 0 && countShip) gLocations[taskForce].shipCount += 1;
  return picked;
}

// The order of the types is no preference: the first fit ship met that has any of them is taken. A
// caller wanting a preference makes one call per type, as AddOilerToTaskForce does.
int16_t PickFitShip(int16_t taskForce, bool countShip, std::initializer_list<int16_t> types) {
  return PickShip(taskForce, countShip, [&](int16_t ship, int16_t) {
    const int16_t type = ShipTypeOf(ship);
    return IsFit(gShips[ship]) && std::find(types.begin(), types.end(), type) != types.end();
  });
}

// The unit goes aboard the command ship and leaves the map.
void TakeAboard(int16_t taskForce, int16_t ship, int16_t unit) {
  Ship& s = gShips[ship];
  Location& u = gLocations[unit];
  Location& force = gLocations[taskForce];
  // Ship and unit point at each other; both links are set together so that either can be found
  // from the other.
  s.cargoUnit = unit;
  u.carryingShip = ship;
  NoteUnitBoarded(unit);
  u.x = 0;
  u.y = 0;
  u.linkedLocation = 0;
  u.slotX = 0;
  u.slotY = 0;
  gMapIcons[unit].slotX = 0;
  gMapIcons[unit].slotY = 0;
  // Reported after the position and both sets of slots are cleared, so the index is told about the
  // finished state.
  NoteMapIconChanged(unit);
  const int16_t base = BaseAtLocationHex(taskForce);
  // The unit's supplies are put ashore only at a friendly base. Anywhere else the unit keeps them
  // aboard.
  if (base >= 1 && IsSameSide(base, taskForce) != SIDE_DIFFERENT) {
    gLocations[base].supply += u.supply;
    u.supply = 0;
  }
  // The headquarters takes up the ship's whole class capacity, whatever the unit's size.
  const int32_t capacity = ClassCapacity(ship);
  // The ship's 16-bit load fills up instead of wrapping round to a light one.
  s.cargoLoad = static_cast<uint16_t>(std::clamp<int32_t>(s.cargoLoad + capacity, 0, UINT16_MAX));
  // The force's tally rises by the full capacity even when the ship's own load has been capped: a
  // load of 65000 plus 6000 stops at 65535 on the ship, while the force still gains 6000.
  force.cargoLoad += capacity;
  force.troopsAboard = 0;
  // From turn 2 on, boarding also sets the ship's tender load; on the first turn it is left as it
  // was.
  if (gCampaignState.turn > 1) s.tenderLoad = COMMAND_SHIP_READY;
}

int16_t CommandShipOf(int16_t taskForce) {
  int16_t found = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (found == 0 && gShips[ship].taskForceId == taskForce && ShipTypeOf(ship) == SHIP_AGC) found = ship;
  });
  return found;
}

bool IsGroundUnit(int16_t unit) { return unit >= FIRST_UNIT_ID && unit < FIRST_TF_ID; }

// A new task force by the common template, or 0 when no row is free.
int16_t NewTaskForce(int16_t source, int16_t destination, int16_t reserve) {
  const int16_t id = CreateTaskForceWithReserve(source, reserve);
  if (!IsTaskForceId(id)) return 0;
  const Location& from = gLocations[source];
  Location& force = gLocations[id];
  force.type = LOC_TYPE_TASK_FORCE;
  force.moveGroup = 0;
  force.routeTarget = 0;
  force.retirement = 0;
  force.replenishTarget = 0;
  force.detectionLevel = 0;
  // The new force takes over the source's highest detection level and mission kind while its
  // current detection starts at 0. Callers that want another kind overwrite it afterwards.
  force.peakDetectionLevel = from.peakDetectionLevel;
  force.missionKind = from.missionKind;
  force.computerControl = 1;
  // All destination fields start at the given place; callers with a different home base change it
  // after this returns.
  force.homeBase = destination;
  force.destination = destination;
  force.orderedDestination = destination;
  SetLocationDestination(id, destination);
  return id;
}

// Moves the source task force's own ships that `moves` accepts into the new task force;
// how many moved.
template <typename Moves>
int32_t MoveShipsInto(int16_t source, int16_t fresh, Moves moves) {
  int32_t moved = 0;
  ForEachShipOf(source, [&](int16_t ship) {
    // `moves` comes last and is asked once per ship, because the callers' tests add up capacities
    // and counts as they accept. Asking twice, or before the membership test, would count ships
    // wrongly.
    if (gShips[ship].taskForceId != source || !moves(ship)) return;
    RemoveShipFromTaskForce(ship, fresh);
    ++moved;
  });
  return moved;
}

// The new task force when ships joined it; else its row is given up and 0 returned.
int16_t KeepIfManned(int16_t fresh, int32_t moved) {
  if (moved > 0) return fresh;
  RemoveEmptyTaskForce(fresh);
  return 0;
}

// Moves the source's ships that `moves` accepts (never a ship carrying a unit, nor the
// flagship unless it may go) into a new task force for the destination; the new id, or
// 0 (no row left behind) when none moved.
template <typename Moves>
int16_t Detach(int16_t taskForce, int16_t destination, Moves moves, bool flagshipMayGo = false) {
  if (!IsLiveTaskForce(taskForce) || !IsLocationId(destination)) return 0;
  TickUserInterface();
  const int16_t fresh = NewTaskForce(taskForce, destination, NEW_FORCE_RESERVE);
  if (fresh == 0) return 0;
  const int16_t flagship = gLocations[taskForce].flagship;
  const int32_t moved = MoveShipsInto(taskForce, fresh, [&](int16_t ship) {
    // The flagship and unit carriers are ruled out before `moves` is asked, so a ship that stays
    // behind never enters the caller's totals.
    return (ship != flagship || flagshipMayGo) && !CarriesCargoUnit(gShips[ship]) && moves(ship);
  });
  if (moved > 0) TickUserInterface();
  return KeepIfManned(fresh, moved);
}

void DeriveMission(int16_t taskForce) {
  // Called on a source after ships have left it, since its old mission may no longer suit the
  // ships that remain.
  gLocations[taskForce].mission = static_cast<uint8_t>(SetTaskForceMissionFromShips(taskForce));
}

// Fuel cargo of 100 or more counts as fuelled; a tanker with 99 or less stays with its force.
bool IsFuelledTanker(int16_t ship) { return IsTankerType(ShipTypeOf(ship)) && gShips[ship].cargoFuel > FUELLED; }

bool PassesControlFilter(const Location& force) {
  return force.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH || force.computerControl != 0 ||
         force.aiOrdered != 0;
}

// Need (L): the supplies a base wants shipped in; negative when it has more than enough.
int32_t SupplyNeed(int16_t base) {
  if (!IsLocationId(base)) return 0;
  const Location& b = gLocations[base];
  // A base with 40 planes, 500 supplies and 300 required needs 2 * (1000 - 500 + 300) = 1600. With
  // 2000 supplies the same base gives -1400, which callers read as a surplus.
  return 2 * (25 * static_cast<int32_t>(b.planeCount) - b.supply + b.suppliesRequired);
}

}  // namespace

int16_t AddPtTendersToTaskForce(int16_t taskForce) { return PickFitShip(taskForce, true, {SHIP_AGP}); }
int16_t AddAmmunitionShipToTaskForce(int16_t taskForce) { return PickFitShip(taskForce, true, {SHIP_AE}); }
int16_t AddCargoShipsToTaskForce(int16_t taskForce) { return PickFitShip(taskForce, true, {SHIP_AK}); }
int16_t AddEscortToTaskForce(int16_t taskForce) {
  return PickFitShip(taskForce, true, {SHIP_DD, SHIP_TB, SHIP_APD, SHIP_MSW, SHIP_DMS});
}
int16_t AddDestroyerTendersToTaskForce(int16_t taskForce) { return PickFitShip(taskForce, true, {SHIP_AD}); }
int16_t AddMleShipsToTaskForce(int16_t taskForce) { return PickFitShip(taskForce, true, {SHIP_MLE}); }
int16_t AddRepairShipsToTaskForce(int16_t taskForce) { return PickFitShip(taskForce, true, {SHIP_AR}); }
int16_t AddSubTendersToTaskForce(int16_t taskForce) { return PickFitShip(taskForce, true, {SHIP_AS}); }
int16_t AddSeaplaneTendersToTaskForce(int16_t taskForce) {
  return PickFitShip(taskForce, false, {SHIP_AV, SHIP_CS});
}

// Takes a fit layer that has mines aboard, or any fit layer while gIdleShipFormationMode is set. A
// layer without mines is told to rearm and passed over for this call, so one call may send several
// to rearm and still return 0.
int16_t AddMinelayersToTaskForce(int16_t taskForce) {
  return PickShip(taskForce, true, [](int16_t ship, int16_t base) {
    const int16_t type = ShipTypeOf(ship);
    if ((type != SHIP_ML && type != SHIP_DM) || !IsFit(gShips[ship])) return false;
    if (gIdleShipFormationMode != 0 || CountMinesAboard(ship) > 0) return true;
    RearmShipAtBase(ship, base);
    return false;
  });
}

int16_t AddOilerToTaskForce(int16_t taskForce) {
  const int16_t oiler = PickFitShip(taskForce, false, {SHIP_AO});
  // The second type is tried only when the base has no fit ship of the first.
  return oiler != 0 ? oiler : PickFitShip(taskForce, false, {SHIP_TK});
}

int16_t AddTankerToTaskForce(int16_t taskForce) {
  const bool convoy = gConvoyFormationMode != 0;
  const int16_t tanker = PickShip(taskForce, false, [convoy](int16_t ship, int16_t) {
    const Ship& s = gShips[ship];
    // The ship's pool must match the mode: convoy formation takes only pool ships, and other
    // formation leaves them alone.
    return ShipTypeOf(ship) == SHIP_TK && IsFit(s) && (s.convoyPool != 0) == convoy;
  });
  // Convoy formation stops here; only other formation may fall back on the second type.
  if (tanker != 0 || convoy) return tanker;
  return PickShip(taskForce, false, [](int16_t ship, int16_t) { return ShipTypeOf(ship) == SHIP_AO; });
}

int32_t AddEmptyTankersToTaskForce(int16_t taskForce) {
  int32_t joined = 0;
  for (int16_t type : {SHIP_TK, SHIP_AO}) {
    // Picks until the base has no more ships of this type. The loop ends because a picked ship now
    // belongs to the task force and is not offered again.
    for (;;) {
      const int16_t ship = PickShip(taskForce, false, [type](int16_t candidate, int16_t) {
        const Ship& s = gShips[candidate];
        // The damage limit is 25 here, looser than the 15 of IsFit, and flooding and fires are not
        // looked at.
        return ShipTypeOf(candidate) == type && s.cargoFuel == 0 && s.damage < EMPTY_TANKER_DAMAGE;
      });
      if (ship == 0) break;
      ++joined;
    }
  }
  return joined;
}

// Uses only a command ship already in the task force; AddCommandShipToTaskForce also searches the
// base. A false result leaves the unit untouched.
bool LoadHeadquartersOnCommandShip(int16_t taskForce, int16_t hqUnit) {
  if (!IsTaskForceId(taskForce) || !IsGroundUnit(hqUnit)) return false;
  const int16_t ship = CommandShipOf(taskForce);
  if (ship == 0) return false;
  TakeAboard(taskForce, ship, hqUnit);
  return true;
}

bool AddCommandShipToTaskForce(int16_t taskForce, int16_t hqUnit) {
  if (!IsTaskForceId(taskForce) || !IsGroundUnit(hqUnit)) return false;
  int16_t ship = CommandShipOf(taskForce);
  // A command ship already in the force is preferred, so the base gives one up only when there is
  // none.
  if (ship == 0) {
    ship = PickShip(taskForce, false, [](int16_t candidate, int16_t) { return ShipTypeOf(candidate) == SHIP_AGC; });
  }
  if (ship == 0) return false;
  TakeAboard(taskForce, ship, hqUnit);
  return true;
}

int32_t ComputeShipFuelCapacity(int16_t location) {
  if (!IsLocationId(location)) return 0;
  int32_t total = 0;
  ForEachShipOf(location, [&](int16_t ship) {
    const ShipClass* shipClass = FindShipClass(ship);
    // A negative fuel figure in a class counts as 0, so it cannot lower the total of the other
    // ships.
    if (shipClass != nullptr) total += std::max<int32_t>(shipClass->fuel, 0);
  });
  // The sum is stored as well as returned, so calling this for a figure also changes the
  // location's request.
  gLocations[location].fuelRequested = total;
  return total;
}

// Adds the fuel capacity of the ships at the base to that of each friendly task force that refuels
// there or calls it home. As a side effect each of those forces gets its own fuelRequested
// refreshed.
int32_t ComputeBaseFuelDemand(int16_t base) {
  if (!IsBaseId(base)) return 0;
  int32_t total = ComputeShipFuelCapacity(base);
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& force = gLocations[tf];
    // A force that both refuels at the base and has it as home meets one joined condition and is
    // counted once.
    if (force.type != LOC_TYPE_TASK_FORCE || (force.refuelAt != base && force.homeBase != base) ||
        IsSameSide(tf, base) == SIDE_DIFFERENT) {
      continue;
    }
    total += ComputeShipFuelCapacity(tf);
  }
  // Readers take the need as a 16-bit amount: a large port saturates instead of wrapping.
  const int32_t stored = std::min<int32_t>(total, INT16_MAX);
  // Replaces the figure for the base's own ships that ComputeShipFuelCapacity wrote a moment ago.
  // A total of 40000 is stored and returned as 32767.
  gLocations[base].fuelRequested = stored;
  return stored;
}

// Splits off the troop ships and every ship with a unit, supplies or fuel aboard. Unlike Detach,
// it holds back neither the flagship nor ships carrying units.
int16_t FormTaskForceFromLocationShips(int16_t source, int16_t destination) {
  if (!IsLiveTaskForce(source) || !IsLocationId(destination)) return 0;
  TickUserInterface();
  const int16_t fresh = NewTaskForce(source, destination, SPLIT_FORCE_RESERVE);
  if (fresh == 0) return 0;
  Location& from = gLocations[source];
  Location& force = gLocations[fresh];
  force.missionKind = FORMED_TRANSPORT;
  force.mission = TF_MISSION_TRANSPORT;
  // The common template made the destination the home base; the split force keeps the source's
  // home instead.
  force.homeBase = from.homeBase;
  const int32_t moved = MoveShipsInto(source, fresh, [&](int16_t ship) {
    const Ship& s = gShips[ship];
    const int16_t type = ShipTypeOf(ship);
    const bool troopShip = type == SHIP_AP || type == SHIP_LST || type == SHIP_LSD || type == SHIP_LSV ||
                           type == SHIP_LCI;
    if (!troopShip && !CarriesCargoUnit(s) && s.cargoSupplies == 0 && s.cargoFuel == 0) return false;
    const int32_t capacity = ClassCapacity(ship);
    // Capacity and supplies are added to the new force and taken from the source ship by ship, so
    // the two rows together still show the same total.
    force.cargoCapacity += capacity;
    Reduce(from.cargoCapacity, capacity);
    force.suppliesAboard += s.cargoSupplies;
    Reduce(from.suppliesAboard, s.cargoSupplies);
    return true;
  });
  if (KeepIfManned(fresh, moved) == 0) return 0;
  TickUserInterface();
  const int16_t base = BaseAtLocationHex(fresh);
  if (base >= 1 && IsSameSide(base, fresh) != SIDE_DIFFERENT && gLocations[base].port > 2) {
    // The new force is disbanded at once if it already lies at a friendly base with a port above
    // 2. Its id is still returned, so a caller must not take the result as proof that the force
    // still sails.
    DisbandTaskForceAtBase(fresh, base);
  }
  return fresh;
}

// Forms a supply convoy from either a live task force or a base. From a task force it takes loaded
// cargo ships, from a base any cargo ship lying there, and the tallies used below differ
// accordingly.
int16_t FormTaskForceFromPortShips(int16_t source, int16_t destination) {
  const bool fromTaskForce = IsLiveTaskForce(source);
  // For a task force the base in question is the one it is ordered to, and the split fails if that
  // is not a valid location.
  const int16_t base = fromTaskForce ? gLocations[source].orderedDestination : source;
  if ((!fromTaskForce && !IsBaseId(source)) || !IsLocationId(base) || !IsLocationId(destination)) return 0;
  const int16_t fresh = NewTaskForce(source, destination, NEW_FORCE_RESERVE);
  if (fresh == 0) return 0;
  Location& from = gLocations[source];
  Location& force = gLocations[fresh];
  force.missionKind = TF_KIND_CARGO;
  force.mission = TF_MISSION_TRANSPORT;
  force.hq = from.hq;
  force.homeBase = base;
  if (fromTaskForce) {
    force.homeBase = from.homeBase;
    force.missionKind = from.missionKind;
  }
  force.hasOrderedDestination = 1;
  const int32_t homeNeed = SupplyNeed(force.homeBase);
  const int32_t destinationNeed = SupplyNeed(destination);
  // A destination with more than enough supplies needs no convoy, so the row just made is given up
  // again. A need of exactly 0 passes and lets one ship go.
  if (destinationNeed < 0) return KeepIfManned(fresh, 0);
  int32_t lift = 0;
  int32_t moved = 0;
  const int16_t place = fromTaskForce ? source : base;
  ForEachShipOf(place, [&](int16_t ship) {
    const Ship& s = gShips[ship];
    // The need is tested before each ship, so the last one may overshoot: with a need of 5000 and
    // loads of 3000, two ships go and the third stays. Ships also stop leaving once the source's
    // supplies aboard fall below what its home base needs.
    if (lift > destinationNeed || from.suppliesAboard < homeNeed) return;
    if (ShipTypeOf(ship) != SHIP_AK || CarriesCargoUnit(s)) return;
    if (fromTaskForce ? (s.taskForceId != source || s.cargoSupplies == 0) : s.baseId != base) return;
    RemoveShipFromTaskForce(ship, fresh);
    const int32_t capacity = ClassCapacity(ship);
    force.shipCount += 1;
    force.cargoCapacity += capacity;
    // A port keeps its ships' capacity in a different field from a task force, so the amount is
    // taken from whichever one held the ship.
    Reduce(fromTaskForce ? from.cargoCapacity : gLocations[base].portCargoCapacity, capacity);
    force.suppliesAboard += s.cargoSupplies;
    if (fromTaskForce) Reduce(from.suppliesAboard, s.cargoSupplies);
    // Ships from a task force count by the supplies they carry; ships from a port are still to be
    // loaded and count by capacity.
    lift += fromTaskForce ? s.cargoSupplies : capacity;
    ++moved;
  });
  if (KeepIfManned(fresh, moved) == 0) return 0;
  if (fromTaskForce) {
    SetLocationDestination(fresh, destination);
  } else {
    // A force formed in port is marked for the sealift steps to route, while one split off at sea
    // is sent straight to its destination.
    force.carrier = ORDER_MARK_SEALIFT;
  }
  return fresh;
}

int16_t DetachEmptyCargoShips(int16_t taskForce, int16_t base) {
  // Filled in by the test below as ships are accepted, so it is complete only once Detach returns.
  int32_t capacity = 0;
  const int16_t fresh = Detach(taskForce, base, [&](int16_t ship) {
    const Ship& s = gShips[ship];
    if (ShipTypeOf(ship) != SHIP_AK || s.cargoSupplies != 0 || s.cargoResources != 0) return false;
    capacity += ClassCapacity(ship);
    return true;
  });
  if (fresh == 0) return 0;
  Location& force = gLocations[fresh];
  force.missionKind = TF_KIND_CARGO;
  force.mission = TF_MISSION_TRANSPORT;
  force.portCargoCapacity += capacity;
  // The capacity goes with the ships: left on the source as well, the same cargo ships
  // would count twice until the next tally, and the source would still look like a
  // cargo force with cargo ships to send home.
  Reduce(gLocations[taskForce].portCargoCapacity, capacity);
  // Set before SendCargoTaskForceToBestBase runs, and left set for callers that read the
  // selection.
  gSelectedTaskForce = fresh;
  // A force bound for one of the three main home bases keeps that order; any other is handed on to
  // be routed again.
  if (base != JAPANESE_MAIN_BASE && base != ALLIED_WESTERN_BASE && base != ALLIED_MAIN_BASE) {
    SendCargoTaskForceToBestBase(fresh);
  }
  DeriveMission(taskForce);
  return fresh;
}

// Sends the fuelled tankers of one force to serve another: they head for the client's home base,
// take over its headquarters and name the client as their move group.
int16_t DetachFuelledOilers(int16_t taskForce, int16_t target) {
  if (!IsTaskForceId(target)) return 0;
  const Location& client = gLocations[target];
  const int16_t fresh = Detach(taskForce, client.homeBase, IsFuelledTanker);
  if (fresh == 0) return 0;
  Location& force = gLocations[fresh];
  force.missionKind = TF_KIND_TANKER;
  force.mission = TF_MISSION_REPLENISHMENT;
  force.hasOrderedDestination = 1;
  force.moveGroup = target;
  force.hq = client.hq;
  DeriveMission(taskForce);
  RecomputeFormedMission(taskForce);
  return fresh;
}

// Takes the same ships as DetachFuelledOilers, but the cargo is bound for a base, so the mission
// is transport and the headquarters is the base's own.
int16_t DetachFuelledTankersToBase(int16_t taskForce, int16_t base) {
  const int16_t fresh = Detach(taskForce, base, IsFuelledTanker);
  if (fresh == 0) return 0;
  Location& force = gLocations[fresh];
  force.missionKind = TF_KIND_TANKER;
  force.mission = TF_MISSION_TRANSPORT;
  force.hq = gLocations[base].hq;
  DeriveMission(taskForce);
  RecomputeFormedMission(taskForce);
  return fresh;
}

// Splits off tankers with neither fuel nor oil aboard; one with even a small remainder of either
// stays with the source.
int16_t DetachShipsIntoNewTaskForce(int16_t taskForce, int16_t base) {
  const int16_t fresh = Detach(taskForce, base, [](int16_t ship) {
    const Ship& s = gShips[ship];
    return IsTankerType(ShipTypeOf(ship)) && s.cargoFuel == 0 && s.cargoOil == 0;
  });
  if (fresh == 0) return 0;
  Location& force = gLocations[fresh];
  force.missionKind = TF_KIND_TANKER;
  force.mission = TF_MISSION_TRANSPORT;
  gSelectedTaskForce = fresh;
  DeriveMission(taskForce);
  return fresh;
}

int16_t DetachShipsOfTypeIntoNewTaskForce(int16_t taskForce, int16_t base, int16_t type, int32_t most) {
  if (!IsLiveTaskForce(taskForce)) return 0;
  DeriveMission(taskForce);
  // The mission kind read below must be up to date, so it is derived first; the row is then
  // checked again in case that step changed it.
  if (!IsLiveTaskForce(taskForce)) return 0;
  const bool allied = gLocations[taskForce].side == SIDE_ALLIED;
  // Escort carriers go along only with the escort group, and not when the source is itself a
  // carrier escort force.
  const bool escortCarriers = type == TYPE_ESCORT_GROUP && gLocations[taskForce].missionKind != FORMED_CV_ESCORT;
  const int16_t flagship = gLocations[taskForce].flagship;
  int32_t counted = 0;
  uint8_t kind = type == TYPE_CRUISER_GROUP ? FORMED_SURFACE_COMBAT : TF_KIND_ASW_COMBAT;
  uint8_t mission = TF_MISSION_SURFACE_COMBAT;
  // SHIP_CA is kept out of the plain match and accepted in the cruiser group below. That group
  // adds SHIP_CL for the Allied side only; types that name no group match exactly.
  auto ofType = [&](int16_t shipType) {
    if (shipType == type && shipType != SHIP_CA) return true;
    if (type == TYPE_ESCORT_GROUP) return shipType == SHIP_DM || shipType == SHIP_DMS || shipType == SHIP_APD;
    if (type == TYPE_CRUISER_GROUP) {
      return shipType == SHIP_BB || shipType == SHIP_BC || shipType == SHIP_CA || (allied && shipType == SHIP_CL);
    }
    return false;
  };
  // The flagship is only kept back from the counted ships: an escort carrier goes along.
  auto moves = [&](int16_t ship) {
    const int16_t shipType = ShipTypeOf(ship);
    if (escortCarriers && shipType == SHIP_CVE) {
      // The carrier sets the kind and mission of the whole new force, replacing the defaults
      // above. When several go, the last one visited decides.
      const bool hasGroup = ShipHasCarrierGroup(ship, 1);
      kind = hasGroup ? TF_KIND_REPLENISHMENT : FORMED_CV_ESCORT;
      mission = hasGroup ? TF_MISSION_REPLENISHMENT : TF_MISSION_AIR_COMBAT;
      return true;
    }
    // Escort carriers have returned before this point and do not use up the limit: with most = 2,
    // five matching ships and one escort carrier, three ships move.
    if (ship == flagship || counted >= most || !ofType(shipType)) return false;
    ++counted;
    return true;
  };
  // Detach is told that the flagship may go because `moves` does its own flagship test, which has
  // to let an escort carrier through.
  const int16_t fresh = Detach(taskForce, base, moves, true);
  if (fresh == 0) return 0;
  Location& force = gLocations[fresh];
  // Kind and mission are read only after Detach, since the walk over the ships may have changed
  // them.
  force.missionKind = kind;
  force.mission = mission;
  gSelectedTaskForce = fresh;
  DeriveMission(taskForce);
  return fresh;
}

// The location serves only to tell the side; nothing happens unless it is Japanese. Each matching
// force then sends its empty cargo ships home, while its flagship and other ships sail on.
void SendTaskForcesToMainBase(int16_t sideLocation) {
  if (!IsLocationId(sideLocation) || gLocations[sideLocation].side != SIDE_JAPANESE) return;
  for (int16_t tf = FIRST_TF_ID; tf < FIRST_ALLIED_TF_ID; ++tf) {
    const Location& force = gLocations[tf];
    if (force.type != LOC_TYPE_TASK_FORCE || !InActiveModule(force) || !PassesControlFilter(force)) continue;
    // A single ship is not split, and a force with aircraft, supplies or resources aboard is left
    // whole.
    if (force.orderedDestination == JAPANESE_MAIN_BASE || force.portCargoCapacity <= 0 || force.shipCount <= 1 ||
        force.aircraftAboard >= 1 || force.resourcesAboard + force.suppliesAboard >= 1 || force.resourceRun != 0) {
      continue;
    }
    DetachEmptyCargoShips(tf, JAPANESE_MAIN_BASE);
  }
}

// The Allied counterpart: forces with troop lift still more than 20 hexes from the eastern main
// base are turned to the nearest friendly port instead.
void RerouteTaskForcesFromMainBase(int16_t sideLocation) {
  if (!IsLocationId(sideLocation) || gLocations[sideLocation].side != SIDE_ALLIED) return;
  for (int16_t tf = FIRST_ALLIED_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& force = gLocations[tf];
    if (force.type != LOC_TYPE_TASK_FORCE || !InActiveModule(force) || !PassesControlFilter(force)) continue;
    if (force.orderedDestination != ALLIED_MAIN_BASE || force.portTroopLift <= 0 ||
        LocationDistance(tf, ALLIED_MAIN_BASE) <= MAIN_BASE_REROUTE_DISTANCE) {
      continue;
    }
    const int16_t port = NearestFriendlyPort(tf);
    // Without a friendly port the force keeps its old course.
    if (!IsLocationId(port)) continue;
    const int16_t hq = gLocations[port].hq;
    const bool forwardHq = std::find(std::begin(FORWARD_PORT_HQS), std::end(FORWARD_PORT_HQS), hq) !=
                           std::end(FORWARD_PORT_HQS);
    // A force with troop lift 6000 is split when its cargo capacity is 3001 or more; at 3000 all
    // of it is diverted. After a split the source keeps its order for the main base, and only the
    // new force makes for the port.
    if (forwardHq && force.shipCount > 1 && force.portCargoCapacity > force.portTroopLift / 2) {
      FormTaskForceFromLocationShips(tf, port);
    } else {
      // The whole force changes course, and its disband base moves with the order so that it does
      // not still point at the main base.
      force.orderedDestination = port;
      force.disbandBase = port;
      force.destination = port;
    }
  }
}
