/*
 * Picks and pursues the day's objectives of commands 104, 115 and 105 through the shared planner
 * steps. An objective planner sets up its command's bases, fits working copies of its base and
 * assault lists to the date and the map, and has them searched for an objective. The result
 * becomes the command's target, and an area operation and the routine tail complete the day. The
 * preparing and defence plans choose no objective and end in the preparing tail instead. Commands
 * 104 and 115 write to the same plan record, that of theatre 11, so the later one leaves its
 * settings there.
 */
#include "ai/planning/allied_hq_planners.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "ai/operations/convoy_helpers.h"
#include "ai/operations/scripted_operations.h"
#include "ai/planning/allied_hq_plans.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/base_development.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_list_step.h"
#include "ai/planning/objective_planners.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_constants.h"

namespace {

// Theatre 11's planners work from command location 104; 115 is its second command.
constexpr AlliedPlanner HQ11{104, 11, 852, 767};
// Opening this planner's day writes 766 into plan 11 as the main base; OpenTheatreDay puts 852
// back when the theatre's next day begins.
constexpr AlliedPlanner HQ115{115, 11, 766, 769};
constexpr AlliedPlanner HQ12{105, 12, 473, 477};
constexpr int16_t HQ_103 = 103;

// The planner alters a copy, so the early overwrite with 616 lasts for one call. It covers 723 to
// 602, while 603 and the entries after it keep their places.
constexpr int16_t HQ11_LATE_BASES[] = {723, 725, 590, 593, 591, 592, 594, 582, 550, 601, 605, 602,
                                       603, 608, 609, 628, 616, 617, 623, 614, 618, 615, 613, 612,
                                       622, 621, 620, 619, 634, 639, 638, 604, 640, 641, 642};
// Until turn 75 the first twelve entries all name base 616.
constexpr size_t HQ11_LATE_EARLY_ENTRIES = 12;
constexpr int16_t HQ11_LATE_EARLY_BASE = 616;
// Flat pairs of a unit and a number from 1 to 3, so a cut must fall on an even index: 2 * 8 keeps
// 157 to 3116 and drops 3040 and what follows.
constexpr int16_t HQ11_LATE_ASSAULTS[] = {
    157,  3, 113,  3, 3120, 3, 3126, 2, 2911, 1, 3042, 1, 168,  3, 3116, 3, 3040, 2, 2889, 2, 3125, 2,
    165,  3, 3197, 3, 2679, 2, 3151, 2, 2904, 2, 112,  3, 3139, 3, 2978, 1, 3184, 1, 3182, 1, 3183, 1,
    163,  3, 3138, 3, 3041, 2, 2735, 2, 2413, 2, 166,  3, 3175, 2, 2928, 2, 2874, 2, 3021, 2,
};
// While base 614 is Allied the list ends before its ninth pair.
constexpr size_t HQ11_LATE_SHORT_ASSAULTS = 2 * 8;
constexpr AreaObjectiveRow HQ11_LATE_TABLE[] = {
    {617, 3004, 2867, 3312}, {628, 2918, 3192, 135, 3311}, {608, 3030, 2699, 3310},
    {582, 3122, 3191, 3309}, {592, 3073, 3013, 3308},      {591, 3051, 3036, 3307},
    {590, 2956, 139, 3306},  {725, 3208, 2997, 3305},      {723, 3017, 2993, 3304},
};

constexpr int16_t HQ11_BASES_A[] = {770, 711, 710, 709, 712, 707, 706, 705, 718,
                                    723, 725, 590, 593, 591, 592, 594, 582};
// Shares 711, 710, 709, 707, 706 and 705 with the first list, so both searches of a day can
// consider the same base.
constexpr int16_t HQ11_BASES_B[] = {771, 738, 711, 710, 709, 707, 708, 706, 705, 704, 702, 700};
constexpr int16_t HQ11_ASSAULTS_A[] = {
    2912, 2, 163,  3, 3138, 3, 3040, 2, 2679, 2, 2889, 2, 2735, 2, 166,  3, 3176, 3, 3021, 2, 3151, 2,
    3041, 2, 112,  3, 3139, 3, 2413, 2, 2911, 1, 2978, 1, 3042, 1, 113,  3, 3120, 3, 3126, 2,
};
constexpr int16_t HQ11_ASSAULTS_B[] = {2568, 2, 2852, 2, 2873, 2, 2975, 2, 3019, 3, 3006,
                                       3,    2932, 3, 2960, 3, 3032, 3, 2961, 3, 170,  3};
constexpr AreaObjectiveRow HQ11_DUAL_TABLE[] = {
    {591, 3051, 3036, 3307},
    {590, 3004, 3306},
    {725, 3208, 2997, 3305},
    {723, 3017, 2993, 3013, 3304},
    {705, 2991, 3303},
    {706, 2881, 2957, 2878, 2936, 2937, 3302},
    {712, 3300, 3301},
    {707, 2972, 3299},
    {710, 2540, 2867, 2918, 2913, 2943, 2951, 3298},
    {711, 2854, 2699, 2858, 133, 135, 3297},
};
constexpr int16_t HQ11_GARRISON_UNIT = 2858;

constexpr AreaObjectiveRow HQ11_PREPARING_TABLE[] = {
    {710, 2540, 2873, 2867, 2918, 2913, 2943, 2951, 2922, 2735, 3302},
    {711, 2854, 2881, 2699, 2858, 2878, 2936, 2937, 2923, 2889, 3301},
    {771, 2929, 3300},
    {770, 2932, 3299},
    {769, 135, 2957, 2568, 3298},
    {767, 104, 133, 3297},
};

constexpr int16_t HQ115_BASES[] = {711, 710, 707, 708, 706, 705, 702, 704, 701,
                                   700, 699, 526, 528, 522, 524, 523, 520};
// Before 1945 the list ends before 526.
constexpr size_t HQ115_BASE_526 = 11;
// The units of HQ11_ASSAULTS_B with 2881 added. RunHqPlan11 runs either the dual plan or this one,
// so the two do not order these units on the same day.
constexpr int16_t HQ115_ASSAULTS[] = {2568, 2, 2852, 2, 2881, 2, 2873, 2, 2975, 2, 3019, 3,
                                      3006, 3, 2932, 3, 2960, 3, 3032, 3, 2961, 3, 170,  3};
constexpr AreaObjectiveRow HQ115_TABLE[] = {
    {702, 2854, 2858, 2922, 3353},
    {705, 2991, 2943, 2951, 3352},
    {706, 2957, 2923, 2878, 2936, 2937, 3351},
    {715, 2540, 2913, 2972, 2982, 3354},
};

constexpr int16_t HQ12_BASES[] = {471, 470, 477, 476, 290, 467, 468, 465, 456, 449,
                                  445, 443, 442, 494, 495, 498, 499, 501, 502};
constexpr int16_t HQ12_ASSAULTS[] = {2976, 2, 2977, 2, 3185, 2, 3210, 2, 3216, 2, 3177,
                                     1,    2882, 2, 2892, 1, 3211, 1, 3097, 3, 3113, 3};
constexpr AreaObjectiveRow HQ12_TABLE[] = {
    {477, 2863, 2869, 3371}, {476, 3372}, {454, 2426, 2909, 3391}, {453, 2887, 3392}, {456, 3215, 2442, 3373},
    {457, 2973, 3393},       {465, 2443, 2440, 2433, 3374},         {466, 2861, 3394}, {468, 2441, 2431, 3375},
};

// The defence line: each unit holds the base beside it, or the nearest base before it
// in the list that is still Allied.
constexpr int16_t HQ12_DEFENCE_BASES[] = {448, 448, 448, 450, 450, 450, 409, 409, 409, 409, 451,
                                          451, 446, 446, 446, 447, 447, 447, 447, 447, 449, 449};
constexpr int16_t HQ12_DEFENCE_UNITS[] = {2257, 2258, 2259, 2261, 2262, 2263, 2232, 2233, 2234, 118,  2420,
                                          2421, 2414, 2415, 2417, 2875, 2418, 2423, 2424, 175,  2412, 2876};
static_assert(std::size(HQ12_DEFENCE_BASES) == std::size(HQ12_DEFENCE_UNITS));
constexpr int16_t HQ12_DEFENCE_LINK_BASE = 473;
constexpr int16_t HQ12_DEFENCE_STAGE_BASE = 477;
constexpr int16_t HQ113_STAGE_BASE = 409;

}  // namespace

int16_t RunHq11ObjectivePlanLate() {
  const int16_t h = HQ11.command;
  Location& k = gLocations[h];
  // Applies to the first seven turns of a campaign that opens in 1945. It is set before
  // OpenPlannerDay so that the check there can still replace 617 if the command's side does not
  // hold it.
  if (gCampaignState.year == 45 && gCampaignState.turn < 7) k.hqBase = 617;
  OpenPlannerDay(HQ11);
  auto bases = CopyList(HQ11_LATE_BASES);
  if (gCampaignState.turn < 75) std::fill_n(bases.begin(), HQ11_LATE_EARLY_ENTRIES, HQ11_LATE_EARLY_BASE);
  AdoptTargetStageBase(h);
  auto assaults = CopyList(HQ11_LATE_ASSAULTS);
  if (IsBaseHeldBy(614, SIDE_ALLIED)) CutListAt(assaults, HQ11_LATE_SHORT_ASSAULTS);
  const int16_t r = PursuePlannerObjectives(HQ11, bases, assaults, 1);
  // Without an objective the day ends here: the area operation and the routine tail are skipped
  // and the target is not rewritten.
  if (r < 1) return 0;
  k.target = static_cast<uint16_t>(r);
  RunAreaOperation(HQ11_LATE_TABLE, h);
  RunPlannerRoutineTail(h, true, true);
  return r;
}

// Pursues two base lists for one command. The first list's result takes precedence as the target,
// while the base in landingTarget is tallied for the second search.
int16_t RunHq11DualObjectivePlan() {
  const int16_t h = HQ11.command;
  Location& k = gLocations[h];
  auto basesA = CopyList(HQ11_BASES_A);
  auto basesB = CopyList(HQ11_BASES_B);
  // The stage tested is theatre 10's, not this theatre's own. While it prepares, the first list
  // keeps 770, 711, 710 and 709 and the second keeps 771 alone.
  if (gHqPlans[10].state == PLAN_PREPARING) {
    CutListAt(basesA, 4);
    CutListAt(basesB, 1);
  }
  ApplyPlannerSettings(HQ11);
  // The garrison checks stand between the settings and the stage base, so OpenPlannerDay's steps
  // are written out singly. They run before the cut to 770 below, so the bases that cut drops are
  // still checked.
  CheckListedBaseGarrisons(basesA, HQ11_GARRISON_UNIT);
  CheckListedBaseGarrisons(basesB, HQ11_GARRISON_UNIT);
  KeepPlannerStageBase(HQ11);
  FetchCommandToSupplyBase(HQ11);
  // Saved before the steps below and written back near the end, so a value they store in
  // landingTarget does not last.
  int16_t next = k.landingTarget;
  AdoptTargetStageBase(h);
  // With 750 lost and 711 Allied the second front waits and the first stops at 770.
  if (IsBaseHeldBy(750, SIDE_JAPANESE) && IsBaseHeldBy(711, SIDE_ALLIED)) {
    next = 0;
    CutListAt(basesA, 1);
  }
  const int16_t r1 = PursuePlannerObjectives(HQ11, basesA, HQ11_ASSAULTS_A, 1);
  TallyAttackersOfBase(next);
  const int16_t r2 = PursueObjectiveList(basesB, HQ11_ASSAULTS_B, h, 1);
  if (r1 < 1 && r2 < 1) return HandOverToHq(h, HQ_103);
  // With r1 = 711 and r2 = 738 the target is 711; the second list's base counts only when the
  // first yields nothing.
  const int16_t target = r1 > 0 ? r1 : r2;
  k.target = static_cast<uint16_t>(target);
  RunAreaOperation(HQ11_DUAL_TABLE, h);
  k.landingTarget = next;
  RunPlannerRoutineTail(h, true, true);
  return target;
}

// Weekday 6 is this command's own, 104 % 7.
int16_t RunHq11PreparingPlan() {
  return RunPreparingPlanner(HQ11, HQ11_PREPARING_TABLE, 6, PlanCarrierCoverOffWeekday);
}

// Works its own list in months 3, 6, 9 and 12 and follows command 104 in the others. The return
// value is 0 in those other months too, although the area operation and the tail have run.
int16_t RunHq115ObjectivePlan() {
  const int16_t h = HQ115.command;
  Location& k = gLocations[h];
  OpenPlannerDay(HQ115);
  auto bases = CopyList(HQ115_BASES);
  if (gCampaignState.year < 45) CutListAt(bases, HQ115_BASE_526);
  int16_t r = 0;
  if (gCampaignState.month % 3 == 0) {
    AdoptTargetStageBase(h);
    r = PursuePlannerObjectives(HQ115, bases, HQ115_ASSAULTS, 0);
    if (r < 1) return 0;
    k.target = static_cast<uint16_t>(r);
  } else {
    // Between the quarter months 115's forces work under 104's bases.
    if (IsLocationId(k.hqBase)) gLocations[k.hqBase].hq = HQ11.command;
    k.target = 0;
    // Must follow the transfer of the old stage base to 104, because this call overwrites k.hqBase
    // with 104's stage base.
    HandOverToHq(h, HQ11.command);
  }
  RunAreaOperation(HQ115_TABLE, h);
  RunPlannerRoutineTail(h, true, false);
  return r;
}

// Unlike the planners of theatre 11, this one runs the area operation and the tail even when no
// objective is found, and stores the target only after the area operation.
int16_t RunHq12ObjectivePlan() {
  const int16_t h = HQ12.command;
  OpenPlannerDay(HQ12);
  AdoptTargetStageBase(h);
  const int16_t r = PursuePlannerObjectives(HQ12, CopyList(HQ12_BASES), HQ12_ASSAULTS, 2);
  RunAreaOperation(HQ12_TABLE, h);
  // The target is unsigned, so a negative result is raised to 0; -1 would otherwise be stored as
  // 65535.
  gLocations[h].target = static_cast<uint16_t>(std::max<int16_t>(r, 0));
  RunPlannerRoutineTail(h, false, false);
  return r;
}

int16_t RunHq12DefencePlan() {
  const int16_t h = HQ12.command;
  Location& k = gLocations[h];
  k.hqPlanBase = HQ12_DEFENCE_LINK_BASE;
  k.linkBase = HQ12_DEFENCE_LINK_BASE;
  k.hqPlan = HQ12.theatre;
  gHqPlans[HQ12.theatre].state = PLAN_PREPARING;
  k.hqBase = HQ12_DEFENCE_STAGE_BASE;
  gLocations[113].hqBase = HQ113_STAGE_BASE;
  // Both bases are put under 105 whoever holds them, as the stage base is set above without a
  // check.
  gLocations[HQ12_DEFENCE_LINK_BASE].hq = h;
  gLocations[HQ12_DEFENCE_STAGE_BASE].hq = h;

  int16_t requests = 0;
  for (size_t i = 0; i < std::size(HQ12_DEFENCE_BASES); ++i) {
    // Walks back through the list from the unit's own entry. If 451 at index 10 is lost the unit
    // gets 409 from index 9, and if that is lost too, 450 from index 5. The walk ends at index 0,
    // so 448 is the last resort even when it is lost.
    size_t at = i;
    int16_t b = HQ12_DEFENCE_BASES[at];
    while (b >= 1 && !IsHeldByCommandSide(b, h) && at > 0) b = HQ12_DEFENCE_BASES[--at];
    const Location& base = LocationOrNone(b);
    // A base is tested once for each entry that leads to it, so 447 with its five entries can
    // bring five requests in a day. A lost base reached at the end of the walk brings none.
    if ((b < 1 || IsHeldByCommandSide(b, h)) && base.threat > base.garrisonValue) {
      ReinforceThreatenedBase(h, b);
      ++requests;
    }
    const int16_t u = HQ12_DEFENCE_UNITS[i];
    // The unit's own headquarters is passed, not 105, since the line may include units of other
    // commands.
    if (IsLocationId(u)) SendUnitToObjective(u, b, gLocations[u].hq);
    // The die is rolled only for a base short of supply or with an airfield below 2, and a roll of
    // 1 makes it the objective. A later entry that also succeeds replaces an earlier one.
    if ((base.supply < base.suppliesRequired || base.airfield < 2) && RollRandomOneTo(10) < 2) k.hqObjective = b;
  }
  // Weekday 0 is 105 % 7. One request is enough to send the fleet out on other days.
  RunPreparingTail(h, requests, 0, ChooseCarrierCoverOffWeekday);
  return requests;
}
