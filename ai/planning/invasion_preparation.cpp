/*
 * Prepares a headquarters' landing on one target and sends off the force that carries it out.
 * PrepareInvasion settles the stage base, stocks it, checks land, carrier and air strength,
 * earmarks units and then forms, loads and escorts the invasion force; at several points it gives
 * up with a lesser order instead. The convoy senders share its pattern of setting formation limits
 * in globals, forming the force, marking units and loading them. The steps speak to each other
 * through location records (operationHq, carrier, hqBase, operationTaskForce) and through globals
 * such as gFormationMinCapacity, gCoverTarget and gSelectedTaskForce, so their order matters.
 */
#include "ai/planning/invasion_preparation.h"

#include <cmath>
#include <cstdint>

#include "ai/operations/ai_operation_services.h"
#include "ai/operations/air_power_map.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/base_development.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/invasion_forces.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/land_commitment.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/routine_land_operations.h"
#include "ai/planning/task_force_housekeeping.h"
#include "turn/aircraft_repair.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_loading.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_movement.h"
#include "world/task_force_load_marks.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t FORM_CARGO = 11;
constexpr int16_t FORM_TRANSPORT = 5;
constexpr int16_t FORM_AMPHIBIOUS = 15;
constexpr int16_t HQ_KIND_COMMAND_SHIP = 6;
// Fuel on hand below which a stage base is refuelled whatever the reserve, and fuel
// with its shipping below which the invasion waits for it.
constexpr int32_t MIN_STAGE_FUEL = 20000;
constexpr int32_t MIN_STAGE_FUEL_IN_SIGHT = 30000;
// A target rated this high is approached from its jump-off port.
constexpr int16_t JUMP_OFF_RATING = 50;

// Planning messages appear when the computer plays both sides; with a human on either side the
// same orders are given silently.
bool Announce() { return gComputerSide == AI_PLAYS_BOTH; }

// The supply and fuel a stage base keeps back, growing with the war.
int64_t SupplyReserve() { return (int64_t{gCampaignState.year} - 20) * 25000; }

// A hex off the map counts as not inland. The side summary is read as a signed 16-bit number, so a
// value with its top bit set comes out negative and is not inland either.
bool IsInlandHex(int16_t location) {
  const int32_t cell = HexGridIndex(gLocations[location].x, gLocations[location].y);
  return cell >= 0 && static_cast<int16_t>(gHexMap[cell].sideSummary) > 1;
}

// Widened before adding, so that sums over many units are carried in 32 bits.
int32_t StrengthWithGuns(const Location& u) { return int32_t{u.assault} + u.guns; }

// The task force of the ship that carries the unit; 0 when none.
int16_t CarryingTaskForce(const Location& u) {
  if (!IsShipId(u.carryingShip)) return 0;
  const int16_t tf = gShips[u.carryingShip].taskForceId;
  return IsTaskForceId(tf) ? tf : 0;
}

// Marks the earmarked units in the base's hex to board the convoy and loads the last of
// them; the unit that boards, or 0.
int16_t EmbarkEarmarkedUnits(int16_t hq, int16_t from, int16_t convoy) {
  // Headquarters ids and unit ids both hold ground units here, with the bases between them; on
  // reaching the first base id the loop jumps straight to the first unit id.
  for (int16_t id = FIRST_HQ_ID; id < FIRST_TF_ID; ++id) {
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    Location& u = gLocations[id];
    // A unit that already carries a convoy mark keeps it, so a later convoy cannot take units
    // promised to an earlier one.
    if (u.operationHq == hq && u.carrier < 1 && IsSameHex(id, from)) u.carrier = convoy;
  }
  // Must follow the marking loop. The convoy's own carrier field is read next as the unit to load,
  // and a value outside the headquarters and unit ids yields 0. The loading itself is left to the
  // caller, which first adds ships for the unit.
  StoreTaskForceLoadOrder(convoy);
  const int16_t unit = gLocations[convoy].carrier;
  return IsLocationId(unit) && unit < FIRST_TF_ID ? unit : 0;
}

// The common start of the major convoys: nothing when the target lies outside the
// active module or inland, or nothing is earmarked to go.
bool MayShipMajorConvoy(int16_t hq, int16_t from, int16_t target) {
  // The ids are checked before the tables are indexed. On success the function leaves two effects
  // the caller relies on: gFormationMinCapacity holds the value of the waiting units, and idle
  // forces at the base have been told to disband before the new convoy is formed.
  if (!IsLocationId(hq) || !IsLocationId(from) || !IsLocationId(target)) return false;
  if (!IsInActiveModule(gLocations[target].controlTag) || IsInlandHex(target)) return false;
  const int32_t value = SumGroundUnitValueAtHex(hq, from, target);
  if (value < 1) return false;
  gFormationMinCapacity = value;
  DisbandIdleTaskForcesOfKinds(hq, from, {FORM_CARGO, FORM_AMPHIBIOUS, FORM_TRANSPORT});
  return true;
}

// A route of length 40 asks for an endurance of 2600. The result is held in 16 bits, which has
// room for lengths up to 504 (32760).
int16_t RouteEndurance(int16_t from, int16_t to) { return static_cast<int16_t>(LocationRouteLength(from, to) * 65); }

}  // namespace

// With a lead carrier force both strengths are measured around it. Without one the enemy is
// measured around the headquarters, and the friendly side is the carrier aircraft at its supply
// base; lead then stays at zero or below, which callers must check before using it as an id.
CarrierBalance WeighCarriersForInvasion(int16_t hq, int16_t target) {
  CarrierBalance balance;
  balance.lead = GatherCarriersForCover(hq, target);
  if (balance.lead > 0) {
    balance.friendly = SumFriendlyCarrierStrengthNear(balance.lead);
    balance.enemy = SumEnemyCarrierStrengthNear(balance.lead);
  } else {
    balance.enemy = SumEnemyCarrierStrengthNear(hq);
    balance.friendly = LocationOrNone(gLocations[hq].hqPlanBase).carrierAircraft;
  }
  return balance;
}

// A missing jump-off port is skipped, while the stage base joins in from a distance of 4 or less.
// The stage id is not checked here, so it must be valid already.
void OrderBargeMovesToward(int16_t hq, int16_t jumpOff, int16_t stage, int16_t target) {
  if (jumpOff > 0) OrderBargeTroopMove(hq, jumpOff, target);
  if (LocationDistance(stage, target) < 5) OrderBargeTroopMove(hq, stage, target);
}

// Accepts 0 for a force that could not be formed, so callers pass a formation result straight in.
// A follow value of 0 leaves the force in no move group; matchSpeed sets routeTarget one below the
// force's speed class, so class 3 gives 2.
void SendInvasionEscort(int16_t force, int16_t target, int16_t stage, int16_t follow, bool matchSpeed) {
  if (!IsTaskForceId(force)) return;
  Location& f = gLocations[force];
  f.destination = target;
  f.disbandBase = stage;
  f.homeBase = stage;
  SetLocationDestination(force, target);
  f.retirement = 1;
  f.hasOrderedDestination = 1;
  f.moveGroup = follow;
  if (matchSpeed) f.routeTarget = static_cast<int16_t>(GetTaskForceSpeedClass(force) - 1);
}

// An id in the task force range is not enough: the record must also still be of task force type,
// since the headquarters may hold the id of a force that is gone.
bool IsBoundFor(int16_t taskForce, int16_t target) {
  return IsTaskForceId(taskForce) && gLocations[taskForce].type == LOC_TYPE_TASK_FORCE &&
         gLocations[taskForce].destination == target;
}

// Forms an amphibious convoy for the earmarked units at the base, then covering, bombardment and
// surface forces for it. If no convoy can be formed it returns before touching the headquarters'
// orders or sending cover.
void SendMajorAmphibConvoy(int16_t hq, int16_t from, int16_t target) {
  if (!MayShipMajorConvoy(hq, from, target)) return;
  // The endurance limit is set before the formation call, as the minimum capacity was in
  // MayShipMajorConvoy.
  gFormationMinEndurance = RouteEndurance(from, target);
  const int16_t tf = FormTaskForceAt(FORM_AMPHIBIOUS, from);
  if (tf == 0) return;
  Location& h = gLocations[hq];
  const int16_t stage = h.hqBase;
  Location& convoy = gLocations[tf];
  convoy.aiAssignment = stage;
  convoy.disbandBase = stage;
  convoy.homeBase = stage;
  convoy.destination = target;
  convoy.computerControl = 1;
  SendMinesweepers(tf);
  if (convoy.operationTaskForce == 0) convoy.operationTaskForce = tf;
  convoy.retirement = 1;
  if (Announce()) {
    ShowEventMessage(target, 0, "Major Amphib Convoy %d will move to %.20s", tf % FIRST_TF_ID, gLocations[target].name);
  }
  const int16_t unit = EmbarkEarmarkedUnits(hq, from, tf);
  // Replaces the headquarters' current operation force, so anything that later follows
  // h.operationTaskForce follows this convoy. The bombardment force below does so.
  h.operationTaskForce = tf;
  if (unit > 0) {
    // Ships for the unit join before it is loaded, so that it has something to board.
    AddTransportShipsForUnit(tf, unit);
    if (Announce()) {
      ShowEventMessage(unit, 0, "%.20s %s will move by sea to invade %.20s", gLocations[unit].name, UnitTypeNameOf(unit),
                       gLocations[target].name);
    }
    LoadUnitOnTaskForce(tf, unit);
  }
  if (IsOnSideOf(target, hq)) DevelopBase(hq, target);
  LoadTaskForceSupplies(tf);
  gSelectedTaskForce = 0;
  PlanCarrierCover(hq, target);
  DivertSurfaceCombatToCover(hq, tf, target);

  // The cover target is set just around the two formation calls and cleared again, so that it does
  // not affect later formations.
  gCoverTarget = target;
  SendInvasionEscort(FormBombardmentTaskForce(hq, from, from), target, stage, h.operationTaskForce, false);
  const int16_t surface = FormSurfaceCombatTaskForce(hq, from, from);
  gCoverTarget = 0;
  SendInvasionEscort(surface, target, stage, 0, true);
  gSelectedTaskForce = 0;
}

// Ships earmarked units as an ordinary transport convoy. Unlike the amphibious version it may head
// for a port short of the target, sends no bombardment or surface force of its own, and develops
// the target whichever side holds it.
void SendMajorTroopConvoy(int16_t hq, int16_t from, int16_t target) {
  if (!MayShipMajorConvoy(hq, from, target)) return;
  int16_t destination = target;
  // From the home base the convoy sails to a chosen port, while orderedDestination keeps the real
  // target. When no valid port is found it sails straight to the target.
  if (from == GetHomeBase(hq)) {
    const int16_t port = ChooseDestinationPort(from, target, hq);
    if (IsLocationId(port)) destination = port;
  }
  // Asks for three quarters of the route's endurance, as the convoy is set to refuel at its
  // destination: a length of 40 gives 1950 instead of 2600.
  gFormationMinEndurance = static_cast<int32_t>(std::floor(RouteEndurance(from, destination) * 0.75));
  const int16_t tf = FormTaskForceAt(FORM_TRANSPORT, from);
  if (tf == 0) return;
  Location& h = gLocations[hq];
  const int16_t stage = h.hqBase;
  Location& convoy = gLocations[tf];
  convoy.destination = destination;
  convoy.refuelAt = destination;
  convoy.orderedDestination = target;
  convoy.computerControl = 1;
  SendMinesweepers(tf);
  convoy.aiAssignment = stage;
  convoy.disbandBase = stage;
  convoy.homeBase = stage;
  if (convoy.operationTaskForce == 0) convoy.operationTaskForce = tf;
  // A target with an air balance of 50 or more gets assigned cover; below that, carrier cover is
  // planned afresh.
  if (gLocations[target].airBalance > 49) {
    AssignCarrierCover(hq, target);
  } else {
    PlanCarrierCover(hq, target);
  }
  DivertSurfaceCombatToCover(hq, tf, target);
  convoy.retirement = 0;
  if (Announce()) {
    ShowEventMessage(target, 0, "Major Troop Convoy %d will move to %.20s", tf % FIRST_TF_ID, gLocations[target].name);
  }
  const int16_t unit = EmbarkEarmarkedUnits(hq, from, tf);
  if (unit > 0) AddTransportShipsForUnit(tf, unit);
  const auto homeAt = [&convoy](int16_t base) {
    convoy.disbandBase = base;
    convoy.homeBase = base;
  };
  // A convoy to the supply base also takes tenders and repair ships and is rehomed there, so it
  // does not belong to the stage base like the others.
  if (target == h.hqPlanBase) {
    AddDestroyerTendersToTaskForce(tf);
    AddMleShipsToTaskForce(tf);
    AddSubTendersToTaskForce(tf);
    AddRepairShipsToTaskForce(tf);
    homeAt(h.hqPlanBase);
  }
  // At the stage base, tenders go along only when there is something for them to serve: seaplanes
  // for the one kind, ships for the other.
  if (target == h.hqBase) {
    if (CountSeaplanesAtLocation(target) > 0) {
      AddSeaplaneTendersToTaskForce(tf);
      homeAt(stage);
    }
    if (CountShipsAtLocation(target) > 0) {
      AddPtTendersToTaskForce(tf);
      homeAt(stage);
    }
  }
  if (unit > 0) {
    if (Announce()) {
      ShowEventMessage(unit, 0, "%.20s %s will move by sea to %.20s", gLocations[unit].name, UnitTypeNameOf(unit),
                       gLocations[target].name);
    }
    // Troops are loaded after the extra ships have joined and before the supplies.
    LoadUnitOnTaskForce(tf, unit);
  }
  gSelectedTaskForce = 0;
  DevelopBase(hq, target);
  LoadTaskForceSupplies(tf);
}

namespace {

// From the covering forces on, the invasion's formations may take ships held back at
// their bases; the flag is down again on every way out, so it never outlives the call
// (the cover steps lower it too, but not on their early exits).
class ReservedShipsForInvasion {
 public:
  ReservedShipsForInvasion() { gAllowReservedShips = 1; }
  ~ReservedShipsForInvasion() { gAllowReservedShips = 0; }
  ReservedShipsForInvasion(const ReservedShipsForInvasion&) = delete;
  ReservedShipsForInvasion& operator=(const ReservedShipsForInvasion&) = delete;
};

// The stage base of the headquarters' invasion of the target: the target's own while it
// is a base of this headquarters other than its home base, else a newly chosen one.
int16_t InvasionStageBase(int16_t hq, int16_t target, int16_t home) {
  // The tests run in this order so that the id is known to be valid before its side and
  // headquarters are read. A reused stage base leaves h.hqBase as it was; a newly chosen one is
  // stored there, where the convoy senders pick it up.
  int16_t stage = gLocations[target].hqBase;
  if (stage < 1 || stage == home || !IsLocationId(stage) || gLocations[stage].side != gLocations[hq].side ||
      gLocations[stage].hq != hq) {
    stage = ChooseStageBase(hq, target);
    gLocations[hq].hqBase = stage;
  }
  return IsLocationId(stage) ? stage : 0;
}

// Supplies and fuel for the stage base; false when the invasion must wait for fuel.
bool StockStageBase(int16_t hq, int16_t stage) {
  // A shortage of supplies orders convoys but does not hold up the invasion; a shortage of fuel
  // can. With a year value of 42 the reserve is 550000, and a base requiring 1000 supplies is
  // restocked below 554000.
  Location& a = gLocations[stage];
  const int64_t reserve = SupplyReserve();
  if (int64_t{SumSupplyEnRoute(stage)} + a.supply < reserve + 4 * int64_t{a.suppliesRequired}) {
    OrderMajorSupplyConvoy(hq, stage);
    FormCargoTaskForceAndBerth(hq);
  }
  if (int64_t{SumFuelEnRoute(stage)} + a.fuel < reserve || a.fuel < MIN_STAGE_FUEL) {
    UnloadReplenishmentFuelAt(stage);
    OrderMajorFuelConvoy(hq, stage);
    DivertReplenishmentTF(hq, stage);
    PoolShipCargoIntoLocation(stage);
    // Counted after the orders above, so fuel they bring near can still save the day. With 15000
    // on hand, 10000 in nearby shipping means waiting, while 15000 reaches the limit of 30000 and
    // lets planning go on.
    if (int64_t{SumFuelShippingNear(stage)} + a.fuel < MIN_STAGE_FUEL_IN_SIGHT) return false;
  }
  return true;
}

// Whether the air situation forbids the landing (checked only after the first days).
bool AirForbidsLanding(int16_t hq, int16_t target, const CarrierBalance& c) {
  if (gCampaignState.turn <= 9) return false;
  const Location& t = gLocations[target];
  if (IsHostileTo(target, hq) && IsUnderEnemyAirThreat(target, hq)) {
    // With an air balance of 20 and enemy carriers at 60, a friendly strength of 79 forbids the
    // landing and 80 passes this test.
    if (c.friendly < int32_t{t.airBalance} + c.enemy) return true;
    if (t.airBalance > 0 && IsTaskForceId(c.lead) && gLocations[c.lead].refuelAt != 0) return true;
  }
  if (IsOnSideOf(target, hq)) {
    // On the headquarters' own side the refusal is left to chance: the roll's bound grows with
    // enemy carrier strength and is compared with friendly strength plus the air balance.
    const uint32_t r = static_cast<uint32_t>(RollRandom(c.enemy + 2));
    if (r > static_cast<uint32_t>(c.friendly + t.airBalance)) return true;
  }
  return false;
}

}  // namespace

// Returns true once the invasion force has been formed, loaded and given its escorts. A false
// result does not mean that nothing happened: supply convoys, carrier cover, barge moves, earmarks
// or a reinforcement convoy may already have been ordered. Priority 0 skips the land force
// preparation, and 2 permits planned carrier cover where lower values do not.
bool PrepareInvasion(int16_t hq, int16_t target, int16_t priority) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return false;
  Location& h = gLocations[hq];
  const int16_t home = GetHomeBase(hq);
  const int16_t supply = h.hqPlanBase;
  int16_t t = target;
  const int16_t jumpOff = FindNearestFriendlyPort(hq, t);
  // Stored on the original target, before t may be switched to the jump-off port.
  gLocations[t].forwardAirBase = jumpOff;

  const int16_t stage = InvasionStageBase(hq, t, home);
  if (stage < 1) return false;
  Location& a = gLocations[stage];
  a.target = static_cast<uint16_t>(t);

  // A place that is no base or beach is invaded by way of its nearest friendly port.
  if (gLocations[t].type > 1 && t >= FIRST_BASE_ID) {
    // From here on t and tl mean the port, so garrison, air balance and the aimed units are all
    // judged against it, while a.target still names the original place.
    if (!IsLocationId(jumpOff)) return false;
    t = jumpOff;
  }
  Location& tl = gLocations[t];

  TallyInvasionLoadAtStage(hq, t);
  bool ready = true;
  if (tl.garrisonValue >= 1 && priority >= 1) {
    // Failure is only remembered here. The stage base is still stocked and the readiness check
    // still made before the function gives up, so a later attempt starts better supplied.
    if (PrepareObjectiveLandForces(hq, t) == 0) {
      ready = false;
      a.hasOrderedDestination = 1;
      DivertAmphibiousToObjective(hq, stage, h.sealiftQuota);
      AssignEscortCarrierCover(hq, IsBoundFor(h.operationTaskForce, t) ? t : stage);
    }
  } else {
    ClearTaskForceShipFlags(stage);
  }

  if (!StockStageBase(hq, stage)) return false;
  if (!IsAssaultReady(hq, t)) {
    if (priority == 2) PlanCarrierCover(hq, t);
    return false;
  }
  if (!ready) return false;

  a.hasOrderedDestination = 0;
  DisbandIdleTaskForcesAtBase(hq, home);
  gCoverTarget = 0;
  // Lives until the function returns, so the early returns below also lower the flag.
  const ReservedShipsForInvasion reservedShips;
  FormCarrierTaskForce(hq, stage, supply);
  FormEscortCarrierTaskForce(hq, stage, supply);
  FormBombardmentTaskForce(hq, stage, supply);
  gSelectedTaskForce = 0;
  // Refreshed before the checks that follow, which read the target's air balance repeatedly.
  UpdateLocationAirBalance(t);

  // An air balance of 30 calls for a task force sum of at least 60 nearer than the stage base;
  // short of that, cover is ordered and the invasion put off.
  if (gCampaignState.turn > 1 && priority > 0 && SumTaskForcesCloserThan(hq, stage, t) < 2 * int32_t{tl.airBalance}) {
    AssignEscortCarrierCover(hq, stage);
    if (RollRandom(priority + 1) > 1) {
      PlanCarrierCover(hq, t);
    } else {
      AssignCarrierCover(hq, t);
    }
    return false;
  }

  const CarrierBalance carriers = WeighCarriersForInvasion(hq, t);
  // Kept to 32 bits: a strongly held target would overflow a 16-bit sum.
  const int32_t need = (tl.garrisonValue + EstimateDefenceAtBase(t)) / 2 + 2;
  // A garrison of 300 with an estimated defence of 100 makes need 202; an undefended place still
  // gives 2.
  if (AirForbidsLanding(hq, t, carriers)) return false;

  // Quick moves: a nearly empty place is taken by barge, and a place where the side
  // already fights is reinforced by fast transport or convoy instead of an invasion.
  int32_t base = 0;
  const bool carriersHold = carriers.friendly > carriers.enemy - tl.airBalance;
  if (tl.garrisonValue < 10 && gCampaignState.turn % 3 != 1 && carriersHold && tl.type <= 1) {
    // Barges go, but planning continues with base left at 0. The reinforcement branch below ends
    // the planning instead, choosing fast transport about two times in three.
    OrderBargeMovesToward(hq, jumpOff, stage, t);
  } else {
    base = SumFriendlyAssaultStrengthNear(hq, t);
    if (HasSideGroundUnitAtLocation(hq, t) && gCampaignState.turn % 3 == 1 && carriersHold) {
      if (RollRandom(99) < 67) {
        OrderFastTransportTroopMove(hq, stage, t);
      } else {
        SendMajorAmphibConvoy(hq, stage, t);
      }
      OrderBargeMovesToward(hq, jumpOff, stage, t);
      a.hasOrderedDestination = 1;
      return false;
    }
  }

  // troopCapacity serves as a running total of strength here, starting from what already stands
  // near the target.
  tl.troopCapacity = base;
  if (h.landingTarget < 1) h.landingTarget = t;
  uint32_t lift = 0;
  int16_t first = 0;
  for (int16_t id = FIRST_HQ_ID; id < FIRST_TF_ID; ++id) {
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    Location& u = gLocations[id];
    // Earmarks are rebuilt from nothing, so one left by an earlier plan cannot put a unit aboard
    // in the loading loop below.
    u.operationHq = 0;
    const bool aimed = u.target == static_cast<uint16_t>(t);
    // Units already aboard ship add their strength but no lift, and their task force is redirected
    // instead of new shipping being sought.
    if (aimed && IsCarriedUnitAtSameHex(id, stage)) {
      tl.troopCapacity += StrengthWithGuns(u);
      u.operationHq = hq;
      const int16_t carrying = CarryingTaskForce(u);
      if (carrying > 0) {
        const int16_t to = RateBaseAsTarget(t) >= JUMP_OFF_RATING && jumpOff >= 1 ? jumpOff : t;
        gLocations[carrying].orderedDestination = to;
        gLocations[carrying].destination = to;
      }
      continue;
    }
    if (!aimed || u.assignedBase >= 1 || u.carrier >= 1 || !IsSameHex(id, stage)) continue;
    // Readiness of 100 or more counts double: assault 40 with guns 10 gives 100 instead of 50.
    const int32_t strength = StrengthWithGuns(u) * (u.readiness > 99 ? 2 : 1);
    const int32_t cost = CalcUnitLoadCost(id);
    // Infantry with experience of at least 50 is taken regardless of port capacity until the total
    // reaches four times need. Other units must fit: with lift at 8000 and a capacity of 10000, a
    // cost of 1999 goes in and 2000 does not.
    if (tl.troopCapacity < 4 * need && u.experience > 49 && u.type == LOC_TYPE_INFANTRY) {
      lift += static_cast<uint32_t>(cost);
      gFormationMinCapacity = cost;
      if (first < 1) first = id;
    } else if (id != hq && u.fragmentOf != hq && lift + static_cast<uint32_t>(cost) < static_cast<uint32_t>(a.cargoCapacity)) {
      lift += static_cast<uint32_t>(cost);
    } else {
      continue;
    }
    u.operationHq = hq;
    tl.troopCapacity += strength;
  }
  // Without at least one such infantry unit there is no landing, however much else was gathered.
  if (first < 1) return false;

  DisbandIdleTaskForcesAtBase(hq, stage);
  const bool enemy = IsHostileTo(t, hq);
  // A negative balance at a hostile target is added to the strength: 230 troops at -30 count as
  // 260.
  if (tl.troopCapacity > need && enemy && tl.airBalance < 0) tl.troopCapacity -= tl.airBalance;
  const int64_t gathered = int64_t{tl.threat} + tl.troopCapacity;
  // With need at 202 the total must reach 404, unless friendly troops are already ashore. In both
  // cases it must exceed base, so that the new units really add something.
  if ((gathered < 2 * int64_t{need} && !HasSideGroundUnitAtLocation(hq, t)) || gathered <= base) {
    SupportInvasionAtSea(hq, t);
    return false;
  }

  const uint32_t capacity = static_cast<uint32_t>(a.cargoCapacity);
  const bool landed = HasSideGroundUnitAtLocation(hq, t);
  if (Announce() && enemy) {
    ShowEventMessage(t, 0, "%.20s requires %d transport capacity ~ to invade %.20s from %.20s (%d)", h.name,
                     static_cast<int32_t>(lift), tl.name, a.name, a.cargoCapacity);
  } else if (lift > 0 && t == tl.forwardAirBase && capacity > 9999 && landed) {
    // The force takes what shipping the port has: no lift is demanded of it.
    lift = 0;
    if (Announce()) {
      ShowEventMessage(t, 0, "%.20s requires %d transport capacity ~ to reinforce %.20s from %.20s (%d)", h.name,
                       static_cast<int32_t>(lift), tl.name, a.name, a.cargoCapacity);
    }
  }
  // Here lift drops to zero, not to a share of the port, so the formation makes no demand for
  // capacity.
  if (lift > 0 && IsLiftCappedCase(hq, t, capacity, landed)) lift = 0;

  SetFormationRangeFromRoute(stage, t);
  // Replaces the cost of a single unit left by the earmarking loop with the lift of the whole
  // force.
  gFormationMinCapacity = static_cast<int32_t>(lift);
  a.hasOrderedDestination = 0;
  const int16_t tf = FormTaskForceAt(FORM_AMPHIBIOUS, stage);
  gIdleShipFormationMode = 0;
  if (tf == 0) return false;
  h.operationTaskForce = tf;

  // Planned carrier cover is tried only at priority 2 and after escort carriers have failed. With
  // neither, a hostile target needs a balance of -50 or lower and a friendly one 50 or higher for
  // the force to go on.
  if (!AssignEscortCarrierCover(hq, t) && !(priority == 2 && PlanCarrierCover(hq, t))) {
    if ((enemy && tl.airBalance > -50) || (IsOnSideOf(t, hq) && tl.airBalance < 50)) return false;
  }

  if (Announce() && enemy) ShowEventMessage(t, 0, "%.20s is ready to INVADE %.20s", h.name, tl.name);
  AssignCombatCover(hq, tf);
  Location& force = gLocations[tf];
  force.target = static_cast<uint16_t>(t);
  force.orderedDestination = t;
  force.disbandBase = stage;
  force.aiAssignment = hq;
  force.hq = hq;
  force.destination = t;
  if (force.mission != TF_MISSION_FAST_TRANSPORT) {
    SendMinesweepers(tf);
    AddMinelayersToTaskForce(tf);
  }
  force.destX = 0;
  force.destY = 0;
  force.retirement = 1;
  force.computerControl = 1;

  for (int16_t id = FIRST_HQ_ID; id < FIRST_TF_ID; ++id) {
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    Location& u = gLocations[id];
    // Units already afloat sail with their own ships.
    if (u.operationHq != hq || u.carryingShip > 0 || !IsSameHex(id, stage)) continue;
    if (u.hqKind == HQ_KIND_COMMAND_SHIP) {
      AddCommandShipToTaskForce(tf, id);
    } else {
      // The mark must be in place before StoreTaskForceLoadOrder runs below. A command ship
      // headquarters joins as a ship and gets no such mark.
      u.carrier = tf;
      AddTransportShipsForUnit(tf, id);
    }
  }

  gSelectedTaskForce = tf;
  OrderLandSupportForLanding(hq, t);
  StoreTaskForceLoadOrder(tf);
  const int16_t boarding = IsLocationId(force.carrier) && force.carrier < FIRST_TF_ID ? force.carrier : 0;
  if (Announce() && enemy && boarding > 0) {
    ShowEventMessage(boarding, 0, "%.20s %s will move by SEA to INVADE %.20s", gLocations[boarding].name,
                     UnitTypeNameOf(boarding), tl.name);
  }
  if (boarding > 0) LoadUnitOnTaskForce(tf, boarding);
  // Cargo ships join before the supplies are loaded, so their holds are there to be filled.
  AddCargoShipsToTaskForce(tf);
  AddCargoShipsToTaskForce(tf);
  LoadTaskForceSupplies(tf);
  if (gCampaignState.turn < 1) {
    force.carrier = 0;
    SetLocationDestination(tf, t);
  }
  gSelectedTaskForce = 0;

  if (enemy && tl.garrisonValue > 300) SendMajorAmphibConvoy(hq, stage, t);

  gCoverTarget = t;
  // Need reaches 25 when garrison and estimated defence add up to 46; at 45 it is 24 and no combat
  // forces are formed.
  if (need >= 25 && (enemy || IsEnemyInHex(t))) {
    FormCombatTaskForceForOperation(hq, tf, t, stage, supply);
    FormCombatTaskForceForOperation(hq, tf, t, stage, supply);
  }
  const int16_t surface = FormSurfaceCombatTaskForce(hq, stage, supply);
  gCoverTarget = 0;
  // If the follow-up convoy above was formed, h.operationTaskForce now names it, and the surface
  // force follows that one.
  SendInvasionEscort(surface, t, stage, h.operationTaskForce, true);
  gSelectedTaskForce = 0;
  FormCarrierReplenishmentTaskForce(hq, t, stage, supply);
  FormCarrierReplenishmentTaskForce(hq, t, stage, supply);
  gSelectedTaskForce = 0;
  return true;
}

// Caps lift at nine tenths of the port's capacity, rounded down: for 10000, a lift of 9500 becomes
// 9000 and 8000 is unchanged.
uint32_t CapLiftToPort(uint32_t lift, uint32_t capacity) {
  const auto cap = static_cast<uint32_t>(std::floor(0.9 * capacity));
  return lift > cap ? cap : lift;
}

// Port size and a foothold decide together. With troops ashore a capacity of 10000 is enough on a
// hostile or own-side target; without them the target must be the headquarters' forward air base
// and the capacity at least 20000.
bool IsLiftCappedCase(int16_t hq, int16_t target, uint32_t capacity, bool landed) {
  const bool enemy = IsHostileTo(target, hq);
  if (enemy && landed && capacity > 9999) return true;
  if (target == gLocations[hq].forwardAirBase && capacity > 19999 && !landed) return true;
  return IsOnSideOf(target, hq) && capacity > 9999 && landed;
}
