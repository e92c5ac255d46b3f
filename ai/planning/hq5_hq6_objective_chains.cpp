#include "ai/planning/hq5_hq6_objective_chains.h"

#include <iterator>
#include <span>

#include "ai/operations/airlift_support.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_planners.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/routine_land_operations.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t HQ6_COMMAND = 7;
constexpr int16_t HQ5_COMMAND_A = 68;
constexpr int16_t HQ5_COMMAND_B = 8;
constexpr int16_t HQ5_MAIN_COMMAND = 75;
// Where the lists' units pass when their chain has nothing left to take.
constexpr int16_t REAR_COMMAND = 8;

Location& Command(int16_t k) { return gLocations[k]; }

bool IsJapanese(int16_t base) { return IsBaseHeldBy(base, SIDE_JAPANESE); }

void SetHq(int16_t base, int16_t command) {
  if (IsLocationId(base)) gLocations[base].hq = command;
}

// K is fetched by sea to its base while that base is its side's.
void PickUpCommandAtOwnBase(int16_t command, int16_t base) {
  if (IsLocationId(base) && gLocations[base].side == Command(command).side) OrderReinforcementPickup(command, command, base);
}

// K's stage and supply base follow those of another command location.
void TakeBasesOf(int16_t command, int16_t other) {
  Command(command).hqBase = gLocations[other].hqBase;
  Command(command).hqPlanBase = gLocations[other].hqPlanBase;
}

// A weekly gathering of K's ships at the stage base of command location 4.
void GatherWithHq4Weekly(int16_t command) {
  if (gCampaignState.turn % 7 != 1) return;
  TakeBasesOf(command, 4);
  GatherShipsForObjective(command);
}

// The expand-base rule: a friendly base with a good airfield replaces the start base G,
// later ones replace it while their airfield is at least as large.
struct ExpandBase {
  int16_t start;
  int16_t base;
  void Consider(int16_t b) {
    const int16_t field = gLocations[b].airfield;
    if ((base == start && field > 2) || field >= LocationOrNone(base).airfield) base = b;
  }
};

// Walks the list in taking order: friendly entries come under K (and are weighed for the
// expand base when one is given); the first base of the other side is the objective.
int16_t WalkFirstUnheld(std::span<const int16_t> bases, int16_t command, ExpandBase* expand) {
  for (const int16_t b : bases) {
    if (b < 1) break;
    if (!IsLocationId(b)) continue;
    if (IsOfOtherSide(command, b)) return b;
    gLocations[b].hq = command;
    if (expand) expand->Consider(b);
  }
  return 0;
}

// K takes the objective as target (a fresh fill around it when it is new) and the
// expand base when one is kept.
void TargetObjective(int16_t command, int16_t objective, const ExpandBase* expand) {
  if (objective != static_cast<int16_t>(Command(command).target)) FillAroundBase(command, objective);
  Command(command).target = static_cast<uint16_t>(objective);
  if (expand) Command(command).hqObjective = expand->base;
}

// The list's units come under K and go for the objective.
void CommitListUnits(std::span<const int16_t> units, int16_t command, int16_t objective) {
  for (const int16_t u : units) {
    if (!IsLocationId(u)) continue;
    gLocations[u].hq = command;
    CommitUnitToObjectiveOrPickup(command, u, objective, 0);
  }
}

// A first-unheld walk and, when it finds an objective, the commitment of its units.
int16_t RunListWalk(std::span<const int16_t> bases, std::span<const int16_t> units, int16_t command,
                    ExpandBase* expand) {
  const int16_t objective = WalkFirstUnheld(bases, command, expand);
  if (objective < 1) return 0;
  TargetObjective(command, objective, expand);
  CommitListUnits(units, command, objective);
  return objective;
}

int16_t LastFound(int16_t last, int16_t found) { return found >= 1 ? found : last; }

// Command location 7.
constexpr int16_t HQ6_LATE_LIST1[] = {384, 386, 388, 394, 395, 393, 415, 380, 404, 403, 417, 418, 416};
constexpr int16_t HQ6_LATE_LIST2[] = {384, 386, 388, 394, 395, 399, 387, 411, 408, 410, 412, 407, 409, 413, 414};
constexpr int16_t HQ6_LATE_UNITS1[] = {65, 1151, 1152, 1153, 1154, 1155, 1161, 1162};
constexpr int16_t HQ6_LATE_UNITS2[] = {64,  1143, 1146, 1147, 1601, 1182, 1159, 1160,
                                       74,  1179, 1195, 1196, 1189, 1200, 1201, 1202};
constexpr int16_t HQ6_BASE = 384;

constexpr int16_t HQ6_EARLY_LIST1[] = {374, 372, 373, 376, 375, 379, 378};
constexpr int16_t HQ6_EARLY_UNITS1[] = {1277, 1241, 1207, 1260, 1251, 1243, 1282};
constexpr int16_t HQ6_EARLY_LIST2[] = {384, 386, 385, 377, 388, 394, 392, 389, 395, 393, 380};
constexpr int16_t HQ6_EARLY_UNITS2[] = {1143, 1146, 1151, 1247, 1152, 1147, 1155, 1161};
constexpr int16_t HQ6_EARLY_LIST3[] = {390, 391, 397, 398, 400, 421};
constexpr int16_t HQ6_EARLY_UNITS3[] = {1195};
constexpr int16_t HQ6_EARLY_LIST4[] = {264, 428, 429, 430};
constexpr int16_t HQ6_EARLY_UNITS4[] = {1382, 1980, 1981, 1982, 1983};
constexpr AreaObjectiveRow HQ6_EARLY_ROWS[] = {
    {400, 65, 1196, 1200, 1201, 1204, 1199},
    {398, 1203, 1773},
    {397, 1220, 1197, 1198, 1202},
    {391, 1772, 1182},
    {390, 1770, 1179},
    {384, 1210},
    {385, 1760, 1185},
    {386, 1769, 1186},
    {394, 1766, 1184, 1188, 1189},
    {392, 1183, 1187},
    {388, 1763, 1215},
    {395, 1768, 1165, 1163, 1160, 1162, 1158, 1164, 1166},
    {393, 1767, 1154, 1153, 1159},
    {380, 1765, 1248},
    {378, 1764, 1252, 1253},
    {379, 1762, 1263, 1270, 1271},
    {375, 1759, 1280, 1281},
    {373, 1758, 1242, 1244},
    {376, 1761, 1272},
    {0},
};

// Command location 68.
constexpr int16_t HQ5_A_LIST1[] = {443, 444, 445, 446, 447, 450, 448, 451, 449};
constexpr int16_t HQ5_A_LIST2[] = {444, 445, 451, 448, 446, 447, 450, 449};
constexpr int16_t HQ5_A_UNITS1[] = {1416, 1448, 1453, 1454, 1458, 1459, 1462, 1465};
constexpr int16_t HQ5_A_UNITS2[] = {1415, 1449, 1451, 1452, 1460, 1461, 1463, 1464, 1467, 1466};
constexpr int16_t HQ5_STAGE = 484;
constexpr int16_t HQ5_A_SUPPLY = 432;
constexpr int16_t HQ5_LINK = 361;

// Command location 8.
constexpr int16_t HQ5_MAIN_BASE = 344;
constexpr int16_t HQ5_B_LIST1[] = {484, 485, 487, 451, 447, 448};
constexpr int16_t HQ5_B_UNITS1[] = {79, 1448, 980, 1449};
constexpr int16_t HQ5_B_LIST2[] = {484, 485, 443, 444, 445, 446, 447, 450};
constexpr int16_t HQ5_B_UNITS2[] = {68, 1216, 1430, 1415, 1453, 1454, 1458, 1459, 1462, 1465};
constexpr int16_t HQ5_B_LIST3[] = {502, 501, 499, 498, 496, 495, 494, 490, 489, 442, 443, 444, 445, 446, 449};
constexpr int16_t HQ5_B_UNITS3[] = {76, 981, 1416, 1643, 1451, 1452, 1460, 1461, 1463, 1464, 1467, 1466};
constexpr AreaObjectiveRow HQ5_B_ROWS[] = {
    {445, 1433, 1490, 1909}, {447, 92, 1912}, {448, 1910}, {450, 1640, 1911}, {449, 1913}, {0},
};

// Command location 75.
constexpr int16_t HQ5_MAIN_LIST1[] = {494, 495, 496, 498, 499, 501, 502, 500, 497, 493, 490, 489, 442, 443};
constexpr int16_t HQ5_MAIN_LIST2[] = {489, 490, 493, 497, 500, 501, 502, 499, 498,
                                      496, 495, 494, 509, 507, 506, 505, 480};
constexpr int16_t HQ5_MAIN_UNITS1[] = {1447, 1450, 1451};
// Once base 502 is held the list starts at its second entry, with 1450 in 1448's place.
constexpr int16_t HQ5_MAIN_UNITS2[] = {1449, 1448, 1376, 1452, 1453, 1454, 1458,
                                       1459, 1463, 1464, 1462, 1465, 1467, 1466};
constexpr int16_t HQ5_MAIN_UNITS2_LATE[] = {1450, 1376, 1452, 1453, 1454, 1458, 1459,
                                            1463, 1464, 1462, 1465, 1467, 1466};
constexpr int16_t HQ5_MAIN_STAGE = 424;
constexpr int16_t HQ5_FORWARD_BASE = 502;
constexpr int16_t HQ5_LATE_STAGE = 501;
constexpr int16_t HQ5_HELD_BASE = 500;
// Command location 75 hands base 502 to command location 23 once it is taken.
constexpr int16_t HQ4_COMMAND = 23;
// Before this turn command location 75 works on its plan while 500 or 501 is lost.
constexpr int16_t HQ5_EXECUTE_UNTIL_TURN = 120;
// Only the first entries of the second list are weighed as jump-off bases.
constexpr size_t HQ5_SECOND_JUMP_OFF_ENTRIES = 6;
constexpr AreaObjectiveRow HQ5_MAIN_ROWS[] = {
    {443, 1378, 1468}, {484, 8, 1460, 1470}, {487, 1380, 1461}, {442, 1379}, {0},
};

// The state of command location 75's walks: the objective, the expand base and the
// base with the best fill value so far.
struct JumpOffWalk {
  int16_t objective = 0;
  int16_t bestBase = 0;
};

// One walk of command location 75: the first base of the other side is the objective;
// friendly ports with a good airfield are weighed for the expand and jump-off bases.
JumpOffWalk WalkForJumpOff(std::span<const int16_t> bases, size_t jumpOffEntries, int16_t& expand,
                           int16_t& bestFill) {
  constexpr int16_t K = HQ5_MAIN_COMMAND;
  JumpOffWalk walk;
  for (size_t i = 0; i < bases.size(); ++i) {
    const int16_t b = bases[i];
    if (!IsLocationId(b)) continue;
    if (walk.objective == 0 && IsOfOtherSide(K, b)) {
      walk.objective = b;
      continue;
    }
    if (!IsFriendlyChainEntry(K, b)) continue;
    Location& base = gLocations[b];
    base.hq = K;
    if (base.port <= 0 || base.airfield <= 2) continue;
    if (expand == Command(K).hqBase || LocationOrNone(expand).airfield < base.airfield) expand = b;
    const int16_t fill = FillValueAtLocation(b);
    if (i < jumpOffEntries && fill > bestFill) {
      bestFill = fill;
      walk.bestBase = b;
      Command(K).forwardAirBase = b;
    }
  }
  return walk;
}

void CommitJumpOffUnits(std::span<const int16_t> units, int16_t objective, int16_t jumpOff) {
  constexpr int16_t K = HQ5_MAIN_COMMAND;
  for (const int16_t u : units) {
    PlaceUnitUnder(u, K);
    CommitUnitToObjectiveOrPickup(K, u, objective, jumpOff);
    TickUserInterface();
  }
}

}  // namespace

int16_t RunHq6LateObjectives() {
  constexpr int16_t K = HQ6_COMMAND;
  if (FirstLiveChainBase(HQ6_LATE_LIST1) < 0 && FirstLiveChainBase(HQ6_LATE_LIST2) < 0) return 0;
  Location& k = Command(K);
  k.hqPlan = 6;
  gHqPlans[6].state = PLAN_EXECUTING;
  k.hqBase = HQ6_BASE;
  k.hqPlanBase = HQ6_BASE;
  k.hq = K;
  SetHq(HQ6_BASE, K);
  OrderReinforcementPickup(K, K, HQ6_BASE);
  const int16_t first = RunListWalk(HQ6_LATE_LIST1, HQ6_LATE_UNITS1, K, nullptr);
  const int16_t second = RunListWalk(HQ6_LATE_LIST2, HQ6_LATE_UNITS2, K, nullptr);
  GatherWithHq4Weekly(K);
  if (first < 1 && second < 1) {
    TakeOverUnitsOf({K}, REAR_COMMAND);
    return 0;
  }
  ReportCommandObjectives(K);
  RunRoutineAirOperations(K);
  UpdateBaseBuildLimits(K);
  return second >= 1 ? second : first;
}

int16_t RunHq6EarlyObjectives() {
  constexpr int16_t K = HQ6_COMMAND;
  Location& k = Command(K);
  k.hqPlan = 6;
  gHqPlans[6].mainBase = HQ6_BASE;
  gHqPlans[6].state = PLAN_PREPARING;
  k.hqPlanBase = HQ6_BASE;
  if (k.hqBase < 1) k.hqBase = HQ6_BASE;
  PickUpCommandAtOwnBase(K, HQ6_BASE);
  ExpandBase expand{k.hqBase, k.hqBase};
  int16_t last = RunListWalk(HQ6_EARLY_LIST1, HQ6_EARLY_UNITS1, K, &expand);
  last = LastFound(last, RunListWalk(HQ6_EARLY_LIST2, HQ6_EARLY_UNITS2, K, &expand));
  // The last two lists keep the expand base as it stands.
  const int16_t third = WalkFirstUnheld(HQ6_EARLY_LIST3, K, nullptr);
  if (third >= 1) {
    TargetObjective(K, third, &expand);
    CommitListUnits(HQ6_EARLY_UNITS3, K, third);
  }
  last = LastFound(last, third);
  const int16_t fourth = WalkFirstUnheld(HQ6_EARLY_LIST4, K, nullptr);
  if (fourth >= 1) {
    TargetObjective(K, fourth, &expand);
    for (const int16_t u : HQ6_EARLY_UNITS4) {
      if (IsLocationValid(u)) CommitListUnits(std::span<const int16_t>(&u, 1), K, fourth);
    }
  }
  last = LastFound(last, fourth);
  RunAreaOperation(HQ6_EARLY_ROWS, K);
  RunRoutineAirOperations(K);
  UpdateBaseBuildLimits(K);
  GatherWithHq4Weekly(K);
  return last;
}

int16_t RunHq5ObjectiveChainA() {
  constexpr int16_t K = HQ5_COMMAND_A;
  if (FirstLiveChainBase(HQ5_A_LIST1) < 0 && FirstLiveChainBase(HQ5_A_LIST2) < 0) return 0;
  Location& k = Command(K);
  k.hqPlan = 5;
  gHqPlans[5].state = PLAN_EXECUTING;
  k.hqBase = HQ5_STAGE;
  k.hqPlanBase = HQ5_A_SUPPLY;
  k.linkBase = HQ5_LINK;
  k.hq = REAR_COMMAND;
  SetHq(HQ5_A_SUPPLY, K);
  SetHq(HQ5_STAGE, K);
  OrderReinforcementPickup(K, K, HQ5_STAGE);
  ExpandBase expand{HQ5_STAGE, HQ5_STAGE};
  const int16_t first = RunListWalk(HQ5_A_LIST1, HQ5_A_UNITS1, K, &expand);
  const int16_t second = RunListWalk(HQ5_A_LIST2, HQ5_A_UNITS2, K, &expand);
  if (first < 1 && second < 1) {
    TakeOverUnitsOf({K}, REAR_COMMAND);
    return 0;
  }
  ReportCommandObjectives(K);
  SendUnitToObjective(1382, 264, K);
  SendUnitToObjective(1490, 445, K);
  SendUnitToObjective(1504, 447, K);
  RunRoutineAirOperations(K);
  UpdateBaseBuildLimits(K);
  TallySideShipsByType(K);
  ApplyHeadquartersLevel(K, 0);
  BuildUpHqBases(K);
  return second >= 1 ? second : first;
}

int16_t RunHq5ObjectiveChainB() {
  constexpr int16_t K = HQ5_COMMAND_B;
  Location& k = Command(K);
  k.hqPlan = 5;
  gHqPlans[5].mainBase = HQ5_MAIN_BASE;
  gHqPlans[6].state = PLAN_PREPARING;
  k.hqPlanBase = HQ5_STAGE;
  k.hqBase = HQ5_STAGE;
  PickUpCommandAtOwnBase(K, HQ5_STAGE);
  ExpandBase expand{HQ5_STAGE, HQ5_STAGE};
  int16_t last = RunListWalk(HQ5_B_LIST1, HQ5_B_UNITS1, K, &expand);
  last = LastFound(last, RunListWalk(HQ5_B_LIST2, HQ5_B_UNITS2, K, &expand));
  const int16_t third = WalkFirstUnheld(HQ5_B_LIST3, K, nullptr);
  if (third >= 1) {
    TargetObjective(K, third, &expand);
    CommitListUnits(HQ5_B_UNITS3, K, third);
  }
  last = LastFound(last, third);
  RunAreaOperation(HQ5_B_ROWS, K);
  RunRoutineAirOperations(K);
  UpdateBaseBuildLimits(K);
  k.hqBase = HQ5_MAIN_BASE;
  k.hqPlanBase = HQ5_MAIN_BASE;
  GatherShipsForObjective(K);
  k.hqBase = HQ5_STAGE;
  return last;
}

int16_t RunHq5MainStep() {
  constexpr int16_t K = HQ5_MAIN_COMMAND;
  if (FirstLiveChainBase(HQ5_MAIN_LIST1) < 0 && FirstLiveChainBase(HQ5_MAIN_LIST2) < 0) {
    SetHq(HQ5_FORWARD_BASE, HQ4_COMMAND);
    return 0;
  }
  Location& k = Command(K);
  k.hqPlan = 5;
  k.hqBase = HQ5_MAIN_STAGE;
  k.hqPlanBase = HQ5_MAIN_STAGE;
  k.linkBase = HQ5_LINK;
  int16_t expand = HQ5_MAIN_STAGE;
  std::span<const int16_t> units1 = HQ5_MAIN_UNITS1;
  std::span<const int16_t> units2 = HQ5_MAIN_UNITS2;
  if (IsJapanese(HQ5_FORWARD_BASE)) {
    units1 = units1.first(1);
    units2 = HQ5_MAIN_UNITS2_LATE;
    k.hqBase = HQ5_FORWARD_BASE;
    gHqPlans[5].state = PLAN_EXECUTING;
  }
  if (!IsJapanese(HQ5_LATE_STAGE) || !IsJapanese(HQ5_HELD_BASE)) {
    if (gCampaignState.turn < HQ5_EXECUTE_UNTIL_TURN) gHqPlans[5].state = 4;
  } else {
    k.hqBase = HQ5_LATE_STAGE;
    k.hqPlanBase = HQ5_LATE_STAGE;
    OrderReinforcementPickup(K, K, HQ5_LATE_STAGE);
  }
  if (gCampaignState.turn >= 1 && gCampaignState.turn <= 3) return HQ5_FORWARD_BASE;
  SetHq(k.hqBase, K);
  SetHq(k.hqPlanBase, K);
  FillAroundBase(K, static_cast<int16_t>(k.target));

  int16_t bestFill = 0;
  const JumpOffWalk first = WalkForJumpOff(HQ5_MAIN_LIST1, std::size(HQ5_MAIN_LIST1), expand, bestFill);
  if (first.objective != static_cast<int16_t>(k.target)) FillAroundBase(K, first.objective);
  k.target = static_cast<uint16_t>(first.objective);
  gCarrierCoverPlanning = 1;
  CommitJumpOffUnits(units1, first.objective, first.bestBase);

  const JumpOffWalk second = WalkForJumpOff(HQ5_MAIN_LIST2, HQ5_SECOND_JUMP_OFF_ENTRIES, expand, bestFill);
  // The cover flag is cleared on every way out, this one and the early return of the
  // gathering below too: left set, it would leak into the next headquarters' formations.
  if (first.objective < 1 && second.objective < 1) {
    gCarrierCoverPlanning = 0;
    return 0;
  }
  if (second.objective != static_cast<int16_t>(k.target)) FillAroundBase(K, second.objective);
  k.target = static_cast<uint16_t>(second.objective);
  k.hqObjective = expand;
  CommitJumpOffUnits(units2, second.objective, second.bestBase);

  if (first.objective < 1) SendUnitToObjective(1447, HQ5_FORWARD_BASE, K);
  RunAreaOperation(HQ5_MAIN_ROWS, K);
  RunRoutineAirOperations(K);
  SupportOperationByAirlift(K);
  GatherUnitsAtStageBase(K);
  UpdateBaseBuildLimits(K);
  if (IsJapanese(HQ5_LATE_STAGE)) {
    TakeBasesOf(K, HQ4_COMMAND);
    GatherShipsForObjective(K);
    if (IsJapanese(HQ5_FORWARD_BASE)) SetHq(HQ5_FORWARD_BASE, HQ4_COMMAND);
    gCarrierCoverPlanning = 0;
    return second.objective;
  }
  RelocateShipsToActiveBases(K);
  PrepareObjectiveLandForces(K, second.objective);
  gCarrierCoverPlanning = 1;
  OrderChainSupplyAndFuel(K, k.hqBase);
  CounterEnemyLanding(K);
  RunFinalNavalOperations(K);
  gCarrierCoverPlanning = 0;
  return second.objective;
}
