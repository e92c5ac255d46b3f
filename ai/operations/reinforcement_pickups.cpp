/*
 * Brings ground units and headquarters units from the bases where they wait to a target base, by
 * whatever transport can be found. One path, RunPickupCore, serves a unit already settled on; the
 * other, RunChosenPickup, serves a unit that a filter and score loop picked, with a PickupStyle
 * saying how that routine differs. Both try the cheap means first: a waiting transport, then
 * airlift or barge, then a task force formed near the unit, and last one formed at the home base.
 * Formation limits and results travel through globals (gFormationMinCapacity,
 * gFormationMinEndurance, gSelectedTaskForce), so they must be set or cleared before a formation
 * call. A unit and its ships are tied by ids written in both rows, which later calls read to leave
 * that unit alone.
 */
#include "ai/operations/reinforcement_pickups.h"

#include <algorithm>
#include <iterator>

#include "ai/operations/airlift_support.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_links.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/enemy_bases.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/transport_routing.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_loading.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

// Non-zero only while OrderPickupsForObjective runs a picker. It makes OrderReinforcementFromBases
// score units flat and accept those assigned to a base, and makes OrderUnitPickupKind10 demand
// some assault strength.
uint8_t gObjectivePickupMode = 0;

namespace {

constexpr int16_t MOVE_POINTS_PER_HEX = 60;
constexpr uint8_t FORMATION_TRANSPORT = 5;
constexpr uint8_t FORMATION_CARGO = 11;
// A task force whose tfCondition is at or above this mark is not diverted.
constexpr int16_t HELD_MARK = 900;
// Inclusive limit checked by OrderAirlift: 24 hexes may be flown, 25 may not.
constexpr int16_t AIRLIFT_REACH = 24;
// Exclusive limit for one leg in the ladder, so the longest leg it orders is 12 hexes, well inside
// AIRLIFT_REACH.
constexpr int16_t AIRLIFT_STEP = 13;
// Exclusive as well: barges are ordered from at most 6 hexes away, or 4 with the variant reach.
constexpr int16_t BARGE_REACH = 7;
constexpr int16_t VARIANT_BARGE_REACH = 5;
constexpr int TRANSPORT_GROUPS_GATHERED = 5;
// Caps the room a diverted transport must show. A unit costing 50000 to load asks for 20000, so a
// large unit can still start on a smaller transport.
constexpr int32_t DIVERSION_LIFT_CAP = 20000;
// Lower diversion scores are better, and a score must be below this to count: 19 is accepted, 20
// is not.
constexpr int32_t DIVERSION_SCORE_LIMIT = 20;
// Below this score a transport is taken without the test that its endurance covers the score in
// hexes.
constexpr int32_t DIVERSION_SCORE_WITHOUT_RANGE = 6;
constexpr int16_t SAFE_REAR_DEPTH = 10;
constexpr int16_t OPERATION_REAR_DEPTH = 13;
constexpr int16_t FAST_TRANSPORT_REACH = 9;
// Starting value of the nearest-base search and ceiling for summed distances; a base this far away
// is never chosen, since the comparison is strict.
constexpr int16_t NO_DISTANCE = 9999;
// Units of this nationality stay in their home country.
constexpr uint8_t HOME_DEFENCE_NATIONALITY = 8;
// The headquarters whose theatre is read from its staging base, not from its plan.
constexpr int16_t AREA_FROM_STAGING_HQ = 16;
// A top headquarters that never sends units from other bases.
constexpr int16_t HOME_COMMAND_HQ = 2;
constexpr uint16_t FIXED_COASTAL_GUNS_TYPE = 114;

// The three lines share one argument order, fixed by ShowOrderLine: task force number, pick-up
// base, unit name, unit type, target. Names are cut at 20 characters.
const char* const REINFORCE_LINE = "TF %d will move to %.20s to PICK up %.20s %s to REINFORCE %.20s";
const char* const VARIANT_LINE = "TF %d will move to %.20s to pick up %.20s %s for %.20s";
const char* const ENGINEER_HOME_LINE = "TF %d will move to %.20s to pick up %.20s %s ~ for %.20s";

// Does no range check, so an id must have been tested before it comes here.
Location& Row(int16_t id) { return gLocations[id]; }

// A type number beyond the name table gives an empty name instead of reading past the table.
const char* UnitTypeName(int16_t unit) {
  const uint16_t type = Row(unit).unitType;
  return type < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[type] : "";
}

// Checks only the second id. Bases that a headquarters may lack go second, so a missing one simply
// counts as not in the hex; the first id must already be valid.
bool InHex(int16_t a, int16_t b) { return IsLocationId(b) && IsSameHex(a, b); }
// Looser than the SIDE_SAME test used when units are picked: every answer except SIDE_DIFFERENT
// passes.
bool SameSide(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }
bool HasAirfield(int16_t base) { return IsLocationId(base) && Row(base).airfield >= 1; }
int16_t Distance(int16_t a, int16_t b) { return LocationDistance(a, b); }
bool ComputerPlaysBoth() { return gComputerSide == AI_PLAYS_BOTH; }

bool IsUnshippableHq(int16_t hq) {
  return IsNeverShippedHq(hq);
}

// Reads the shared range grid, so the answer belongs to whatever fill ran last.
// OrderReinforcementFromBases runs its fill from the target before asking. A hex off the grid
// costs 0.
int32_t MoveCostAt(int16_t location) {
  const int32_t cell = HexGridIndex(Row(location).x, Row(location).y);
  return cell >= 0 ? gHexRangeGrid[cell] : 0;
}

// Turns hexes into movement points: 18 hexes need 1080. The result is 32 bits wide because a
// capped distance of 9999 gives 599940, far beyond 16 bits.
int32_t Endurance(int32_t hexes) { return MOVE_POINTS_PER_HEX * hexes; }

void ShowOrderLine(int16_t taskForce, int32_t level, const char* format, int16_t from, int16_t unit,
                   int16_t target) {
  ShowEventMessage(taskForce, level, format, TaskForceNumber(taskForce), Row(from).name, Row(unit).name,
                   UnitTypeName(unit), Row(target).name);
}

// Ties a unit to a task force that has still to sail to it. Both rows are written because each
// side is looked up from the other; setting one alone would leave a half link.
void LinkPickup(int16_t taskForce, int16_t unit) {
  Row(taskForce).landingOrdered = unit;
  Row(unit).landingOrdered = taskForce;
}

// The tie for a unit that boards where it stands, in contrast to LinkPickup. It only records the
// ids; the loading itself is a separate call.
void LinkCarrier(int16_t taskForce, int16_t unit) {
  Row(taskForce).carrier = unit;
  Row(unit).carrier = taskForce;
}

// Used when unit and target are on different sides. The supply ships come on top of those the
// callers have already added for the same target.
void AddLandingShips(int16_t taskForce, int16_t unit, int16_t target) {
  AddTransportShipsForUnit(taskForce, unit);
  AddTransportShipsForSupply(taskForce, target);
  AddTransportShipsForSupply(taskForce, target);
  SendMinesweepers(taskForce);
  AddMinelayersToTaskForce(taskForce);
}

// Forms a task force of the formation code at the base; the task force, or 0.
int16_t FormAt(uint8_t code, int16_t base) {
  // Cleared first so that a selection left by an earlier formation cannot pass for the result of
  // this one.
  gSelectedTaskForce = 0;
  if (!IsBaseId(base)) return 0;
  if (!FormTaskForceForMission(code, base) || !IsTaskForceId(gSelectedTaskForce)) return 0;
  return gSelectedTaskForce;
}

int16_t SelectedTaskForce() { return IsTaskForceId(gSelectedTaskForce) ? gSelectedTaskForce : 0; }

// Relies on gFormationMinCapacity holding the present unit's load cost. With a request of 3000 and
// a cost of 5000 the request becomes 8000; a second call then changes nothing, because 8000 is no
// longer below 5000. SetHomeOfFormed reads the raised figure.
void RaiseShippingRequest(int16_t hq) {
  Location& command = Row(hq);
  if (command.supplyCapacity < gFormationMinCapacity) command.supplyCapacity += gFormationMinCapacity;
}

// On a base row this field serves as a shortage mark: 1 after formations near the unit failed, 0
// when ships are about to be gathered again. The pickers withhold their supply and staging base
// bonus while it is set. On a task force row the same field has another use, see
// DivertTransportForPickup.
void SetShortageFlag(int16_t base, uint8_t value) {
  if (IsLocationId(base)) Row(base).hasOrderedDestination = value;
}

// The headquarters' bases every pick-up works from.
struct HqBases {
  int16_t hq;
  int16_t staging;
  int16_t link;
  int16_t supply;
  int16_t home;
};

// Takes a copy, so a later change to the headquarters row does not show in the bases already
// handed out.
HqBases BasesOf(int16_t hq) {
  const Location& command = Row(hq);
  return {hq, command.hqBase, command.linkBase, command.hqPlanBase, GetHomeBase(hq)};
}

// The airlift and barge orders tried before a sea pick-up. `stage` is the staging base
// the unit may be flown on to; `infantryOnly` limits the airlifts to infantry. True
// when the caller should stop (a waiting transport took the unit).
bool RunAirAndBargeLadder(const HqBases& b, int16_t unit, int16_t base, int16_t target, int16_t stage,
                          bool infantryOnly, int16_t bargeReach, bool loadedOnWaiting) {
  // Once a waiting transport has the unit, the branches below order no flight or barge and end in
  // the follow-up, which returns true. In the other cases the result is false, even after an
  // airlift or barge order, so the caller goes on to try the sea.
  const bool r = loadedOnWaiting;
  const bool infantry = !infantryOnly || Row(unit).type == LOC_TYPE_INFANTRY;
  const bool sameSide = SameSide(unit, target);
  const int16_t d = Distance(unit, target);
  // Flights go only to a target not held by the other side; otherwise the branch is used up
  // without an order.
  auto airlift = [&](int16_t from, int16_t to) {
    if (sameSide) OrderAirlift(b.hq, from, to, unit);
  };
  auto bothFields = [](int16_t x, int16_t y) { return HasAirfield(x) && HasAirfield(y); };
  const bool inHome = InHex(unit, b.home);
  const bool inSupply = InHex(unit, b.supply);
  const bool inStage = InHex(unit, stage);
  bool farOrders = false;
  bool followUp = false;
  // From the home base the unit flies straight to a target within 12 hexes, else one leg to the
  // link base. With the target 20 hexes off and the link base 9 off, it goes to the link base and
  // can move on in a later call.
  if (inHome && !r && infantry) {
    if (bothFields(b.home, target) && d < AIRLIFT_STEP) {
      airlift(b.home, target);
    } else if (HasAirfield(b.link) && Distance(b.home, b.link) < AIRLIFT_STEP) {
      airlift(b.home, b.link);
    }
  } else if (inSupply && !r && infantry) {
    if (bothFields(b.supply, target) && d < AIRLIFT_STEP) {
      // The test that the two bases differ keeps the unit from being flown to the base where it
      // already stands, since supply and staging may be the same place.
      airlift(b.supply, target);
    } else if (stage != b.supply && bothFields(b.supply, stage) && Distance(b.supply, stage) < AIRLIFT_STEP) {
      airlift(b.supply, stage);
    }
  } else if (inStage) {
    if (r) {
      followUp = true;
    } else if (infantry) {
      if (bothFields(stage, target) && d < AIRLIFT_STEP) airlift(stage, target);
    } else {
      // Reached only by units that are not infantry while airlifts are limited to infantry; a
      // barge is still open to them.
      farOrders = true;
    }
  } else if (!inHome && !inSupply && !r) {
    farOrders = true;
  } else {
    followUp = true;
  }
  if (farOrders) {
    // Barges are ordered on every third turn only (turns 1, 4, 7 and so on), from a base on the
    // sea and toward a target not held by the other side.
    if (sameSide && Distance(base, target) < bargeReach && gCampaignState.turn % 3 == 1 &&
        IsLocationReachableBySea(base)) {
      OrderBargeMove(b.hq, base, target, unit);
    } else if (infantry && bothFields(base, target) && d < AIRLIFT_STEP && sameSide) {
      airlift(base, target);
    } else {
      followUp = true;
    }
  }
  if (followUp) {
    // A unit that no ship can reach is set moving toward a friendly base, from which a later call
    // may fetch it.
    if (!IsLocationReachableBySea(base) && !InHex(unit, target)) RouteToNearestFriendlyBase(unit);
    if (r) return true;
  }
  return false;
}

// Final orders of a task force formed or found for the hub's pick-up.
void FinishHubOrders(const HqBases& b, int16_t x, int16_t unit, int16_t base, int16_t target,
                     int16_t formationBase) {
  // The links and first destination are set by the caller before this; here the task force gets
  // its final target, its headquarters and the staging base as the place to return to and disband.
  Location& tf = Row(x);
  tf.orderedDestination = target;
  tf.hq = b.hq;
  tf.retirement = 1;
  tf.computerControl = 1;
  tf.disbandBase = b.staging;
  tf.homeBase = b.staging;
  if (ComputerPlaysBoth() && !InHex(unit, b.staging) && SameSide(unit, target)) {
    ShowOrderLine(x, 0, REINFORCE_LINE, base, unit, target);
  } else if (InHex(unit, x)) {
    LoadUnitOnTaskForce(x, unit);
  }
  RetargetTaskForceToSuppliedBase(b.hq, x);
  Location& command = Row(b.hq);
  // Supplies go aboard here only if the headquarters has no operation running, the ships lie at
  // the unit's base and the target is near the front or held by the other side.
  if (command.operationTaskForce < 1 && tf.mission == TF_MISSION_TRANSPORT && InHex(x, base) &&
      (Row(target).rearDepth < SAFE_REAR_DEPTH || !SameSide(target, b.hq))) {
    LoadTaskForceSupplies(x);
  }
  const int16_t operation = command.operationTaskForce;
  // A combat escort is formed only when the running operation is bound for this same target;
  // reinforcements for other places sail without one from here.
  if (IsTaskForceId(operation) &&
      (Row(operation).destination == target || Row(operation).orderedDestination == target)) {
    FormCombatTaskForceForOperation(b.hq, operation, target, b.staging, formationBase);
  }
}

// For a unit in the same hex as the new ships: it is linked, the ships are pointed straight at the
// target, and landing ships join if the other side holds it.
void LoadAtOnce(int16_t x, int16_t unit, int16_t target) {
  LinkCarrier(x, unit);
  Row(x).destination = target;
  AddTransportShipsForSupply(x, target);
  if (IsSameSide(unit, target) == SIDE_DIFFERENT) AddLandingShips(x, unit, target);
}

// A transport formed at the home base where the unit waits loads it there, with the
// waiting units of the target's headquarters as cargo while the target is supplied.
void LoadAtHome(const HqBases& b, int16_t x, int16_t unit, int16_t target, bool landingShips) {
  LinkCarrier(x, unit);
  AddTransportShipsForSupply(x, target);
  // The target counts as supplied above half its need: with 1000 required, 501 passes and 500 does
  // not. Below that the extra units stay behind and leave the space to supplies.
  if (Row(target).supply > Row(target).suppliesRequired / 2) LoadHqUnitsAsCargo(x, b.home, target);
  if (landingShips && IsSameSide(unit, target) == SIDE_DIFFERENT) AddLandingShips(x, unit, target);
}

// The pick-up core: the unit goes to the target by air, barge or sea.
void RunPickupCore(int16_t hq, int16_t unit, int16_t target) {
  // A task force id is refused as the unit, because the links and load cost below are meant for a
  // land unit's row.
  if (!IsLocationId(hq) || !IsLocationId(unit) || IsTaskForceId(unit) || !IsLocationId(target)) return;
  const HqBases b = BasesOf(hq);
  const Location& command = Row(hq);
  if (InHex(unit, target)) return;
  // Units at the staging base are held there unless they are wanted for the headquarters' own
  // target, so that minor targets do not drain it.
  if (InHex(unit, b.staging) && target != command.target) return;
  if (IsSameSide(b.staging, hq) == SIDE_DIFFERENT) return;
  // A unit already committed or already tied to a carrier must not be given a second set of ships.
  if (IsGroundUnitCommitted(unit) || !IsLocationValid(unit) || Row(unit).carrier > 0) return;
  if (!IsLocationReachableBySea(target)) return;
  const int16_t base = BaseAtLocationHex(unit);
  const int16_t d = Distance(unit, target);
  TickUserInterface();

  // Comes before the ladder because the ladder needs the answer: a unit taken aboard must not be
  // given a flight or barge too.
  const bool loaded = LoadUnitOnWaitingTransport(target, base, unit);
  TickUserInterface();
  if (RunAirAndBargeLadder(b, unit, base, target, b.staging, true, BARGE_REACH, loaded)) return;
  TickUserInterface();

  if (!IsLocationReachableBySea(base)) return;
  // Stays in force for the formations below and is also what RaiseShippingRequest adds, so it has
  // to be set before the first of them.
  gFormationMinCapacity = CalcUnitLoadCost(unit);
  gSelectedTaskForce = 0;
  FormTransportTaskForceAtBase(hq, base, target);
  int16_t formationBase = 0;
  int16_t x = SelectedTaskForce();
  // Ships formed at the unit's own base are the best case: no trip to fetch it, so it is linked
  // for boarding at once.
  if (x > 0) {
    LoadAtOnce(x, unit, target);
    FinishHubOrders(b, x, unit, base, target, formationBase);
    return;
  }
  if (DivertTransportForPickup(hq, unit, target) > 0) return;
  TickUserInterface();

  // Checked again because the orders above may have moved the unit. If it is at the target or has
  // left its base, ships sent now would find nothing to load.
  if (InHex(unit, target) || !InHex(unit, base)) return;
  SetShortageFlag(b.supply, 0);
  DisbandIdleTaskForcesAtBase(hq, b.supply);
  // The ships must manage both legs. With 8 hexes from supply base to unit and 10 on to the
  // target, the minimum is 1080 points.
  gFormationMinEndurance = Endurance(Distance(b.supply, base) + d);
  formationBase = b.supply;
  x = FormAt(FORMATION_TRANSPORT, b.supply);
  // The staging base is the second choice and gives ships only from a surplus: with a sealift
  // quota of 1000, its port lift must be above 4000. The endurance is worked out again, as the
  // first leg now starts elsewhere.
  if (x == 0 && b.staging != b.supply && IsLocationId(b.staging) &&
      Row(b.staging).portTroopLift > 4 * Row(b.staging).sealiftQuota) {
    DisbandIdleTaskForcesAtBase(hq, b.staging);
    gFormationMinEndurance = Endurance(Distance(b.staging, base) + d);
    formationBase = b.staging;
    x = FormAt(FORMATION_TRANSPORT, b.staging);
  }
  if (x > 0) {
    // Ships formed away from the unit get a pick-up link and sail to its base first; ships formed
    // beside it skip that leg.
    if (!InHex(unit, formationBase)) {
      LinkPickup(x, unit);
      Row(x).destination = base;
      SetLocationDestination(x, base);
    } else if (Row(x).mission == TF_MISSION_TRANSPORT) {
      LoadAtOnce(x, unit, target);
    }
    FinishHubOrders(b, x, unit, base, target, formationBase);
    return;
  }

  if (DivertTransportForPickup(hq, unit, target) > 0) return;
  // Marks the staging base as short, which takes away its bonus in later unit choices until a new
  // attempt there clears the mark.
  SetShortageFlag(b.staging, 1);
  RaiseShippingRequest(hq);
  DisbandIdleTaskForcesOfKinds(hq, b.home, {FORMATION_TRANSPORT, FORMATION_CARGO});
  // Set anew for the home base, whose first leg is usually not the one the earlier attempts were
  // measured for.
  gFormationMinEndurance = Endurance(Distance(b.home, base) + Distance(base, target));
  x = FormAt(FORMATION_TRANSPORT, b.home);
  if (x == 0) return;
  TickUserInterface();
  if (!InHex(unit, b.home)) {
    AddTransportShipsForSupply(x, target);
    LinkPickup(x, unit);
    // Routed to the unit whoever watches: a transport left without this route would sail
    // for the target empty and the unit would wait for it for ever.
    SetLocationDestination(x, base);
    Row(x).destination = base;
  } else {
    LoadAtHome(b, x, unit, target, true);
  }
  Location& tf = Row(x);
  tf.orderedDestination = target;
  tf.hq = hq;
  tf.destination = target;
  tf.retirement = 1;
  tf.computerControl = 1;
  tf.disbandBase = b.supply;
  tf.homeBase = b.supply;
  if (ComputerPlaysBoth() && !InHex(unit, formationBase) && SameSide(unit, target)) {
    SetLocationDestination(x, base);
    ShowOrderLine(x, 0, REINFORCE_LINE, base, unit, target);
  } else {
    LoadUnitOnTaskForce(x, unit);
  }
  RetargetTaskForceToSuppliedBase(hq, x);
  Location& commandRow = Row(hq);
  // With no operation running, a transport bound for the front or for a base of the other side
  // becomes the headquarters' operation. Later pick-ups for that target then get a combat escort
  // through FinishHubOrders.
  if (commandRow.operationTaskForce < 1 && tf.mission == TF_MISSION_TRANSPORT &&
      (Row(target).rearDepth < SAFE_REAR_DEPTH || !SameSide(target, hq))) {
    commandRow.operationTaskForce = x;
  }
}

// ---- The sea pick-up of a unit chosen by the scoring routines.

// How a chosen unit's pick-up differs between the routines that choose it.
struct PickupStyle {
  bool ladder;              // the airlift and barge orders are tried first
  int16_t bargeReach;       // barges carry the unit when its base is nearer the target
  int16_t fastTransportReach;  // 0: no fast transport is tried
  bool transportAtSupplyBase;  // the transport forms at the supply base (else at M)
  int32_t baseDie;          // the gates a transport formation passes
  int32_t targetDie;
  bool scoredRoutine;       // the order line and home rules of OrderReinforcementFromBases
  bool divertBeforeHome;    // a transport at sea is diverted before the home-base formation
  bool airTransportLast;    // air transport when nothing was formed
  bool engineerHomeLine;    // the home-base order line of the engineer pick-up
};

// Chooses where the ships return. If M handles 3000 of cargo and the headquarters' request stands
// at 8000, they go back to M; if M already covers the request, they go home. Fast transports stay
// with M in both cases. A raised shipping request therefore tends to keep ships forward.
void SetHomeOfFormed(const HqBases& b, int16_t x, int16_t m) {
  Location& tf = Row(x);
  if (Row(m).cargoCapacity < Row(b.hq).supplyCapacity || tf.mission == TF_MISSION_FAST_TRANSPORT) {
    tf.aiAssignment = m;
    tf.disbandBase = m;
    tf.homeBase = m;
  } else {
    tf.disbandBase = b.home;
    tf.homeBase = b.home;
  }
}

// The level and wording depend on the routine and on whether the ships come from home. When no
// line is due, the unit boards if the ships are already in its hex; otherwise the links set
// earlier stand until they arrive.
void ShowOrWait(const HqBases& b, const PickupStyle& style, int16_t x, int16_t unit, int16_t q, int16_t target,
                bool atHome) {
  const bool line = ComputerPlaysBoth() && !InHex(unit, b.supply) && SameSide(unit, target);
  if (line) {
    if (style.scoredRoutine) {
      ShowOrderLine(x, 0, REINFORCE_LINE, q, unit, target);
    } else if (atHome && style.engineerHomeLine) {
      ShowOrderLine(x, 9, ENGINEER_HOME_LINE, q, unit, target);
    } else {
      ShowOrderLine(x, atHome ? 0 : 9, VARIANT_LINE, q, unit, target);
    }
  } else if (InHex(unit, x)) {
    LoadUnitOnTaskForce(x, unit);
  }
}

void RunChosenPickup(const HqBases& b, const PickupStyle& style, int16_t unit, int16_t q, int16_t target) {
  // A unit of 0 is how the choosers report that nobody fits, so callers pass their result on
  // without testing it.
  if (unit == 0 || !IsBaseId(q)) return;
  const int16_t e = Distance(unit, target);
  const bool loaded = LoadUnitOnWaitingTransport(target, q, unit);
  // M is the base where ships gather. For the scored routine the target can be the staging base
  // itself, which cannot serve as its own source, so the supply base steps in.
  int16_t m = Row(b.hq).hqBase;
  if (style.scoredRoutine && m == target) m = b.supply;
  if (style.ladder &&
      RunAirAndBargeLadder(b, unit, q, target, m, false, style.bargeReach, loaded)) {
    return;
  }
  // Needed for styles without the ladder, which would otherwise form a second task force for a
  // unit already aboard.
  if (loaded) return;
  // A unit waiting at home moves M there if home handles more cargo than M, or if M is not a valid
  // base.
  if (InHex(unit, b.home) && IsLocationId(b.home) &&
      (!IsLocationId(m) || Row(m).cargoCapacity < Row(b.home).cargoCapacity)) {
    m = b.home;
  }
  if (InHex(unit, target) || !InHex(unit, q) || !IsBaseId(m)) return;
  TickUserInterface();

  const int32_t loadCost = CalcUnitLoadCost(unit);
  // The whole trip, M to the unit and on to the target. The sum is made in a wider type and capped
  // at 9999 before it is narrowed, so two long legs cannot wrap to a small or negative number.
  const int16_t n = static_cast<int16_t>(std::min<int32_t>(Distance(m, q) + e, NO_DISTANCE));
  // Ships are gathered at M only where a task force may form there.
  if (style.fastTransportReach > 0 || !style.transportAtSupplyBase) {
    SetShortageFlag(m, 0);
    DisbandIdleTaskForcesAtBase(b.hq, m);
  }
  gFormationMinEndurance = Endurance(n);
  gSelectedTaskForce = 0;
  // The limit applies to the whole trip, not to one leg: 5 hexes to the unit and 7 on make 12,
  // which passes a reach of 18 but not one of 9.
  if (style.fastTransportReach > 0 && n < style.fastTransportReach) FormFastTransportTaskForce(b.hq, m);
  int16_t x = SelectedTaskForce();
  if (x == 0) {
    const int16_t home = style.transportAtSupplyBase ? b.supply : m;
    // Both gates must pass, and the second roll is made only after the first succeeds. A failed
    // roll leads on to the diversion and home-base steps, not to the end of the pick-up.
    if (IsBaseId(home) && RollAbove(Row(q).rearDepth, style.baseDie) &&
        RollAbove(Row(target).rearDepth, style.targetDie)) {
      DisbandIdleTaskForcesAtBase(b.hq, home);
      // Measured again because the transport may form at the supply base while the figure above
      // was for M.
      gFormationMinEndurance = Endurance(Distance(home, q) + e);
      gFormationMinCapacity = loadCost;
      x = FormAt(FORMATION_TRANSPORT, home);
    }
  }
  if (x > 0) {
    if (!InHex(unit, m)) {
      LinkPickup(x, unit);
      SetLocationDestination(x, q);
    } else if (Row(x).mission == TF_MISSION_TRANSPORT) {
      LinkCarrier(x, unit);
      Row(x).destination = target;
      AddTransportShipsForSupply(x, target);
    }
    Location& tf = Row(x);
    tf.orderedDestination = target;
    tf.hq = b.hq;
    tf.retirement = 0;
    tf.computerControl = 1;
    SetHomeOfFormed(b, x, m);
    ShowOrWait(b, style, x, unit, q, target, false);
    Location& command = Row(b.hq);
    // The first transport for a target near the front becomes the headquarters' operation, with
    // supplies, carrier cover and a combat escort. While one is running, further transports are
    // sent without these.
    if (command.operationTaskForce < 1 && Row(target).rearDepth < OPERATION_REAR_DEPTH &&
        tf.mission == TF_MISSION_TRANSPORT) {
      LoadTaskForceSupplies(x);
      command.operationTaskForce = x;
      AssignCarrierCover(b.hq, target);
      FormCombatTaskForceForOperation(b.hq, x, target, m, b.supply);
    }
    return;
  }

  if (style.divertBeforeHome && DivertTransportForPickup(b.hq, unit, target) > 0) return;
  // Getting here means nothing formed nearby, so M is marked short and the shipping request raised
  // before the home base is tried. The capacity must be set first, as the request is raised by
  // that amount.
  SetShortageFlag(m, 1);
  gFormationMinCapacity = loadCost;
  RaiseShippingRequest(b.hq);
  DisbandIdleTaskForcesOfKinds(b.hq, b.home, {FORMATION_TRANSPORT, FORMATION_CARGO});
  // The last resort asks only the trip's length in hexes, not its movement points.
  gFormationMinEndurance = Distance(b.home, q) + Distance(q, target);
  x = FormAt(FORMATION_TRANSPORT, b.home);
  if (x == 0) {
    // Only some styles fall back on air transport, and only when even the home base gave no ships.
    if (style.airTransportLast) AssignAirTransport(b.hq, unit, target);
    return;
  }
  if (!InHex(unit, b.home)) {
    LinkPickup(x, unit);
    Row(x).destination = q;
  } else {
    LoadAtHome(b, x, unit, target, false);
  }
  Location& tf = Row(x);
  tf.orderedDestination = target;
  tf.destination = target;
  tf.hq = b.hq;
  tf.retirement = 0;
  tf.computerControl = 1;
  SetLocationDestination(x, q);
  SetHomeOfFormed(b, x, m);
  ShowOrWait(b, style, x, unit, q, target, true);
  Location& command = Row(b.hq);
  // Unlike the branch above, this one records the operation without loading supplies or calling
  // for cover.
  if (command.operationTaskForce < 1 && Row(target).rearDepth < OPERATION_REAR_DEPTH) {
    command.operationTaskForce = x;
  }
}

// ---- Unit choice.

// Filters every unit pool of the variants shares.
bool PassesCommonFilters(int16_t hq, int16_t unit, int16_t target) {
  // Drops units that are committed, aboard ship, already being fetched or meant for another
  // target, so that two calls do not order the same unit twice. A target of 0 means the unit is
  // free.
  const Location& row = Row(unit);
  return IsLocationValid(unit) && IsSameSide(unit, hq) == SIDE_SAME && !InHex(unit, target) &&
         (row.target == 0 || row.target == static_cast<uint16_t>(target)) && row.carrier < 1 &&
         !IsGroundUnitCommitted(unit) && FindUnitPickup(unit) < 1 && !IsUnshippableHq(row.hq);
}

bool SameTopCommand(int16_t unit, int16_t target) {
  return FindTopHeadquarters(unit) == FindTopHeadquarters(target);
}

// Left at zero when no unit fits, which RunChosenPickup takes as nothing to do.
struct Choice {
  int16_t unit = 0;
  int16_t base = 0;
};

// Nearest base to the target among the units the filter accepts (`accepts` is given the
// unit and its base, which is a valid base).
template <typename Accepts>
Choice ChooseNearest(int16_t hq, int16_t first, int16_t last, int16_t target, Accepts accepts) {
  Choice choice;
  int32_t best = NO_DISTANCE;
  for (int16_t unit = first; unit <= last; ++unit) {
    if (!PassesCommonFilters(hq, unit, target)) continue;
    const int16_t q = BaseAtLocationHex(unit);
    if (!IsBaseId(q) || !IsLocationValid(q) || !accepts(unit, q)) continue;
    const int16_t distance = Distance(q, target);
    // Strictly nearer, so between equal distances the unit with the lowest id wins.
    if (distance < best) {
      best = distance;
      choice = {unit, q};
    }
  }
  return choice;
}

// Highest score; `score` gives -1 for a unit not accepted.
template <typename Score>
Choice ChooseBest(int16_t hq, int16_t first, int16_t last, int16_t target, Score score) {
  Choice choice;
  int32_t best = 0;
  bool any = false;
  for (int16_t unit = first; unit <= last; ++unit) {
    if (!PassesCommonFilters(hq, unit, target)) continue;
    const int16_t q = BaseAtLocationHex(unit);
    if (!IsBaseId(q) || !IsLocationValid(q)) continue;
    const int32_t s = score(unit, q);
    if (s < 0) continue;
    // The flag lets a score of 0 be chosen when nothing better turns up; testing against the
    // starting 0 alone would lose such a unit. On equal scores the first one found stays.
    if (!any || s > best) {
      any = true;
      best = s;
      choice = {unit, q};
    }
  }
  return choice;
}

// The styles are filled by position, so a field added or moved in PickupStyle changes the meaning
// of every such list. This one tries the ladder, allows a fast transport under 18 hexes and ends
// with air transport.
PickupStyle CommandStyle() {
  return {true, VARIANT_BARGE_REACH, 18, true, 10, 10, false, false, true, false};
}

void OrderCommandPickup(int16_t hq, int16_t target, int16_t hqKind) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const HqBases b = BasesOf(hq);
  const Choice choice = ChooseNearest(hq, FIRST_HQ_ID, LAST_HQ_ID, target, [&](int16_t unit, int16_t q) {
    const Location& row = Row(unit);
    if (row.type != LOC_TYPE_HQ || row.hqKind != hqKind || !SameTopCommand(unit, target)) return false;
    // Headquarters move only toward the front: the present base must lie deeper in the rear than
    // the target.
    if (Row(q).rearDepth <= Row(target).rearDepth) return false;
    if (hqKind != HQ_KIND_AIR) return true;
    // An air headquarters of capacity above 55 needs an airfield of 6 or more at the target, and
    // the target must hold more planes than the base it leaves.
    if (row.capacity > 55 && Row(target).airfield < 6) return false;
    return Row(q).planeCount < Row(target).planeCount;
  });
  RunChosenPickup(b, CommandStyle(), choice.unit, choice.base, target);
}

// The AA and coastal gun pick-ups: the unit of most guns at a safe base with room.
void OrderGunUnitPickup(int16_t hq, int16_t target, int16_t unitKind, int32_t baseDie) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const HqBases b = BasesOf(hq);
  const Choice choice = ChooseBest(hq, FIRST_UNIT_ID, FIRST_FREE_UNIT_ID - 1, target, [&](int16_t unit, int16_t q) {
    const Location& row = Row(unit);
    if (row.type != unitKind || row.assignedBase >= 1 || !SameTopCommand(unit, target)) return -1;
    if (unitKind == LOC_TYPE_COASTAL_DEFENSE && row.unitType == FIXED_COASTAL_GUNS_TYPE) return -1;
    const Location& base = Row(q);
    // The base must have a rear depth of at least 6 and must not be the staging base, so guns are
    // not stripped from exposed places.
    if (base.rearDepth <= 5 || q == b.staging) return -1;
    // At strength 4 the base needs an airfield of 7 or more; an airfield of 9 or more passes
    // whatever the strength.
    if (!(base.airfield > base.strength() + 2 || base.airfield > 8)) return -1;
    int32_t s = row.guns;
    // A unit that needs more than five sixths of the base's cargo capacity counts a third. At
    // capacity 6000 a cost of 5000 keeps its score and 5001 does not; 90 guns then count 30, or 60
    // at the home base. The products are 64 bits wide to avoid overflow.
    if (int64_t{CalcUnitLoadCost(unit)} * 6 > int64_t{base.cargoCapacity} * 5) s /= 3;
    if (q == b.home) s *= 2;
    return s;
  });
  const PickupStyle style{false, 0, 0, true, baseDie, 10, false, false, false, false};
  RunChosenPickup(b, style, choice.unit, choice.base, target);
}

}  // namespace

// Searches no route: it reads the side summary of the one map cell the place lies in. An invalid
// location or one off the map counts as not reachable.
bool IsLocationReachableBySea(int16_t location) {
  if (location < 1 || !IsLocationValid(location)) return false;
  const int32_t cell = HexGridIndex(Row(location).x, Row(location).y);
  return cell >= 0 && gHexMap[cell].sideSummary <= 1;
}

void OrderAirlift(int16_t hq, int16_t fromBase, int16_t toBase, int16_t unit) {
  if (!IsLocationId(hq) || !HasAirfield(fromBase) || !HasAirfield(toBase)) return;
  if (IsSameSide(fromBase, hq) != SIDE_SAME || IsSameSide(toBase, hq) != SIDE_SAME) return;
  // The range and side tests come before anything moves, so a refused airlift leaves the transport
  // groups where they were.
  if (Distance(fromBase, toBase) > AIRLIFT_REACH) return;
  // Transport groups are called to the starting field before the unit is assigned to them, one
  // request per pass, so up to five can be asked for.
  for (int i = 0; i < TRANSPORT_GROUPS_GATHERED; ++i) MoveTransportGroupToBase(fromBase, hq);
  AssignAirTransport(hq, unit, toBase);
  PlanAirSupportForOperation(toBase, hq);
}

// The unit is settled by CommitLandUnitsToObjective; an id that is not a valid land unit is turned
// away at the top of RunPickupCore.
void OrderReinforcementPickup(int16_t hq, int16_t objective, int16_t target) {
  RunPickupCore(hq, CommitLandUnitsToObjective(objective, target), target);
}

void OrderReinforcementByUnit(int16_t hq, int16_t unit, int16_t target) { RunPickupCore(hq, unit, target); }

void OrderReinforcementToObjective(int16_t hq, int16_t unit, int16_t objective) {
  RunPickupCore(hq, unit, objective);
}

namespace {

// Orders at most one pick-up per call, for the first unit in id order that belongs to the
// headquarters, is free and stands at the base. A repeat call can reach the next one only after
// the first has been linked, committed or moved.
void ReinforceFromBase(int16_t hq, int16_t target, int16_t base) {
  if (!IsLocationId(hq) || !IsLocationId(base)) return;
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    const Location& row = Row(unit);
    if (row.hq != hq || !IsInActiveModule(row.controlTag)) continue;
    if (IsGroundUnitCommitted(unit) || FindUnitPickup(unit) >= 1 || FindTaskForceFetching(unit) >= 1) continue;
    if (!IsLocationValid(unit) || !InHex(unit, base)) continue;
    OrderReinforcementPickup(hq, unit, target);
    return;
  }
}

}  // namespace

void ReinforceFromHomeBase(int16_t hq, int16_t target) {
  if (IsLocationId(hq)) ReinforceFromBase(hq, target, GetHomeBase(hq));
}

void ReinforceFromHeadquartersBase(int16_t hq, int16_t target) {
  if (IsLocationId(hq)) ReinforceFromBase(hq, target, Row(hq).hqPlanBase);
}

// Looks for a transport of this headquarters already in service that can fetch the unit, and
// returns its id, or 0. Both ends must be reachable by sea. Callers stop on a result above 0, as
// the links and orders are then complete.
int16_t DivertTransportForPickup(int16_t hq, int16_t unit, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(unit) || !IsLocationId(target)) return 0;
  const int16_t base = BaseAtLocationHex(unit);
  if (!IsBaseId(base) || !IsLocationReachableBySea(base) || !IsLocationReachableBySea(target)) return 0;
  // Only a transport that passes every test below weighs the route, and most calls
  // meet none: the search waits for the first one. The loop writes only rows of the
  // task-force range, which the search does not read, so it finds what it would have
  // found up front; a search never made leaves the routed force as it would have
  // (nothing else it leaves is read before the next search).
  int32_t route = -1;
  auto routeLength = [&] {
    if (route < 0) route = LocationRouteLength(unit, target);
    return route;
  };
  // The reasoning above holds only for ids outside the task force range, so for these the route is
  // measured at once.
  if (unit >= FIRST_TF_ID || target >= FIRST_TF_ID) routeLength();
  const int32_t cost = CalcUnitLoadCost(unit);
  const int32_t need = std::min(cost, DIVERSION_LIFT_CAP);
  int32_t best = DIVERSION_SCORE_LIMIT;
  int16_t chosen = 0;
  for (int16_t x = FIRST_TF_ID; x < MAX_LOCATIONS; ++x) {
    if (!IsLocationValid(x)) continue;
    const Location& tf = Row(x);
    if (tf.type != LOC_TYPE_TASK_FORCE || IsSameSide(x, hq) != SIDE_SAME || !IsInActiveModule(tf.controlTag)) continue;
    if (tf.mission != TF_MISSION_TRANSPORT || tf.hq != hq || tf.missionKind == TF_KIND_TANKER) continue;
    // Ships already ordered to fetch or carry a unit are left alone; taking them would strand that
    // unit.
    if (tf.hasOrderedDestination != 0 && (tf.landingOrdered > 0 || tf.carrier > 0)) continue;
    if (tf.tankerCount >= 1 || tf.tfCondition() >= HELD_MARK) continue;
    // Supplies may stay aboard, but troops, aircraft, fuel, resources or oil rule the ships out.
    if (tf.troopsAboard != 0 || tf.aircraftAboard != 0 || tf.fuelAboard != 0 || tf.resourcesAboard != 0 ||
        tf.oilAboard != 0) {
      continue;
    }
    // Room is the lift left beside the supplies aboard; supplies beyond the lift leave none.
    const int32_t room = tf.portTroopLift - tf.suppliesAboard;
    if (room < need) continue;
    const int32_t distance = Distance(x, unit);
    // Low is good. For a unit costing 4000, take an empty transport 20 hexes off with lift 9000
    // and ample endurance and cargo space. Its score is 10, then 5 for the endurance, then 10
    // again because 9000 is over twice the cost. Room under 14000 avoids the last factor, so 10
    // passes the limit of 20. The later factors keep oversized ships for larger units.
    int32_t s = tf.portTroopLift < need ? distance : distance / 2;
    if (tf.tfEndurance >= Endurance(distance + routeLength())) s /= 2;
    if (tf.cargoCapacity < cost + tf.suppliesAboard || tf.portTroopLift > 2 * cost) s *= 2;
    if (room >= 2 * cost + 6000) s *= 4;
    // A score of 6 or more also needs endurance for that many hexes: a score of 10 asks for 600
    // points. Equal scores leave the earlier ship chosen.
    if (s < best && (s < DIVERSION_SCORE_WITHOUT_RANGE || tf.tfEndurance >= Endurance(s))) {
      best = s;
      chosen = x;
    }
  }
  if (route < 0 && RouteSearchClearsRoutedForce(unit, target)) gRouteTaskForce = 0;
  if (chosen == 0) return 0;

  Location& tf = Row(chosen);
  if (ComputerPlaysBoth() && !InHex(chosen, base)) {
    ShowEventMessage(chosen, 0, "TF %d is diverted to %.20s to pick up %.20s %s", TaskForceNumber(chosen),
                     Row(base).name, Row(unit).name, UnitTypeName(unit));
  }
  tf.missionKind = FORMATION_TRANSPORT;
  tf.mission = TF_MISSION_TRANSPORT;
  tf.orderedDestination = target;
  const int16_t home = GetHomeBase(hq);
  tf.disbandBase = home;
  tf.homeBase = home;
  // The ships pass to the unit's own headquarters, which need not be the one that asked.
  tf.hq = Row(unit).hq;
  // The earlier runs are wiped so that the ships do not keep following them beside the new order.
  tf.refuelAt = 0;
  tf.moveGroup = 0;
  tf.tankerRun = 0;
  tf.cargoRun = 0;
  tf.resourceRun = 0;
  tf.oilRun = 0;
  // Together with the link made below, this makes the search above pass over these ships in later
  // calls.
  tf.hasOrderedDestination = 1;
  tf.retirement = 1;
  // Ships already in the unit's hex load and head for the target; others go to the base first and
  // keep the target as their ordered destination.
  if (InHex(chosen, base)) {
    LinkCarrier(chosen, unit);
    tf.destination = target;
    LoadUnitOnTaskForce(chosen, unit);
  } else {
    tf.destination = base;
    LinkPickup(chosen, unit);
    SetLocationDestination(chosen, base);
  }
  // Cover is called only when the pick-up base is held by the other side or has a negative air
  // balance. It is directed at that base, not at the final target.
  if (IsSameSide(base, chosen) == SIDE_DIFFERENT || Row(base).airBalance < 0) {
    const Location& command = Row(hq);
    AssignCarrierCover(hq, base);
    DivertBombardmentToCover(hq, chosen, base);
    FormCombatTaskForceForOperation(hq, chosen, base, command.hqBase, command.hqPlanBase);
    DivertSurfaceCombatToCover(hq, chosen, base);
  }
  return chosen;
}

void OrderReinforcementFromBases(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target) || IsTaskForceId(target)) return;
  if (Row(target).type > LOC_TYPE_BASE) return;
  const HqBases b = BasesOf(hq);
  const Location& command = Row(hq);
  const Location& t = Row(target);
  const bool japanese = command.side == 0;
  const int16_t year = gCampaignState.year;
  // Rear depth up to which a recently attacked base may keep its units. With side 0 it is 3 before
  // 43 and 5 from then on; for the other side it is 5 through 42 and 3 afterwards.
  const int16_t slack = ((japanese && year < 43) || (!japanese && year > 42)) ? 3 : 5;
  const int32_t floor = japanese ? 20 : 0;
  const int16_t m = target == b.staging ? b.supply : b.staging;
  const bool objectiveMode = gObjectivePickupMode != 0;
  // Must run before the loop, because MoveCostAt reads the grid for every candidate base.
  FloodFillMoveCosts(t.x, t.y, 100, 0, command.side);
  // Zero in objective mode, which switches off the rule that refuses green units once enough
  // strength is on its way.
  const int32_t bound = objectiveMode ? 0 : OwnGroundStrengthBoundForHex(target);
  // True for the two places that matter most to the headquarters: its target while the other side
  // holds it, and its forward air base. There experience is rewarded and green units are marked
  // down.
  const bool pressing = (target == command.target && IsSameSide(target, hq) == SIDE_DIFFERENT) ||
                        target == command.forwardAirBase;

  int32_t best = 0;
  Choice chosen;
  int32_t bestBarge = 0;
  Choice barge;
  const bool choosing = FindTopHeadquarters(hq) != HOME_COMMAND_HQ;
  for (int16_t unit = FIRST_UNIT_ID; choosing && unit < FIRST_TF_ID; ++unit) {
    if (!IsLocationValid(unit) || IsSameSide(unit, hq) != SIDE_SAME) continue;
    const Location& row = Row(unit);
    if (InHex(unit, target) || InHex(unit, command.target) || InHex(unit, command.forwardAirBase)) continue;
    if (!objectiveMode && row.assignedBase >= 1) continue;
    if (row.carrier > 0 || (row.target != 0 && row.target != static_cast<uint16_t>(target))) continue;
    const bool infantry = row.type == LOC_TYPE_INFANTRY;
    const bool heavy = row.type == LOC_TYPE_ARMORED || row.type == LOC_TYPE_ARTILLERY;
    // Infantry goes anywhere, but armour and artillery only where the target's airfield is 2 or
    // larger.
    if (!infantry && !(heavy && t.airfield > 1)) continue;
    if (IsGroundUnitCommitted(unit) || row.destX >= 1 || FindUnitPickup(unit) >= 1 || IsEnemyInHex(unit)) continue;
    if (row.nationality == HOME_DEFENCE_NATIONALITY || IsUnshippableHq(row.hq) || row.hq != hq) continue;
    const int16_t v = BaseAtLocationHex(unit);
    const int32_t strength = OwnGroundStrengthBoundForHex(v);
    if (!IsBaseId(v) || !IsLocationValid(v) || Row(v).type > LOC_TYPE_BASE) continue;
    const Location& base = Row(v);
    // The strength a base is expected to keep: at base strength 3 it is 600, and anything above
    // that counts as surplus.
    const int32_t baseSize = 200 * base.strength();
    const int32_t moveCost = MoveCostAt(v);
    if (row.experience <= 54 && bound >= 25 && !objectiveMode) continue;
    // A base no deeper in the rear than the target gives up units only from a surplus.
    if (base.rearDepth <= t.rearDepth && strength <= baseSize) continue;
    // A base near the front that was attacked lately, has fewer than 50 fighters and a move cost
    // below 50 keeps its troops.
    if (base.recentAttacks >= 1 && base.rearDepth <= slack && base.planesByKind[KIND_FIGHTER] <= 49 && moveCost <= 49) {
      continue;
    }
    // Scored in 32 bits: the factors below multiply a score by up to 1024, and in 16 bits
    // a strong unit's score would wrap below a weak one's.
    int32_t s = objectiveMode ? 100 : row.assault + 1;
    // Artillery is rated by its first device count instead of assault. In objective mode it gets
    // 0, and a score of 0 cannot win here.
    if (row.type == LOC_TYPE_ARTILLERY) s = objectiveMode ? 0 : row.deviceCounts[0];
    // Halved when loading needs more than four fifths of the base's cargo capacity: at 10000, a
    // cost of 8001 is halved and 8000 is not.
    if (int64_t{CalcUnitLoadCost(unit)} * 5 > int64_t{base.cargoCapacity} * 4) s /= 2;
    // A green unit gets this far only with little strength bound for the target or in objective
    // mode. A score of 80 falls to 10 for a pressing target and rises to 640 elsewhere, so quiet
    // places receive the untrained.
    if (row.experience < 55) {
      if (!objectiveMode && pressing) {
        s /= 8;
      } else if (bound < 25) {
        s *= 8;
      }
    }
    const bool weakYear = (japanese && year >= 43) || (!japanese && year < 43);
    if ((strength < baseSize && base.rearDepth < 7 && weakYear) || strength < floor) s /= 2;
    if (!objectiveMode && base.rearDepth < t.rearDepth) s /= 2;
    // The home base has this bonus at all times; the supply base and M only while their shortage
    // mark is clear, so units are drawn from where ships could lately be formed.
    if (v == b.home || ((v == b.supply || v == m) && base.hasOrderedDestination == 0)) s *= 4;
    if (strength > baseSize) s *= 2;
    if (!objectiveMode && row.experience > 69 && pressing) s *= 2;
    s *= 8;
    // Unit ids from this point on count only when IsAtTargetOf accepts them; a zero score keeps
    // the rest out of both choices.
    if (unit >= FIRST_FREE_UNIT_ID && !IsAtTargetOf(target, unit)) s = 0;
    // A second contest for infantry that could go by barge from a well-held base. The roll comes
    // after the other tests and is drawn only when they pass, so changing their order would change
    // the run of random numbers.
    if (!objectiveMode && infantry && s > 0 && s > bestBarge && strength > 300 && moveCost > 49 &&
        RollRandom(99) < 33 && base.strength() < 9) {
      bestBarge = s;
      barge = {unit, v};
    }
    if (s > best) {
      best = s;
      chosen = {unit, v};
    }
  }
  // The barge goes only if none of the side's units is already bound for the target, or if the
  // target is one of the two important ones. The move cost must now exceed 79, stricter than the
  // 49 used while choosing.
  if (!objectiveMode && barge.unit > 0 &&
      (!IsSideUnitBoundForHex(hq, target) || target == command.target || target == command.forwardAirBase) &&
      MoveCostAt(barge.unit) > 79 && Row(barge.unit).destX < 1) {
    OrderBargeMove(hq, barge.base, target, barge.unit);
    SetHeadingFromSearchGrid(barge.unit);
    Location& row = Row(barge.unit);
    row.aiAssignment = hq;
    row.destination = target;
    // With a destination hex set, the loop above skips this unit in later calls while it is under
    // way.
    row.destX = t.x;
    row.destY = t.y;
    // One order per call: a barge move takes the place of the sea pick-up of the best-scored unit.
    return;
  }
  const PickupStyle style{true, BARGE_REACH, FAST_TRANSPORT_REACH, false, 8, 8, true, false, false, false};
  RunChosenPickup(b, style, chosen.unit, chosen.base, target);
}

void OrderCommandPickupA(int16_t hq, int16_t target) { OrderCommandPickup(hq, target, HQ_KIND_CORPS); }

void OrderCommandPickupB(int16_t hq, int16_t target) { OrderCommandPickup(hq, target, HQ_KIND_AIR); }

// Sends an engineer unit with aviation support of 20 or more. Its base must have more support than
// it needs: with 50 present and 30 required, a unit of 40 may go. A unit that is the base's whole
// support may leave only if the base requires none.
void OrderPickupFor(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const HqBases b = BasesOf(hq);
  const int16_t objective = Row(hq).target;
  const Choice choice = ChooseNearest(hq, FIRST_UNIT_ID, FIRST_FREE_UNIT_ID - 1, target, [&](int16_t unit, int16_t q) {
    const Location& row = Row(unit);
    const Location& base = Row(q);
    return row.type == LOC_TYPE_ENGINEER && row.hq == hq && row.assignedBase < 1 && row.aviationSupport > 19 &&
           row.airfield < 1 && !InHex(unit, objective) && base.aviationSupportTotal > base.aviationSupportRequired &&
           (row.aviationSupport < base.aviationSupportTotal || base.aviationSupportRequired == 0);
  });
  const PickupStyle style{true, VARIANT_BARGE_REACH, FAST_TRANSPORT_REACH, true, 10, 10, false, true, true, false};
  RunChosenPickup(b, style, choice.unit, choice.base, target);
}

void OrderUnitPickupKind3(int16_t hq, int16_t target) { OrderGunUnitPickup(hq, target, LOC_TYPE_AA_UNIT, 10); }

// Differs from the AA pick-up in the die for the pick-up base, 13 against 10, besides the unit
// type.
void OrderUnitPickupKind11(int16_t hq, int16_t target) {
  OrderGunUnitPickup(hq, target, LOC_TYPE_COASTAL_DEFENSE, 13);
}

// Picks engineers without aviation support, the counterpart to OrderPickupFor. In objective mode
// they also need an assault value of at least 10.
void OrderUnitPickupKind10(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const HqBases b = BasesOf(hq);
  const Location& command = Row(hq);
  const bool objectiveMode = gObjectivePickupMode != 0;
  const Choice choice = ChooseBest(hq, FIRST_UNIT_ID, FIRST_FREE_UNIT_ID - 1, target, [&](int16_t unit, int16_t q) {
    const Location& row = Row(unit);
    if (row.type != LOC_TYPE_ENGINEER || row.aviationSupport != 0 || row.hq != hq || row.assignedBase >= 1) return -1;
    if (objectiveMode && row.assault < 10) return -1;
    if (InHex(unit, command.target) || InHex(unit, command.forwardAirBase)) return -1;
    const Location& base = Row(q);
    // True unless the base names this very unit as its engineer unit; several of the reasons below
    // would otherwise take away the engineers a base relies on.
    const bool notHeldHere = base.engineerUnit != unit;
    // One reason is enough. Supply base units may go unless that base is the target; elsewhere the
    // base must be at home, weaker than the target, or have an airfield large for its strength.
    const bool accepted =
        (q == b.supply && b.supply != target) || (q == b.home && notHeldHere) ||
        (Row(target).strength() > base.strength() && base.rearDepth > 1 && notHeldHere) ||
        (base.airfield >= base.strength() && base.rearDepth > 1 && notHeldHere) ||
        (base.airfield > base.strength() + 2 && base.rearDepth > 1) || (base.airfield > 8 && base.rearDepth > 2);
    if (!accepted) return -1;
    int32_t s = row.engineers;
    // The same shortage mark as in OrderReinforcementFromBases decides the bonus: 30 engineers
    // count 60 at home, and 30 at a supply or staging base marked short.
    if (q == b.home || ((q == b.staging || q == b.supply) && base.hasOrderedDestination == 0)) s *= 2;
    return s;
  });
  const PickupStyle style{true, VARIANT_BARGE_REACH, 18, true, 10, 10, false, false, false, true};
  RunChosenPickup(b, style, choice.unit, choice.base, target);
}

// Sends one pick-up toward the nearest enemy base in the area the headquarters is working on.
void OrderPickupsForObjective(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const Location& command = Row(hq);
  int16_t area = 0;
  if (hq == AREA_FROM_STAGING_HQ) {
    area = GetLocationTheatre(command.hqBase);
  } else {
    area = command.hqPlan;
    // A headquarters without a plan in range, or whose plan has not reached the executing state,
    // orders nothing.
    if (area < 1 || area >= HQ_PLAN_COUNT || gHqPlans[area].state < PLAN_EXECUTING) return;
  }
  const int16_t target = FindNearestEnemyBaseInArea(command.hqBase, area);
  if (!IsLocationId(target)) return;
  // Set after the last early return and cleared at the end. A return added in between would leave
  // the mode on and change how later calls of the pickers choose units.
  gObjectivePickupMode = 1;
  const Location& t = Row(target);
  // Engineers go when the base has no garrison value, an air balance below -50 and some strength;
  // in other cases combat units are sent.
  if (t.garrisonValue < 1 && t.airBalance < -50 && t.strength() > 0) {
    OrderUnitPickupKind10(hq, target);
  } else {
    OrderReinforcementFromBases(hq, target);
  }
  gObjectivePickupMode = 0;
}
