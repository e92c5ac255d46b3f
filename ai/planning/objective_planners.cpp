#include "ai/planning/objective_planners.h"

#include <initializer_list>
#include <span>

#include "ai/operations/air_raids.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/objective_lists.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/scripted_operations.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_merges.h"
#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_list_step.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/routine_land_operations.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

// The theatres' rear base, where the steps fall back to when they hold nothing nearer.
constexpr int16_t MAIN_BASE = 342;
// Where the area steps gather their ships for the objective.
constexpr int16_t GATHER_POINT = 669;
// Theatre 2's command location, whose target and stage base theatre 3 follows.
constexpr int16_t HQ2_COMMAND = 20;

void SetPlanState(int16_t theatre, int16_t state) { gHqPlans[theatre].state = state; }

// The settings and stage base of an area step.
struct AreaStep {
  int16_t theatre;    // plan record the command location is filed under
  int16_t command;    // K
  int16_t objective;  // D: the base the command works from
  std::span<const AreaObjectiveRow> table;
};

// Files the command location under its theatre with the main base and its supply base.
void FileAreaCommand(const AreaStep& step) {
  Location& k = gLocations[step.command];
  k.hqPlan = step.theatre;
  gHqPlans[step.theatre].mainBase = MAIN_BASE;
  k.hqPlanBase = step.objective;
}

// A stage base lost to the enemy (or none) is replaced by the step's base when held,
// else both stage and supply fall back on the main base.
void KeepAreaStageBase(const AreaStep& step) {
  Location& k = gLocations[step.command];
  if (k.hqBase >= 1 && IsOnSideOf(k.hqBase, step.command)) return;
  if (IsSameSide(step.objective, step.command) == SIDE_SAME) {
    k.hqBase = step.objective;
  } else {
    k.hqPlanBase = MAIN_BASE;
    k.hqBase = MAIN_BASE;
  }
}

// The ships gather at the gather point, then the stage base returns to the step's base.
void GatherAtGatherPoint(const AreaStep& step) {
  Location& k = gLocations[step.command];
  k.hqBase = GATHER_POINT;
  GatherShipsForObjective(step.command);
  k.hqBase = step.objective;
}

// Command location 69's area steps for theatre 4: theatre 2 is set to preparing.
int16_t RunHq4AreaStep(const AreaStep& step, void (*extra)()) {
  FileAreaCommand(step);
  SetPlanState(2, PLAN_PREPARING);
  KeepAreaStageBase(step);
  if (extra) extra();
  RunAreaOperation(step.table, step.command);
  RunRoutineAirOperations(step.command);
  GatherAtGatherPoint(step);
  // The relocation gives no result: the step always has its table to work.
  return 1;
}

constexpr AreaObjectiveRow HQ4_AREA_A[] = {
    {669}, {670}, {671}, {672}, {0},
};
constexpr AreaObjectiveRow HQ4_AREA_B[] = {
    {601, 1500, 1398, 1404, 1834}, {532, 1207, 1483, 1835}, {534}, {549}, {540}, {528}, {544}, {574}, {573},
    {588}, {0},
};
constexpr AreaObjectiveRow HQ4_AREA_C[] = {
    {511}, {513}, {507}, {509}, {524}, {0},
};
constexpr AreaObjectiveRow HQ4_AREA_D[] = {
    {614}, {616}, {617}, {608}, {0},
};
constexpr AreaObjectiveRow HQ5_AREA_A[] = {
    {484}, {485}, {486}, {488}, {0},
};
constexpr AreaObjectiveRow HQ5_AREA_B[] = {
    {484}, {485}, {486}, {488}, {443}, {442}, {487}, {0},
};
constexpr AreaObjectiveRow HQ5_SUPPORT[] = {
    {493}, {502}, {495}, {0},
};
constexpr AreaObjectiveRow HQ2_PREPARE[] = {
    {664}, {665}, {666}, {660}, {0},
};

// Theatre 3's module-shaped steps: base objectives, assault pairs (unit, role) and the
// objective rows of their area operation.
constexpr int16_t HQ3_B_BASES[] = {674, 721, 728, 741, 744, 742, 743, 745, 746, 749, 750, 751, 0};
constexpr int16_t HQ3_A_BASES[] = {674, 721, 728, 741, 744, 742, 743, 745, 746, 749, 750, 751, 788, 780, 0};
constexpr int16_t HQ3_C_BASES[] = {714, 715, 716, 726, 704, 705, 706, 707, 708, 0};
constexpr int16_t HQ3_EARLY_ASSAULTS[] = {1482, 1, 1484, 2, 1486, 2, 1488, 1, 0, 0};
constexpr int16_t HQ3_LATE_ASSAULTS[] = {1482, 1, 1484, 2, 1486, 2, 1488, 1, 1490, 2, 1491, 1, 1492, 2, 1494, 1, 0, 0};
constexpr int16_t HQ3_A_ASSAULTS[] = {1482, 1, 1484, 2, 1486, 2, 1488, 1, 1490, 2, 1491, 1, 1492, 2, 0, 0};
constexpr int16_t HQ3_C_ASSAULTS[] = {1493, 1, 1495, 2, 1496, 2, 1497, 1, 1498, 2, 1499, 1, 1501, 2, 1502, 1,
                                      1503, 2, 1504, 1, 1505, 2, 1506, 1, 0, 0};
// Before 1943 the C step hands over only its first pairs.
constexpr int32_t HQ3_C_EARLY_PAIRS = 6;
constexpr int32_t HQ3_C_LATE_PAIRS = 10;
constexpr AreaObjectiveRow HQ3_ROWS[] = {
    {674, 1482}, {721}, {728}, {741}, {0},
};
constexpr AreaObjectiveRow HQ3_C_ROWS[] = {
    {714, 1493}, {715}, {716}, {0},
};

// The last base of the list that K's side does not hold; 0 when it holds them all.
int16_t LastUnheldBase(std::span<const int16_t> bases, int16_t command) {
  int16_t candidate = 0;
  for (const int16_t b : bases) {
    if (b < 1) break;
    if (IsSameSide(b, command) == SIDE_DIFFERENT) candidate = b;
  }
  return candidate;
}

// The first `pairs` assault units that are not yet under the command location (and have
// arrived) pass to it with their loading fragments.
void HandOverAssaultUnits(std::span<const int16_t> assaults, int32_t pairs, int16_t command) {
  for (int32_t i = 0; i < pairs && 2 * i + 1 < static_cast<int32_t>(assaults.size()); ++i) {
    const int16_t unit = assaults[2 * i];
    if (unit < 1) break;
    if (!IsLocationId(unit)) continue;
    Location& u = gLocations[unit];
    if (u.hq == command || u.arrivalTurn >= 1) continue;
    u.hq = command;
    CopyHeadquartersLinkToUnits(unit);
  }
}

int32_t PairCount(std::span<const int16_t> assaults) { return static_cast<int32_t>(assaults.size() / 2); }

// The stage base of a module-shaped step: kept while it is K's own, else 674, else the
// main base with the supply base; K goes there by sea when it is safe.
int16_t KeepModuleStageBase(int16_t command, int16_t tested) {
  Location& k = gLocations[command];
  int16_t stage = k.hqBase;
  if (!(IsLocationId(tested) && IsOnSideOf(tested, command))) {
    if (IsOnSideOf(674, command) && IsLocationId(674)) {
      stage = 674;
    } else {
      k.hqPlanBase = MAIN_BASE;
      stage = MAIN_BASE;
    }
    k.hqBase = stage;
  }
  return stage;
}

// The fill around K's target, and the target's own stage base when it is a safe base
// of K's.
void AdoptTargetStageBase(int16_t command) {
  Location& k = gLocations[command];
  const int16_t target = static_cast<int16_t>(k.target);
  if (!IsLocationId(target)) return;
  FloodFillMoveCosts(gLocations[target].x, gLocations[target].y, 100, 0, k.side);
  const int16_t s2 = gLocations[target].hqBase;
  if (IsLocationId(s2) && IsOnSideOf(s2, command) && gLocations[s2].airBalance > 50 && gLocations[s2].hq == command) {
    k.hqBase = s2;
  }
}

// K goes by sea to the base when it is not there and the base is under friendly air.
void MoveCommandToSafeBase(int16_t command, int16_t base) {
  if (!IsSameHex(command, base) && LocationOrNone(base).airBalance > 50) OrderReinforcementPickup(command, command, base);
}

// The settings of theatre 3's module steps.
void FileTheatre3Command(int16_t command, std::span<const int16_t> bases, int16_t garrisonUnit) {
  CheckListedBaseGarrisons(bases, garrisonUnit);
  gLocations[command].hqPlan = 3;
  gHqPlans[3].mainBase = MAIN_BASE;
  gLocations[command].hqPlanBase = 674;
}

// Theatre 2's target still in enemy hands: theatre 3 draws on theatre 2's stage base.
bool FollowsTheatre2(std::span<const int16_t> bases, int16_t command) {
  if (bases.empty() || bases[0] < 1) return false;
  const int16_t hq2Target = static_cast<int16_t>(gLocations[HQ2_COMMAND].target);
  if (IsSameSide(hq2Target, command) != SIDE_DIFFERENT) return false;
  gLocations[command].hqPlanBase = gLocations[HQ2_COMMAND].hqBase;
  return true;
}

void RunModuleRoutines(int16_t command, bool raids, bool ticks) {
  if (raids && gCampaignState.turn % 3 == 2) {
    PlanAirRaid(command);
  } else {
    RunRoutineAirOperations(command);
  }
  if (ticks) TickUserInterface();
  RunFleetOperations(command);
  if (ticks) TickUserInterface();
  RunRoutineNavalOperations(command);
  if (ticks) TickUserInterface();
  RunRoutineLandOperations(command);
  if (ticks) TickUserInterface();
  RunFinalNavalOperations(command);
  if (ticks) TickUserInterface();
}

// The objective the list step chose becomes K's target; the area operation, the airfield
// drives and the routine operations follow. The objective, or 0 when none was chosen.
int16_t ActOnModuleObjective(int16_t command, int16_t objective, std::span<const AreaObjectiveRow> rows,
                             void (*drives)(), bool raids, bool ticks) {
  if (objective < 1) return 0;
  gLocations[command].target = static_cast<uint16_t>(objective);
  RunAreaOperation(rows, command);
  drives();
  RunModuleRoutines(command, raids, ticks);
  return objective;
}

bool LateInTheYear() { return gCampaignState.month > 7; }
bool HoldsBases532And540() { return IsBaseHeldBy(532, SIDE_JAPANESE) && IsBaseHeldBy(540, SIDE_JAPANESE); }

}  // namespace

bool CheckHqObjectives(int16_t hq) {
  if (hq < 1 || hq >= HQ_PLAN_COUNT) return false;
  const int16_t command = gHqPlans[hq].location;
  const int32_t length = GetObjectiveListLength(hq);
  for (int32_t i = 1; i < length; ++i) {
    const int16_t b = GetObjectiveListEntry(hq, i);
    const Location& base = LocationOrNone(b);
    if (base.threat > base.garrisonValue / 2) return true;
    if (b >= 1 && command >= 1 && IsSameSide(b, command) == SIDE_DIFFERENT && i < 15 && hq == 2) return true;
    if (base.supply < base.suppliesRequired / 4) return true;
    if (IsHeadquartersId(command) && IsOnSideOf(b, command) && base.port > 0 &&
        base.supply + SumSupplyEnRoute(b) < base.suppliesRequired) {
      OrderMajorSupplyConvoy(command, b);
    }
  }
  if (IsHeadquartersId(command)) GatherShipsForObjective(command);
  return false;
}

void ReportCommandObjectives(int16_t command) {
  if (!IsHeadquartersId(command) || gComputerSide != AI_PLAYS_BOTH) return;
  const Location& k = gLocations[command];
  ShowEventMessage(k.hqBase, 0,
                   "%.20s %s Objectives: ~ target:  %.20s -- link base:  %.20s ~ expand base:  %.20s -- supply "
                   "base:  %.20s ~ stage base:  %.20s",
                   k.name, UnitTypeNameOf(command), LocationOrNone(k.target).name, LocationOrNone(k.linkBase).name,
                   LocationOrNone(k.hqObjective).name, LocationOrNone(k.hqPlanBase).name,
                   LocationOrNone(k.hqBase).name);
}

int16_t RunHq4AreaStepA() {
  return RunHq4AreaStep({4, 69, 669, HQ4_AREA_A}, [] {
    if (GetMonthIndex() < 9) SendUnitToObjective(1377, 669, 69);
  });
}

int16_t RunHq4AreaStepB() { return RunHq4AreaStep({4, 69, 601, HQ4_AREA_B}, nullptr); }

int16_t RunHq4AreaStepC() {
  TakeOverUnitsOf({23}, 69);
  return RunHq4AreaStep({4, 69, 424, HQ4_AREA_C}, [] {
    if (GetMonthIndex() < 7) SendUnitToObjective(1433, 601, 69);
  });
}

int16_t RunHq4AreaStepD() { return RunHq4AreaStep({4, 67, 614, HQ4_AREA_D}, nullptr); }

int16_t RunHq5AreaStepA() {
  const AreaStep step{5, 8, 484, HQ5_AREA_A};
  FileAreaCommand(step);
  if (IsBaseHeldBy(502, SIDE_JAPANESE)) SetPlanState(5, PLAN_PREPARING);
  KeepAreaStageBase(step);
  RunAreaOperation(step.table, step.command);
  RunRoutineAirOperations(step.command);
  // The ships gather with the supply base at the gather point too, and it stays there.
  gLocations[step.command].hqPlanBase = GATHER_POINT;
  GatherAtGatherPoint(step);
  return 1;
}

int16_t RunHq5AreaStepB() {
  const AreaStep step{5, 8, 484, HQ5_AREA_B};
  Location& k = gLocations[step.command];
  FileAreaCommand(step);
  int16_t base = MAIN_BASE;
  if (IsOnSideOf(step.objective, step.command)) {
    base = step.objective;
    k.forwardAirBase = base;
  }
  k.hqPlanBase = base;
  k.hqBase = base;
  if (IsLocationId(base)) FloodFillMoveCosts(gLocations[base].x, gLocations[base].y, 100, 0, k.side);
  for (const AreaObjectiveRow& row : step.table) {
    const int16_t objective = row[0];
    if (objective < 1) break;
    if (IsLocationId(objective) && IsOnSideOf(objective, step.command)) gLocations[objective].hq = step.command;
    for (int i = 1; i < AREA_ROW_LENGTH && row[i] > 0; ++i) {
      const int16_t unit = row[i];
      if (!IsLocationId(unit)) continue;
      gLocations[unit].hq = step.command;
      // An arrived unit off any base and far from its objective is fetched by sea.
      if (gLocations[unit].arrivalTurn < 1 && BaseAtLocationHex(unit) < 1 && LocationDistance(unit, objective) > 4) {
        OrderReinforcementPickup(step.command, unit, objective);
      }
    }
  }
  RunAreaOperation(step.table, step.command);
  if (gCampaignState.turn % 7 == 1) RunRoutineAirOperations(step.command);
  TakeOverUnitsOf({68, 75}, step.command);
  k.hqBase = MAIN_BASE;
  k.hqPlanBase = MAIN_BASE;
  GatherShipsForObjective(step.command);
  k.hqBase = step.objective;
  return 1;
}

int16_t RunHq5SupportStep() {
  const AreaStep step{4, 75, 424, HQ5_SUPPORT};
  FileAreaCommand(step);
  SetPlanState(2, PLAN_PREPARING);
  KeepAreaStageBase(step);
  RunAreaOperation(step.table, step.command);
  RunRoutineAirOperations(step.command);
  TallySideShipsByType(step.command);
  ApplyHeadquartersLevel(step.command, 0);
  BuildUpHqBases(step.command);
  GatherAtGatherPoint(step);
  return 1;
}

void RunHq2PrepareStep() {
  const AreaStep step{2, HQ2_COMMAND, 664, HQ2_PREPARE};
  FileAreaCommand(step);
  SetPlanState(2, PLAN_PREPARING);
  KeepAreaStageBase(step);
  RunAreaOperation(step.table, step.command);
  TallySideShipsByType(step.command);
  ApplyHeadquartersLevel(step.command, 0);
  BuildUpHqBases(step.command);
  // The threat review works per side: the command location's.
  ReviewTaskForceThreats(gLocations[step.command].side);
  RunRoutineAirOperations(step.command);
  RunFinalNavalOperations(step.command);
}

int16_t RunHq3ModuleStepB() {
  constexpr int16_t K = 27;
  const std::span<const int16_t> bases = HQ3_B_BASES;
  const int16_t candidate = LastUnheldBase(bases, K);
  if (candidate == 0) return 0;
  FileTheatre3Command(K, bases, 1482);
  int16_t objective = candidate;
  if (!FollowsTheatre2(bases, K)) {
    const int16_t stage = KeepModuleStageBase(K, gLocations[K].hqBase);
    MoveCommandToSafeBase(K, stage);
    AdoptTargetStageBase(K);
    objective = static_cast<int16_t>(gLocations[K].target);
  }
  TallyAttackersOfBase(objective);
  const bool late = gCampaignState.year >= 43;
  if (GetMonthIndex() > 6) HandOverAssaultUnits(HQ3_LATE_ASSAULTS, 8, K);
  const std::span<const int16_t> assaults = late ? std::span<const int16_t>(HQ3_LATE_ASSAULTS) : HQ3_EARLY_ASSAULTS;
  return ActOnModuleObjective(K, PursueObjectiveList(bases, assaults, K, 2), HQ3_ROWS, [] {
    if (gLocations[HQ2_COMMAND].target > 0 && GetMonthIndex() > 3) {
      RunDrive27B();
    } else if (HoldsBases532And540() && LateInTheYear()) {
      RunDrive27A();
    }
    RunDrive69C();
  }, true, false);
}

int16_t RunHq3ModuleStepA() {
  constexpr int16_t K = 27;
  const std::span<const int16_t> bases = HQ3_A_BASES;
  FileTheatre3Command(K, bases, 1482);
  const int16_t stage = KeepModuleStageBase(K, gLocations[K].hqBase);
  MoveCommandToSafeBase(K, stage);
  AdoptTargetStageBase(K);
  TallyAttackersOfBase(gLocations[K].hqBase);
  HandOverAssaultUnits(HQ3_A_ASSAULTS, PairCount(HQ3_A_ASSAULTS), K);
  return ActOnModuleObjective(K, PursueObjectiveList(bases, HQ3_A_ASSAULTS, K, 2), HQ3_ROWS, [] {
    if (HoldsBases532And540() && LateInTheYear()) RunDrive27A();
    RunDrive69C();
  }, false, false);
}

int16_t RunHq3ModuleStepC() {
  constexpr int16_t K = 11;
  const std::span<const int16_t> bases = HQ3_C_BASES;
  const int16_t candidate = LastUnheldBase(bases, K);
  if (candidate == 0) return 0;
  FileTheatre3Command(K, bases, 1493);
  if (!FollowsTheatre2(bases, K)) {
    // The stage test looks at the candidate, an enemy base: the stage base is reset.
    const int16_t stage = KeepModuleStageBase(K, candidate);
    if (!IsSameHex(K, candidate) && LocationOrNone(stage).airBalance > 50) OrderReinforcementPickup(K, K, candidate);
    OrderReinforcementPickup(K, K, candidate);
    gLocations[674].hq = K;
    if (IsLocationId(gLocations[K].hqBase)) gLocations[gLocations[K].hqBase].hq = K;
    AdoptTargetStageBase(K);
  }
  TallyAttackersOfBase(candidate);
  const bool late = gCampaignState.year >= 43;
  if (GetMonthIndex() > 6) HandOverAssaultUnits(HQ3_C_ASSAULTS, late ? HQ3_C_LATE_PAIRS : HQ3_C_EARLY_PAIRS, K);
  return ActOnModuleObjective(K, PursueObjectiveList(bases, HQ3_C_ASSAULTS, K, 1), HQ3_C_ROWS, RunDrive11A, true,
                              true);
}
