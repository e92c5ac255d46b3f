#include "ai/planning/routine_land_operations.h"

#include <algorithm>
#include <cstdint>

#include "ai/operations/airlift_support.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/land_commitment.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/planning_services.h"
#include "turn/ground_movement.h"
#include "world/base_queries.h"
#include "world/command_range.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grid_services.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t HEADING_KIND = 9;
constexpr int32_t FILL_START = 100;
constexpr int32_t FILL_PLAIN = 0;
constexpr int32_t FILL_ENEMY_BLOCKS = 1;
// This headquarters keeps out of the gathering, attack and redeployment steps.
constexpr int16_t PASSIVE_HQ = 2;
constexpr int16_t LEAST_MARCH_POINTS = 49;
constexpr int16_t GATHER_RADIUS = 6;
constexpr uint8_t LEAST_GATHER_EXPERIENCE = 49;
constexpr uint8_t LEAST_ASSAULT_EXPERIENCE = 54;
constexpr uint8_t ASSAULT_FATIGUE = 50;
// Below this much strength at hand the attack also weighs the stage base and air threat.
constexpr int64_t LARGE_FORCE = 900;
constexpr int16_t HELD_BACK_PROGRESS = 55;
constexpr int16_t FIRST_SYNC_FLOOR = 30;
constexpr int16_t LEAST_SYNC_FLOOR = 2;
constexpr int16_t MOST_SYNC_STEP = 4;
constexpr int16_t REDEPLOY_REACH = 3;
constexpr int16_t TARGET_CLEARANCE = 2;
constexpr int32_t STRONG_GARRISON = 99;
// Bases the engineers never build at: Chinese ground, the bases under two fixed
// headquarters of the stock scenario, and one fixed base.
constexpr uint8_t CHINESE_NATIONALITY = 12;
constexpr int16_t NO_BUILD_HQ_A = 107;
constexpr int16_t NO_BUILD_HQ_B = 108;
constexpr int16_t NO_BUILD_BASE = 502;
constexpr int16_t FULL_SIZE = 9;
constexpr int16_t GROWTH_ROOM = 3;
constexpr int16_t LAST_GROUND_ID = FIRST_TF_ID - 1;

Location& Row(int16_t id) { return gLocations[id]; }

bool ComputerPlaysBoth() { return gComputerSide == AI_PLAYS_BOTH; }

bool PlanExecutes(const Location& hq) {
  return hq.hqPlan >= 1 && hq.hqPlan < HQ_PLAN_COUNT && gHqPlans[hq.hqPlan].state > PLAN_PREPARING;
}

// The theatre headquarters a location's headquarters belongs to; -1 for a location
// without a headquarters, which belongs to no theatre.
int16_t TheatreOf(const Location& unit) { return IsLocationId(unit.hq) ? Row(unit.hq).hqPlan : int16_t{-1}; }

bool IsCorpsHq(const Location& unit) { return unit.type == LOC_TYPE_HQ && unit.hqKind == HQ_KIND_CORPS; }

bool IsAssaultType(int16_t type) {
  return type == LOC_TYPE_AA_UNIT || type == LOC_TYPE_INFANTRY || type == LOC_TYPE_ARTILLERY ||
         type == LOC_TYPE_ENGINEER;
}

bool HasNoDestination(const Location& unit) { return unit.destX < 1 && unit.destY < 1; }

bool IsBoundForHexOf(const Location& unit, const Location& place) {
  return unit.destX >= 1 && unit.destX == place.x && unit.destY == place.y;
}

void MarchOn(int16_t unit, int16_t hq, int16_t place) {
  Location& u = Row(unit);
  SetHeadingFromSearchGrid(unit);
  u.aiAssignment = hq;
  u.destination = place;
  u.destX = Row(place).x;
  u.destY = Row(place).y;
}

// What a unit adds to an assault: its strength and guns, a quarter more strength inside
// command range.
int64_t AssaultWeight(int16_t unit) {
  const Location& u = Row(unit);
  int64_t weight = int64_t{u.assault} + u.guns;
  if (IsInCommandOrCorpsHqRange(unit)) weight += u.assault / 4;
  return weight;
}

// The unit's base, when it is one the attack may leave from: of the unit's side (when
// required) and with no enemy ground unit in its hex. True also at no base.
bool LeavesFromSafeBase(int16_t hq, int16_t unit, bool ownSideOnly) {
  const int16_t base = BaseAtLocationHex(unit);
  if (base == 0) return true;
  if (ownSideOnly && Row(base).side != Row(unit).side) return false;
  return !HasEnemyGroundUnitAtLocation(hq, base);
}

// Strength at hand for the attack on the target: the units of the headquarters' theatre
// that could join it.
int64_t StrengthAtHand(int16_t hq, int16_t target) {
  const Location& h = Row(hq);
  int64_t available = 0;
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_GROUND_ID; ++unit) {
    const Location& u = Row(unit);
    if (!IsInActiveModule(u.controlTag) || u.side != h.side || !IsLocationValid(unit)) continue;
    if (!LeavesFromSafeBase(hq, unit, true) || TheatreOf(u) != h.hqPlan) continue;
    if (FillValueAtLocation(unit) <= LEAST_MARCH_POINTS || u.experience <= LEAST_ASSAULT_EXPERIENCE) continue;
    if (u.assignedBase >= 1 && u.target != target) continue;
    if (int32_t{u.assault} + u.guns + u.flak <= 0) continue;
    if (LocationDistance(unit, target) > 1 && u.fatigue >= ASSAULT_FATIGUE) continue;
    if (!IsAssaultType(u.type) || IsSameHex(unit, target)) continue;
    available += AssaultWeight(unit);
  }
  return available;
}

// Marches the headquarters' units aimed at the target on it until more than 4 × need + 9
// is sent; returns the strength sent.
int64_t SendAssaultUnits(int16_t hq, int16_t target, int64_t need) {
  const Location& h = Row(hq);
  int64_t sent = 0;
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_GROUND_ID; ++unit) {
    const Location& u = Row(unit);
    if (!IsInActiveModule(u.controlTag) || u.side != h.side || !IsLocationValid(unit)) continue;
    if (u.hq != hq || u.target != target || FillValueAtLocation(unit) <= gMarchThreshold) continue;
    if (u.fatigue >= ASSAULT_FATIGUE && LocationDistance(unit, target) > 1) continue;
    if (u.experience <= LEAST_ASSAULT_EXPERIENCE || IsSameHex(unit, target)) continue;
    if (int32_t{u.assault} + u.flak + u.guns <= 0 || u.assault >= 40 * need) continue;
    if (!LeavesFromSafeBase(hq, unit, false) || !IsAssaultType(u.type)) continue;
    MarchOn(unit, hq, target);
    TickUserInterface();
    sent += AssaultWeight(unit);
    if (sent > 4 * need + 9) break;
  }
  return sent;
}

// Whether the unit should leave the base b it stands at (0: at no base).
bool ShouldLeave(int16_t hq, int16_t unit, int16_t b) {
  if (b == 0) return true;
  const Location& u = Row(unit);
  const Location& base = Row(b);
  const int16_t target = static_cast<int16_t>(Row(hq).target);
  if (base.side == u.side) {
    if (HasEnemyGroundForceInHex(unit) || base.port >= 1) return false;
    if (base.supply >= base.garrisonValue && base.garrisonValue <= STRONG_GARRISON) return false;
    if (!IsLocationId(target)) return true;
    return LocationDistance(b, target) > TARGET_CLEARANCE || Row(target).side == base.side;
  }
  // Standing in an enemy base's hex: leave when the own side there is too weak for it.
  return EstimateEnemyThreatToBase(b) < EstimateDefenceAtBase(b) / 2 && b != target;
}

// The port of the headquarters' side within reach that holds more than twice the
// supplies of the base left behind, reached best by a fill from the unit's hex.
int16_t ChooseRedeployPort(int16_t hq, int16_t unit, int16_t b) {
  const Location& u = Row(unit);
  const int64_t leftSupply = b == 0 ? 0 : Row(b).supply;
  FloodFillMoveCosts(u.x, u.y, FILL_START, FILL_ENEMY_BLOCKS, Row(hq).side);
  const int16_t side = Row(hq).side;
  return FindBestReachedPort([&](int16_t base) {
    return Row(base).side == side && LocationDistance(base, unit) < REDEPLOY_REACH &&
           Row(base).supply > 2 * leftSupply && IsLocationValid(base);
  });
}

// The smallest move progress of the stack in the unit's hex headed for s's hex, below
// the floor given.
int16_t SlowestOfStack(int16_t unit, int16_t s, int16_t floor) {
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    const Location& r = Row(id);
    if (!IsInActiveModule(r.controlTag) || r.side != Row(unit).side || !IsSameHex(id, unit)) continue;
    if (IsBoundForHexOf(r, Row(s))) floor = std::min(floor, r.movePoints);
  }
  return floor;
}

}  // namespace

void RunRoutineLandOperations(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const Location& h = Row(hq);
  const int16_t target = IsLocationId(h.target) ? static_cast<int16_t>(h.target) : int16_t{0};
  if (ComputerPlaysBoth()) ShowEventMessage(hq, HEADING_KIND, "ROUTINE LAND OPERATIONS");
  if (target > 0 && Row(target).side != h.side && PlanExecutes(h) && Row(target).threat > Row(target).garrisonValue) {
    SendUnitsAgainstHqTarget(hq, target);
  }
  SupportOperationByAirlift(hq);
  TickUserInterface();
  GatherUnitsAtStageBase(hq);
  TickUserInterface();
  OrderLandSupportForLanding(hq, target);
  TickUserInterface();
  RedeployUnitsFromWeakBases(hq);
  TickUserInterface();
  SynchroniseAssaultMoves(hq);
  TickUserInterface();
  UpdateBaseBuildLimits(hq);
  TickUserInterface();
}

void SendUnitsAgainstHqTarget(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  int64_t committed = EnemyGroundStrengthBoundForHex(target);
  while (committed < 3 * int64_t{Row(target).garrisonValue}) {
    const int16_t unit = SelectReinforcementUnit(hq, target);
    if (unit <= 0) return;
    committed += int64_t{Row(unit).assault} + Row(unit).guns + 1;
  }
}

void GatherUnitsAtStageBase(int16_t hq) {
  if (!IsLocationId(hq) || hq == PASSIVE_HQ) return;
  const Location& h = Row(hq);
  const int16_t stage = h.hqBase;
  if (!IsLocationId(stage)) return;
  FloodFillMoveCosts(Row(stage).x, Row(stage).y, FILL_START, FILL_ENEMY_BLOCKS, h.side);
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_GROUND_ID; ++unit) {
    const Location& u = Row(unit);
    if (!IsInActiveModule(u.controlTag) || u.side != h.side || !HasNoDestination(u)) continue;
    if (!IsLocationValid(unit) || u.hq != hq || u.stance >= 1 || HasEnemyGroundForceInHex(unit)) continue;
    if (FillValueAtLocation(unit) <= LEAST_MARCH_POINTS || LocationDistance(unit, stage) >= GATHER_RADIUS) continue;
    if (u.experience <= LEAST_GATHER_EXPERIENCE || IsSameHex(unit, stage)) continue;
    if (u.type != LOC_TYPE_INFANTRY && !IsCorpsHq(u)) continue;
    MarchOn(unit, hq, stage);
  }
}

void OrderLandSupportForLanding(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target) || hq == PASSIVE_HQ) return;
  const Location& h = Row(hq);
  const Location& t = Row(target);
  if (t.side == h.side) return;
  // A side target's airfield must be worth the trouble; the draw is taken either way.
  const bool smallField = t.airfield < RollRandom(3);
  if (smallField && target != h.target) return;
  const int32_t present = SumEnemyGroundStrengthAt(target);
  const int64_t stageHalf = IsLocationId(h.hqBase) ? Row(h.hqBase).garrisonValue / 2 : 0;
  // The defenders' sum is kept whole: in 16 bits a strong defence would wrap to a
  // small need.
  const int64_t need = (int64_t{t.garrisonValue} + OwnGroundStrengthBoundForHex(target)) / 2 + 1;
  FloodFillMoveCosts(t.x, t.y, FILL_START, FILL_PLAIN, h.side);
  const int16_t operation = h.operationTaskForce;
  const bool invasionBound = IsLocationId(operation) && Row(operation).destination == target;
  if (present < 1 && !invasionBound) {
    const int64_t available = StrengthAtHand(hq, target);
    if (available < LARGE_FORCE && need * 5 > 4 * (stageHalf + 10 * int64_t{t.recentAttacks} + available)) return;
    if (available < need) return;
  }
  const int64_t sent = SendAssaultUnits(hq, target, need);
  if (need > 2 * (stageHalf + sent) || need > 4 * sent) CallOffLandAttack(hq, target);
}

void CallOffLandAttack(int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return;
  const Location& t = Row(target);
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    Location& r = Row(id);
    if (!IsInActiveModule(r.controlTag) || r.side != Row(hq).side || !IsBoundForHexOf(r, t)) continue;
    if (r.movePoints <= HELD_BACK_PROGRESS) continue;
    if (BaseAtLocationHex(id) >= 1 || LocationDistance(id, target) <= 1) r.movePoints = HELD_BACK_PROGRESS;
  }
}

void RedeployUnitsFromWeakBases(int16_t hq) {
  if (!IsLocationId(hq) || hq == PASSIVE_HQ) return;
  const int16_t theatre = Row(hq).hqPlan;
  for (int16_t unit = 1; unit <= LAST_GROUND_ID; ++unit) {
    const Location& u = Row(unit);
    if (!IsInActiveModule(u.controlTag) || !IsLocationValid(unit) || !HasNoDestination(u)) continue;
    if (u.stance >= 1 || u.assignedBase >= 1 || TheatreOf(u) != theatre) continue;
    if (u.type != LOC_TYPE_INFANTRY && !IsCorpsHq(u)) continue;
    const int16_t b = BaseAtLocationHex(unit);
    if (!ShouldLeave(hq, unit, b)) continue;
    const int16_t port = ChooseRedeployPort(hq, unit, b);
    if (port != 0) MarchOn(unit, hq, port);
  }
}

void SynchroniseAssaultMoves(int16_t hq) {
  if (!IsLocationId(hq)) return;
  int16_t floor = FIRST_SYNC_FLOOR;  // kept across the whole pass
  for (int16_t unit = 1; unit <= LAST_GROUND_ID; ++unit) {
    const Location& u = Row(unit);
    if (!IsInActiveModule(u.controlTag) || u.side != Row(hq).side || u.destX < 1) continue;
    if (FindTopHeadquarters(unit) != hq) continue;
    const int16_t s = GetBaseAtHex(u.destX, u.destY);
    if (!IsBaseId(s) || LocationDistance(unit, s) > 1) continue;
    if (!HasEnemyGroundUnitAtLocation(hq, s) || HasSideGroundUnitAtLocation(hq, s)) continue;
    floor = std::max(SlowestOfStack(unit, s, floor), LEAST_SYNC_FLOOR);
    for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
      Location& r = Row(id);
      if (!IsInActiveModule(r.controlTag) || r.side != u.side || !IsSameHex(id, unit)) continue;
      const int16_t p = r.movePoints;
      if (!IsBoundForHexOf(r, Row(s)) || p <= floor || p >= 2 * floor) continue;
      r.movePoints = static_cast<int16_t>(p - std::min<int16_t>(p - floor, MOST_SYNC_STEP));
    }
  }
}

void UpdateBaseBuildLimits(int16_t /*hq*/) {
  for (int16_t unit = FIRST_UNIT_ID; unit <= LAST_GROUND_ID; ++unit) {
    const Location& u = Row(unit);
    if (!IsInActiveModule(u.controlTag) || (u.side != gComputerSide && !ComputerPlaysBoth())) continue;
    if (u.type != LOC_TYPE_ENGINEER && u.engineers <= 0) continue;
    if (!IsLocationValid(unit) || u.carryingShip >= 1) continue;
    const int16_t b = BaseAtLocationHex(unit);
    if (b == 0) continue;
    Location& base = Row(b);
    if (base.nationality == CHINESE_NATIONALITY || base.hq == NO_BUILD_HQ_A || base.hq == NO_BUILD_HQ_B ||
        b == NO_BUILD_BASE) {
      base.airfieldBuild = 0;
      base.portBuild = 0;
      continue;
    }
    if (base.side != u.side) continue;
    if (base.portBuild < 1 && base.port < 1 && base.type <= LOC_TYPE_BASE) {
      base.portBuild = base.portBuildStart = 1;
      continue;
    }
    const bool portIdle = base.portBuild < 1;
    if (base.airfieldBuild < 1 && base.airfield < FULL_SIZE && base.airfield < base.strength() + GROWTH_ROOM) {
      base.airfieldBuild = base.airfieldBuildStart = 1;
    }
    if (portIdle && base.type != LOC_TYPE_PRIMARY_AIRFIELD && base.port < FULL_SIZE &&
        base.port < base.capacity + GROWTH_ROOM) {
      base.portBuild = base.portBuildStart = 1;
    }
    if (base.fortProgress < 1 && base.forts < FULL_SIZE) base.fortProgress = base.fortBuildStart = 1;
  }
}
