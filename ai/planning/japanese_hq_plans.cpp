// The coded plan routines of Japanese theatre headquarters 1-6: from the plan state,
// the date and a few world facts each decides whether its headquarters builds up its
// bases or runs its objective steps and routine operations, and moves the plan state.
#include "ai/operations/fleet_operations.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/hq2_hq3_objective_chains.h"
#include "ai/planning/hq4_objective_chains.h"
#include "ai/planning/hq5_hq6_objective_chains.h"
#include "ai/planning/hq_bases.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/hq_plans.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_planners.h"
#include "ai/planning/routine_land_operations.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/task_force_services.h"
#include "world/player_notices.h"
#include "world/world_queries.h"

namespace {

// Carriers damaged this much or more do not count toward a side's carrier strength.
constexpr int16_t CARRIER_DAMAGE_LIMIT = 20;
constexpr int32_t CARRIER_ARRIVAL_LIMIT = 1;

int16_t CommandOf(int16_t theatre) { return gHqPlans[theatre].location; }
int16_t& StateOf(int16_t theatre) { return gHqPlans[theatre].state; }

// The headquarters acts on its own weekday: the turn modulo 7 equals its command
// location's id modulo 7.
bool IsWeekdayOf(int16_t command) { return gCampaignState.turn % 7 == command % 7; }

// The headquarters builds up: its level fields reset, ships and stocks move to its bases.
void PrepareHq(int16_t command) {
  ApplyHeadquartersLevel(command, 0);
  BuildUpHqBases(command);
}

// The base is free for the day's planning again.
void ClearBusy(int16_t base) {
  if (IsLocationId(base)) gLocations[base].hasOrderedDestination = 0;
}

int16_t TurnInCycle(int16_t cycle) { return static_cast<int16_t>(gCampaignState.turn % cycle); }

bool IsOddMonth() { return gCampaignState.month % 2 == 1; }

}  // namespace

void RunHqPlan1() {
  constexpr int16_t HQ = 1;
  const int16_t l = CommandOf(HQ);
  if (!IsHeadquartersId(l)) return;
  if (StateOf(HQ) <= PLAN_PREPARING && !CheckHqObjectives(HQ)) {
    PrepareHq(l);
    return;
  }
  ClearBusy(gHqPlans[HQ].mainBase);
  if (TurnInCycle(7) == 2) SetHqBases(l);
  if (StateOf(HQ) > PLAN_PREPARING || IsWeekdayOf(l)) RunRoutineAirOperations(l);
  if (StateOf(HQ) > PLAN_PREPARING || IsWeekdayOf(l)) RunFleetOperations(l);
  RunRoutineNavalOperations(l);
  RunRoutineLandOperations(l);
  RunFinalNavalOperations(l);
}

void RunHqPlan2() {
  constexpr int16_t HQ = 2;
  const int16_t l = CommandOf(HQ);
  if (!IsHeadquartersId(l)) return;
  if (StateOf(HQ) <= PLAN_PREPARING && !CheckHqObjectives(HQ) && TurnInCycle(28) < 14) {
    PrepareHq(l);
    return;
  }
  ClearBusy(GetHomeBase(l));
  const int16_t month = GetMonthIndex();
  bool runSteps = true;
  if (StateOf(HQ) >= PLAN_EXECUTING && ReviewHq2Objectives() < 1) {
    StateOf(HQ) = PLAN_PREPARING;
  } else if (StateOf(HQ) != PLAN_PREPARING && gCampaignState.year <= 42) {
    runSteps = false;
  }
  if (runSteps) {
    if (month >= 3) {
      RunHq2DriveStep();
      RunHq2FleetStep();
    } else {
      RunHq2PrepareStep();
    }
  }
  if (gCampaignState.turn == 2) RunRoutineAirOperations(l);
}

namespace {

int16_t Hq3StateForCarriers(int32_t own, int32_t enemy, int16_t monthIndex, int16_t variation) {
  // The ratio in 32 bits: ten times a large carrier strength passes the 16-bit range.
  const int32_t ratio = (10 * own) / (enemy + 1);
  if (monthIndex > 15 || ratio < 6) return PLAN_PREPARING;
  if (monthIndex < 16 - variation && ratio > 12) return 4;
  return PLAN_EXECUTING;
}

}  // namespace

void RunHqPlan3() {
  constexpr int16_t HQ = 3;
  const int16_t l = CommandOf(HQ);
  if (!IsHeadquartersId(l)) return;
  TickUserInterface();
  const int32_t own = SumSideCarrierAirCapacity(SIDE_JAPANESE, CARRIER_DAMAGE_LIMIT, CARRIER_ARRIVAL_LIMIT);
  const int32_t enemy = SumSideCarrierAirCapacity(SIDE_ALLIED, CARRIER_DAMAGE_LIMIT, CARRIER_ARRIVAL_LIMIT);
  StateOf(HQ) = Hq3StateForCarriers(own, enemy, GetMonthIndex(), gCampaignState.startRoll);
  ClearBusy(GetHomeBase(l));
  TickUserInterface();

  const int16_t state = StateOf(HQ);
  if (state == PLAN_PREPARING) {
    RunHq3PrepareStep();
    return;
  }
  if (state != PLAN_EXECUTING && state != 4) return;
  int16_t c = RunHq3InvasionStep();
  TickUserInterface();
  if (c >= 1) return;
  int16_t d = 0;
  if (IsBaseHeldBy(532, SIDE_JAPANESE) && IsBaseHeldBy(540, SIDE_JAPANESE)) {
    if (IsOddMonth()) {
      c = RunHq3ModuleStepB();
      d = RunHq3ModuleStepC();
    } else {
      d = RunHq3ModuleStepC();
      c = RunHq3ModuleStepB();
    }
    if (c >= 1) return;
    if (d < 1 && StateOf(HQ) == 4) c = RunHq3ModuleStepA();
  }
  if (c < 1 && d < 1 && StateOf(4) == PLAN_PREPARING) StateOf(HQ) = PLAN_PREPARING;
}

void RunHqPlan4() {
  constexpr int16_t HQ = 4;
  const int16_t l = CommandOf(HQ);
  if (!IsHeadquartersId(l)) return;
  TickUserInterface();
  if (gCampaignState.day == 1) StateOf(HQ) = GetMonthIndex() <= 12 ? PLAN_EXECUTING : PLAN_PREPARING;
  if (gCampaignState.year < 44 && StateOf(HQ) <= PLAN_PREPARING && !CheckHqObjectives(HQ) && TurnInCycle(28) > 14) {
    PrepareHq(l);
    TickUserInterface();
    return;
  }
  ClearBusy(GetHomeBase(l));
  const int16_t month = GetMonthIndex();
  if (StateOf(HQ) <= PLAN_PREPARING && month >= 11) {
    if (gCampaignState.year < 43) {
      RunHq4AreaStepA();
      RunHq4AreaStepB();
      RunHq4AreaStepC();
      RunHq4AreaStepD();
    } else {
      RunHq4LateStep();
      RunDrive4B();
    }
    TickUserInterface();
    return;
  }

  const int16_t e = RunHq4ObjectiveChainC();
  TickUserInterface();
  int16_t g = 0;
  int16_t h = 0;
  if (IsOddMonth()) {
    g = RunHq4ObjectiveChainB();
    TickUserInterface();
    h = RunHq4ObjectiveChainA();
  } else {
    h = RunHq4ObjectiveChainA();
    TickUserInterface();
    g = RunHq4ObjectiveChainB();
  }
  TickUserInterface();
  RunDrive69D();
  TickUserInterface();
  const int16_t k = g < 1 ? RunHq4SupportStep() : 0;
  TickUserInterface();
  if (k < 1 && g < 1) RunHq4AreaStepA();
  if (h < 1) RunHq4AreaStepC();
  if (g < 1) RunHq4AreaStepB();
  if (e < 1) RunHq4AreaStepD();
  if (gCampaignState.year > 42 || (e < 1 && g < 1 && h < 1 && k < 1)) StateOf(HQ) = PLAN_PREPARING;
}

namespace {

// Command location 8 stages at base 601: its old stage base passes to command location 4
// while the ships gather there, and the new one comes under 8.
void StageCommand8AtBase601() {
  constexpr int16_t K = 8;
  constexpr int16_t BASE = 601;
  Location& k = gLocations[K];
  if (IsLocationId(k.hqBase)) gLocations[k.hqBase].hq = 4;
  k.hqBase = BASE;
  k.hqPlanBase = BASE;
  k.target = BASE;
  GatherShipsForObjective(K);
  if (IsLocationId(k.hqBase)) gLocations[k.hqBase].hq = K;
}

}  // namespace

void RunHqPlan5() {
  constexpr int16_t HQ = 5;
  const int16_t l = CommandOf(HQ);
  if (!IsHeadquartersId(l)) return;
  int16_t a = 0;
  // The staging test runs after the early chain, and after a late start in the war's
  // second year whatever the state; a start in the first year goes straight to the drives.
  bool stagingTest = true;
  bool stateTested = true;
  if (gCampaignState.year < 43 && IsBaseHeldBy(502, SIDE_JAPANESE)) {
    a = RunHq5ObjectiveChainA();
    if (a < 1) {
      RunHq5AreaStepA();
      RunDrive23A();
    }
  } else {
    TickUserInterface();
    if (GetMonthIndex() > 12) {
      StateOf(HQ) = PLAN_PREPARING;
      stateTested = false;
    } else {
      StateOf(HQ) = PLAN_EXECUTING;
      stagingTest = false;
    }
  }
  // "Between 7 and 20" of the 28-day cycle counts both ends.
  const int16_t cycle = TurnInCycle(28);
  if (stagingTest && (!stateTested || StateOf(HQ) <= PLAN_PREPARING) && !CheckHqObjectives(HQ) && cycle >= 7 &&
      cycle <= 20) {
    StageCommand8AtBase601();
    return;
  }

  RunDrive75A();
  RunDrive75B();
  ClearBusy(GetHomeBase(l));
  // One branch a day: a state dropped to 2 by the main step waits for the next day's
  // support and area steps.
  if (StateOf(HQ) >= PLAN_EXECUTING) {
    const int16_t d = RunHq5MainStep();
    if (d < 1) RunHq5SupportStep();
    if (a < 1 && d < 1) StateOf(HQ) = PLAN_PREPARING;
  } else {
    if (gCampaignState.year < 43) {
      RunHq5SupportStep();
      RunHq5AreaStepA();
    } else if (RunHq5ObjectiveChainB() < 1) {
      RunHq5AreaStepB();
    }
    TickUserInterface();
  }
  RerouteTaskForcesFromListedBases();
}

void RunHqPlan6() {
  constexpr int16_t HQ = 6;
  const int16_t l = CommandOf(HQ);
  if (!IsHeadquartersId(l)) return;
  if (GetMonthIndex() < gCampaignState.startRoll + 24) {
    StateOf(HQ) = PLAN_PREPARING;
    RunHq6EarlyObjectives();
  } else {
    StateOf(HQ) = PLAN_EXECUTING;
    RunHq6LateObjectives();
  }
  if (StateOf(HQ) > PLAN_PREPARING || IsWeekdayOf(l)) RunRoutineAirOperations(l);
}
