#include "ai/planning/hq_naval_steps.h"

#include <array>
#include <cstdint>

#include "ai/operations/ai_operation_services.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/pt_boats_and_barges.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/task_force_housekeeping.h"
#include "turn/bulk_cargo.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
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

uint8_t gRelocateForObjective = 0;

namespace {

constexpr int32_t ORDER_MESSAGE = 9;
constexpr uint8_t BARGE_FORMATION = 12;
// Task forces docked this far out in the table are not held at a big port.
constexpr int16_t DOCKED_ELSEWHERE = 900;
// A port this large keeps its own docked task forces.
constexpr int16_t BIG_PORT = 10;
// A refuelling task force stays where the fuel is when the active base has this much less.
constexpr int32_t FUEL_SURPLUS = 9999;

// Theatre headquarters whose ships all gather at one fixed base.
constexpr int16_t NORTHERN_BASE = 342;
constexpr int16_t ALLIED_MAIN_BASE = 852;
constexpr int16_t ALLIED_MAIN_HQ = 100;
// A headquarters that also runs the bases of a neighbouring one.
constexpr int16_t SHARING_HQ = 104;
constexpr int16_t SHARED_HQ = 110;

// The forward bases that take surplus ships of an Allied headquarters.
constexpr int16_t FORWARD_BASE = 839;
constexpr int16_t SHARING_FORWARD_BASE = 780;
constexpr int16_t AUSTRALIAN_HOME_BASE = 473;

// Ship-tally margins of the base build-up.
constexpr int64_t STAGE_LIFT_SURPLUS = 15000;
constexpr int64_t STAGE_LIFT_SHORTAGE = 5000;
constexpr int64_t HQ_AMPHIB_SURPLUS = 10000;
constexpr int64_t HQ_AMPHIB_SHORTAGE = 10000;
constexpr int64_t HQ_CARGO_SURPLUS = 15000;
constexpr int64_t HQ_CARGO_SHORTAGE = 7500;
constexpr int64_t HOME_LIFT_LEAD = 20000;
constexpr int64_t LIFT_MARGIN = 5000;

// The war's opening moves.
constexpr int16_t JAPANESE_STRIKE_FORCE = 7505;
constexpr int16_t FLEEING_TASK_FORCES[] = {8005, 8006};
constexpr int16_t FLEET_REFUGE = 802;
constexpr int16_t ISLAND_HQS[] = {108, 107};
constexpr int16_t ISLAND_COMMAND = 107;
constexpr int16_t ISLAND_OBJECTIVE = 540;
constexpr int16_t WITHDRAWAL_BASE = 615;
constexpr int16_t WITHDRAWAL_FILL = 100;
constexpr int16_t WITHDRAWAL_REACH = 5;
constexpr uint16_t STAY_BEHIND_UNIT_TYPE = 115;
constexpr int16_t ALLIED_EAST_THEATRE = 9;
constexpr int16_t ALLIED_ISLAND_THEATRE = 11;

// Transports bound for a dangerous base.
constexpr int16_t TRANSPORT_REVIEW_MONTH = 7;
constexpr int16_t SAFE_REMOTENESS = 12;
constexpr uint8_t MARK_DIVERTED = 1;
constexpr uint8_t MARK_KEEP_GOING = 2;

bool IsAnnounced() { return gComputerSide == AI_PLAYS_BOTH; }

bool IsComputerPlaying(int16_t side) { return gComputerSide == side || gComputerSide == AI_PLAYS_BOTH; }

bool IsZoneGiven(int16_t theatre) { return gCampaignState.zoneComputerControl[theatre - 1] != 0; }

bool IsTaskForceRow(int16_t tf) { return gLocations[tf].type == LOC_TYPE_TASK_FORCE; }

// A base short of supply or fuel, counting what is under way, while the enemy rules its air.
bool IsShortUnderEnemyAir(int16_t base) {
  if (!IsLocationId(base)) return false;
  const Location& b = gLocations[base];
  const bool shortOfSupply = int64_t{SumSupplyEnRoute(base)} + b.supply < b.suppliesRequired;
  const bool shortOfFuel = int64_t{SumFuelEnRoute(base)} + b.fuel < b.fuelRequested;
  return (shortOfSupply || shortOfFuel) && b.airBalance < 0;
}

bool IsUnusable(int16_t base) { return base < 1 || IsShortUnderEnemyAir(base); }

struct HqBases {
  int16_t home = 0;
  int16_t stage = 0;
  int16_t supply = 0;
  int16_t active = 0;
};

// The home, stage, supply and active bases the headquarters' ships gather at; `t` is
// the enemy target (or the headquarters) a new stage base is chosen against.
HqBases ChooseGatheringBases(int16_t hq, int16_t t) {
  const Location& h = gLocations[hq];
  for (const int16_t fixed : {NORTHERN_BASE, ALLIED_MAIN_BASE}) {
    const bool served = fixed == NORTHERN_BASE ? (hq == 2 || hq == 7 || hq == 3) : hq == ALLIED_MAIN_HQ;
    // The validity test comes first: it lays out the base's map slot for every caller.
    if (IsLocationValid(fixed) && served) return {fixed, fixed, fixed, fixed};
  }
  HqBases b;
  b.home = GetHomeBase(hq);
  b.stage = h.hqBase >= 1 ? h.hqBase : b.home;
  b.supply = h.hqPlanBase >= 1 ? h.hqPlanBase : b.home;
  ShowEventMessage(b.stage, ORDER_MESSAGE, "%.20s %s SHIPS RELOCATE TO ACTIVE BASES", h.name, UnitTypeNameOf(hq));
  b.active = b.stage;
  if (IsUnusable(b.active)) b.active = ChooseStageBase(hq, t);
  if (IsUnusable(b.active)) b.active = b.supply;
  if (IsUnusable(b.active)) b.active = b.home;
  return b;
}

// The base loop leaves the headquarters' own gathering bases alone, except that an
// objective's gathering draws ships from every base but the stage base.
bool IsSkippedGatheringBase(int16_t b, const HqBases& bases, int16_t t) {
  if (gRelocateForObjective == 1 && b != bases.stage) return false;
  return b == bases.home || b == bases.supply || b == bases.stage || b == gLocations[t].hqBase;
}

bool IsRunBy(int16_t b, int16_t hq) {
  const int16_t owner = gLocations[b].hq;
  return owner == hq || (owner == SHARED_HQ && hq == SHARING_HQ);
}

// Re-homes the task forces based at b: troop convoys go on to their final destination
// when it lies under the active base's headquarters; the rest take the active base as
// home (or stay to refuel where the fuel is).
void RehomeTaskForcesOf(int16_t hq, int16_t b, const HqBases& bases) {
  const Location& base = gLocations[b];
  const Location& active = gLocations[bases.active];
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& t = gLocations[tf];
    if (!IsTaskForceRow(tf) || t.homeBase != b || t.side != gLocations[hq].side) continue;
    if (base.port >= BIG_PORT && t.replenishTarget >= DOCKED_ELSEWHERE) continue;
    if (!IsInActiveModule(t.controlTag) || t.missionKind == BARGE_FORMATION) continue;
    if (t.troopsAboard > 0) {
      t.moveGroup = 0;
      if (IsSameHex(tf, b)) DisbandTaskForcesAtBase(b, 0);
      const int16_t finalStop = t.orderedDestination;
      // The disbanding may have dissolved this task force.
      if (!IsTaskForceRow(tf) || !IsLocationId(finalStop)) continue;
      if (active.hq == gLocations[finalStop].hq && !IsSameHex(tf, finalStop)) {
        t.homeBase = finalStop;
        t.destination = finalStop;
        SetLocationDestination(tf, finalStop);
      }
    } else if (t.needsFuel != 0 && int64_t{base.fuel} - active.fuel > FUEL_SURPLUS && t.carrier < 1) {
      t.refuelAt = b;
      t.destination = b;
      t.disbandBase = bases.stage;
      t.homeBase = bases.stage;
      SetLocationDestination(tf, b);
    } else {
      t.disbandBase = bases.active;
      t.homeBase = bases.active;
    }
  }
}

void GatherShipsOfBase(int16_t hq, int16_t b, const HqBases& bases) {
  ClearTaskForceShipFlags(b);
  TickUserInterface();
  DisbandIdleTaskForcesAtBase(hq, b);
  TickUserInterface();
  gLocations[b].hasOrderedDestination = 0;
  gCoverTarget = bases.stage;
  RehomeTaskForcesOf(hq, b, bases);
  TickUserInterface();
  FormSubPatrolsForBase(hq, b, bases.stage);
  TickUserInterface();
  gOperationFormationFlag = 1;
  for (void (*relocate)(int16_t, int16_t, int16_t) :
       {RelocateReplenishmentShips, RelocateCarriers, MoveShipsBetweenBases, RelocateFastTransports}) {
    relocate(hq, b, bases.stage);
    TickUserInterface();
  }
  RelocateTransportShips(hq, b, bases.stage, bases.active);
  TickUserInterface();
  RelocateAswShips(hq, b, bases.stage);
  TickUserInterface();
  gOperationFormationFlag = 0;
  gIdleShipFormationMode = 1;
  ComputeBaseShippingCapacity(b);
  TickUserInterface();
}

// The forward base that takes an Allied headquarters' surplus ships; the home base when
// none is safe enough.
int16_t ChooseForwardBase(int16_t hq, int16_t home) {
  const Location& h = gLocations[hq];
  int16_t fwd = FORWARD_BASE;
  if (hq == SHARING_HQ && IsSameSide(hq, SHARING_FORWARD_BASE) == SIDE_SAME &&
      gLocations[SHARING_FORWARD_BASE].airBalance > 50) {
    fwd = SHARING_FORWARD_BASE;
  }
  const bool held = h.side == SIDE_ALLIED && home != AUSTRALIAN_HOME_BASE && gLocations[fwd].side == h.side &&
                    gLocations[fwd].airBalance >= 50;
  return held ? fwd : home;
}

// Where a lift surplus goes and where a shortage is made up from.
struct LiftMoves {
  int16_t surplusFrom;
  int16_t surplusTo;
  int16_t shortageFrom;
  int16_t shortageTo;
};

// Amphibious or cargo lift: a surplus over the wanted level (or over `lead`) moves
// forward, a shortage is made up from home.
template <typename Relocate>
void BalanceLift(int16_t hq, Relocate relocate, int64_t present, int64_t wanted, int64_t surplus,
                 int64_t shortage, int64_t lead, const LiftMoves& moves) {
  if (present > wanted + surplus || present > lead) {
    relocate(hq, moves.surplusFrom, moves.surplusTo, static_cast<int32_t>(present - wanted - LIFT_MARGIN));
  } else if (present < wanted - shortage) {
    relocate(hq, moves.shortageFrom, moves.shortageTo, static_cast<int32_t>(wanted - present + LIFT_MARGIN));
  }
}

}  // namespace

void RunRoutineNavalOperations(int16_t hq) {
  if (!IsLocationId(hq)) return;
  if (IsAnnounced()) ShowEventMessage(hq, ORDER_MESSAGE, "ROUTINE NAVAL OPERATIONS");
  for (void (*step)(int16_t) : {OrderMinelaying, DeliverShipCargo, OrderEvacuation, OrderEmergencySupply,
                                ReturnIdleTaskForcesToPort, RelocateShipsToActiveBases}) {
    step(hq);
    TickUserInterface();
  }
}

void RelocateShipsToActiveBases(int16_t hq) {
  if (!IsLocationId(hq) || gCampaignState.turn < 2) return;
  RelocateBarges(hq);
  TickUserInterface();
  const Location& h = gLocations[hq];
  const int16_t target = static_cast<int16_t>(h.target);
  const int16_t t = IsLocationId(target) && IsSameSide(target, hq) == SIDE_DIFFERENT ? target : hq;
  const HqBases bases = ChooseGatheringBases(hq, t);
  TickUserInterface();
  // Without any base of its own the headquarters has nowhere to gather its ships.
  if (!IsLocationId(bases.active) || !IsLocationId(bases.stage)) return;
  RelocateShipsToActiveBase(hq, bases.home, bases.stage);
  TickUserInterface();
  gIdleShipFormationMode = 1;
  for (int16_t b = FIRST_BASE_ID; b < FIRST_UNIT_ID; ++b) {
    if (IsSameSide(b, hq) == SIDE_DIFFERENT || gLocations[b].shipCount <= 0) continue;
    if (IsSkippedGatheringBase(b, bases, t) || !IsRunBy(b, hq)) continue;
    GatherShipsOfBase(hq, b, bases);
  }
  gIdleShipFormationMode = 0;
  gSelectedTaskForce = 0;
  // The base loop points the cover at the stage base; left set, it would steer the
  // next headquarters' task-force formations, which expect no cover target at rest.
  gCoverTarget = 0;
  ComputeBaseShippingCapacity(bases.stage);
}

void BuildUpHqBases(int16_t hq) {
  if (!IsLocationId(hq)) return;
  RelocateShipsToActiveBases(hq);
  const int16_t home = GetHomeBase(hq);
  const int16_t stage = gLocations[hq].hqBase;
  // Without a home and a stage base there is nothing to balance between.
  if (!IsLocationId(home) || !IsLocationId(stage)) return;
  const int16_t fwd = ChooseForwardBase(hq, home);
  const Location& h = gLocations[hq];
  const Location& a = gLocations[stage];
  const Location& homeRow = gLocations[home];
  const bool hqIsStage = hq == stage;

  if (!hqIsStage && (h.carrierAircraft < 1 || (h.destroyers > 20 && h.heavyShips > 8))) {
    RelocateHeavyCombatShips(hq, hq, stage);
    RelocateCombatShips(hq, hq, stage);
  } else if (h.carrierAircraft > 40 && h.destroyers < 9) {
    RelocateHeavyCombatShips(hq, home, hq);
    RelocateCombatShips(hq, home, hq);
  }

  if (a.heavyShips > 2 * a.heavyShipQuota) {
    RelocateHeavyCombatShips(hq, stage, fwd);
  } else if (a.heavyShipQuota > a.heavyShips) {
    RelocateHeavyCombatShips(hq, home, stage);
  }

  // At the stage base a surplus goes forward and a shortage comes from home. The
  // headquarters' own amphibious figures decide moves that act on the stage base.
  const LiftMoves stageMoves{stage, fwd, home, stage};
  constexpr int64_t NO_LEAD = INT64_MAX;
  BalanceLift(hq, RelocateAmphibiousShips, a.portTroopLift, a.sealiftQuota, STAGE_LIFT_SURPLUS, STAGE_LIFT_SHORTAGE,
              NO_LEAD, stageMoves);
  if (!hqIsStage) {
    BalanceLift(hq, RelocateAmphibiousShips, h.portTroopLift, h.sealiftQuota, HQ_AMPHIB_SURPLUS, HQ_AMPHIB_SHORTAGE,
                int64_t{homeRow.portTroopLift} + HOME_LIFT_LEAD, stageMoves);
  }
  BalanceLift(hq, RelocateCargoShips, a.portCargoCapacity, a.cargoQuota, STAGE_LIFT_SURPLUS, STAGE_LIFT_SHORTAGE,
              NO_LEAD, stageMoves);
  if (!hqIsStage) {
    BalanceLift(hq, RelocateCargoShips, h.portCargoCapacity, h.cargoQuota, HQ_CARGO_SURPLUS, HQ_CARGO_SHORTAGE,
                int64_t{homeRow.portCargoCapacity} + HOME_LIFT_LEAD, LiftMoves{hq, fwd, home, hq});
  }

  if (a.destroyers > 2 * a.destroyerQuota) {
    RelocateCombatShips(hq, stage, fwd);
  } else if (a.destroyerQuota > a.destroyers) {
    RelocateCombatShips(hq, home, stage);
  }

  if (a.escortShips > a.escortQuota) {
    RelocateEscortShips(hq, stage, home);
  } else if (a.escortShips < a.escortQuota) {
    RelocateEscortShips(hq, home, stage);
  }
  if (!hqIsStage) {
    if (h.escortShips > h.escortQuota) {
      RelocateEscortShips(hq, hq, a.escortShips < a.escortQuota ? stage : home);
    } else if (h.escortShips < h.escortQuota) {
      RelocateEscortShips(hq, home, hq);
    }
  }
}

void RunObjectiveNavalSupport(int16_t hq, int16_t objective) {
  if (!IsLocationId(hq)) return;
  const int16_t home = GetHomeBase(hq);
  ChooseCarrierCoverTarget(hq);
  CounterEnemyLanding(hq);
  StageHeavyCombatShips(hq, objective);
  DivertSurfaceCombatTaskForce(hq, objective);
  RelocateTransportShips(hq, objective, home, home);
  gRelocateForObjective = 1;
  RelocateShipsToActiveBases(hq);
  gRelocateForObjective = 0;
  RunFinalNavalOperations(hq);
}

void RunEarlyWarAlliedMoves() {
  const CampaignState& c = gCampaignState;
  if (c.year > 41 || c.day > 15 || c.turn > 8 || gAiActingSide != SIDE_ALLIED) return;
  if (IsZoneGiven(ALLIED_EAST_THEATRE) || IsComputerPlaying(SIDE_ALLIED)) {
    if (IsLocationValid(JAPANESE_STRIKE_FORCE)) {
      for (const int16_t tf : FLEEING_TASK_FORCES) {
        // Only a task force still at sea can be ordered.
        if (!IsTaskForceRow(tf) || gLocations[tf].side != SIDE_ALLIED) continue;
        Location& row = gLocations[tf];
        row.hasOrderedDestination = 1;
        row.destination = FLEET_REFUGE;
        row.homeBase = FLEET_REFUGE;
        row.homeX = 0;
        row.homeY = 0;
        SetLocationDestination(tf, FLEET_REFUGE);
      }
    }
  }
  if (!IsZoneGiven(ALLIED_ISLAND_THEATRE) && !IsComputerPlaying(gAiActingSide)) return;
  for (const int16_t hq : ISLAND_HQS) {
    Location& h = gLocations[hq];
    if (IsLocationId(h.hqBase)) gLocations[h.hqBase].hq = ISLAND_COMMAND;
    h.hqBase = ISLAND_OBJECTIVE;
    h.hqPlanBase = ISLAND_OBJECTIVE;
    h.target = ISLAND_OBJECTIVE;
    gRelocateForObjective = 1;
    RelocateShipsToActiveBases(hq);
    gLocations[ISLAND_OBJECTIVE].hq = hq;
  }
  gRelocateForObjective = 0;
  const Location& refuge = gLocations[WITHDRAWAL_BASE];
  // The withdrawal needs its refuge on the map.
  if (refuge.x < 1 || refuge.y < 1) return;
  FloodFillMoveCosts(refuge.x, refuge.y, WITHDRAWAL_FILL, 0, gLocations[ISLAND_COMMAND].side);
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.side != SIDE_ALLIED || FillValueAtLocation(id) <= WITHDRAWAL_REACH) continue;
    if (row.unitType == STAY_BEHIND_UNIT_TYPE || IsSameHex(id, WITHDRAWAL_BASE)) continue;
    MarchUnitOntoObjective(id, WITHDRAWAL_BASE, ISLAND_COMMAND);
  }
}

void ReviewTransportTaskForces(int16_t side) {
  if (side == SIDE_ALLIED && GetMonthIndex() < TRANSPORT_REVIEW_MONTH) return;
  std::array<uint8_t, MAX_LOCATIONS> marks{};
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& t = gLocations[tf];
    if (!IsTaskForceRow(tf)) continue;
    if (!IsComputerPlaying(side) && t.controlTag < 1) continue;
    if (t.side != side || t.mission != TF_MISSION_TRANSPORT || t.moveGroup >= 1) continue;
    const int16_t x = t.orderedDestination;
    const int16_t d = t.destination;
    if (!IsLocationId(x)) continue;
    const Location& dest = gLocations[x];
    const bool danger = IsEnemySurfaceForceAtHex(x, side) || (dest.side != side && dest.airBalance > 0) ||
                        (dest.side == side && dest.airBalance < 0);
    if (!danger) continue;
    if (d != x && IsBaseId(d) && gLocations[d].side == side && gLocations[d].airBalance > 0 &&
        !IsEnemySurfaceForceAtHex(d, side)) {
      continue;
    }
    const int16_t theatre = GetLocationTheatre(tf);
    if (marks[x] == MARK_KEEP_GOING || ConsiderCarrierCoverForTaskForce(tf) || dest.rearDepth > SAFE_REMOTENESS) {
      marks[x] = MARK_KEEP_GOING;
      SetLocationDestination(tf, x);
      continue;
    }
    const int16_t hq = t.hq;
    int16_t a = IsLocationId(hq) ? gLocations[hq].hqBase : int16_t{0};
    // Without any base to return to the transport sails on as it was.
    if (IsLocationId(a) && gLocations[a].side == side && gLocations[a].airBalance > 0) {
      t.homeBase = a;
    } else {
      a = t.homeBase;
    }
    if (!IsLocationId(a)) continue;
    t.target = 0;
    t.destination = a;
    t.orderedDestination = a;
    SetLocationDestination(tf, a);
    const bool planExecuting = theatre >= 1 && theatre < HQ_PLAN_COUNT && gHqPlans[theatre].state >= PLAN_EXECUTING;
    if (marks[a] == 0 && planExecuting && gLocations[a].planeCount + gLocations[a].airBalance < 1) {
      DivertSurfaceCombatTaskForce(hq, x);
      marks[x] = MARK_DIVERTED;
    } else {
      RedirectCarrierForcesTo(side, x);
      gOperationFormationFlag = 1;
      OrderBombardment(hq, x);
      gOperationFormationFlag = 0;
    }
  }
}
