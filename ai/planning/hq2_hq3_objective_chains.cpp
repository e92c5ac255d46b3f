/*
 * Runs the planning steps of command locations 2, 20 and 27, which steer theatre plans 2 and 3. A
 * step first settles the command's supply, stage and target bases in its location row, then calls
 * the shared planners, which are handed the command's id. The two objective chains walk a fixed
 * base list, pick an objective and an expand base, give units their orders and finish with the
 * same closing orders. The steps are coupled through the plan states and through command 20's
 * stage base, which command 27 borrows from 1944, so a change to one step can redirect another.
 */
#include "ai/planning/hq2_hq3_objective_chains.h"

#include <span>

#include "ai/operations/air_group_shifts.h"
#include "ai/operations/airlift_support.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/task_force_merges.h"
#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/airfield_drives.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/invasion_planning.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_planners.h"
#include "ai/planning/objective_table_step.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/routine_land_operations.h"
#include "turn/bulk_cargo.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t HQ2_THEATRE_COMMAND = 2;
constexpr int16_t HQ2_COMMAND = 20;
constexpr int16_t HQ3_COMMAND = 27;
// The theatres' rear base.
constexpr int16_t MAIN_BASE = 342;
// A base's supply need beyond its stock by more than this brings a major convoy.
constexpr int32_t SUPPLY_SHORTFALL = 500;

Location& Command(int16_t k) { return gLocations[k]; }

// Also false for an id that IsLocationId rejects, so a negated test treats an unusable id like a
// base the side does not hold.
bool IsOfCommandSide(int16_t base, int16_t command) {
  return IsLocationId(base) && gLocations[base].side == gLocations[command].side;
}

void SetHq(int16_t base, int16_t command) {
  if (IsLocationId(base)) gLocations[base].hq = command;
}

bool IsSupplyShort(int16_t base) {
  if (!IsLocationId(base)) return false;
  // Widened to 64 bits before subtracting, so extreme values cannot overflow. A need of 1200
  // against a stock of 700 leaves 500 and is not short; a stock of 699 leaves 501 and is.
  return int64_t{gLocations[base].suppliesRequired} - gLocations[base].supply > SUPPLY_SHORTFALL;
}

// The orders that close an objective chain of headquarters 2 and 3, up to the point
// where they differ.
void RunObjectiveSupportOrders(int16_t command, int16_t objective) {
  RunRoutineAirOperations(command);
  DeliverShipCargo(command);
  AssignCarrierCover(command, objective);
}

// The orders after the bombardment and patrol of the objective.
void RunClosingOrders(int16_t command, int16_t expand, bool pickups, bool gatherUnits, int32_t level) {
  // Both objective chains end here. The expand base gets a major convoy when its stock is short,
  // and the two flags switch the pickup and gathering orders that differ between the chains.
  CounterEnemyLanding(command);
  if (pickups) OrderPickupsForObjective(command);
  if (IsSupplyShort(expand)) OrderMajorSupplyConvoy(command, expand);
  SupportOperationByAirlift(command);
  if (gatherUnits) GatherUnitsAtStageBase(command);
  UpdateBaseBuildLimits(command);
  TallySideShipsByType(command);
  ApplyHeadquartersLevel(command, level);
  BuildUpHqBases(command);
  // The threat review works per side: the command location's.
  ReviewTaskForceThreats(Command(command).side);
  RunFinalNavalOperations(command);
  // Closes the span that both callers open by setting the flag to 1 before their unit orders.
  // Their early returns come before that point, so they leave the flag as it was.
  gCarrierCoverPlanning = 0;
}

// The naval steps of a headquarters whose theatre is executing its plan.
void RunExecutingNavalOperations(int16_t command) {
  RunFleetOperations(command);
  RunRoutineNavalOperations(command);
  RunFinalNavalOperations(command);
}

// Headquarters 2's objectives, in taking order.
constexpr int16_t HQ2_OBJECTIVES[] = {693, 694, 695, 692};
constexpr int16_t HQ2_UNITS[] = {1121, 1122, 1123, 1124};
constexpr int16_t HQ2_SUPPLY = 664;
constexpr int16_t HQ2_STAGE = 681;

// Command location 27's bases, in taking order.
constexpr int16_t HQ3_BASES[] = {674, 714, 741, 744, 721, 706, 708, 705, 723, 716,
                                 715, 725, 728, 702, 704, 701, 700, 717, 718};
constexpr int16_t HQ3_HOME = 674;
constexpr int16_t HQ3_LINK = 658;
constexpr int16_t HQ3_KEY_BASE = 714;
// The air groups follow the advance to the key base with this support unit.
constexpr int16_t HQ3_KEY_SUPPORT = 1489;
// The unit fetched to the key base while the other side holds it.
constexpr int16_t HQ3_KEY_UNIT = 1136;
// An enemy base's air balance above this keeps it a candidate.
constexpr int16_t HQ3_AIR_FLOOR = -51;
// Below this air balance an undefended objective is open to the assault units alone.
constexpr int16_t HQ3_OPEN_AIR = -50;
// A landing base lies nearer the target than this.
constexpr int16_t HQ3_LANDING_REACH = 20;
// Role 1 units may be committed straight to an undefended objective; the role 2 unit gets an order
// in the pairs loop just when the objective has a garrison.
struct UnitRole {
  int16_t unit;
  int16_t role;
};
constexpr UnitRole HQ3_PAIRS[] = {{1102, 1}, {1103, 1}, {1131, 1}, {1136, 2}, {1519, 1}, {1523, 1}};
struct UnitBase {
  int16_t unit;
  int16_t base;
};
constexpr UnitBase HQ3_SENDS[] = {{1489, 714}, {1549, 714}, {1493, 721}, {1551, 721}, {1610, 744}, {1542, 744}};

// Headquarters 2's rear bases, kept up by its fleet step.
constexpr AreaObjectiveRow HQ2_FLEET_ROWS[] = {{342}, {217}, {223}, {224}, {226}, {348}, {225}, {0}};

// Command location 20's objective table: its own bases first; from 1944 only the rows
// from HQ2_LATE_FOCUS_ROW on are pressed when the enemy holds them.
constexpr AreaObjectiveRow HQ2_DRIVE_TABLE[] = {
    {657}, {658}, {659}, {663}, {664}, {665}, {666}, {660}, {677}, {688},
    {681}, {680}, {682}, {689}, {685}, {683}, {693}, {694}, {695}, {692}, {0},
};
// A position in the table above: counted from zero, row 15 is base 683. Adding or removing a row
// before it shifts the focus to another base.
constexpr int16_t HQ2_LATE_FOCUS_ROW = 15;
constexpr int16_t HQ2_DRIVE_STAGE = 674;
constexpr int16_t HQ2_FORWARD_BASE = 669;
// Invasions of command location 20 take every carrier it can get.
constexpr int16_t HQ2_CARRIER_PRIORITY = 2;

// Command location 27's forward bases and, for each, where its row falls back to when
// the enemy holds it.
constexpr AreaObjectiveRow HQ3_PREPARE_ROWS[] = {{669}, {670}, {671}, {672}, {674}, {714}, {0}};
// Matched to HQ3_PREPARE_ROWS by position, so both arrays need the same length and order: 714
// falls back to 674, and 669 to 344.
constexpr AreaObjectiveRow HQ3_PREPARE_FALLBACK[] = {{344}, {669}, {669}, {669}, {669}, {674}, {0}};
constexpr int16_t HQ3_SUPPLY = 669;
// Command location 11 hands its units to 27 after every preparing step.
constexpr int16_t HQ3_SECOND_COMMAND = 11;

}  // namespace

// Walks the four objectives up to the first one the side does not hold and sends the four units at
// it. Returns that base, or 0 when plan 2 is preparing, the year is past 1942 or nothing is left
// to take.
int16_t ReviewHq2Objectives() {
  constexpr int16_t K = HQ2_COMMAND;
  if (gHqPlans[2].state == PLAN_PREPARING || gCampaignState.year > 42) return 0;
  Location& k = Command(K);
  k.hqPlanBase = HQ2_SUPPLY;
  k.linkBase = HQ2_SUPPLY;
  k.hqPlan = 2;
  k.hqBase = HQ2_STAGE;
  SetHq(HQ2_SUPPLY, K);
  SetHq(HQ2_STAGE, K);
  // Starts from the expand base already in the row, so that one stays when no held objective has a
  // port. With 693 held and its port open, and 694 in enemy hands, the walk ends with objective
  // 694 and expand base 693; 695 and 692 are not looked at.
  int16_t expand = k.hqObjective;
  int16_t objective = 0;
  for (const int16_t b : HQ2_OBJECTIVES) {
    if (!IsLocationId(b)) continue;
    if (!IsOfCommandSide(b, K)) {
      objective = b;
      break;
    }
    gLocations[b].hq = K;
    if (gLocations[b].port > 0) expand = b;
  }
  // With the whole list held, the plan drops back to preparing, and the first test then turns
  // later calls away until some step raises the state again.
  if (objective < 1) {
    gHqPlans[2].state = PLAN_PREPARING;
    return 0;
  }
  k.target = static_cast<uint16_t>(objective);
  k.hqObjective = expand;
  gCarrierCoverPlanning = 1;
  for (const int16_t u : HQ2_UNITS) {
    SetHq(u, K);
    PressObjectiveWithUnitDirect(K, u, objective, 0);
  }
  ReportCommandObjectives(K);
  RunObjectiveSupportOrders(K, objective);
  SupplyHqBases(K);
  OrderBombardment(K, objective);
  OrderPatrol(K, objective);
  RunClosingOrders(K, expand, true, false, 2);
  return objective;
}

// Sets up command 27's bases around the key base 714, then makes one walk over the list that picks
// the objective, fallback, landing, expand and forward air bases together. The unit, air and naval
// orders follow from those picks. Returns the objective, or 0 when there is none.
int16_t RunHq3InvasionStep() {
  constexpr int16_t K = HQ3_COMMAND;
  TickUserInterface();
  if (FirstLiveChainBase(HQ3_BASES) < 0) return 0;
  Location& k = Command(K);
  k.hqPlan = 3;
  SetHq(HQ3_HOME, K);
  k.hqBase = HQ3_HOME;
  k.hqPlanBase = HQ3_HOME;
  k.hqObjective = HQ3_HOME;
  k.linkBase = HQ3_LINK;
  if (IsBaseHeldBy(HQ3_KEY_BASE, SIDE_ALLIED)) {
    OrderReinforcementPickup(K, HQ3_KEY_UNIT, HQ3_KEY_BASE);
    ScriptedCarrierCover(K, HQ3_KEY_BASE);
  }
  // Once 714 is Japanese, it replaces 674 as stage and starting expand base. This has to come
  // before the pickup below, which delivers to whatever hqBase then holds.
  if (IsBaseHeldBy(HQ3_KEY_BASE, SIDE_JAPANESE)) {
    k.hqBase = HQ3_KEY_BASE;
    k.hqObjective = HQ3_KEY_BASE;
    MoveAirGroupsToBase(K, HQ3_HOME, HQ3_KEY_BASE, HQ3_KEY_SUPPORT);
  }
  OrderReinforcementPickup(K, K, k.hqBase);
  SetHq(HQ3_HOME, K);
  SetHq(k.hqBase, K);

  const int16_t firstExpand = k.hqObjective;
  int16_t objective = 0;
  int16_t fallback = 0;
  int16_t landing = 0;
  int16_t nearest = HQ3_LANDING_REACH;
  int16_t expand = firstExpand;
  int16_t bestFill = 0;
  // True in the first seven turns of each fourteen: turn 20 leaves 6 and is true, turn 21 leaves 7
  // and is false.
  const bool turnRule = gCampaignState.turn % 14 < 7;
  for (const int16_t b : HQ3_BASES) {
    if (!IsLocationId(b)) continue;
    Location& base = gLocations[b];
    // An enemy in one of our own bases' hexes makes it a candidate too: that is what
    // kept the list live above, so the walk must be able to name it.
    if (objective == 0 && IsObjectiveCandidate(K, b, HQ3_AIR_FLOOR) && IsCandidateTaken(b, turnRule)) {
      objective = b;
      FillAroundBase(K, objective);
      continue;
    }
    if (fallback == 0 && IsChainFallback(K, b)) {
      fallback = b;
      continue;
    }
    if (!IsFriendlyChainEntry(K, b)) continue;
    base.hq = K;
    if (base.port <= 0) continue;
    RunAreaSupplyStep(K, b);
    // This function stores its new target after the walk, so the distance is measured from the
    // target already in the row, not from an objective found a moment ago.
    const int16_t distance = LocationDistance(b, static_cast<int16_t>(k.target));
    // An equal distance replaces the earlier pick, so of two suitable bases 12 hexes away the
    // later one in the list becomes the landing base.
    if (base.airfield > 1 && base.airBalance > 0 && distance <= nearest) {
      landing = b;
      nearest = distance;
    }
    // The first base with an airfield above 1 displaces the starting expand base even if that one
    // has a larger field; afterwards a base must at least match the current pick. Starting from
    // 674 with airfield 5, a base with 2 takes over, another with 2 takes over again, and one with
    // 1 does not.
    if ((base.airfield > 1 && expand == firstExpand) || base.airfield >= LocationOrNone(expand).airfield) expand = b;
    const int16_t fill = FillValueAtLocation(b);
    // Needs a fill value above 0, and a tie keeps the earlier base. If none scores, this walk
    // leaves forwardAirBase unchanged.
    if (fill > bestFill) {
      bestFill = fill;
      k.forwardAirBase = b;
    }
  }
  // The fallback stands in just when no candidate was taken; without either, the step ends before
  // any unit is pressed.
  if (objective < 1) objective = fallback;
  if (objective < 1) return 0;
  k.target = static_cast<uint16_t>(objective);
  k.hqObjective = expand;

  const Location& o = gLocations[objective];
  const bool objectiveUnwatched = !IsEnemyConvoyBoundForBase(objective);
  gCarrierCoverPlanning = 1;
  for (const UnitRole& pair : HQ3_PAIRS) {
    const bool assault = pair.role == 1;
    // With no garrison, air balance -60 and no enemy convoy on its way, role 1 units go straight
    // in. With such a convoy, neither branch gives an order. At air balance -40 role 1 units press
    // the objective instead, and a garrison makes both roles press it.
    if (o.garrisonValue < 1 && o.airBalance < HQ3_OPEN_AIR && objectiveUnwatched && assault) {
      CommitUnitToEnemyObjective(K, pair.unit, objective, 0);
    } else if (o.garrisonValue > 0 || (o.airBalance > HQ3_OPEN_AIR && assault)) {
      PressObjectiveWithUnit(K, pair.unit, objective, k.forwardAirBase, landing);
    }
    // Independent of the branches above: a role 1 unit that has just been given an order can be
    // committed to the fallback as well.
    if (fallback >= 1 && assault && !IsEnemyConvoyBoundForBase(fallback) && IsBaseHeldBy(HQ3_KEY_BASE, SIDE_JAPANESE)) {
      CommitUnitToEnemyObjective(K, pair.unit, fallback, 0);
    }
  }
  if (objective == HQ3_KEY_BASE) PlanCarrierCover(K, HQ3_KEY_BASE);
  for (const UnitBase& send : HQ3_SENDS) SendUnitToObjective(send.unit, send.base, K);
  for (const int16_t base : {expand, landing}) {
    if (!IsLocationId(base)) continue;
    ShiftAirGroupsForCover(base, K);
    ShiftAirGroupsToFrontBase(base, K);
  }
  if (IsLocationId(landing)) RedeployAirGroupsByQuota(landing, K);

  RunObjectiveSupportOrders(K, objective);
  PlanInvasion(K);
  SupplyHqBases(K);
  OrderBombardment(K, objective);
  OrderPatrol(K, objective);
  RunClosingOrders(K, expand, IsBaseHeldBy(HQ3_KEY_BASE, SIDE_JAPANESE), true, 2);
  return objective;
}

// Works on command 2's own row, not command 20's. It puts plan 2 back to preparing, which makes
// ReviewHq2Objectives return 0 until the state is raised.
void RunHq2FleetStep() {
  constexpr int16_t K = HQ2_THEATRE_COMMAND;
  Location& k = Command(K);
  gHqPlans[2].mainBase = MAIN_BASE;
  gHqPlans[2].state = PLAN_PREPARING;
  k.hqPlan = 2;
  k.hqPlanBase = MAIN_BASE;
  // Keeps a stage base the side still holds and returns to 342 once it is lost or unset.
  if (!(k.hqBase >= 1 && IsOfCommandSide(k.hqBase, K))) k.hqBase = MAIN_BASE;
  RunAreaOperation(HQ2_FLEET_ROWS, K);
  RunFleetOperations(K);
  RunRoutineNavalOperations(K);
  RunDrive2A();
  // Comes round once every seven turns: 2, 9, 16 and so on.
  if (gCampaignState.turn % 7 == 2) RunRoutineAirOperations(K);
  RunRoutineLandOperations(K);
  RunFinalNavalOperations(K);
}

// Chooses command 20's stage and supply bases from what the side still holds, runs the objective
// table and the drives, then splits on plan 2's state into executing or preparing support.
void RunHq2DriveStep() {
  constexpr int16_t K = HQ2_COMMAND;
  Location& k = Command(K);
  k.hqPlan = 2;
  gHqPlans[2].mainBase = MAIN_BASE;
  k.hqPlanBase = HQ2_SUPPLY;
  k.hqBase = HQ2_DRIVE_STAGE;
  const bool late = gCampaignState.year >= 44;
  const Location& forward = LocationOrNone(HQ2_FORWARD_BASE);
  // In 1944 base 669 is the stage during turns below 10 whoever holds it, and later while the side
  // holds it with an air balance of at least 0. Otherwise the stage is 674, then 664, then 342,
  // the first of them that is held, with 342 taken untested.
  if (gCampaignState.year == 44 &&
      ((IsOfCommandSide(HQ2_FORWARD_BASE, K) && forward.airBalance >= 0) || gCampaignState.turn < 10)) {
    k.hqBase = HQ2_FORWARD_BASE;
    SetHq(HQ2_FORWARD_BASE, K);
  } else if (!IsOfCommandSide(HQ2_DRIVE_STAGE, K) && IsOfCommandSide(HQ2_SUPPLY, K)) {
    k.hqBase = HQ2_SUPPLY;
  } else if (!IsOfCommandSide(HQ2_DRIVE_STAGE, K)) {
    k.hqPlanBase = MAIN_BASE;
    k.hqBase = MAIN_BASE;
  }
  // With 664 lost, supply comes from the stage chosen above: if 674 is still held, both roles fall
  // to 674.
  if (!IsOfCommandSide(HQ2_SUPPLY, K)) k.hqPlanBase = k.hqBase;
  RunObjectiveTableStep({}, HQ2_DRIVE_TABLE, K, late ? HQ2_LATE_FOCUS_ROW : 0, HQ2_CARRIER_PRIORITY);
  // Reads the target after the table step, so a target changed there decides whether this drive
  // runs.
  if (IsOfOtherSide(K, static_cast<int16_t>(k.target))) RunDrive20C();
  RunDrive20A();
  RunDrive20B();
  if (gCampaignState.turn % 7 == 6) RunRoutineAirOperations(K);
  // An executing plan ends the step here, without the relocation, airlift and build limit work
  // below.
  if (gHqPlans[2].state > PLAN_PREPARING) {
    RunExecutingNavalOperations(K);
    return;
  }
  if (late) {
    RunObjectiveNavalSupport(K, k.hqBase);
  } else {
    RelocateShipsToActiveBases(K);
  }
  SupportOperationByAirlift(K);
  UpdateBaseBuildLimits(K);
}

// Settles command 27's supply and stage bases, works its forward rows with their fallbacks and
// then supports the result at sea. It also sets plan 2 to preparing, which affects command 20's
// steps.
void RunHq3PrepareStep() {
  constexpr int16_t K = HQ3_COMMAND;
  Location& k = Command(K);
  k.hqPlan = 3;
  gHqPlans[3].mainBase = MAIN_BASE;
  // An air balance of -1 still keeps 669 as the supply base; -2 moves supply to 342.
  k.hqPlanBase = LocationOrNone(HQ3_SUPPLY).airBalance < -1 ? MAIN_BASE : HQ3_SUPPLY;
  gHqPlans[2].state = PLAN_PREPARING;
  if (IsOfCommandSide(HQ3_SUPPLY, K)) SetHq(HQ3_SUPPLY, K);
  const int16_t target = k.target >= 1 ? static_cast<int16_t>(k.target) : k.hqPlanBase;
  const int16_t stage = k.hqBase;
  const int16_t stageAir = LocationOrNone(stage).airBalance;
  // A stage base that is held with an air balance of at least 0 stays. Otherwise a new one is
  // chosen, and supply moves there too unless the supply base has an air balance above 9 and
  // passes the second test. With supply at 12 and the old stage at -3, the supply base stays and
  // just the stage moves.
  if (!(IsOfCommandSide(stage, K) && stageAir >= 0)) {
    const int16_t chosen = ChooseStageBase(K, target);
    const int16_t supply = k.hqPlanBase;
    const bool supplyHolds = LocationOrNone(supply).airBalance > 9 &&
                             (stageAir < 0 || supply < 1 || IsOfCommandSide(supply, K));
    if (!supplyHolds) k.hqPlanBase = chosen;
    k.hqBase = chosen;
  }
  // The target field is unsigned, so a negative base id is stored as 0 instead of wrapping to a
  // large number.
  k.target = static_cast<uint16_t>(k.hqBase < 0 ? 0 : k.hqBase);
  const int16_t found = RunAreaOperationWithFallback(HQ3_PREPARE_ROWS, HQ3_PREPARE_FALLBACK, K);
  RunDrive11A();
  RunDrive27A();
  RunDrive69C();
  if (found > 0 && gCampaignState.turn % 7 == 6) RunRoutineAirOperations(K);
  if (gHqPlans[3].state > PLAN_PREPARING) {
    RunExecutingNavalOperations(K);
  } else {
    if (gCampaignState.year < 44) {
      RunObjectiveNavalSupport(K, k.hqBase);
    } else {
      // From 1944 command 27 gathers on command 20's stage base, so the result depends on what
      // that row holds at this moment.
      const int16_t gather = Command(HQ2_COMMAND).hqBase;
      k.hqPlanBase = gather;
      k.hqBase = gather;
      k.target = static_cast<uint16_t>(gather < 0 ? 0 : gather);
      // The base is placed under command 27 for the gathering call and handed to command 20 right
      // after it. Command 27's own row goes on pointing to it.
      SetHq(gather, K);
      GatherShipsForObjective(K);
      SetHq(gather, HQ2_COMMAND);
    }
    RunRoutineLandOperations(K);
  }
  TakeOverUnitsOf({HQ3_SECOND_COMMAND}, K);
}
