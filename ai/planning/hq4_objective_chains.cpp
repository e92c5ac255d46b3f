#include "ai/planning/hq4_objective_chains.h"

#include <span>

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/airlift_support.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/convoys.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/task_force_merges.h"
#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/airfield_drives.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_planners.h"
#include "ai/planning/objective_table_step.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/routine_land_operations.h"
#include "turn/bulk_cargo.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "ai/operations/convoy_helpers.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t THEATRE = 4;
constexpr int16_t MAIN_BASE = 342;
constexpr int16_t AIR_FLOOR_ONE_LIST = -51;
constexpr int16_t AIR_FLOOR_TWO_LISTS = -1;
// Before this month index the listed units are put under the chain's command.
constexpr int16_t HAND_OVER_MONTHS = 4;
// The air balance below which an empty enemy base of chain C is its fallback.
constexpr int16_t CHAIN_C_FALLBACK_AIR = -50;
// The fill value a port must beat to become the one-list chains' jump-off base.
constexpr int16_t ONE_LIST_BEST_FILL = 9;
// The furthest a landing base may lie from the objective.
constexpr int16_t LANDING_REACH = 20;

struct UnitPair {
  int16_t unit;
  int16_t role;
};

// Command location 23's bases in taking order; while the first open base is among the
// first 18, the walk looks no further.
constexpr int16_t CHAIN_A_BASES[] = {432, 522, 641, 602, 603, 524, 523, 520, 521, 511, 535, 532, 533, 534, 536,
                                     537, 538, 540, 539, 513, 508, 512, 518, 514, 515, 566, 510, 519, 525};
constexpr int CHAIN_A_SHORT_WALK = 18;
constexpr UnitPair CHAIN_A_UNITS[] = {{1433, 2}, {1137, 2}, {1136, 1}, {1138, 1}, {1139, 1}, {1140, 1},
                                      {1141, 1}, {1142, 1}, {1430, 1}, {1431, 1}, {1432, 1}, {1436, 1}};
constexpr int16_t CHAIN_A_SUPPLY_BASE = 431;
constexpr int16_t CHAIN_A_SUPPORT_FLOOR = 40;

constexpr int16_t SUPPORT_BASES[] = {555, 556, 559, 575, 576, 589, 588, 571, 572, 585, 584, 582, 594, 595,
                                     592, 591, 593, 590, 698, 699, 700, 701, 702, 704, 545, 547, 546, 548};
constexpr UnitPair SUPPORT_UNITS[] = {{1091, 1}, {1092, 1}, {1227, 1}, {1478, 1}, {1479, 1}, {1480, 1}, {1552, 1},
                                      {1553, 1}, {1554, 1}, {1556, 1}, {1557, 1}, {1558, 1}, {1377, 2}};
constexpr int16_t GATHER_BASE = 669;

constexpr int16_t CHAIN_B_FIRST[] = {601, 605, 641, 526, 528, 527, 544, 529, 553, 540,
                                     539, 538, 537, 536, 534, 533, 532, 535, 554, 603};
constexpr int CHAIN_B_FIRST_SHORT = 9;
constexpr int16_t CHAIN_B_SECOND[] = {550, 549, 573, 574, 544, 553, 540, 539, 538, 537, 536, 534, 533, 532, 541};
constexpr int CHAIN_B_SECOND_SHORT = 7;
constexpr UnitPair CHAIN_B_FIRST_UNITS[] = {{1377, 2}, {1434, 2}, {1435, 2}, {1480, 1},
                                            {1478, 1}, {1479, 1}, {1091, 1}};
// The sixth pair joins once bases 617 and 614 are held.
constexpr UnitPair CHAIN_B_SECOND_UNITS[] = {{1092, 1}, {1227, 1}, {1552, 1}, {1557, 1}, {1558, 1}, {1394, 2}};
constexpr AreaObjectiveRow CHAIN_B_ROWS[] = {
    {532, 1518}, {526, 1482, 1443}, {550, 1483}, {601, 1484, 1132}, {528, 1494, 1437},
    {544, 1495}, {574, 1496},       {573, 1497}, {540, 1498},       {549, 1499},
};

constexpr int16_t CHAIN_C_FIRST[] = {621, 620, 619, 616, 622, 617, 618, 615, 614, 623, 613, 612,
                                     609, 608, 641, 642, 602, 603, 601, 605, 637, 640, 639, 638,
                                     604, 626, 627, 628, 629, 630, 631, 632, 633, 634, 635, 636};
constexpr int16_t CHAIN_C_SECOND[] = {612, 613, 623, 614, 617, 618, 615, 616, 622, 621, 620,
                                      619, 603, 602, 631, 634, 638, 608, 609, 628, 629, 630};
// Only the first entries of the second list may give the jump-off base.
constexpr int CHAIN_C_SECOND_JUMP_OFF_ENTRIES = 6;
// Unit 1394 leaves the first list once the command has moved forward.
constexpr UnitPair CHAIN_C_FIRST_UNITS[] = {{1093, 1}, {1395, 2}, {1396, 3}, {1397, 3}, {1015, 2}, {1394, 2}};
constexpr UnitPair CHAIN_C_SECOND_UNITS[] = {{1393, 2}, {1404, 3}, {1405, 3}, {1401, 3}, {1090, 1}};
constexpr AreaObjectiveRow CHAIN_C_ROWS[] = {
    {614, 1512, 1399, 1407, 67},
    {601, 1500, 1398},
    {617, 1400},
};
constexpr int16_t CHAIN_C_STAGE = 363;
constexpr int16_t CHAIN_C_SUPPLY = 653;
constexpr int16_t CHAIN_C_SHUTTLE_UNIT = 1394;

// The late drive's objective table: the theatre's bases from the home ports to the
// front, the last row being the focus of the war's final year.
constexpr AreaObjectiveRow LATE_TABLE[] = {
    {346}, {652}, {361}, {364}, {621}, {616}, {617}, {614}, {612},
    {602}, {641}, {526}, {527}, {529}, {544}, {549}, {553},
};
constexpr int16_t LATE_FINAL_FOCUS_ROW = 16;
constexpr int16_t LATE_UNIT_PAIRS[] = {0, 0};
constexpr int16_t LATE_SUPPLY_BASE = 362;

Location& Command(int16_t k) { return gLocations[k]; }

// The stage base a chain keeps: its own, under it, near the objective, stocked and
// with a large airfield.
bool KeepsStageBase(int16_t k, int16_t stage, int16_t objective, int16_t reach) {
  if (stage < 1 || stage == MAIN_BASE || !IsLocationId(stage) || IsOfOtherSide(k, stage)) return false;
  const Location& s = gLocations[stage];
  return s.hq == k && LocationDistance(stage, objective) <= reach && s.fuel >= 1000 && s.supply >= 1000 &&
         s.airfield >= 4;
}

// Supplies the jump-off base left from the day before while it is still k's.
void SupplyJumpOffBase(int16_t k) {
  const int16_t jumpOff = Command(k).forwardAirBase;
  if (jumpOff > 0 && IsFriendlyChainEntry(k, jumpOff)) RunAreaSupplyStep(k, jumpOff);
}

// k's operation task force, when it sails for the objective, is given its combat cover.
// An idle force's destination is 0 like a missing objective's, yet it sails for nothing:
// a cover formed then would only dissolve the idle surface forces of the stage base.
void CoverOperationTaskForce(int16_t k, int16_t objective, int16_t stage, int16_t second) {
  const int16_t tf = Command(k).operationTaskForce;
  if (tf > 0 && IsLocationId(tf) && gLocations[tf].destination == objective && objective >= 1) {
    FormCombatTaskForceForOperation(k, tf, objective, stage, second);
  }
}

// k gives its stage and supply bases up for command location 69's and gathers its
// ships there.
void FollowCommand69(int16_t k) {
  Command(k).hqBase = gLocations[69].hqBase;
  Command(k).hqPlanBase = gLocations[69].hqPlanBase;
  GatherShipsForObjective(k);
}

// The shared close of the chains that do not follow 69: ships, landing forces, supply
// and fuel for the stage base, counter-landings and the final naval step.
void CloseChain(int16_t k, int16_t objective, int16_t stage) {
  RelocateShipsToActiveBases(k);
  PrepareObjectiveLandForces(k, objective);
  gCarrierCoverPlanning = 1;
  OrderChainSupplyAndFuel(k, stage);
  CounterEnemyLanding(k);
  RunFinalNavalOperations(k);
}

// A friendly port of the walks: under k, supplied when k aims at a base (the walks of
// the target only: `supplies`), and the jump-off base when the fill reaches it best.
void TakeFriendlyPort(int16_t k, int16_t b, int16_t& bestFill, int16_t& bestBase, bool supplies = true) {
  if (!IsLocationId(b)) return;
  gLocations[b].hq = k;
  if (gLocations[b].port <= 0) return;
  if (supplies && LocationOrNone(Command(k).target).type == LOC_TYPE_BASE) RunAreaSupplyStep(k, b);
  const int16_t fill = FillValueAtLocation(b);
  if (fill > bestFill) {
    bestFill = fill;
    bestBase = b;
    Command(k).forwardAirBase = b;
  }
}

// The landing base: the friendly port with an airfield and air cover nearest the
// objective within reach; a later base wins a tie.
void ConsiderLandingBase(int16_t b, int16_t objective, int16_t& landing, int16_t& nearest) {
  const Location& base = gLocations[b];
  if (base.port <= 0 || base.airfield <= 1 || base.airBalance <= 0) return;
  const int16_t distance = LocationDistance(b, objective);
  if (distance <= nearest) {
    nearest = distance;
    landing = b;
  }
}

// The result of a one-list walk.
struct OneListWalk {
  int16_t objective = 0;
  int16_t fallback = 0;
  int16_t bestBase = 0;
  int16_t landing = 0;
};

OneListWalk WalkOneList(int16_t k, std::span<const int16_t> bases, bool withLanding) {
  OneListWalk w;
  int16_t bestFill = ONE_LIST_BEST_FILL;
  int16_t nearest = LANDING_REACH;
  const bool turnRule = gCampaignState.turn % 9 == 1;
  const int16_t target = static_cast<int16_t>(Command(k).target);
  for (const int16_t b : bases) {
    if (w.objective == 0 && IsObjectiveCandidate(k, b, AIR_FLOOR_ONE_LIST) && IsCandidateTaken(b, turnRule)) {
      w.objective = b;
    } else if (w.fallback == 0 && IsChainFallback(k, b)) {
      w.fallback = b;
    } else if (IsFriendlyChainEntry(k, b)) {
      if (withLanding && IsLocationId(b)) ConsiderLandingBase(b, target, w.landing, nearest);
      TakeFriendlyPort(k, b, bestFill, w.bestBase);
    }
  }
  return w;
}

}  // namespace

int16_t RunHq4ObjectiveChainA() {
  constexpr int16_t K = 23;
  const std::span<const int16_t> all = CHAIN_A_BASES;
  const int first = FirstLiveChainBase(all);
  if (first < 0) return 0;
  const std::span<const int16_t> walked = first < CHAIN_A_SHORT_WALK ? all.first(CHAIN_A_SHORT_WALK) : all;

  Location& k = Command(K);
  k.hqPlan = THEATRE;
  int16_t stage = k.hqBase;
  if (LocationOrNone(stage).aviationSupport < CHAIN_A_SUPPORT_FLOOR) {
    stage = CHAIN_A_SUPPLY_BASE;
    k.hqBase = stage;
  }
  k.hqPlanBase = CHAIN_A_SUPPLY_BASE;
  SupplyJumpOffBase(K);
  RunDrive23A();
  RunDrive23B();
  if (IsBaseHeldBy(522, SIDE_JAPANESE)) {
    MoveAirGroupsToBase(K, 432, 522, 1491);
    MoveAirGroupsToBase(K, 431, 522, 1491);
  }
  if (IsBaseHeldBy(511, SIDE_JAPANESE)) MoveAirGroupsToBase(K, 522, 511, 1492);

  k.forwardAirBase = 0;
  gLocations[CHAIN_A_SUPPLY_BASE].hq = K;
  if (IsLocationId(stage)) gLocations[stage].hq = K;
  FillAroundBase(K, static_cast<int16_t>(k.target));

  OneListWalk w = WalkOneList(K, walked, false);
  if (w.objective == 0) w.objective = w.fallback;
  const int16_t o = w.objective;
  if (o == 0) {
    TakeOverUnitsOf({K}, 69);
    return 0;
  }

  if (o != k.target) FillAroundBase(K, o);
  if (!KeepsStageBase(K, stage, o, 12)) {
    stage = ChooseStageBase(K, o);
    k.hqBase = stage;
  }
  k.target = static_cast<uint16_t>(o);
  DivertSurfaceCombatTaskForce(K, stage);

  gCarrierCoverPlanning = 1;
  const bool handOver = GetMonthIndex() < HAND_OVER_MONTHS;
  for (const UnitPair& p : CHAIN_A_UNITS) {
    if (handOver) PlaceUnitUnder(p.unit, K);
    CommitChainUnit(K, p.unit, p.role, o, k.forwardAirBase, stage);
    CommitChainUnitToFallback(K, p.unit, p.role, w.fallback);
  }

  ReportCommandObjectives(K);
  CoverOperationTaskForce(K, o, stage, CHAIN_A_SUPPLY_BASE);
  SendUnitToObjective(1491, 522, K);
  SendUnitToObjective(1492, 511, K);
  AirliftForHqOperation(K);
  MoveTransportGroupToBase(stage, K);
  RunRoutineAirOperations(K);
  AssignCarrierCover(K, o);
  SupportOperationByAirlift(K);
  GatherUnitsAtStageBase(K);
  UpdateBaseBuildLimits(K);

  if (IsBaseHeldBy(532, SIDE_JAPANESE) && IsBaseHeldBy(540, SIDE_JAPANESE)) {
    FollowCommand69(K);
  } else {
    CloseChain(K, o, stage);
  }
  gCarrierCoverPlanning = 0;
  return o;
}

int16_t RunHq4SupportStep() {
  constexpr int16_t K = 69;
  bool allHeld = true;
  for (const int16_t b : SUPPORT_BASES) allHeld = allHeld && IsBaseHeldBy(b, SIDE_JAPANESE);
  if (allHeld) return 0;

  Location& k = Command(K);
  k.hqPlan = THEATRE;
  k.hqBase = GATHER_BASE;
  k.hqPlanBase = GATHER_BASE;
  SupplyJumpOffBase(K);
  if (gCampaignState.month < 8) RunDrive69A();

  k.forwardAirBase = 0;
  gLocations[GATHER_BASE].hq = K;
  FillAroundBase(K, static_cast<int16_t>(k.target));

  OneListWalk w = WalkOneList(K, SUPPORT_BASES, true);
  if (w.objective == 0) w.objective = w.fallback;
  const int16_t o = w.objective;
  if (o == 0) {
    AttachUnitsToTopHeadquarters(K);
    return 0;
  }
  if (o != k.target) FillAroundBase(K, o);
  k.target = static_cast<uint16_t>(o);

  for (const UnitPair& p : SUPPORT_UNITS) {
    PlaceUnitUnder(p.unit, K);
    if (w.fallback >= 1 && p.role == 1 && !IsEnemyConvoyBoundForBase(w.fallback)) {
      CommitUnitToEnemyObjective(K, p.unit, w.fallback, 0);
    } else {
      CommitChainUnit(K, p.unit, p.role, o, w.bestBase, w.landing);
    }
  }

  AirliftForHqOperation(K);
  DeliverShipCargo(K);
  SupplyHqBases(K);
  GatherUnitsAtStageBase(K);
  UpdateBaseBuildLimits(K);
  TallySideShipsByType(K);
  ApplyHeadquartersLevel(K, THEATRE);
  BuildUpHqBases(K);
  // The threat review works per side: the command location's.
  ReviewTaskForceThreats(k.side);
  RunFinalNavalOperations(K);
  return o;
}

void RunHq4LateStep() {
  constexpr int16_t K = 4;
  Location& k = Command(K);
  k.hqPlan = THEATRE;
  gHqPlans[THEATRE].mainBase = MAIN_BASE;
  k.hqPlanBase = LATE_SUPPLY_BASE;
  gHqPlans[2].state = PLAN_PREPARING;
  if (!(k.hqBase >= 1 && IsFriendlyChainEntry(K, k.hqBase))) {
    if (IsFriendlyChainEntry(K, LATE_SUPPLY_BASE)) {
      k.hqBase = LATE_SUPPLY_BASE;
    } else {
      k.hqBase = MAIN_BASE;
      k.hqPlanBase = MAIN_BASE;
    }
  }

  const int16_t year = gCampaignState.year;
  RunObjectiveTableStep(LATE_UNIT_PAIRS, LATE_TABLE, K, year <= 44 ? 0 : LATE_FINAL_FOCUS_ROW, 1);
  RunFleetOperations(K);
  RunRoutineNavalOperations(K);
  RunDrive4A();
  if (gCampaignState.turn % 7 == 4) RunRoutineAirOperations(K);

  if (gHqPlans[THEATRE].state > PLAN_PREPARING) {
    RunFleetOperations(K);
    RunRoutineNavalOperations(K);
    RunFinalNavalOperations(K);
  } else {
    if (year >= 44) {
      RunObjectiveNavalSupport(K, k.hqBase);
    } else {
      RelocateShipsToActiveBases(K);
    }
    RunRoutineLandOperations(K);
  }

  TakeOverUnitsOf({67, 69, 80, 23}, K);

  // The ships gather at the stage base of the command that leads the next drive.
  const int16_t next = year <= 44 ? 27 : 20;
  const int16_t base = gLocations[next].hqBase;
  k.hqPlanBase = base;
  k.hqBase = base;
  k.target = static_cast<uint16_t>(base > 0 ? base : 0);
  if (IsLocationId(base)) gLocations[base].hq = K;
  GatherShipsForObjective(K);
  if (IsLocationId(base)) gLocations[base].hq = next;
}

int16_t RunHq4ObjectiveChainB() {
  constexpr int16_t K = 69;
  TickUserInterface();
  const int live1 = FirstLiveChainBase(CHAIN_B_FIRST);
  const int live2 = FirstLiveChainBase(CHAIN_B_SECOND);
  if (live1 < 0 && live2 < 0) return 0;
  const bool shortWalk1 = live1 >= 0 && live1 < CHAIN_B_FIRST_SHORT;
  const bool shortWalk2 = live2 >= 0 && live2 < CHAIN_B_SECOND_SHORT;
  const std::span<const int16_t> first =
      shortWalk1 ? std::span<const int16_t>(CHAIN_B_FIRST).first(CHAIN_B_FIRST_SHORT) : CHAIN_B_FIRST;
  const std::span<const int16_t> second =
      shortWalk2 ? std::span<const int16_t>(CHAIN_B_SECOND).first(CHAIN_B_SECOND_SHORT) : CHAIN_B_SECOND;

  Location& k = Command(K);
  k.hqPlan = THEATRE;
  if (!IsBaseHeldBy(601, SIDE_JAPANESE)) k.hqBase = GATHER_BASE;
  int16_t stage = k.hqBase;
  const Location& u1377 = gLocations[1377];
  const Location& b421 = gLocations[421];
  if (u1377.x > 0 && u1377.y > 0 && b421.x > 0 && b421.y > 0 && IsSameHex(1377, 421) &&
      IsBaseHeldBy(421, SIDE_JAPANESE)) {
    OrderReinforcementPickup(K, 1377, 526);
  }
  TickUserInterface();
  k.hqPlanBase = GATHER_BASE;
  SupplyJumpOffBase(K);

  std::span<const UnitPair> secondUnits = std::span<const UnitPair>(CHAIN_B_SECOND_UNITS).first(5);
  if (IsBaseHeldBy(617, SIDE_JAPANESE) && IsBaseHeldBy(614, SIDE_JAPANESE)) {
    gLocations[362].hq = K;
    gLocations[363].hq = K;
    k.linkBase = 614;
    secondUnits = CHAIN_B_SECOND_UNITS;
  }
  TickUserInterface();
  if (!IsBaseHeldBy(532, SIDE_JAPANESE) || !IsBaseHeldBy(540, SIDE_JAPANESE)) {
    RunDrive69A();
    RunDrive69B();
  }
  TickUserInterface();

  if (IsBaseHeldBy(601, SIDE_JAPANESE)) {
    MoveAirGroupsToBase(K, 362, 601, 1484);
    MoveAirGroupsToBase(K, 361, 601, 1484);
  }
  if (IsBaseHeldBy(528, SIDE_JAPANESE)) MoveAirGroupsToBase(K, 601, 528, 1494);
  if (IsBaseHeldBy(549, SIDE_JAPANESE) && IsBaseHeldBy(540, SIDE_JAPANESE) && IsBaseHeldBy(532, SIDE_JAPANESE)) {
    MoveAirGroupsToBase(K, 601, 549, 1497);
    MoveAirGroupsToBase(K, 528, 549, 1497);
  }

  k.forwardAirBase = 0;
  gLocations[GATHER_BASE].hq = K;
  if (IsLocationId(stage)) gLocations[stage].hq = K;
  const int16_t month = GetMonthIndex();
  const int16_t t = static_cast<int16_t>(k.target);
  FillAroundBase(K, t);

  // Walk 1: the target. A short walk takes the first enemy base whatever its strength.
  const bool turnRule = gCampaignState.turn % 14 < 7;
  int16_t o1 = 0;
  int16_t x = t;
  int16_t f1 = 0;
  int16_t bestFill = 0;
  int16_t bestBase = 0;
  for (const int16_t b : first) {
    if (o1 == 0 && (shortWalk1 ? IsOfOtherSide(K, b)
                               : IsObjectiveCandidate(K, b, AIR_FLOOR_TWO_LISTS) && IsCandidateTaken(b, turnRule))) {
      o1 = b;
      x = b;
    } else if (f1 == 0 && !shortWalk1 && IsChainFallback(K, b)) {
      f1 = b;
    } else if (IsFriendlyChainEntry(K, b)) {
      TakeFriendlyPort(K, b, bestFill, bestBase);
    }
  }

  if (!KeepsStageBase(K, stage, x, 15)) {
    stage = ChooseStageBase(K, x);
    k.hqBase = stage;
  }
  DivertSurfaceCombatTaskForce(K, stage);
  if (o1 >= 1 && o1 != k.target) {
    k.target = static_cast<uint16_t>(o1);
    FillAroundBase(K, o1);
  }

  gCarrierCoverPlanning = 1;
  for (const UnitPair& p : CHAIN_B_FIRST_UNITS) {
    if (month < HAND_OVER_MONTHS) PlaceUnitUnder(p.unit, K);
    CommitChainUnit(K, p.unit, p.role, x, bestBase, stage);
    CommitChainUnitToFallback(K, p.unit, p.role, f1);
  }
  CoverOperationTaskForce(K, x, stage, GATHER_BASE);

  // Walk 2: the next target, landed from the friendly port nearest it.
  FillAroundBase(K, k.landingTarget);
  int16_t o2 = 0;
  int16_t f2 = 0;
  int16_t y = x;
  int16_t landing = 0;
  int16_t nearest = LANDING_REACH;
  int16_t bestBase2 = 0;
  for (const int16_t b : second) {
    if (o1 == 0 && shortWalk2 && IsOfOtherSide(K, b)) {
      o1 = b;
      y = b;
    } else if (o2 == 0 && IsObjectiveCandidate(K, b, AIR_FLOOR_TWO_LISTS) && IsCandidateTaken(b, turnRule)) {
      o2 = b;
      y = b;
      k.landingTarget = b;
    } else if (f2 == 0 && !shortWalk2 && IsChainFallback(K, b)) {
      f2 = b;
    } else if (IsFriendlyChainEntry(K, b)) {
      // The next target's walk only weighs the ports: the supply step is the target's.
      if (IsLocationId(b)) ConsiderLandingBase(b, y, landing, nearest);
      TakeFriendlyPort(K, b, bestFill, bestBase2, false);
    }
  }

  // Left set, the cover flag would leak into the next headquarters' task-force
  // formations, so every way out clears it.
  if (o1 == 0 && o2 == 0) {
    gCarrierCoverPlanning = 0;
    return 0;
  }
  if (o2 >= 1 && o2 != k.target) {
    if (o1 == 0) k.target = static_cast<uint16_t>(o2);
    FillAroundBase(K, o2);
  }

  for (const UnitPair& p : secondUnits) {
    if (month < HAND_OVER_MONTHS) PlaceUnitUnder(p.unit, K);
    CommitChainUnit(K, p.unit, p.role, o2, bestBase2, landing);
    CommitChainUnitToFallback(K, p.unit, p.role, f2);
  }
  CoverOperationTaskForce(K, o2, stage, GATHER_BASE);

  if (IsBaseHeldBy(714, SIDE_JAPANESE)) ScriptedCarrierCover(K, y);
  ReportCommandObjectives(K);
  RunAreaOperation(CHAIN_B_ROWS, K);
  if (o2 == 0) {
    AttackTheatreTargetWithUnit(K, 1092);
    AttackTheatreTargetWithUnit(K, 1227);
  }

  AirliftForHqOperation(K);
  MoveTransportGroupToBase(stage, K);
  RunRoutineAirOperations(K);
  SupportOperationByAirlift(K);
  GatherUnitsAtStageBase(K);
  UpdateBaseBuildLimits(K);
  CloseChain(K, y, stage);
  gCarrierCoverPlanning = 0;
  return y;
}

namespace {

// One walk of chain C: the first enemy (or contested) base is the objective, an empty
// enemy base under enemy air the fallback; friendly ports with large airfields are
// weighed for the expand base and, among the first `jumpOffEntries`, the jump-off base.
struct ChainCWalk {
  int16_t objective = 0;
  int16_t fallback = 0;
  int16_t bestBase = 0;
};

ChainCWalk WalkChainC(int16_t k, std::span<const int16_t> bases, int16_t stage, int16_t& expand,
                      int16_t& bestFill, size_t jumpOffEntries) {
  ChainCWalk w;
  for (size_t i = 0; i < bases.size(); ++i) {
    const int16_t b = bases[i];
    if (w.objective == 0 && (IsOfOtherSide(k, b) || (IsLocationId(b) && IsEnemyInHex(b)))) {
      w.objective = b;
      continue;
    }
    if (w.fallback == 0 && IsOfOtherSide(k, b)) {
      const Location& base = gLocations[b];
      if (base.type <= LOC_TYPE_BASE && base.garrisonValue < 1 && base.airBalance < CHAIN_C_FALLBACK_AIR) {
        w.fallback = b;
        continue;
      }
    }
    if (!IsFriendlyChainEntry(k, b) || !IsLocationId(b)) continue;
    Location& base = gLocations[b];
    base.hq = k;
    if (base.port <= 0 || base.airfield <= 2) continue;
    if (expand == stage || LocationOrNone(expand).airfield < base.airfield) expand = b;
    const int16_t fill = FillValueAtLocation(b);
    if (i < jumpOffEntries && fill > bestFill) {
      bestFill = fill;
      w.bestBase = b;
      Command(k).forwardAirBase = b;
    }
  }
  return w;
}

// Chain C's units press the objective directly; assault units also take the fallback
// while bases 614 and 618 are held.
void CommitChainCUnits(int16_t k, std::span<const UnitPair> units, int16_t objective, int16_t fallback,
                       int16_t jumpOff) {
  for (const UnitPair& p : units) {
    PlaceUnitUnder(p.unit, k);
    PressObjectiveWithUnitDirect(k, p.unit, objective, jumpOff);
    TickUserInterface();
    if (fallback >= 1 && !IsEnemyConvoyBoundForBase(fallback) && p.role < 2 && IsBaseHeldBy(618, SIDE_JAPANESE) &&
        IsBaseHeldBy(614, SIDE_JAPANESE)) {
      CommitUnitToEnemyObjective(k, p.unit, fallback, 0);
    }
    TickUserInterface();
  }
}

// The command moves to the forward base by sea; the base becomes its stage and supply
// base.
bool MovesForwardTo(int16_t k, int16_t base) {
  Location& c = Command(k);
  c.hqBase = base;
  c.hqPlanBase = base;
  OrderReinforcementPickup(k, k, base);
  return true;
}

}  // namespace

int16_t RunHq4ObjectiveChainC() {
  constexpr int16_t K = 67;
  if (FirstLiveChainBase(CHAIN_C_FIRST) < 0 && FirstLiveChainBase(CHAIN_C_SECOND) < 0) return 0;

  Location& k = Command(K);
  int16_t stage = CHAIN_C_STAGE;
  k.hqBase = stage;
  k.hqPlan = THEATRE;
  k.hqPlanBase = CHAIN_C_SUPPLY;
  k.linkBase = CHAIN_C_SUPPLY;
  int16_t expand = k.hqObjective;
  SupplyJumpOffBase(K);

  bool movedForward = false;
  const Location& b614 = gLocations[614];
  if (IsBaseHeldBy(617, SIDE_JAPANESE) && IsBaseHeldBy(615, SIDE_JAPANESE) && IsBaseHeldBy(614, SIDE_JAPANESE)) {
    stage = 614;
    movedForward = MovesForwardTo(K, stage);
  } else if (!IsSameHex(K, 614) && !(k.destX == b614.x && k.destY == b614.y) && IsBaseHeldBy(617, SIDE_JAPANESE) &&
             IsBaseHeldBy(613, SIDE_JAPANESE) && IsBaseHeldBy(614, SIDE_JAPANESE)) {
    stage = 613;
    movedForward = MovesForwardTo(K, stage);
  }
  const std::span<const UnitPair> firstUnits =
      movedForward ? std::span<const UnitPair>(CHAIN_C_FIRST_UNITS).first(5) : CHAIN_C_FIRST_UNITS;
  k.forwardAirBase = 0;
  gLocations[stage].hq = K;
  if (stage == CHAIN_C_STAGE) gLocations[CHAIN_C_SUPPLY].hq = K;
  FillAroundBase(K, static_cast<int16_t>(k.target));

  int16_t bestFill = 0;
  const ChainCWalk w1 = WalkChainC(K, CHAIN_C_FIRST, stage, expand, bestFill, std::size(CHAIN_C_FIRST));
  if (w1.objective >= 1) {
    FillAroundBase(K, w1.objective);
    k.target = static_cast<uint16_t>(w1.objective);
    k.hqObjective = expand;
    gCarrierCoverPlanning = 1;
    CommitChainCUnits(K, firstUnits, w1.objective, w1.fallback, w1.bestBase);
  }

  FillAroundBase(K, k.landingTarget);
  const ChainCWalk w2 = WalkChainC(K, CHAIN_C_SECOND, stage, expand, bestFill, CHAIN_C_SECOND_JUMP_OFF_ENTRIES);
  const int16_t o2 = w2.objective;
  if (o2 >= 1) k.landingTarget = o2;
  if (w1.objective == 0 && o2 == 0) {
    gCarrierCoverPlanning = 0;
    return 0;
  }
  if (o2 >= 1 && o2 != k.target) {
    FillAroundBase(K, o2);
    k.target = static_cast<uint16_t>(o2);
  }
  k.hqObjective = expand;
  // The second list's units come under k even when their list found no objective; the
  // press then finds nothing to press and only the fallback may still draw them.
  gCarrierCoverPlanning = 1;
  CommitChainCUnits(K, CHAIN_C_SECOND_UNITS, o2, w2.fallback, w2.bestBase);

  // Unit 1394, left behind at a base without a port, marches back to the new stage base
  // under command location 69.
  if (movedForward) {
    const int16_t at = BaseAtLocationHex(CHAIN_C_SHUTTLE_UNIT);
    if (IsLocationId(at) && gLocations[at].hq == K && gLocations[at].port < 1) {
      Location& u = gLocations[CHAIN_C_SHUTTLE_UNIT];
      u.hq = 69;
      SetHeadingFromSearchGrid(CHAIN_C_SHUTTLE_UNIT);
      u.aiAssignment = K;
      u.destination = stage;
      u.destX = gLocations[stage].x;
      u.destY = gLocations[stage].y;
      PropagateOrdersToFragments(CHAIN_C_SHUTTLE_UNIT);
    }
  }

  if (w1.objective == 0) {
    SendUnitToObjective(1015, 614, K);
    SendUnitToObjective(1395, 614, K);
  }
  RunAreaOperation(CHAIN_C_ROWS, K);
  RunRoutineAirOperations(K);

  if (IsBaseHeldBy(614, SIDE_JAPANESE) && IsBaseHeldBy(532, SIDE_ALLIED)) {
    FollowCommand69(K);
  } else {
    CloseChain(K, o2, stage);
  }
  // Cleared on both ways out: a cover flag left set would leak into the next
  // headquarters' task-force formations.
  gCarrierCoverPlanning = 0;
  return o2;
}
