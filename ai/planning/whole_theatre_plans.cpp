#include "ai/planning/whole_theatre_plans.h"

#include <algorithm>
#include <span>

#include "ai/operations/airlift_support.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/scripted_operations.h"
#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/allied_hq_plans.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/hq_plans.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_planners.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/routine_land_operations.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// A unit and the base it takes first while that base is the enemy's.
struct UnitObjective {
  int16_t unit;
  int16_t objective;
};

// One scan of a plan: the bases walked for the next one the enemy holds (up to count),
// and the units driven toward it, either all at it or each by way of its own objective.
struct TheatreScan {
  std::span<const int16_t> bases;
  int32_t count;
  std::span<const int16_t> units;
  std::span<const UnitObjective> pairs;
  bool movesExpandBase;
};

struct WholeTheatrePlan {
  int16_t command;     // the headquarters' command location
  int16_t theatre;     // its plan record
  int16_t mainBase;
  int16_t supplyBase;  // also the stage base's default and where the command is fetched to
  bool preparesTheatre6;
  std::span<const AreaObjectiveRow> table;
};

constexpr int16_t PLAN_EXECUTING_ALL = 4;

void FillMoveCostsFrom(int16_t location, int16_t side) {
  if (!IsLocationId(location)) return;
  FloodFillMoveCosts(gLocations[location].x, gLocations[location].y, 100, 0, side);
}

// Walks the list up to count entries for the first base the command's side does not
// hold. The bases passed on the way come under the command, and the best airfield among
// them becomes the expand candidate when one is kept.
int16_t FindNextEnemyBase(std::span<const int16_t> bases, int32_t count, int16_t command, int16_t* expand) {
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(bases.size()));
  for (int32_t i = 0; i < n; ++i) {
    const int16_t e = bases[i];
    if (e < 1) continue;
    if (!IsHeldByCommandSide(e, command)) return e;
    if (expand) {
      const int16_t airfield = gLocations[e].airfield;
      if ((*expand == gLocations[command].hqBase && airfield > 2) || airfield >= LocationOrNone(*expand).airfield) {
        *expand = e;
      }
    }
    gLocations[e].hq = command;
  }
  return 0;
}

// The scan's units come under the command and are committed to the target, or each to
// its own objective while the enemy holds that.
void DriveUnitsTowardTarget(int16_t command, int16_t target, const TheatreScan& scan) {
  const int16_t side = gLocations[command].side;
  for (const int16_t u : scan.units) {
    if (!IsLocationId(u)) continue;
    gLocations[u].hq = command;
    CommitUnitToObjectiveOrPickup(command, u, target, 0);
  }
  for (const UnitObjective& p : scan.pairs) {
    if (!IsLocationId(p.unit)) continue;
    gLocations[p.unit].hq = command;
    const int16_t objective = (p.objective < 1 || IsHeldByCommandSide(p.objective, command)) ? target : p.objective;
    FillMoveCostsFrom(objective, side);
    CommitUnitToObjectiveOrPickup(command, p.unit, objective, 0);
  }
}

// A new target gets a fresh movement fill; the same target drives over the last fill.
void TakeTarget(int16_t command, int16_t target) {
  Location& k = gLocations[command];
  if (target != k.target) FillMoveCostsFrom(target, k.side);
  k.target = static_cast<uint16_t>(target);
}

int16_t RunWholeTheatrePlan(const WholeTheatrePlan& plan, std::span<const TheatreScan> scans) {
  const int16_t h = plan.command;
  if (!IsLocationId(h)) return 0;
  Location& k = gLocations[h];
  k.hqPlan = plan.theatre;
  gHqPlans[plan.theatre].mainBase = plan.mainBase;
  k.hqPlanBase = plan.supplyBase;
  if (plan.preparesTheatre6) gHqPlans[6].state = PLAN_PREPARING;
  int16_t expand = k.hqBase >= 1 ? k.hqBase : plan.supplyBase;
  if (IsHeldByCommandSide(plan.supplyBase, h)) OrderReinforcementPickup(h, h, plan.supplyBase);

  int16_t last = 0;
  for (const TheatreScan& scan : scans) {
    const int16_t target = FindNextEnemyBase(scan.bases, scan.count, h, scan.movesExpandBase ? &expand : nullptr);
    if (target < 1) continue;
    TakeTarget(h, target);
    k.hqObjective = expand;
    DriveUnitsTowardTarget(h, target, scan);
    last = target;
  }
  RunAreaOperation(plan.table, h);
  RunRoutineAirOperations(h);
  UpdateBaseBuildLimits(h);
  return last;
}

bool IsFrom1944() { return gCampaignState.year >= 44; }
bool IsFromJune1945() { return gCampaignState.year >= 45 && gCampaignState.month >= 6; }
int16_t PlanCommand(int16_t theatre) { return gHqPlans[theatre].location; }

// Theatre 7.
constexpr int16_t HQ7_BASES_1[] = {246, 366, 247, 367, 359, 355};
constexpr int16_t HQ7_BASES_2[] = {246, 366, 247, 249, 367, 250, 370};
// Before 1944 only the first 14 of these are driven.
constexpr int16_t HQ7_UNITS_1[] = {60,   1316, 1317, 1318, 1326, 1321, 1322, 1342,
                                   1343, 1344, 1345, 1348, 1349, 1350, 1678};
constexpr size_t HQ7_EARLY_UNITS_1 = 14;
constexpr int16_t HQ7_UNITS_2[] = {1296, 1297, 1299, 1301, 1368, 1304, 1152, 1658, 1675, 1676, 1680};
constexpr int16_t HQ7_EARLY_UNITS_2[] = {1295, 1358, 1296, 1297, 1299, 1301, 1368, 1304};
constexpr AreaObjectiveRow HQ7_TABLE[] = {
    {368, 1325, 1071, 1319}, {358, 1359}, {246, 1305}, {366, 1355, 1302, 1320}, {249, 1298, 1303},
    {359, 1358, 62, 1341, 1346, 1323}, {355, 1354, 1342, 1351, 1347}, {367, 1352, 73, 1334, 1574},
    {250, 1753, 73, 1366, 1367, 1686}, {370, 1756, 63, 1357, 1359, 1360},
};
constexpr AreaObjectiveRow HQ7_EARLY_TABLE[] = {
    {368, 1325, 1071, 1319}, {358, 1359}, {246, 1305}, {366, 1355, 1302, 1320}, {249, 1298, 1303},
    {359, 1358, 62, 1341, 1346, 1323}, {355, 1354, 1342, 1351, 1347}, {367, 1352, 73, 1365, 1366},
    {250, 1753, 73, 1365, 1366, 1367}, {370, 1756, 63, 1357, 1359, 1360},
};

// Theatre 13.
constexpr int16_t HQ13_BASES_1[] = {416, 418, 417, 403, 381, 404, 379, 378, 380};
constexpr int16_t HQ13_UNITS_1[] = {129, 2368, 2369, 2371, 2370, 199, 2336, 2337, 196, 2339, 2340,
                                    2341, 200, 2354, 197, 2343, 2344, 2345, 198, 2346, 2349, 2350};
constexpr int16_t HQ13_BASES_2[] = {414, 413, 415, 387, 399, 411, 393, 395, 394};
constexpr int16_t HQ13_UNITS_2[] = {176,  2240, 2237, 2238, 195,  2324, 2332, 2326, 2327, 2328, 189,
                                    2299, 2300, 190,  2304, 2305, 191,  2311, 2312, 194,  2316, 2317,
                                    2318, 124,  192,  2308, 2314, 2309, 2353, 2364, 2365, 2275};
constexpr int16_t HQ13_BASES_3[] = {407, 409, 410, 396, 412, 408, 400, 421};
constexpr int16_t HQ13_UNITS_3[] = {2276, 2284, 181,  2265, 2268, 178,  2253, 2254, 2255, 182,
                                    2270, 2271, 2272, 187,  2290, 2291, 2292, 184,  2281, 2282};
constexpr AreaObjectiveRow HQ13_TABLE[] = {
    {408, 3439, 2296, 2297, 188, 123}, {412, 3441, 186, 2287, 2288}, {407, 3445, 2266, 2267},
    {409, 3446, 2247, 2248, 2249, 180}, {381, 3430, 2357, 2359, 2360, 201, 127}, {404, 3431, 2335, 2352, 126},
    {418, 3435}, {415, 3433, 2348}, {411, 3436, 2301, 2302}, {399, 3432, 2323, 2331, 2330},
    {414, 3442, 177, 2244}, {387, 3434, 2325, 125}, {413, 3438, 120, 2241, 2242},
};

// Theatre 14 from June 1945.
constexpr int16_t HQ14_BASES_1[] = {880, 879, 881, 871, 355, 359, 367, 247, 366, 246, 368, 358, 241,
                                    243, 237, 357, 238, 239, 356, 380, 393, 395, 394, 392, 389};
constexpr UnitObjective HQ14_PAIRS_1[] = {
    {205, 247},  {2217, 247}, {2213, 247}, {183, 359},  {2193, 359}, {2198, 359},
    {2212, 359}, {2216, 359}, {2201, 359}, {2226, 359}, {202, 355},  {2191, 355},
    {2192, 355}, {2227, 355}, {208, 355},  {2217, 355}, {2218, 355}, {2219, 355},
};
constexpr int16_t HQ14_BASES_2[] = {878, 874, 333, 370, 245, 248, 250, 367, 249, 247, 366, 246,
                                    244, 369, 253, 255, 373, 375, 376, 379, 378, 372, 374, 377,
                                    388, 386, 384, 385, 390, 391, 397, 398, 400, 421};
// The last six pairs march on 333 and 878, and are left out while the side holds both
// (and 874).
constexpr UnitObjective HQ14_PAIRS_2[] = {
    {211, 251},  {2195, 251}, {2196, 251}, {2197, 251}, {2173, 253}, {207, 250},  {2166, 250},
    {2167, 250}, {2168, 250}, {2170, 250}, {2171, 250}, {193, 367},  {2182, 367}, {2183, 367},
    {2184, 367}, {2185, 367}, {206, 370},  {2164, 370}, {2165, 370}, {203, 245},  {2203, 245},
    {2204, 245}, {2202, 245}, {2207, 245}, {204, 367},  {2190, 367}, {2210, 367}, {2220, 367},
    {2206, 367}, {210, 333},  {2186, 333}, {2187, 333}, {2188, 333}, {209, 878},  {2189, 878},
};
constexpr size_t HQ14_HELD_NORTH_PAIRS_2 = 29;
constexpr AreaObjectiveRow HQ14_TABLE[] = {
    {878, 3460}, {874, 3457, 2174}, {880, 3454, 2175}, {879, 3456}, {881, 3448}, {871, 3449, 2176},
    {248, 3466}, {370, 3467},       {250, 3468},       {367, 3469}, {366, 3470}, {355, 3471},
    {359, 3472}, {369, 3473},       {253, 3474},       {373, 3475}, {357, 3450}, {356, 3451},
};

// Theatre 14 before June 1945.
constexpr int16_t HQ14_EARLY_BASES_1[] = {880, 879, 881, 871, 355, 359, 367, 247, 366, 246};
constexpr int16_t HQ14_EARLY_UNITS_1[] = {202,  2182, 2183, 2184, 2185, 2186, 2187, 2188, 2189, 2191, 2192,
                                          2195, 2196, 2197, 2198, 205,  2216, 2217, 2218, 2220, 2226, 2227};
constexpr int16_t HQ14_EARLY_BASES_2[] = {878, 874, 333, 370, 245, 250, 367, 249, 247, 366, 246};
constexpr int16_t HQ14_EARLY_UNITS_2[] = {2164, 2166, 2167, 2168, 2169, 2170, 2171, 2172,
                                          2173, 203,  2201, 2202, 2203, 2206, 2207};
constexpr AreaObjectiveRow HQ14_EARLY_TABLE[] = {
    {878, 3460, 2165}, {874, 3457, 2204, 2174}, {880, 3454, 204, 2210, 2175, 2212, 2213},
    {879, 3456, 2193}, {881, 3448, 2219},       {871, 3449, 2190, 2176},
};

constexpr WholeTheatrePlan HQ7_PLAN{3, 7, 356, 356, true, HQ7_TABLE};
constexpr WholeTheatrePlan HQ7_EARLY_PLAN{3, 7, 356, 356, true, HQ7_EARLY_TABLE};
constexpr WholeTheatrePlan HQ13_PLAN{106, 13, 413, 413, false, HQ13_TABLE};
constexpr WholeTheatrePlan HQ14_PLAN{128, 14, 887, 887, true, HQ14_TABLE};
constexpr WholeTheatrePlan HQ14_EARLY_PLAN{128, 14, 887, 887, true, HQ14_EARLY_TABLE};

// Headquarters 105's lists. 455 stands twice in the first; the second visit finds the
// base as the first left it, so it changes no result.
constexpr int16_t HQ105_COMMAND = 105;
constexpr int16_t HQ12_BASES_A[] = {461, 296, 286, 460, 464, 463, 294, 459, 458, 454, 455, 453, 455, 450, 447,
                                    446, 448, 451, 445, 444, 443, 442, 489, 490, 493, 498, 500, 501, 502};
constexpr int16_t HQ12_BASES_B[] = {473, 472, 286, 296, 461, 460, 471, 470, 289, 462, 477, 476, 290, 467, 468, 469,
                                    291, 465, 466, 457, 456, 449, 447, 446, 450, 445, 444, 448, 451, 487, 485, 484};
constexpr int16_t HQ12_UNITS_A[] = {174, 2871, 3065, 172, 2427, 2428, 2429, 3054,
                                    2432, 2447, 2444, 2445, 3078, 3079, 3080};
constexpr int16_t HQ12_UNITS_B[] = {173, 2891, 3124, 2921, 2430, 2446, 3081, 3082, 3083, 3085};
constexpr int16_t HQ12_STAGE_BASE = 456;
constexpr int16_t HQ12_SUPPLY_BASE = 477;

// Walks the list up to count entries (never past its end) for a base that is not
// Allied or has the enemy in its hex. When every walked base is secure, the last one is
// the list's fallback target; true when an insecure base ended the walk.
bool FindInsecureBase(std::span<const int16_t> bases, int32_t count, int16_t& fallback) {
  const int32_t n = std::clamp<int32_t>(count, 0, static_cast<int32_t>(bases.size()));
  fallback = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int16_t e = bases[i];
    if (!IsLocationId(e) || gLocations[e].side != SIDE_ALLIED || IsEnemyInHex(e)) return true;
  }
  if (n > 0) fallback = bases[n - 1];
  return false;
}

}  // namespace

int16_t RunHq7PlanFrom1944() {
  const TheatreScan scans[] = {
      {HQ7_BASES_1, std::size(HQ7_BASES_1), HQ7_UNITS_1, {}, true},
      {HQ7_BASES_2, std::size(HQ7_BASES_2), HQ7_UNITS_2, {}, true},
  };
  return RunWholeTheatrePlan(HQ7_PLAN, scans);
}

int16_t RunHq7PlanBefore1944() {
  const TheatreScan scans[] = {
      {HQ7_BASES_1, std::size(HQ7_BASES_1), std::span(HQ7_UNITS_1).first(HQ7_EARLY_UNITS_1), {}, true},
      {HQ7_BASES_2, std::size(HQ7_BASES_2), HQ7_EARLY_UNITS_2, {}, true},
  };
  return RunWholeTheatrePlan(HQ7_EARLY_PLAN, scans);
}

int16_t RunHq13TheatrePlan() {
  gHqPlans[13].state = PLAN_PREPARING;
  int32_t count12 = 6;
  int32_t count3 = 6;
  if (GetMonthIndex() > gCampaignState.startRoll + 32) {
    count12 = 9;
    count3 = 8;
    gHqPlans[13].state = PLAN_EXECUTING;
  }
  // The third scan keeps the expand base the first two chose.
  const TheatreScan scans[] = {
      {HQ13_BASES_1, count12, HQ13_UNITS_1, {}, true},
      {HQ13_BASES_2, count12, HQ13_UNITS_2, {}, true},
      {HQ13_BASES_3, count3, HQ13_UNITS_3, {}, false},
  };
  return RunWholeTheatrePlan(HQ13_PLAN, scans);
}

int16_t RunHq14PlanFromJune1945() {
  RunDrive128A();
  RunDrive128B();
  RunDrive128C();
  const int16_t h = HQ14_PLAN.command;
  const bool holdsNorth = IsHeldByCommandSide(878, h) && IsHeldByCommandSide(333, h) && IsHeldByCommandSide(874, h);
  const std::span<const UnitObjective> pairs2 =
      holdsNorth ? std::span(HQ14_PAIRS_2).first(HQ14_HELD_NORTH_PAIRS_2) : std::span(HQ14_PAIRS_2);
  const TheatreScan scans[] = {
      {HQ14_BASES_1, std::size(HQ14_BASES_1), {}, HQ14_PAIRS_1, true},
      {HQ14_BASES_2, std::size(HQ14_BASES_2), {}, pairs2, true},
  };
  return RunWholeTheatrePlan(HQ14_PLAN, scans);
}

int16_t RunHq14PlanEarly() {
  RunDrive128A();
  RunDrive128B();
  RunDrive128C();
  const TheatreScan scans[] = {
      {HQ14_EARLY_BASES_1, std::size(HQ14_EARLY_BASES_1), HQ14_EARLY_UNITS_1, {}, true},
      {HQ14_EARLY_BASES_2, std::size(HQ14_EARLY_BASES_2), HQ14_EARLY_UNITS_2, {}, true},
  };
  return RunWholeTheatrePlan(HQ14_EARLY_PLAN, scans);
}

int16_t RunHq12TheatrePlan(int16_t count1, int16_t count2) {
  if (GetMonthIndex() < 7) return 0;
  const int16_t h = HQ105_COMMAND;
  int16_t fallbackA = 0;
  int16_t fallbackB = 0;
  const bool insecureA = FindInsecureBase(HQ12_BASES_A, count1, fallbackA);
  const bool insecureB = FindInsecureBase(HQ12_BASES_B, count2, fallbackB);
  if (!insecureA && !insecureB) return 0;

  Location& k = gLocations[h];
  k.hqPlan = 12;
  gHqPlans[12].state = PLAN_EXECUTING;
  k.hqBase = HQ12_STAGE_BASE;
  k.hqPlanBase = HQ12_SUPPLY_BASE;
  gLocations[HQ12_SUPPLY_BASE].hq = h;
  gLocations[HQ12_STAGE_BASE].hq = h;
  OrderReinforcementPickup(h, h, HQ12_SUPPLY_BASE);

  // The scans work out an expand candidate as the other plans do, but this plan leaves
  // the expand base to its defence planner, which chooses it among the threatened bases.
  int16_t expand = k.hqBase;
  int16_t targetA = FindNextEnemyBase(HQ12_BASES_A, count1, h, &expand);
  if (targetA < 1) targetA = fallbackA;
  if (targetA >= 1) {
    // The first list's target always gets a fresh fill.
    FillMoveCostsFrom(targetA, k.side);
    k.target = static_cast<uint16_t>(targetA);
    DriveUnitsTowardTarget(h, targetA, {{}, 0, HQ12_UNITS_A, {}, true});
  }
  int16_t targetB = FindNextEnemyBase(HQ12_BASES_B, count2, h, &expand);
  if (targetB < 1) targetB = fallbackB;
  if (targetB >= 1) {
    TakeTarget(h, targetB);
    DriveUnitsTowardTarget(h, targetB, {{}, 0, HQ12_UNITS_B, {}, true});
  }
  ReportCommandObjectives(h);
  SupportOperationByAirlift(h);
  UpdateBaseBuildLimits(h);
  return targetB;
}

void RunHqPlan7() {
  if (gHqPlans[7].state == PLAN_DORMANT) return;
  if (IsFrom1944()) {
    RunHq7PlanFrom1944();
  } else {
    RunHq7PlanBefore1944();
  }
}

void RunHqPlan13() {
  if (gHqPlans[13].state == PLAN_DORMANT) return;
  const int16_t loc = PlanCommand(13);
  if (gHqPlans[13].state > PLAN_PREPARING || CampaignWeekday() == loc % 7) RunRoutineAirOperations(loc);
  RunHq13TheatrePlan();
}

void RunHqPlan14() {
  HqPlan& plan = gHqPlans[14];
  if (plan.state == PLAN_DORMANT) {
    // The Soviet theatre wakes in August 1945, and only while no other module runs.
    ChooseScriptedOperationLevel(14);
    if (plan.state == PLAN_DORMANT) return;
  }
  plan.state = PLAN_EXECUTING_ALL;
  if (IsFromJune1945()) {
    RunHq14PlanFromJune1945();
  } else {
    RunHq14PlanEarly();
  }
  UpdateBaseBuildLimits(plan.location);
}
