#include "ai/planning/hq_dispatch.h"

#include "ai/operations/convoys.h"
#include "ai/operations/naval_queries.h"
#include "ai/planning/ai_modules.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/hq_plans.h"
#include "ai/planning/planning_services.h"
#include "turn/turn_steps.h"
#include "world/ai_module.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

using PlanRoutine = void (*)();
constexpr PlanRoutine PLAN_ROUTINES[LAST_THEATRE_HQ + 1] = {
    nullptr,     RunHqPlan1,  RunHqPlan2,  RunHqPlan3,  RunHqPlan4,
    RunHqPlan5,  RunHqPlan6,  RunHqPlan7,  RunHqPlan8,  RunHqPlan9,
    RunHqPlan10, RunHqPlan11, RunHqPlan12, RunHqPlan13, RunHqPlan14};
constexpr const char* PLAN_ROUTINE_NAMES[LAST_THEATRE_HQ + 1] = {
    nullptr,       "RunHqPlan1",  "RunHqPlan2",  "RunHqPlan3",  "RunHqPlan4",
    "RunHqPlan5",  "RunHqPlan6",  "RunHqPlan7",  "RunHqPlan8",  "RunHqPlan9",
    "RunHqPlan10", "RunHqPlan11", "RunHqPlan12", "RunHqPlan13", "RunHqPlan14"};

bool IsTheatreHq(int16_t hq) { return hq >= 1 && hq <= LAST_THEATRE_HQ; }

}  // namespace

bool IsHqHandedToComputer(int16_t hq) {
  return IsTheatreHq(hq) && gCampaignState.zoneComputerControl[hq - 1] != 0;
}

// The campaign's "use scenario AI" switch: the coded plans know only the stock
// scenario's ids, so a campaign that brings its own modules turns them off.
bool AreTheatrePlansOff() { return gCampaignState.useScenarioAi != 0; }

void RunTheatreHqDay(int16_t hq) {
  if (gComputerSide != gAiActingSide && gComputerSide != AI_PLAYS_BOTH) {
    if (!IsHqHandedToComputer(hq)) return;
    gActiveAiModule = hq;
  } else {
    gActiveAiModule = 0;
  }
  gInterfacePhase = 0;
  TURN_STEP(TickUserInterface());
  TURN_STEP(TallyShipTypesAtLocations());

  bool moduleRan = false;
  for (int16_t module = 0; module < AI_MODULE_COUNT; ++module) {
    if (static_cast<int8_t>(gAiModules[module].zone) != hq) continue;
    TURN_STEP(RunAiModuleOperations(module));
    moduleRan = true;
  }
  if (moduleRan || AreTheatrePlansOff()) return;

  TURN_STEP(TickUserInterface());
  TURN_STEP(RunAreaConvoys(hq));
  TURN_STEP(TickUserInterface());
  TURN_STEP(RunHqSupplyTopUp(hq));
  TURN_STEP(TickUserInterface());
  // The plan routine is found down a ladder that ticks the interface at every rung; an
  // id off the ladder passes every rung and ticks once more.
  const int16_t rungs = IsTheatreHq(hq) ? hq : LAST_THEATRE_HQ + 1;
  for (int16_t rung = 0; rung < rungs; ++rung) TURN_STEP(TickUserInterface());
  if (!IsTheatreHq(hq)) return;
  NoteTurnStep(PLAN_ROUTINE_NAMES[hq]);
  PLAN_ROUTINES[hq]();
}
