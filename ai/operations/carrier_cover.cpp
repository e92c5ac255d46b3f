/*
 * Forms carrier and escort carrier task forces for a headquarters and orders them to cover a
 * target. The assigning functions first set formation globals such as gCoverTarget and
 * gAllowReservedShips, call the builders and clear those globals again. GatherCarriersForCover
 * then scans the task force rows for a lead, and RunCoverPass writes the orders into gLocations,
 * with the other carriers following that lead. Formation has to precede gathering, because new
 * forces are found only by that scan. The last functions choose targets for this cover or position
 * invasion forces in a similar lead-and-followers way.
 */
#include "ai/operations/carrier_cover.h"

#include <algorithm>
#include <cstdlib>

#include "ai/operations/air_group_shifts.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/target_bases.h"
#include "turn/location_totals.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_movement.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_BASE_ID = FIRST_UNIT_ID - 1;
constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr int32_t ORDER_MESSAGE = 9;
// Task forces this worn by air attack are not sent to cover.
constexpr int16_t WORN_OUT = 900;
// A newly formed task force holds this mark until it has seen action.
constexpr int16_t NEWLY_FORMED = 9000;
// The headquarters whose task forces and bases no other headquarters uses.
constexpr int16_t SEPARATE_HQ = 105;
constexpr uint8_t FORMED_ESCORT_CARRIER = 14;
constexpr uint8_t FORMED_AMPHIBIOUS = 15;

// Assign makes the lead wait for a distant operation. Plan sends it at once, counts cargo on its
// way to the staging base and marks the forces as ordered. Escort takes only escort carrier forces
// and sends them without a waiting rule.
enum class CoverVariant { Assign, Plan, Escort };

// The id test comes first, so the row is read only for an id that passed it.
bool IsTaskForceRow(int16_t id) { return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE; }

int16_t SideOf(int16_t id) { return gLocations[id].side; }

// Rows of the separate headquarters serve it alone, and it uses no others.
bool PassesSeparateHqRule(int16_t hq, int16_t id) {
  // Compares two yes/no answers: HQ 105 with a row of 105 passes, HQ 102 with a row of 103 passes,
  // and HQ 102 with a row of 105 fails.
  return (gLocations[id].hq == SEPARATE_HQ) == (hq == SEPARATE_HQ);
}

int16_t PlanOf(int16_t hq) {
  const int16_t plan = gLocations[hq].hqPlan;
  // An out-of-range plan becomes 0, which callers treat as having no plan, so the result can index
  // gHqPlans.
  return plan >= 1 && plan < HQ_PLAN_COUNT ? plan : 0;
}

int16_t PlanStateOfTheatre(int16_t location) {
  const int16_t theatre = GetLocationTheatre(location);
  // The theatre number doubles as the plan index; a theatre outside the table reads as state 0.
  return theatre >= 1 && theatre < HQ_PLAN_COUNT ? gHqPlans[theatre].state : 0;
}

bool OwnedBy(int16_t base, int16_t side) { return gLocations[base].side == side; }

bool NeverCovers(int16_t hq) {
  const int16_t plan = gLocations[hq].hqPlan;
  return plan == 6 || plan == 7;
}

bool IsUsableTarget(int16_t target) { return IsLocationId(target) && IsLocationValid(target); }

int16_t Distance(int16_t a, int16_t b) {
  // A bad id counts as extremely far away. It therefore fails "near enough" tests but passes "at
  // least this far" tests, such as the one on the staging base in EscortMayTake.
  if (!IsLocationId(a) || !IsLocationId(b)) return INT16_MAX;
  return LocationDistance(a, b);
}

// Measures each axis separately, so with range 60 an offset of (60, 60) is inside and (61, 0) is
// outside. The ids are not checked here; callers pass valid ones.
bool WithinBox(int16_t a, int16_t b, int32_t range) {
  return std::abs(gLocations[a].x - gLocations[b].x) <= range && std::abs(gLocations[a].y - gLocations[b].y) <= range;
}

// The operation's task force when it is bound for the target, else 0.
int16_t OperationBoundFor(int16_t hq, int16_t target) {
  // A result of 0 covers both no operation and one bound elsewhere; in either case the lead has
  // nothing to wait for.
  const int16_t operation = gLocations[hq].operationTaskForce;
  if (!IsTaskForceRow(operation) || gLocations[operation].destination != target) return 0;
  return operation;
}

struct CoverPass {
  int16_t hq;
  int16_t target;
  CoverVariant variant;
  int16_t lead;  // the lead carrier task force, or for escort carriers the escort point
  int16_t stage;
  // Home base for Assign and Plan carriers when the stage fails StageCanServe; escort carriers are
  // based on the stage regardless.
  int16_t fallback;
};

bool FormationFits(CoverVariant variant, uint8_t formed) {
  // Splits the forces by kind, so that one force cannot be claimed by both an escort pass and a
  // carrier pass.
  return variant == CoverVariant::Escort ? formed == FORMED_ESCORT_CARRIER : formed != FORMED_ESCORT_CARRIER;
}

// The staging base can keep carriers supplied and fuelled.
bool StageCanServe(const CoverPass& pass) {
  if (!IsBaseId(pass.stage)) return false;
  const Location& stage = gLocations[pass.stage];
  int32_t supply = stage.supply;
  int32_t fuel = stage.fuel;
  // Only a planned operation counts cargo still at sea: 6000 supplies on hand with 3000 on the way
  // count as 9000 here but as 6000 for the Assign variant.
  if (pass.variant == CoverVariant::Plan) {
    supply += SumSupplyEnRoute(pass.stage);
    fuel += SumFuelEnRoute(pass.stage);
  }
  // With 4000 supplies required the base needs at least 8001, together with 10000 fuel and an air
  // balance of 50.
  return stage.airBalance > 49 && supply > 2 * stage.suppliesRequired && fuel > 9999;
}

// The escort variant's limits on task forces of other headquarters and busy ones.
bool EscortMayTake(const CoverPass& pass, int16_t t) {
  const Location& row = gLocations[t];
  // Only HQ 102 may take another headquarters' force, and only while its staging base is at least
  // 6 from the target.
  if (row.hq != pass.hq && !(pass.hq == 102 && Distance(pass.stage, pass.target) >= 6)) return false;
  if (row.hasOrderedDestination == 0) return true;
  // From here on the force already has an order; only HQ 102 after year 43 may pull it away.
  if (pass.hq != 102 || gCampaignState.year <= 43) return false;
  const int16_t current = static_cast<int16_t>(row.target);
  if (!IsLocationId(current)) return false;
  if (SideOf(current) == row.side) return true;
  // The force is taken when HQ 102's own target is nearer to it than its present one: 12 against
  // 30 takes it, equal distances do not.
  return Distance(current, t) > Distance(static_cast<int16_t>(gLocations[102].target), t);
}

void SendToRefuel(const CoverPass& pass, int16_t t) {
  Location& row = gLocations[t];
  // Reserved ships are opened up only for this one formation, and only when no replenishment force
  // could be found or assigned.
  if (!EnsureReplenishmentFor(t)) {
    gAllowReservedShips = 1;
    FormCarrierReplenishmentTaskForce(pass.hq, pass.target, pass.stage, pass.fallback);
    gAllowReservedShips = 0;
  }
  // Leaves the group, so that the force heads for fuel instead of following its lead.
  row.moveGroup = 0;
  row.refuelAt = 0;
  const int16_t stop = ChooseReplenishBase(t);
  if (stop >= 1) {
    row.refuelAt = stop;
    row.destination = stop;
  } else {
    // Uses the old home base; the staging base is written to homeBase only further down, after the
    // course is set.
    row.destination = row.homeBase;
  }
  if (IsLocationId(row.destination)) SetLocationDestination(t, row.destination);
  // Newly formed forces can get here because RunCoverPass looks at fuel before wear. Their mark is
  // at or above this limit, so they keep their own target and home base.
  if (row.replenishTarget < NEWLY_FORMED) {
    row.target = static_cast<uint16_t>(pass.target);
    row.orderedDestination = pass.target;
    row.homeBase = pass.stage;
  }
}

// Orders the side's carrier task forces over the target; true when one was ordered there.
bool RunCoverPass(const CoverPass& pass) {
  const Location& headquarters = gLocations[pass.hq];
  const int16_t hqTarget = static_cast<int16_t>(headquarters.target);
  const int16_t operation = OperationBoundFor(pass.hq, pass.target);
  // The lead waits for an operation that is still far from the target.
  const bool leadGoesNow = pass.variant == CoverVariant::Plan || operation == 0 || Distance(operation, pass.target) <= 12;
  bool ordered = false;
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    Location& row = gLocations[t];
    if (!IsTaskForceRow(t) || !IsInActiveModule(row.controlTag) || !PassesSeparateHqRule(pass.hq, t)) continue;
    // Tested before validity, wear and plane count, so a carrier force short of fuel is sent to
    // refuel even if the later tests would turn it down.
    if (row.side == headquarters.side && row.needsFuel != 0 && row.mission == TF_MISSION_AIR_COMBAT) {
      SendToRefuel(pass, t);
      continue;
    }
    if (row.side != headquarters.side || !IsLocationValid(t) || row.replenishTarget >= WORN_OUT) continue;
    // GatherCarriersForCover asks for more than 19 planes and also rejects escort carriers, so a
    // lead it has chosen meets these limits as well.
    if (row.planeCount < 15 || row.mission != TF_MISSION_AIR_COMBAT || !FormationFits(pass.variant, row.missionKind)) continue;
    if (pass.variant == CoverVariant::Escort && !EscortMayTake(pass, t)) continue;
    // Announced only when the destination changes, so a force already on its way to the target is
    // not reported again.
    if (gComputerSide == AI_PLAYS_BOTH && pass.target < FIRST_TF_ID && row.destination != pass.target) {
      const char* format = pass.variant == CoverVariant::Escort ? "Escort Carrier TF %d is assigned to COVER %.20s operation"
                                                                 : "Carrier TF %d is assigned to COVER %.20s operation";
      ShowEventMessage(t, ORDER_MESSAGE, format, t % FIRST_TF_ID, gLocations[pass.target].name);
    }
    // Covering a friendly place, the carriers strike at the command's objective (none when
    // it has none), never at the friendly place itself.
    const bool friendlyElsewhere = SideOf(pass.target) == headquarters.side && pass.target != hqTarget;
    row.target = static_cast<uint16_t>(friendlyElsewhere ? hqTarget : pass.target);
    if (row.needsFuel != 0 && row.refuelAt >= 1) {
      SendToRefuel(pass, t);
      continue;
    }
    row.aiAssignment = pass.hq;
    row.destination = pass.target;
    row.orderedDestination = pass.target;
    // Escort skips the supply check and always takes the stage; the other variants fall back when
    // the stage is short of air cover, supplies or fuel.
    const int16_t home = pass.variant == CoverVariant::Escort || StageCanServe(pass) ? pass.stage : pass.fallback;
    ordered = true;
    if (pass.variant == CoverVariant::Escort) {
      // The escort point may be a base, and only a task force can be followed as a move group.
      if (IsTaskForceId(pass.lead)) row.moveGroup = pass.lead;
      row.routeTarget = 0;
      row.homeBase = home;
      SetLocationDestination(t, pass.target);
      continue;
    }
    row.reaction = 0;
    row.homeBase = home;
    // AssignCarrierCover turns back when its lead carries this mark, so a later routine assignment
    // does not redirect a planned one.
    if (pass.variant == CoverVariant::Plan) row.hasOrderedDestination = 1;
    if (t == pass.lead) {
      // A waiting lead already has its target and destination fields, but its course is not set.
      // With the operation 20 away it waits; at 12 or nearer it goes. It counts as ordered either
      // way.
      if (leadGoesNow) {
        SetLocationDestination(t, pass.target);
        row.moveGroup = 0;
        row.retirement = 1;
        row.routeTarget = 2;
      }
    } else {
      // The others get no course of their own here; they are tied to the lead through the move
      // group.
      row.moveGroup = pass.lead;
      row.routeTarget = 0;
      if (pass.variant == CoverVariant::Plan) row.coveredOperationTf = headquarters.operationTaskForce;
    }
  }
  return ordered;
}

// Where carriers go home when the staging base cannot serve them: the supply base
// unless the enemy holds the air over it, else the side's home base.
int16_t FallbackHome(int16_t hq, int16_t home) {
  const int16_t supplyBase = gLocations[hq].hqPlanBase;
  return IsBaseId(supplyBase) && gLocations[supplyBase].airBalance >= 0 ? supplyBase : home;
}

// HQ 102's late-war carriers may come from the staging bases of HQs 103 or 104.
int16_t BorrowedCarrierBase(int16_t hq) {
  if (hq != 102 || gCampaignState.year <= 43) return 0;
  const int16_t stage103 = gLocations[103].hqBase;
  const int16_t stage104 = gLocations[104].hqBase;
  // The roll comes first in the test, so it is drawn whatever the state of HQ 103's base;
  // reordering the conditions would change the sequence of dice. When this test fails, only HQ
  // 104's base is still considered.
  if (RollRandom(100) < 50 && IsBaseId(stage103) && gLocations[stage103].carrierAircraft > 0) return stage103;
  if (IsBaseId(stage104) && gLocations[stage104].carrierAircraft > 0) return stage104;
  return 0;
}

// Here stage is the state of the plan for the headquarters' theatre, not a staging base.
bool MayUseOtherHqCarriers(int16_t hq, int16_t stage) {
  const int16_t year = gCampaignState.year;
  if (hq == 102) return year > 43 && stage >= PLAN_EXECUTING;
  // HQs 103 and 104 ask for opposite owners of base 750, so at most one of the two can qualify at
  // a time.
  if (hq == 103) return year < 44 && OwnedBy(750, 0) && stage >= PLAN_EXECUTING;
  if (hq == 104) return year < 44 && OwnedBy(750, 1) && (OwnedBy(710, 0) || OwnedBy(711, 0)) && stage >= PLAN_EXECUTING;
  if (hq == 23) return OwnedBy(532, 1);
  return false;
}

// Carrier task forces sent on a mission of their own elsewhere stay on it.
bool HeldOnOwnMission(const Location& row, int16_t target) {
  if (row.hasOrderedDestination == 0) return false;
  const int16_t away = row.orderedDestination;
  if (away == target || away == row.homeBase || !IsHeadquartersId(row.hq) || !IsLocationId(away)) return false;
  // Only an enemy-held destination keeps the force where it is. The call can also clear or set the
  // carrierCover flag of the owning headquarters' plan, so this test is not a pure read.
  return gLocations[away].side != row.side && CarrierCommitAllowed(row.hq);
}

}  // namespace

// Decides whether a headquarters may commit carriers, and keeps its plan's carrierCover flag in
// step on the refusals that go through refuse. The rules run in order and the first match decides,
// so moving one can change the answer.
bool CarrierCommitAllowed(int16_t hq) {
  if (!IsLocationId(hq)) return false;
  // These headquarters are refused outright, without touching a flag.
  if (hq == 100 || hq == 106 || hq == 110 || hq == 128 || hq == 130 || hq == 134) return false;
  // With the map corner beyond 1 on either axis, the rules tied to particular bases and plans
  // below are skipped.
  if (gCampaignState.mapTopLeft[0] > 1 || gCampaignState.mapTopLeft[1] > 1) return true;
  const int16_t t = PlanOf(hq);
  const int16_t s = gLocations[hq].side;
  const int16_t y = gCampaignState.year;
  uint8_t unused = 0;
  // Plan 0 has no flag of its own, so writes go to a local that is thrown away.
  uint8_t& flag = t >= 1 ? gHqPlans[t].carrierCover : unused;
  auto refuse = [&flag] {
    flag = 0;
    return false;
  };
  auto stateOf = [](int plan) { return gHqPlans[plan].state; };
  if (t == 6 || t == 7 || t == 13 || t == 14) return refuse();
  if (s == 0 && y == 41 && OwnedBy(847, 1) && t != 2 && gCampaignState.startRoll > 6) return refuse();
  if (s == 0 && y == 42 && OwnedBy(714, 1) && t != 3) return refuse();
  // In this position only HQs 69 and 23 may commit. They return at once, so the rule on plan 3
  // below cannot refuse them.
  if (s == 0 && y == 42 && OwnedBy(714, 0) && OwnedBy(532, 1)) {
    if (hq != 69 && hq != 23) return refuse();
    flag = 1;
    return true;
  }
  // Once plan 3 has reached state 3, side 0's other plans are refused in year 42. The rules below
  // do the same for side 1 with plans 11, 10 and 9.
  if (s == 0 && y == 42 && stateOf(3) >= 3 && t != 3) return refuse();
  if (s == 1 && y < 44 && OwnedBy(750, 1) && (OwnedBy(711, 0) || OwnedBy(710, 0)) && stateOf(11) >= 3 && t != 11) {
    return refuse();
  }
  if (s == 1 && y < 44 && OwnedBy(750, 0) && stateOf(10) >= 3 && t != 10) return refuse();
  if (s == 1 && y > 43 && stateOf(9) >= 3 && t != 9) return refuse();
  // Ordinary approval leaves the flag as it was; only the HQ 69 and 23 case raises it.
  return true;
}

bool SideHasCarriersAtSea(int16_t side) {
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    const Location& row = gLocations[t];
    if (!IsTaskForceRow(t) || row.side != side || row.mission != TF_MISSION_AIR_COMBAT || row.planeCount <= 25) continue;
    const int16_t home = row.homeBase;
    // A large carrier force without a valid home cannot be in port, so it counts as at sea.
    if (!IsLocationId(home)) return true;
    // A force 5 from home and bound for home does not count, but one 5 out with another
    // destination does. One still in its home hex does not, whatever its orders.
    const bool away = LocationDistance(t, home) > 9 || row.destination != home;
    if (away && !IsSameHex(t, home)) return true;
  }
  return false;
}

// Finds the base with the most carrier aircraft near the target, apart from the staging and home
// bases, which the callers hand to the builders themselves. Returns 0 when none fits.
int16_t ChooseCoverBase(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return 0;
  const Location& headquarters = gLocations[hq];
  const int32_t range = headquarters.side == 0 ? 150 : 60;
  const int16_t home = GetHomeBase(hq);
  const int16_t month = gCampaignState.month;
  int16_t best = 0;
  for (int16_t b = FIRST_BASE_ID; b <= LAST_BASE_ID; ++b) {
    const Location& row = gLocations[b];
    if (!IsInActiveModule(row.controlTag) || !PassesSeparateHqRule(hq, b)) continue;
    if (b == headquarters.hqBase || b == home || row.carrierAircraft <= 0 || row.side != headquarters.side) continue;
    if (row.hq != hq) {
      // Side 0 shares its bases freely. Side 1 lends a base only when its owner may not commit
      // carriers, or by month: HQ 102 in months 3, 7 and 11, HQ 104 in 1, 5 and 9.
      const bool lent = row.side == 0 || !CarrierCommitAllowed(row.hq) || (hq == 102 && month % 4 == 3) ||
                        (hq == 104 && month % 4 == 1);
      if (!lent) continue;
    }
    if (!WithinBox(b, target, range)) continue;
    // The comparison is strict, so on a tie the lowest base id stays.
    if (best == 0 || row.carrierAircraft > gLocations[best].carrierAircraft) best = b;
  }
  return best;
}

// Returns true once a replenishment force is tied to the carriers. While searching it also sends
// worn-down replenishment forces home, so a call that returns false may still have changed other
// rows.
bool EnsureReplenishmentFor(int16_t tf) {
  if (!IsTaskForceRow(tf)) return false;
  if (HasReplenishmentTaskForceFor(tf)) return true;
  const int16_t homeDistance = IsLocationId(gLocations[tf].homeBase) ? LocationDistance(gLocations[tf].homeBase, tf) : 0;
  int16_t chosen = 0;
  // Costs are distances times 70, so this start value also sets a limit: a total distance of 14
  // costs 980 and can be chosen, 15 costs 1050 and cannot.
  int32_t bestCost = 999;
  for (int16_t j = FIRST_TF_ID; j <= LAST_TF_ID; ++j) {
    Location& row = gLocations[j];
    if (!IsTaskForceRow(j) || !IsInActiveModule(row.controlTag) || !IsLocationValid(j)) continue;
    if (row.missionKind != TF_MISSION_REPLENISHMENT || row.computerControl != 1) continue;
    const int32_t endurance = CalcTaskForceEndurance(j);
    const int16_t home = row.homeBase;
    const int32_t out = IsLocationId(home) ? LocationDistance(home, j) : 0;
    // With an endurance of 1400 a force 20 from home may stay out (1400 is not above 1400), while
    // one 21 away is sent back. Less than a quarter of its cargo left does the same.
    if (out * 70 > endurance || row.cargoLoad < row.cargoCapacity / 4) {
      // Spent or at the end of its range: it goes home.
      if (!IsLocationId(home)) continue;
      row.destination = home;
      row.disbandBase = home;
      row.destX = gLocations[home].x;
      row.destY = gLocations[home].y;
      row.target = 0;
      row.moveGroup = 0;
      row.hasOrderedDestination = 0;
      continue;
    }
    // A helper must be without orders and more than half loaded, which is stricter than the
    // quarter load that lets it stay out.
    if (row.hasOrderedDestination != 0 || row.cargoLoad <= row.cargoCapacity / 2) continue;
    // Adds the carriers' distance from home to the helper's distance from the carriers.
    const int32_t cost = (homeDistance + LocationDistance(j, tf)) * 70;
    if (cost < endurance && cost < bestCost) {
      bestCost = cost;
      chosen = j;
    }
  }
  if (chosen == 0) return false;
  gLocations[chosen].moveGroup = tf;
  // Marks the helper as taken, so that the search for another force passes it over.
  gLocations[chosen].hasOrderedDestination = 1;
  return true;
}

int16_t ChooseReplenishBase(int16_t tf) {
  // Any port will do, near the way on as well as near the force.
  return ChoosePortToRefuelAt(tf, true, 0);
}

// Returns the lead for a cover operation, or 0. The search starts close to the target and widens
// in rounds, and within a round the farthest force inside the limit wins.
int16_t GatherCarriersForCover(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return 0;
  RefreshLocationData();
  SetTraceCode(5501);
  const int16_t stage = PlanStateOfTheatre(hq);
  const int16_t side = gLocations[hq].side;
  const int16_t year = gCampaignState.year;
  int32_t maxDist = 7;
  for (;;) {
    int16_t best = 0;
    int16_t bestDist = 0;
    for (int16_t f = FIRST_TF_ID; f <= LAST_TF_ID; ++f) {
      Location& row = gLocations[f];
      if (!IsTaskForceRow(f)) continue;
      // Carriers go into action without their cargo ships.
      if (row.mission == TF_MISSION_AIR_COMBAT && row.troopsAboard + row.suppliesAboard + row.fuelAboard > 0 &&
          IsLocationId(row.homeBase)) {
        // Done before the other tests, so it reaches any carrier force with cargo and a valid home
        // base, not only this headquarters' own.
        FormTaskForceFromLocationShips(f, row.homeBase);
      }
      if (!IsInActiveModule(row.controlTag) || !PassesSeparateHqRule(hq, f) || row.mission != TF_MISSION_AIR_COMBAT) continue;
      if (HeldOnOwnMission(row, target)) continue;
      if (row.planeCount <= 19 || row.missionKind == FORMED_ESCORT_CARRIER || row.missionKind == 0) continue;
      if (row.replenishTarget >= WORN_OUT || row.side != side || !IsLocationValid(f)) continue;
      if (row.hq != hq && !MayUseOtherHqCarriers(hq, stage)) continue;
      if (row.needsFuel != 0) continue;
      // Written for each force that passes the tests, even one too far away to lead; these rows
      // stay aimed at the target although the function may return 0.
      row.orderedDestination = target;
      row.target = static_cast<uint16_t>(target);
      SetTraceCode(5497);
      const int16_t d = LocationDistance(f, target);
      if (d > bestDist && d < maxDist) {
        best = f;
        bestDist = d;
      }
    }
    if (best >= 1) {
      SetTraceCode(5499);
      return best;
    }
    // Limits the search to one round for side 1, except for HQs 103 and 104 before year 44 and HQ
    // 102 after year 43. HQs 103 and 104 go on until the limit reaches 90, the others until 70.
    const bool widenFar = maxDist < 90 && (hq == 103 || hq == 104) && year < 44;
    const bool widen = maxDist < 70 && (side == 0 || (hq == 102 && year > 43));
    if (!widenFar && !widen) break;
    // More than doubles the limit: 7 becomes 14 plus the roll, so only a few rounds are needed.
    maxDist = RollRandomOneTo(6) + 2 * maxDist;
  }
  SetTraceCode(5499);
  return 0;
}

void AssignCarrierCover(int16_t hq, int16_t target) {
  TickUserInterface();
  if (!IsLocationId(hq) || NeverCovers(hq) || !IsUsableTarget(target)) return;
  const Location& headquarters = gLocations[hq];
  // An enemy target with an air balance of 200 or more is left alone.
  if (SideOf(target) != headquarters.side && gLocations[target].airBalance > 199) return;
  const int16_t enemy = headquarters.side == 0 ? 1 : 0;
  // While the enemy has no carriers at sea, a headquarters acts on one day in seven. For HQ 102
  // the remainder is 4, so days 4, 11, 18 and 25.
  if (!SideHasCarriersAtSea(enemy) && gCampaignState.day % 7 != hq % 7) return;
  const int16_t home = GetHomeBase(hq);
  const int16_t stage = headquarters.hqBase;
  const int16_t supplyBase = headquarters.hqPlanBase;
  gExactCompositionMode = 0;
  gCoverTarget = home;
  int16_t base = 0;
  // A supply base with carriers is used first, and gCoverTarget then stays at the home base; only
  // a base from ChooseCoverBase moves it.
  if (IsBaseId(supplyBase) && gLocations[supplyBase].carrierAircraft >= 1) {
    base = supplyBase;
  } else {
    base = ChooseCoverBase(hq, target);
    if (base >= 1) gCoverTarget = base;
  }
  FormCarrierTaskForce(hq, stage, base);
  TickUserInterface();
  FormCarrierTaskForce(hq, stage, home);
  TickUserInterface();
  // The cover base steers only the formations above. Left set, it would outlive this step
  // and a later builder that does not set its own would measure its range to this base.
  gCoverTarget = 0;
  gSelectedTaskForce = 0;
  const int16_t lead = GatherCarriersForCover(hq, target);
  // Also catches a result of 0. A lead already under orders is left to them, and no cover pass is
  // run.
  if (lead < FIRST_TF_ID || gLocations[lead].hasOrderedDestination == 1) return;
  // Stores 0 when no operation is bound for the target, which clears an older link.
  gLocations[lead].coveredOperationTf = OperationBoundFor(hq, target);
  RunCoverPass({hq, target, CoverVariant::Assign, lead, stage, FallbackHome(hq, home)});
}

int16_t PlanCarrierCover(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return 0;
  // Runs before the checks below, so a friendly target gets its air groups shifted even when no
  // carriers may cover it.
  if (IsSameSide(hq, target) == SIDE_SAME) ShiftAirGroupsForCover(target, hq);
  if (NeverCovers(hq) || !IsUsableTarget(target)) return 0;
  // A headquarters that may not commit still gets the lighter assignment. The result is 0 even if
  // that sent carriers out, so 0 does not mean that nothing was ordered.
  if (!CarrierCommitAllowed(hq)) {
    AssignCarrierCover(hq, target);
    return 0;
  }
  const Location& headquarters = gLocations[hq];
  const int16_t home = GetHomeBase(hq);
  const int16_t stage = headquarters.hqBase;
  const int16_t supplyBase = headquarters.hqPlanBase;
  gExactCompositionMode = 0;
  gCoverTarget = home;
  int16_t base = 0;
  if (IsBaseId(supplyBase) && gLocations[supplyBase].carrierAircraft > 0) {
    base = supplyBase;
  } else {
    base = ChooseCoverBase(hq, target);
    if (base >= 1) {
      gCoverTarget = base;
      // Reserved ships are opened up when the carriers come from a base other than the supply
      // base; the borrowed base below does the same.
      gAllowReservedShips = 1;
    }
  }
  if (base < 1) {
    base = BorrowedCarrierBase(hq);
    if (base >= 1) gAllowReservedShips = 1;
  }
  if ((hq == 103 || hq == 104) && gCampaignState.year == 43) gAllowReservedShips = 1;
  FormCarrierTaskForce(hq, stage, home);
  FormCarrierTaskForce(hq, base, home);
  // Away from the supply base the builder runs a second time in idle ship mode, which is switched
  // off again straight after.
  if (base != supplyBase) {
    gIdleShipFormationMode = 1;
    FormCarrierTaskForce(hq, base, home);
    gIdleShipFormationMode = 0;
  }
  const int16_t fallback = FallbackHome(hq, home);
  // Reset before gathering and before the early return, so that no way out leaves reserved ships
  // open to later builders.
  gAllowReservedShips = 0;
  gCoverTarget = 0;
  gSelectedTaskForce = 0;
  const int16_t lead = GatherCarriersForCover(hq, target);
  if (lead < FIRST_TF_ID) return 0;
  gLocations[lead].coveredOperationTf = OperationBoundFor(hq, target);
  RunCoverPass({hq, target, CoverVariant::Plan, lead, stage, fallback});
  TickUserInterface();
  // Reports that a lead was found and the pass was run; the pass's own result is not used.
  return 1;
}

bool AssignEscortCarrierCover(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || NeverCovers(hq) || !IsUsableTarget(target)) return false;
  const Location& headquarters = gLocations[hq];
  const int16_t home = GetHomeBase(hq);
  const int16_t stage = headquarters.hqBase;
  // Without a cover base the escort carriers form at the escort point alone; those at
  // home form with the staging base's below.
  int16_t base = ChooseCoverBase(hq, target);
  // When the enemy holds the air over the chosen base, the home base takes its place. A result of
  // 0 passes through unchanged.
  if (IsBaseId(base) && gLocations[base].airBalance < 0) base = home;
  const int16_t hqTarget = static_cast<int16_t>(headquarters.target);
  const int16_t operation = headquarters.operationTaskForce;
  int16_t point = 0;
  // The escort point is the operation's task force if it is under way to the headquarters' target.
  // Otherwise it is the staging base when the target's threat is below its garrison value, and the
  // headquarters' target when it is not.
  if (IsTaskForceRow(operation) && gLocations[operation].destination != gLocations[operation].homeBase &&
      gLocations[operation].destination == hqTarget) {
    point = operation;
  } else if (gLocations[target].threat < gLocations[target].garrisonValue) {
    point = stage;
  } else {
    point = hqTarget;
  }
  gExactCompositionMode = 0;
  gAllowReservedShips = 1;
  gCoverTarget = home;
  FormEscortCarrierTaskForce(hq, point, base);
  FormEscortCarrierTaskForce(hq, stage, home);
  gAllowReservedShips = 0;
  // As in AssignCarrierCover: the cover base is for these formations only.
  gCoverTarget = 0;
  gSelectedTaskForce = 0;
  // The point travels in the lead field, and the escort carriers join it only when it is a task
  // force.
  return RunCoverPass({hq, target, CoverVariant::Escort, point, stage, FallbackHome(hq, home)});
}

int16_t ChooseBaseNearEnemyCarriers(int16_t hq, int16_t enemy) {
  if (!IsLocationId(hq) || !IsLocationId(enemy)) return 0;
  // The headquarters' own target is the one to beat: a base replaces it only by being strictly
  // nearer to the enemy. Without a valid target any qualifying base can win, and 0 comes back if
  // there is none.
  int16_t best = static_cast<int16_t>(gLocations[hq].target);
  if (!IsLocationId(best)) best = 0;
  int16_t bestDist = best >= 1 ? LocationDistance(best, enemy) : INT16_MAX;
  for (int16_t b = FIRST_BASE_ID; b <= LAST_BASE_ID; ++b) {
    const Location& row = gLocations[b];
    if (row.hq != hq || row.side == gLocations[enemy].side || row.airfield <= 1 || row.type != LOC_TYPE_BASE) continue;
    if (!IsLocationValid(b)) continue;
    const int16_t d = LocationDistance(b, enemy);
    if (d < bestDist) {
      best = b;
      bestDist = d;
    }
  }
  return best;
}

void ChooseCarrierCoverTarget(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t plan = gLocations[hq].hqPlan;
  if (plan != 2 && plan != 3 && plan != 9 && plan != 10) return;
  const int16_t side = gLocations[hq].side;
  int16_t enemy = 0;
  // Doubles as a threshold and a running maximum: the first enemy force needs at least 51 planes,
  // and a later one must have more than the best so far.
  int16_t mostPlanes = 50;
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    const Location& row = gLocations[t];
    if (!IsTaskForceRow(t) || row.side == side || row.mission != TF_MISSION_AIR_COMBAT) continue;
    // A force that has not been detected is ignored, so the choice rests only on enemy carriers
    // the side has noticed.
    if (row.peakDetectionLevel == 0 || row.replenishTarget >= WORN_OUT || row.planeCount <= mostPlanes) continue;
    const int16_t theatre = GetLocationTheatre(t);
    if (theatre != 2 && theatre != 3 && theatre != 4 && theatre != 9 && theatre != 10 && theatre != 11) continue;
    if (!IsLocationValid(t)) continue;
    enemy = t;
    mostPlanes = row.planeCount;
  }
  if (enemy == 0) return;
  const int16_t base = ChooseBaseNearEnemyCarriers(hq, enemy);
  if (base >= 1) AssignCarrierCover(hq, base);
}

void ScriptedCarrierCover(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const Location& headquarters = gLocations[hq];
  const int32_t own = SumSideCarrierAirCapacity(headquarters.side, 20, 1);
  const int32_t enemy = SumSideCarrierAirCapacity(headquarters.side == 0 ? 1 : 0, 20, 1);
  // Strength ratio in tenths, where the added 1 prevents a division by zero. Own 400 against 199
  // gives 20 and goes on; against 200 it gives 19 and stops below.
  const int32_t ratio = own * 10 / (enemy + 1);
  if (SideOf(target) == headquarters.side || headquarters.carrierAirAvailable < gLocations[target].airBalance) return;
  if (ratio <= 19) return;
  // A lightly defended target may be exchanged for another enemy base: one with no planes is more
  // likely to be replaced than one with 20. PlanCarrierCover checks the id that comes back.
  if (gLocations[target].planeCount < RollRandomOneTo(25)) target = FindBestEnemyBaseNear(hq, target);
  PlanCarrierCover(hq, target);
}

void SupportInvasionAtSea(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const int32_t ground = OwnGroundStrengthBoundForHex(target);
  const Location& headquarters = gLocations[hq];
  const Location& place = gLocations[target];
  if (place.side == headquarters.side || headquarters.carrierAirAvailable < place.airBalance) return;
  // Planes and ground strength count together: 20 and 4 make 24 and end the call, 20 and 5 go on.
  if (place.planeCount + ground <= 24 || place.x <= 15) return;
  AssignCarrierCover(hq, target);
  // Has to follow AssignCarrierCover, which clears gCoverTarget after its own formations; set
  // earlier, it could be lost before the bombardment force is built.
  gCoverTarget = target;
  gSelectedTaskForce = 0;
  FormBombardmentTaskForce(hq, headquarters.hqPlanBase, GetHomeBase(hq));
  gCoverTarget = 0;
  // Copied before the selection is cleared, because the builder reports its force only through
  // that global.
  const int16_t formed = gSelectedTaskForce;
  gSelectedTaskForce = 0;
  if (!IsTaskForceRow(formed)) return;
  Location& force = gLocations[formed];
  force.destination = target;
  force.homeBase = headquarters.hqBase;
  SetLocationDestination(formed, target);
  force.moveGroup = 0;
  force.retirement = 0;
  RouteTaskForceForFuel(formed);
}

// Answers whether the force has support for its destination. Against a defended enemy place it
// tries to arrange carrier cover; in other cases it looks for friendly surface warships already
// going along.
bool ConsiderCarrierCoverForTaskForce(int16_t tf) {
  if (!IsTaskForceRow(tf)) return false;
  const Location& force = gLocations[tf];
  const int16_t a = force.destination;
  if (!IsLocationId(a)) return false;
  const Location& place = gLocations[a];
  if (place.side != force.side && place.planeCount + place.airBalance > 0 && gCampaignState.turn > 5) {
    // Carriers are committed only once the plan for the theatre the force is in is being carried
    // out.
    if (PlanStateOfTheatre(tf) < PLAN_EXECUTING) return false;
    return PlanCarrierCover(force.hq, a) != 0;
  }
  const int16_t direct = LocationRouteLength(tf, a);
  for (int16_t i = FIRST_TF_ID; i <= LAST_TF_ID; ++i) {
    const Location& row = gLocations[i];
    // The force itself is not its own cover: counting it would let a lone bombardment
    // force sail into enemy air without carriers.
    if (i == tf || !IsTaskForceRow(i) || row.side != force.side) continue;
    if (row.heavyShips + row.destroyers < 3 || row.needsFuel != 0) continue;
    // A supporter away from both the force and the destination must be in no move group and have a
    // route no longer than the force's own. A follower of this force therefore counts only in one
    // of those two hexes.
    if (!IsSameHex(i, tf) && !IsSameHex(i, a) && (row.moveGroup > 0 || LocationRouteLength(i, a) > direct)) continue;
    const bool withIt = row.moveGroup == tf || row.destination == a;
    if (withIt && (row.mission == TF_MISSION_SURFACE_COMBAT || row.mission == TF_MISSION_BOMBARDMENT)) return true;
  }
  return false;
}

void PositionTaskForcesNear(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  RefreshLocationData();
  const Location& headquarters = gLocations[hq];
  // Fills an empty hqBase on the target's own row; a value already there is kept.
  if (gLocations[target].hqBase < 1) gLocations[target].hqBase = headquarters.hqBase;
  // If the staging base is not a valid location, this becomes the largest distance and no
  // transport is too far away to lead.
  const int16_t reach = Distance(headquarters.hqBase, target);
  int16_t lead = 0;
  int16_t leadDist = -1;
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    Location& row = gLocations[t];
    if (!IsTaskForceRow(t) || !IsInActiveModule(row.controlTag) || row.hq != hq || row.side != headquarters.side) continue;
    if (row.mission != TF_MISSION_TRANSPORT || row.missionKind != FORMED_AMPHIBIOUS || row.orderedDestination != target) continue;
    if (row.troopsAboard <= 999 || row.replenishTarget >= WORN_OUT || !IsLocationValid(t)) continue;
    row.target = static_cast<uint16_t>(target);
    const int16_t d = LocationDistance(t, target);
    // Looks for the farthest transport still within reach, so that the lead does not run ahead of
    // the others. The start value of -1 lets one already at the target qualify.
    if (d > reach || d <= leadDist) continue;
    // A farther force takes over only with more than half the troops of the present lead: against
    // 6000 aboard, 3000 is refused and 3001 accepted.
    if (lead != 0 && row.troopsAboard <= gLocations[lead].troopsAboard / 2) continue;
    lead = t;
    leadDist = d;
  }
  if (lead == 0) return;
  Location& first = gLocations[lead];
  first.moveGroup = 0;
  first.destination = target;
  first.hasOrderedDestination = 1;
  first.retirement = 1;
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    Location& row = gLocations[t];
    if (t == lead || !IsTaskForceRow(t) || !IsInActiveModule(row.controlTag) || row.hq != hq) continue;
    if (row.orderedDestination != target || row.mission == TF_MISSION_AIR_COMBAT || row.mission == TF_MISSION_REPLENISHMENT) continue;
    if (row.replenishTarget >= WORN_OUT || row.side != headquarters.side || !IsLocationValid(t)) continue;
    row.target = static_cast<uint16_t>(target);
    // Forces within 4 of the target keep their present group, so those about to arrive are not
    // drawn back to the lead.
    if (LocationDistance(t, target) > 4) row.moveGroup = lead;
  }
}
