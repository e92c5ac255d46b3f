/*
 * Runs the planning day of theatres 8 to 12 and supplies the steps their planners share. A
 * theatre's day opens its plan record, runs its airfield drives and, for theatres 9 to 12, picks a
 * preparing, defence or objective planner by stage and date. Supply task forces or the theatre
 * routine day follow. The steps communicate through gLocations and gHqPlans, where a command's
 * hqBase is its stage base, hqPlanBase its supply base and target its objective. Order matters:
 * settings come before the stage base, and the attackers of the old target are tallied before a
 * new one is stored.
 */
#include "ai/planning/allied_hq_plans.h"

#include <algorithm>
#include <array>

#include "ai/operations/air_group_shifts.h"
#include "ai/operations/air_raids.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/fleet_tallies.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/scripted_operations.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/allied_hq_planners.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/hq_bases.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/hq_plans.h"
#include "ai/planning/invasion_preparation.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_list_step.h"
#include "ai/planning/objective_planners.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/routine_land_operations.h"
#include "ai/planning/whole_theatre_plans.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/headquarters.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Ids that are no location are skipped, so callers can pass a home or main base without testing it
// first.
void ClearAiBusy(int16_t base) {
  if (IsLocationId(base)) gLocations[base].hasOrderedDestination = 0;
}

int16_t PlanCommand(int16_t theatre) { return gHqPlans[theatre].location; }
// Read afresh at each use, because the stage can change during the day, for instance in
// ChooseScriptedOperationLevel or RunPreparingPlanner.
int16_t PlanState(int16_t theatre) { return gHqPlans[theatre].state; }

// Theatre 9's planners work from command location 102.
constexpr AlliedPlanner HQ9{102, 9, 852, 839};
constexpr int16_t HQ9_LATE_BASES[] = {693, 694, 681, 677, 664, 665, 666, 671, 659, 652, 661, 346, 339,
                                      345, 340, 348, 342, 343, 344, 354, 347, 349, 350, 341, 351, 352};
constexpr int16_t HQ9_LATE_ASSAULTS[] = {
    155,  3, 161,  3, 3175, 3, 2912, 2, 2693, 2, 3170, 2, 156,  3, 162,  3, 3128, 3, 3020, 2, 3108, 2, 3237, 2,
    114,  3, 169,  3, 3187, 3, 2705, 2, 2903, 2, 3202, 2, 163,  3, 3138, 3, 2680, 2, 3041, 2, 2735, 2, 160,  3,
    3196, 3, 3152, 2, 3201, 2, 3171, 2, 166,  3, 3176, 3, 3021, 2, 2928, 2, 2874, 2, 112,  3, 3139, 3, 2413, 2,
    2978, 1, 3184, 1, 3182, 1, 3183, 1, 111,  3, 3188, 3, 3189, 3, 113,  3, 3120, 3, 165,  3, 3197, 3, 2679, 2,
    3151, 2, 2904, 2, 167,  3, 3253, 3, 3252, 2, 3250, 3, 3251, 3, 168,  3, 3116, 3, 3040, 2, 2889, 2, 3125, 2,
};
// While base 614 is Japanese the list ends before its tenth pair.
constexpr size_t HQ9_LATE_SHORT_ASSAULTS = 2 * 9;
constexpr AreaObjectiveRow HQ9_LATE_TABLE[] = {
    {694, 2959, 3068},
    {681, 3039, 3089},
    {677, 2919},
    {664, 3227, 2989, 3207, 136, 3313},
    {665, 3232, 3062, 3091, 3219, 3314},
    {3224, 2859, 3190, 3198, 141, 3315},
    {671, 3095, 3098, 3220, 3295},
    {669, 3180, 3141, 3076, 3296},
    {659, 3316, 3272},
    {652, 3317, 3273},
    {661, 3318, 3274},
    {346, 3319, 3275},
    {339, 3320, 3276},
    {345, 3321, 3277},
    {340, 3322, 3278},
    {348, 3323, 3279},
};

constexpr int16_t HQ9_EARLY_BASES[] = {693, 694, 683, 681, 677, 664, 665, 666, 671, 669};
// Cut at 669 while the way there is open.
constexpr size_t HQ9_EARLY_BASE_669 = 9;
constexpr int16_t HQ9_EARLY_ASSAULTS[] = {
    155,  3, 161,  3, 3175, 3, 2912, 2, 2693, 2, 3066, 3, 156,  3, 162,  3, 3128, 3, 3020, 2,
    3108, 2, 3129, 3, 169,  3, 3187, 3, 2705, 2, 2903, 2, 3152, 2, 3201, 2, 3202, 2, 3076, 1,
    3188, 3, 3189, 3, 3153, 3, 3154, 3, 3109, 3, 3110, 3, 2831, 1, 2835, 1,
};
// Placed under command 102 on each day the early plan runs from month index 19, July 1943,
// whatever headquarters they had.
constexpr int16_t HQ9_EARLY_ATTACHED_UNITS[] = {2693, 2831, 2835};
constexpr AreaObjectiveRow HQ9_EARLY_TABLE[] = {
    {693, 2859, 3288},       {694, 2959, 3068, 3289}, {681, 3039, 3089, 132, 3290},
    {677, 2919, 3291},       {664, 2989, 3292, 3313}, {665, 3062, 3091, 3293, 3314},
    {666, 3294, 3315},       {671, 3095, 3098, 3295}, {669, 3296},
};
constexpr AreaObjectiveRow HQ9_PREPARING_TABLE[] = {
    {839, 2679, 2713, 102},
    {842, 2702, 2716},
    {844, 2903, 2725, 2717},
    {834, 2686, 2687, 2671},
    {831, 2883, 2857, 2739, 2718, 2919},
    {821, 2736, 2738, 2859, 2688, 2899},
    {822, 2959, 2719, 2740},
};
// Assault units from this pair on join headquarters 104's invasion.
constexpr size_t HQ9_INVASION_FIRST_PAIR = 6;

// Theatre 10's planners work from command location 103.
constexpr AlliedPlanner HQ10{103, 10, 852, 780};
constexpr int16_t HQ10_BASES[] = {817, 802, 780, 789, 788, 750, 751, 749, 746, 745, 742, 728, 725};
// Cuts at 749 and 745.
constexpr size_t HQ10_BASE_749 = 7;
// Cutting here leaves 746 as the last base; cutting at index 7 leaves 751.
constexpr size_t HQ10_BASE_745 = 9;
constexpr int16_t HQ10_ASSAULTS[] = {158,  3, 2912, 2, 2693, 2, 3020, 2, 3108, 2, 168,  3, 3116, 3,
                                     2680, 2, 2904, 2, 2928, 2, 2874, 2, 2864, 1, 2620, 1};
constexpr AreaObjectiveRow HQ10_TABLE[] = {
    {774, 2606, 2607, 3261},
    {775, 2611, 2612, 3262},
    {776, 2616, 2617, 3263},
    {780, 2935, 2879, 2906, 2940, 2877, 2855, 131, 3264},
    {789, 2865, 2885, 2897, 3265},
    {788, 2893, 2694, 2933, 2914, 2938, 3266},
    {750, 2686, 2853, 2931, 2956, 139, 3267},
    {749, 2963, 2964, 3030, 3077, 3268},
    {746, 2897, 3022, 2908, 3073, 2952, 3269},
    {745, 2687, 2948, 3122, 2996, 3270},
    {742, 3015, 3033, 2890, 3271},
};
constexpr AreaObjectiveRow HQ10_PREPARING_TABLE[] = {
    {817, 2693, 2853, 3270},
    {812, 2935, 3269},
    {802, 2620, 2904, 2908, 3268},
    {780, 2874, 2928, 2911, 2879, 2906, 2940, 2877, 103, 3264},
    {774, 2606, 2607, 2855, 3261},
    {775, 2611, 2612, 2864, 3262},
    {776, 2616, 2617, 3263},
    {789, 2865, 2885, 2897, 3265},
    {788, 2893, 2694, 2933, 2914, 2938, 131, 3266},
    {750, 2912, 2931, 2680, 2890, 3267},
};
constexpr int16_t HQ10_GARRISON_UNIT = 2879;

constexpr int16_t ALLIED_MAIN_BASE = 852;
constexpr int16_t HQ12_COMMAND = 105;
constexpr int16_t HQ12_MAIN_BASE = 473;
constexpr int16_t HQ_104 = 104;
constexpr int16_t HQ_115 = 115;

// Month-index thresholds of the plans (December 1941 is 0).
constexpr int16_t HQ9_LATE_FROM = 37;
// Index 30 is June 1944, as January 1942 is 1 and January 1944 is 25. Theatre 9's threshold of 37
// is January 1945.
constexpr int16_t HQ11_LATE_FROM = 30;

bool IsBefore1942() { return gCampaignState.year < 42; }

// The routine steps of a theatre headquarters' planning day: its bases on weekday 2,
// the air operations while executing or on its own weekday, then the fleet (or, on a
// quiet day, the choice of carrier cover) and the naval and land steps.
void RunTheatreRoutineDay(int16_t loc, int16_t state, bool fleetSails, bool ticks) {
  const int16_t weekday = CampaignWeekday();
  if (weekday == 2) {
    SetHqBases(loc);
    if (ticks) TickUserInterface();
  }
  // A preparing headquarters flies on one day in seven, its number modulo 7: command 105 flies
  // when the weekday is 0.
  if (state > PLAN_PREPARING || weekday == loc % 7) RunRoutineAirOperations(loc);
  if (ticks) TickUserInterface();
  if (fleetSails) {
    RunFleetOperations(loc);
  } else {
    ChooseCarrierCoverTarget(loc);
  }
  if (ticks) TickUserInterface();
  RunRoutineNavalOperations(loc);
  RunRoutineLandOperations(loc);
  RunFinalNavalOperations(loc);
}

// The opening of the day of theatres 9 to 11: their main base 852 is free for orders,
// their stage follows the date and the carrier balance, and their engineers build.
// The theatre's command location.
int16_t OpenTheatreDay(int16_t theatre) {
  gHqPlans[theatre].mainBase = ALLIED_MAIN_BASE;
  ClearAiBusy(ALLIED_MAIN_BASE);
  ChooseScriptedOperationLevel(theatre);
  // Can be an id that is no location, so the callers test the result before they index gLocations
  // with it.
  const int16_t loc = PlanCommand(theatre);
  if (IsLocationId(loc)) UpdateBaseBuildLimits(loc);
  return loc;
}

bool IsOwnWeekday(int16_t loc) { return CampaignWeekday() == loc % 7; }

}  // namespace

// The id test comes first, so an unset base of 0 counts as not held and never reaches the side
// comparison.
bool IsHeldByCommandSide(int16_t base, int16_t command) {
  return IsLocationId(base) && IsSameSide(base, command) == SIDE_SAME;
}

// Counts from the campaign's first turn and not by the calendar: turn 9 gives 2.
int16_t CampaignWeekday() { return static_cast<int16_t>(gCampaignState.turn % 7); }

// Repeated every planning day, which resets hqPlanBase to the supply base after a fallback or a
// handover changed it the day before.
void ApplyPlannerSettings(const AlliedPlanner& planner) {
  Location& k = gLocations[planner.command];
  k.hqPlan = planner.theatre;
  gHqPlans[planner.theatre].mainBase = planner.mainBase;
  k.hqPlanBase = planner.supplyBase;
}

// Keeps the present stage base while the command's side holds it, then tries the supply base, then
// the main base. For theatre 9 that is 839 and then 852. The main base is taken without a check of
// who holds it.
void KeepPlannerStageBase(const AlliedPlanner& planner) {
  Location& k = gLocations[planner.command];
  if (k.hqBase >= 1 && IsHeldByCommandSide(k.hqBase, planner.command)) return;
  if (IsHeldByCommandSide(planner.supplyBase, planner.command)) {
    k.hqBase = planner.supplyBase;
  } else {
    // The supply base is lost as well, so both roles move to the main base. ApplyPlannerSettings
    // has to run earlier, or it would overwrite this hqPlanBase.
    k.hqBase = planner.mainBase;
    k.hqPlanBase = planner.mainBase;
  }
}

void FetchCommandToSupplyBase(const AlliedPlanner& planner) {
  MoveCommandToSafeBase(planner.command, planner.supplyBase);
}

// The tally reads the target still stored from before, so callers must write the returned
// objective only after this call. The priority is handed on unchanged.
int16_t PursuePlannerObjectives(const AlliedPlanner& planner, std::span<const int16_t> bases,
                                std::span<const int16_t> assaults, int16_t priority) {
  TallyAttackersOfBase(static_cast<int16_t>(gLocations[planner.command].target));
  return PursueObjectiveList(bases, assaults, planner.command, priority);
}

// The closing steps of an objective planner's day. With raidRule set, an air raid replaces the
// routine air operations on every third turn; the other steps run either way.
void RunPlannerRoutineTail(int16_t command, bool raidRule, bool traced) {
  const auto trace = [traced](int32_t code) {
    if (traced) SetTraceCode(code);
  };
  // True on turns 2, 5, 8 and so on. The trace codes tell the two routes apart: 121 and 122 for a
  // raid, 123 for routine operations.
  if (raidRule && gCampaignState.turn % 3 == 2) {
    trace(121);
    PlanAirRaid(command);
    trace(122);
  } else {
    RunRoutineAirOperations(command);
    trace(123);
  }
  RunFleetOperations(command);
  trace(124);
  RunRoutineNavalOperations(command);
  trace(125);
  RunRoutineLandOperations(command);
  trace(126);
  RunFinalNavalOperations(command);
  trace(127);
}

// The closing steps while a theatre prepares. Reinforcement requests or the command's own weekday
// bring out fleet and aircraft; on other days the carrier step stands in for the fleet and the air
// operations are left out.
void RunPreparingTail(int16_t command, int16_t requests, int16_t weekday, CarrierStep carrierStep) {
  const bool onWeekday = CampaignWeekday() == weekday;
  if (requests > 0 || (onWeekday && gCampaignState.year > 21)) {
    RunFleetOperations(command);
  } else {
    carrierStep(command, weekday);
  }
  RunRoutineNavalOperations(command);
  // Air operations follow the naval step here, whereas RunPlannerRoutineTail flies first. No year
  // test applies, unlike for the fleet.
  if (requests > 0 || onWeekday) RunRoutineAirOperations(command);
  RunRoutineLandOperations(command);
  RunFinalNavalOperations(command);
}

// Forces the theatre's stage to preparing and returns 0, since no objective is sought.
int16_t RunPreparingPlanner(const AlliedPlanner& planner, std::span<const AreaObjectiveRow> table, int16_t weekday,
                            CarrierStep carrierStep) {
  ApplyPlannerSettings(planner);
  gHqPlans[planner.theatre].state = PLAN_PREPARING;
  KeepPlannerStageBase(planner);
  FetchCommandToSupplyBase(planner);
  // The area operation runs first, as an argument of the call, and its count of requests decides
  // whether the fleet sails.
  RunPreparingTail(planner.command, RunAreaOperation(table, planner.command), weekday, carrierStep);
  return 0;
}

// The order is fixed: the stage base step may replace the hqPlanBase that the settings have just
// written.
void OpenPlannerDay(const AlliedPlanner& planner) {
  ApplyPlannerSettings(planner);
  KeepPlannerStageBase(planner);
  FetchCommandToSupplyBase(planner);
}

// Bases the command where the other headquarters is and gathers its ships there. The 0 lets a
// planner return the call directly as no objective. The target is left alone, so a caller that
// wants it cleared must do so itself.
int16_t HandOverToHq(int16_t command, int16_t other) {
  Location& k = gLocations[command];
  k.hqBase = gLocations[other].hqBase;
  k.hqPlanBase = gLocations[other].hqPlanBase;
  GatherShipsForObjective(command);
  return 0;
}

void ChooseCarrierCoverOffWeekday(int16_t command, int16_t /*weekday*/) { ChooseCarrierCoverTarget(command); }

// Covers the command's stage base rather than its target.
void PlanCarrierCoverOffWeekday(int16_t command, int16_t weekday) {
  if (CampaignWeekday() != weekday && gCampaignState.year > 21) PlanCarrierCover(command, gLocations[command].hqBase);
}

int16_t RunHq9ObjectivePlanLate() {
  // For turns 0 to 13 nothing is done at all, not even the base settings.
  if (gCampaignState.turn < 14) return 0;
  const int16_t h = HQ9.command;
  OpenPlannerDay(HQ9);
  AdoptTargetStageBase(h);
  auto assaults = CopyList(HQ9_LATE_ASSAULTS);
  if (IsBaseHeldBy(614, SIDE_JAPANESE)) CutListAt(assaults, HQ9_LATE_SHORT_ASSAULTS);
  const int16_t r = PursuePlannerObjectives(HQ9, CopyList(HQ9_LATE_BASES), assaults, 2);
  if (r < 1) return 0;
  gLocations[h].target = static_cast<uint16_t>(r);
  RunAreaOperation(HQ9_LATE_TABLE, h);
  // Read after the objective search and the area operation, so both air group shifts use the stage
  // base as those steps left it.
  const int16_t stage = gLocations[h].hqBase;
  ShiftAirGroupsForCover(stage, h);
  ShiftAirGroupsToFrontBase(stage, h);
  RunPlannerRoutineTail(h, false, false);
  return r;
}

// Gathers its units by date, then pursues its base list, hands the day to 103 or 104, or joins
// 104's invasion when no objective is found.
int16_t RunHq9ObjectivePlanEarly() {
  const int16_t h = HQ9.command;
  OpenPlannerDay(HQ9);
  AdoptTargetStageBase(h);
  Location& k = gLocations[h];
  const int16_t year = gCampaignState.year;
  const int16_t monthIndex = GetMonthIndex();
  // Priority 1 applies before 1944 while 750 is Japanese or its air balance is negative; otherwise
  // it is 2.
  const int16_t priority =
      (year < 44 && (IsBaseHeldBy(750, SIDE_JAPANESE) || LocationOrNone(750).airBalance < 0)) ? 1 : 2;
  if (monthIndex >= 19) {
    for (const int16_t u : HQ9_EARLY_ATTACHED_UNITS) {
      if (!IsLocationId(u)) continue;
      gLocations[u].hq = h;
      CopyHeadquartersLinkToUnits(u);
    }
  }
  // From January 1944 the assault units of other headquarters come over. The step of 2 passes over
  // the number beside each unit.
  if (monthIndex >= 25) {
    for (size_t i = 0; i < std::size(HQ9_EARLY_ASSAULTS); i += 2) {
      const int16_t u = HQ9_EARLY_ASSAULTS[i];
      if (!IsLocationId(u)) continue;
      Location& unit = gLocations[u];
      // The unit's port field marks a transfer already made: it goes from 0 to 1 below, so a unit
      // later given to another headquarters is not pulled back by this loop.
      if (unit.hq == h || unit.port >= 1) continue;
      ++unit.port;
      unit.hq = h;
      CopyHeadquartersLinkToUnits(u);
    }
  }
  auto bases = CopyList(HQ9_EARLY_BASES);
  const int16_t tf = k.operationTaskForce;
  // The id test guards the index, as task forces are looked up in gLocations too.
  const bool tfBoundFor669 = IsTaskForceId(tf) && gLocations[tf].orderedDestination == 669;
  // From index 35, November 1944, 669 is dropped from the list if it is not held, no operation
  // task force is bound for it and no enemy is in its hex. The list then ends with 671.
  if (monthIndex >= 35 && !IsHeldByCommandSide(669, h) && !tfBoundFor669 && !IsEnemyInHex(669)) {
    CutListAt(bases, HQ9_EARLY_BASE_669);
    // The tally below still reads the target the day began with.
    const int16_t objective = static_cast<int16_t>(k.target);
    // Cleared before the tally, which is why the old value was copied out and is passed as an
    // argument.
    k.target = 0;
    TallyAttackersOfBase(objective);
  } else if (year < 44 && IsBaseHeldBy(750, SIDE_JAPANESE)) {
    // Leaves before the area operation and the routine tail, but the unit transfers above stay in
    // force. The same holds for the handover to 104 below.
    return HandOverToHq(h, 103);
  } else if (year < 44 && (IsBaseHeldBy(710, SIDE_JAPANESE) || IsBaseHeldBy(711, SIDE_JAPANESE))) {
    return HandOverToHq(h, HQ_104);
  } else {
    TallyAttackersOfBase(static_cast<int16_t>(k.target));
  }
  const int16_t r = PursueObjectiveList(bases, HQ9_EARLY_ASSAULTS, h, priority);
  RunAreaOperation(HQ9_EARLY_TABLE, h);
  k.target = static_cast<uint16_t>(std::max<int16_t>(r, 0));
  // Must follow the store of the target, since joining the invasion replaces the 0 just written
  // with 104's objective. The planner still returns its own result.
  if (r < 1) SupportHq104Invasion(HQ9_EARLY_ASSAULTS);
  RunPlannerRoutineTail(h, false, false);
  return r;
}

// Turns command 102's assault units, carriers and stage base toward the target of command 104, and
// leaves everything unchanged if 104 has none.
void SupportHq104Invasion(std::span<const int16_t> assaults) {
  const int16_t h = HQ9.command;
  const int16_t objective = static_cast<int16_t>(gLocations[HQ_104].target);
  // Without an invasion target of 104's there is nothing to join.
  if (!IsLocationId(objective)) return;
  Location& k = gLocations[h];
  k.target = static_cast<uint16_t>(objective);
  const int16_t stage = ChooseStageBase(h, objective);
  k.hqBase = stage;
  // Starts at element 12, the seventh pair, which in the early list is unit 156. The six units
  // before it, 155 to 3066, keep their own targets.
  for (size_t i = 2 * HQ9_INVASION_FIRST_PAIR; i < assaults.size(); i += 2) {
    const int16_t u = assaults[i];
    // A unit number below 1 ends the list, so a list with zeros at its end can be passed.
    if (u < 1) break;
    if (IsLocationId(u)) gLocations[u].target = static_cast<uint16_t>(objective);
  }
  PlanCarrierCover(h, objective);
  AssignEscortCarrierCover(h, objective);
  // Needs at least 50000 fuel at the stage base, which serves as both of the last two arguments.
  if (LocationOrNone(stage).fuel > 49999) FormCarrierReplenishmentTaskForce(h, objective, stage, stage);
  PrepareInvasion(h, objective, 2);
  RelayHqUnitsToStageBases(h);
  // Writes to another command: 104 is staged anew for the same objective.
  gLocations[HQ_104].hqBase = ChooseStageBase(HQ_104, objective);
}

// Weekday 4 is this command's own, 102 % 7.
int16_t RunHq9PreparingPlan() {
  return RunPreparingPlanner(HQ9, HQ9_PREPARING_TABLE, 4, ChooseCarrierCoverOffWeekday);
}

// Chooses its list, stage and priority by date and by who holds the bases around 750. From 1944 it
// seeks no objective of its own.
int16_t RunHq10ObjectivePlan() {
  const int16_t h = HQ10.command;
  Location& k = gLocations[h];
  auto bases = CopyList(HQ10_BASES);
  if (PlanState(HQ10.theatre) == PLAN_PREPARING) CutListAt(bases, HQ10_BASE_749);
  ApplyPlannerSettings(HQ10);
  CheckListedBaseGarrisons(bases, HQ10_GARRISON_UNIT);
  // For the first seven turns of a campaign opening in August 1942. Set before
  // KeepPlannerStageBase, so 788 still gives way if it is not held.
  if (gCampaignState.month == 8 && gCampaignState.year == 42 && gCampaignState.turn < 7) {
    k.hqBase = 788;
    k.operationTaskForce = 8004;
  }
  if (GetMonthIndex() >= 25) {
    // From 1944 headquarters 103 follows 102, staged at the nearest of its old bases.
    ClearTaskForceShipFlags(k.hqBase);
    // The ship flags of the old stage base are cleared just before, while k.hqBase still names it.
    k.hqBase = gLocations[HQ9.command].hqBase;
    k.hqPlanBase = gLocations[HQ9.command].hqPlanBase;
    k.target = gLocations[HQ9.command].target;
    // Ships are gathered while the command still has 102's bases. The loop then restages it at the
    // first Allied base of 750, 780 and 802; if none is Allied, 102's bases stay.
    GatherShipsForObjective(h);
    for (const int16_t base : {750, 780, 802}) {
      if (!IsBaseHeldBy(base, SIDE_ALLIED)) continue;
      k.hqBase = base;
      k.hqPlanBase = base;
      break;
    }
    return 0;
  }
  KeepPlannerStageBase(HQ10);
  FetchCommandToSupplyBase(HQ10);
  AdoptTargetStageBase(h);
  const int16_t year = gCampaignState.year;
  const bool held750 = IsBaseHeldBy(750, SIDE_ALLIED);
  // In 1943 priority 1 needs 750 Allied with an air balance of 50 or more; in 1942 the priority is
  // 2.
  const int16_t priority = (year >= 44 || (year > 42 && held750 && gLocations[750].airBalance > 49)) ? 1 : 2;
  // The advance halts at 751 while 710 or 711 is Japanese and 750 is Allied. Failing that, from
  // April 1943 it halts at 746 while 707 or 712 is Japanese and 746 is Allied.
  if ((IsBaseHeldBy(710, SIDE_JAPANESE) || IsBaseHeldBy(711, SIDE_JAPANESE)) && held750) {
    CutListAt(bases, HQ10_BASE_749);
  } else if ((IsBaseHeldBy(707, SIDE_JAPANESE) || IsBaseHeldBy(712, SIDE_JAPANESE)) &&
             IsBaseHeldBy(746, SIDE_ALLIED) && GetMonthIndex() > 15) {
    CutListAt(bases, HQ10_BASE_745);
  }
  const int16_t r = PursuePlannerObjectives(HQ10, bases, HQ10_ASSAULTS, priority);
  // With nothing to pursue, Allied units are converged and the command moves to 104's bases; the
  // area operation and the tail are skipped.
  if (r < 1) {
    ConvergeAlliedUnitsOnBase();
    return HandOverToHq(h, HQ_104);
  }
  k.target = static_cast<uint16_t>(r);
  RunAreaOperation(HQ10_TABLE, h);
  RunPlannerRoutineTail(h, true, false);
  return r;
}

// Weekday 5 is this command's own, 103 % 7.
int16_t RunHq10PreparingPlan() {
  return RunPreparingPlanner(HQ10, HQ10_PREPARING_TABLE, 5, PlanCarrierCoverOffWeekday);
}

void RunHqPlan8() {
  const int16_t loc = PlanCommand(8);
  if (!IsLocationId(loc)) return;
  ClearAiBusy(GetHomeBase(loc));
  RunDrive101A();
  // The drive above runs even on days that end here. Once the stage is past preparing,
  // CheckHqObjectives is not called.
  if (PlanState(8) <= PLAN_PREPARING && !CheckHqObjectives(8)) return;
  ClearAiBusy(gHqPlans[8].mainBase);
  UpdateBaseBuildLimits(loc);
  // While preparing, the fleet sails only on the command's own weekday; on other days the routine
  // day chooses carrier cover.
  const bool fleetSails = PlanState(8) > PLAN_PREPARING || (IsOwnWeekday(loc) && gCampaignState.year > 21);
  RunTheatreRoutineDay(loc, PlanState(8), fleetSails, false);
}

void RunHqPlan9() {
  const int16_t loc = OpenTheatreDay(9);
  if (!IsLocationId(loc)) return;
  Location& k = gLocations[loc];
  // Fills only an empty stage base. One that was lost is replaced later, by KeepPlannerStageBase
  // in the planner.
  if (k.hqBase < 1 && IsHeldByCommandSide(839, loc)) k.hqBase = 839;
  RunDrive102A();
  const int16_t week4 = static_cast<int16_t>(gCampaignState.turn % 28);
  // While preparing without a positive objective check, days 7 to 20 of each 28 are skipped,
  // supply task forces included. Turn 35 gives 7 and stops here; turn 50 gives 22 and goes on.
  if (PlanState(9) <= PLAN_PREPARING && !CheckHqObjectives(9) && week4 >= 7 && week4 <= 20) return;
  RunDrive102B();
  if (PlanState(9) == PLAN_PREPARING) {
    RunHq9PreparingPlan();
  } else if (GetMonthIndex() < HQ9_LATE_FROM) {
    RunHq9ObjectivePlanEarly();
  } else {
    RunHq9ObjectivePlanLate();
  }
  FormHeadquartersSupplyTaskForces(loc);
}

void RunHqPlan10() {
  const int16_t loc = OpenTheatreDay(10);
  if (!IsLocationId(loc)) return;
  RunDrive103A();
  RunDrive103B();
  RunDrive103C();
  // A theatre still preparing in 1942 or later takes the objective plan, which then cuts its base
  // list at 749.
  if (PlanState(10) == PLAN_PREPARING && IsBefore1942()) {
    RunHq10PreparingPlan();
  } else {
    RunHq10ObjectivePlan();
  }
  FormHeadquartersSupplyTaskForces(loc);
}

// Runs the drives of 107 and 104, then one of three plans: preparing before 1942, the dual plan
// until June 1944 or while still preparing, and after that the late plans of 104 and 115.
void RunHqPlan11() {
  const int16_t loc = OpenTheatreDay(11);
  if (!IsLocationId(loc)) return;
  RunDrive107A();
  RunDrive107B();
  RunDrive107C();
  RunDrive104A();
  RunDrive104B();
  RunDrive104C();
  if (IsBefore1942()) {
    RelocateFleetToForwardBase();
  } else {
    DissolveHq107();
  }
  if (PlanState(11) == PLAN_PREPARING && IsBefore1942()) {
    RunHq11PreparingPlan();
  } else if (PlanState(11) == PLAN_PREPARING || GetMonthIndex() < HQ11_LATE_FROM) {
    RunHq11DualObjectivePlan();
  } else {
    RunHq11ObjectivePlanLate();
    // Runs after 104's plan because outside the quarter months it copies the stage base that 104
    // has settled on for the day.
    RunHq115ObjectivePlan();
  }
  FormHeadquartersSupplyTaskForces(loc);
  // Command 115 gets supply task forces from January 1944, some months before its planner can
  // first run.
  if (gCampaignState.year > 43) FormHeadquartersSupplyTaskForces(HQ_115);
}

void RunHqPlan12() {
  HqPlan& plan = gHqPlans[12];
  // Written afresh each day, so unlike the other theatres this one needs no test of its command
  // location.
  plan.location = HQ12_COMMAND;
  plan.mainBase = HQ12_MAIN_BASE;
  ClearAiBusy(HQ12_MAIN_BASE);
  const int16_t m = GetMonthIndex();
  // Theatre 12's stage follows the date alone.
  ChooseScriptedOperationLevel(12);
  UpdateBaseBuildLimits(HQ12_COMMAND);
  RunDrive105A();
  RunDrive105B();
  RunDrive105C();
  RunDrive105D();
  RunDrive105E();
  // Shifts both dates below. With a roll of 3 the defence plan can run through month index 22,
  // October 1943, and the objective plan joins it from index 10, October 1942. With 0 these are
  // indexes 19 and 13.
  const int32_t variation = gCampaignState.startRoll;
  if (plan.state == PLAN_PREPARING && m < variation + 20) {
    RunDrive105F();
    RunDrive105G();
    RunDrive109A();
    ConvergeOnBase501Or502();
    RunHq12DefencePlan();
    RunHq12TheatrePlan(13, 22);
    if (variation + m > 12) RunHq12ObjectivePlan();
    // The defence plan has already run the closing steps, so the theatre routine day is left out.
    return;
  }
  RunHq12ObjectivePlan();
  RunHq12TheatrePlan(32, 29);
  TickUserInterface();
  // Freed a second time, as the drives and planners have run since the day was opened.
  ClearAiBusy(plan.mainBase);
  const bool fleetSails = plan.state > PLAN_PREPARING || IsOwnWeekday(HQ12_COMMAND);
  // Comes on top of the routine tail in RunHq12ObjectivePlan. The stage is passed as it stands
  // now, after the planners.
  RunTheatreRoutineDay(HQ12_COMMAND, plan.state, fleetSails, true);
}
