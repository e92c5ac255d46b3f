#include "ai/planning/land_commitment.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "ai/operations/ai_operation_services.h"
#include "ai/operations/idle_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/transport_links.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/transport_routing.h"
#include "world/base_queries.h"
#include "world/cargo_capacity.h"
#include "world/flood_fills.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_occupancy.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/task_force_services.h"
#include "world/unit_group_index.h"
#include "world/world_queries.h"

int16_t gMarchThreshold = DEFAULT_MARCH_THRESHOLD;

namespace {

constexpr int32_t FILL_START = 100;
constexpr int32_t FILL_PLAIN = 0;
constexpr int32_t FILL_ZONE_PENALTIES = 2;
// A unit standing where the fill left this little cannot leave (its base's type counts).
constexpr int16_t LEAST_DEPARTURE_POINTS = 49;
// The inexperienced stay home from a defended target.
constexpr uint8_t LEAST_ATTACK_EXPERIENCE = 49;
constexpr int32_t DEFENDED_TARGET = 25;
constexpr uint8_t GREEN_EXPERIENCE = 55;
constexpr uint8_t VETERAN_EXPERIENCE = 69;
// Armour and guns are sent only against a target this strong.
constexpr int32_t HEAVY_TARGET = 100;
// A base this many rear steps from the front or less is not stripped under air attack.
constexpr int16_t FRONT_DEPTH = 5;
constexpr int16_t AIRBORNE_SYMBOL = 13;
constexpr int16_t LAST_LOCATION_ID = MAX_LOCATIONS - 1;
constexpr int16_t NOT_A_DISTANCE = 999;
// A piece aboard ship is never the one to lift: its distance beats none.
constexpr int16_t ABOARD_DISTANCE = 9999;
// Highest id a task force's load order names a unit by; above it are the cargo orders.
constexpr int16_t LAST_LOAD_UNIT_ID = 9000;
constexpr uint8_t TIRED = 80;
// 200 × a base's airfield-growth figure: the defence a base should keep at home.
constexpr int64_t DEFENCE_PER_LOAD = 200;

Location& Row(int16_t id) { return gLocations[id]; }

bool IsHostile(int16_t a, int16_t b) {
  if (!IsLocationId(a) || !IsLocationId(b)) return false;
  return Row(a).side != Row(b).side && Row(a).nationality != 0 && Row(b).nationality != 0;
}

bool IsEnemyBaseOf(int16_t taskForce, int16_t base) { return IsBaseId(base) && IsHostile(taskForce, base); }

bool InHexOf(int16_t unit, int16_t place) { return place >= 1 && IsSameHex(unit, place); }

int64_t HomeDefenceFloor(const Location& base) { return DEFENCE_PER_LOAD * base.strength(); }

// The two unit choosers share their filters and score; these flags set them apart.
struct ChooserRules {
  bool reinforcement;  // SelectReinforcementUnit's filters
};

struct HqLookups {
  int16_t home;
  int16_t objective;  // the HQ's own target
  int16_t jumpOff;
  int16_t supply;
  int16_t stage;      // the supply base when the stage base is the target
};

HqLookups LookUp(int16_t hq, int16_t target) {
  const Location& h = Row(hq);
  HqLookups l{GetHomeBase(hq), static_cast<int16_t>(h.target), h.forwardAirBase, h.hqPlanBase, h.hqBase};
  if (target == l.stage) l.stage = l.supply;
  return l;
}

bool IsUnitOfChooser(const ChooserRules& rules, int16_t hq, int16_t target, const Location& u) {
  if (u.hq == hq) return true;
  return rules.reinforcement && IsSameSide(target, hq) == SIDE_SAME && u.hq == Row(target).hq;
}

// The base b the unit would leave; 0 when it may not go.
int16_t DepartureBase(const ChooserRules& rules, int16_t unit, int16_t target, const HexOccupancy& occupancy) {
  const int16_t b = BaseAtLocationHex(unit, occupancy);
  if (!IsLocationValid(b)) return 0;
  const Location& base = Row(b);
  const Location& t = Row(target);
  if (base.threat >= base.garrisonValue - Row(unit).assault) return 0;
  const bool mustLeaveByLand = rules.reinforcement || base.type > LOC_TYPE_BASE;
  if (mustLeaveByLand && FillValueAtLocation(b) <= LEAST_DEPARTURE_POINTS) return 0;
  if (rules.reinforcement) {
    if (base.rearDepth <= t.rearDepth) return 0;
  } else if (base.rearDepth <= t.rearDepth && base.garrisonValue <= HomeDefenceFloor(base)) {
    return 0;
  }
  if (base.recentAttacks >= 1 && base.rearDepth <= FRONT_DEPTH) return 0;
  return b;
}

// What the chooser reads of the transports, listed once for all its units: nothing
// while the units are weighed gives a new load order or lift.
struct TransportLists {
  TroopLiftList lifts;
  TaskForceLoadList loads;
};

bool PassesUnitFilters(const ChooserRules& rules, int16_t hq, int16_t target, const HqLookups& l, int16_t unit,
                       const HexOccupancy& occupancy, TransportLists& transports) {
  const Location& u = Row(unit);
  const Location& t = Row(target);
  if (!rules.reinforcement && !IsInActiveModule(u.controlTag)) return false;
  if (!IsLocationValid(unit) || u.side != Row(hq).side || u.assignedBase >= 1) return false;
  if (rules.reinforcement && u.iconKind == AIRBORNE_SYMBOL) return false;
  if (InHexOf(unit, target) || InHexOf(unit, l.objective) || InHexOf(unit, l.jumpOff)) return false;
  if (!rules.reinforcement && u.experience <= LEAST_ATTACK_EXPERIENCE && t.garrisonValue >= DEFENDED_TARGET) {
    return false;
  }
  const bool heavy = u.type == LOC_TYPE_ARMORED || u.type == LOC_TYPE_ARTILLERY;
  if (u.type != LOC_TYPE_INFANTRY && !(heavy && t.airfield > 1)) return false;
  if (IsGroundUnitCommitted(unit, transports.lifts) || u.destX >= 1 ||
      FindUnitPickup(unit, transports.loads, transports.lifts) >= 1 || IsEnemyInHex(unit, occupancy)) {
    return false;
  }
  return IsUnitOfChooser(rules, hq, target, u);
}

// The unit's score for the target from its base b; kept in 32 bits so that strong
// units never wrap to a negative score.
int32_t ScoreUnit(int16_t hq, int16_t target, const HqLookups& l, int16_t unit, int16_t b) {
  const Location& u = Row(unit);
  const Location& t = Row(target);
  const Location& base = Row(b);
  const bool enemyObjective = (target == l.objective && t.side != Row(hq).side) || target == l.jumpOff;
  const int32_t figure = t.side == Row(hq).side ? t.garrisonValue : t.threat;
  int32_t s = u.assault + 1;
  if (u.type == LOC_TYPE_ARMORED && figure < HEAVY_TARGET) s = 0;
  if (u.type == LOC_TYPE_ARTILLERY) s = figure >= HEAVY_TARGET ? u.guns : 0;
  if (int64_t{CalcUnitLoadCost(unit)} * 5 > int64_t{base.cargoCapacity} * 4) s /= 2;
  if (u.experience < GREEN_EXPERIENCE) {
    if (enemyObjective) {
      s /= 8;
    } else if (t.garrisonValue < DEFENDED_TARGET) {
      s *= 8;
    }
  }
  if (base.garrisonValue < HomeDefenceFloor(base) && base.rearDepth <= FRONT_DEPTH) s /= 2;
  if (base.rearDepth < t.rearDepth) s /= 2;
  const bool restingSupply = b == l.supply && base.hasOrderedDestination == 0;
  const bool restingStage = b == l.stage && base.hasOrderedDestination == 0;
  if (b == l.home || restingSupply || restingStage) s *= 4;
  if (base.garrisonValue > HomeDefenceFloor(base)) s *= 2;
  if (u.experience > VETERAN_EXPERIENCE && enemyObjective) s *= 2;
  if (u.hq == hq) s *= 8;
  if (unit >= FIRST_FREE_UNIT_ID && !IsAtTargetOf(target, unit)) s = 0;
  return s;
}

int16_t ChooseUnit(const ChooserRules& rules, int16_t hq, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(target)) return 0;
  const HqLookups l = LookUp(hq, target);
  const Location& t = Row(target);
  FloodFillMoveCosts(t.x, t.y, FILL_START, FILL_PLAIN, Row(hq).side);
  // No unit moves while the units are weighed: who stands where is listed once.
  const HexOccupancy occupancy;
  TransportLists transports;
  int16_t best = 0;
  int32_t bestScore = 0;
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    if (!PassesUnitFilters(rules, hq, target, l, unit, occupancy, transports)) continue;
    const int16_t b = DepartureBase(rules, unit, target, occupancy);
    if (b == 0) continue;
    const int32_t s = ScoreUnit(hq, target, l, unit, b);
    if (s > bestScore) {
      bestScore = s;
      best = unit;
    }
  }
  return best;
}

}  // namespace

namespace {

bool IsInGroupOf(int16_t member, int16_t unit) {
  const Location& m = Row(member);
  return member == unit || m.fragmentOf == unit || m.parentUnit == unit;
}

// The unit and the rows that may be pieces of its group, ascending, without the bases'
// rows: the rows of 1-6999 a scan for IsInGroupOf would test.
std::vector<int16_t> GroupRows(int16_t unit) {
  const std::span<const int16_t> pieces = UnitGroupPiecesMaybeOf(unit);
  std::vector<int16_t> rows;
  rows.reserve(pieces.size() + 1);
  const auto keep = [&rows](int16_t id) {
    if (id >= 1 && id < FIRST_TF_ID && !IsBaseId(id)) rows.push_back(id);
  };
  const auto after = std::upper_bound(pieces.begin(), pieces.end(), unit);
  for (auto it = pieces.begin(); it != after; ++it) keep(*it);
  if (after == pieces.begin() || *(after - 1) != unit) keep(unit);
  for (auto it = after; it != pieces.end(); ++it) keep(*it);
  return rows;
}

// The loop over the group's rows relies on no row joining the group meanwhile.
void CheckNoRowJoined(int16_t unit, const std::vector<int16_t>& group) {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (IsBaseId(id) || !IsInGroupOf(id, unit)) continue;
    if (!std::binary_search(group.begin(), group.end(), id)) FailIndexCheck("UnitGroupIndex", "Commit", unit);
  }
}

bool IsUnitLoadOrder(int16_t carrier) { return carrier >= 1 && carrier <= LAST_LOAD_UNIT_ID; }

// The landing base of the objective: its jump-off base, a reached port of the unit's
// side, or the objective itself. `refilled` tells that the port search ran a fill of
// its own over the objective's.
int16_t ChooseLandingBase(int16_t unit, int16_t objective, bool& refilled) {
  const Location& t = Row(objective);
  int16_t v = t.forwardAirBase;
  bool tryFriendlyBase = true;
  if (v <= 0) {
    const int32_t cell = HexGridIndex(t.x, t.y);
    const bool landWithoutPort = cell >= 0 && gHexMap[cell].sideSummary > 0 && t.port < 1;
    if (!landWithoutPort && RateBaseAsTarget(objective) <= 50) {
      v = objective;
      tryFriendlyBase = false;
    }
  }
  if (tryFriendlyBase) {
    const bool keep = IsBaseId(v) && IsSameSide(v, unit) == SIDE_SAME && FillValueAtLocation(v) >= 1;
    if (!keep) {
      v = FindNearestFriendlyPort(unit, objective);
      refilled = true;
    }
  }
  if (v < FIRST_BASE_ID || !IsLocationValid(v)) v = objective;
  return v;
}

void SetTaskForceCourse(int16_t taskForce, int16_t v) {
  Location& f = Row(taskForce);
  f.orderedDestination = v;
  f.refuelAt = v;
  f.destination = v;
}

// Steers the task force carrying a piece of the unit's group toward the landing base v.
void SteerCarryingTaskForce(int16_t unit, int16_t objective, int16_t member, int16_t taskForce, int16_t v) {
  Location& f = Row(taskForce);
  const Location& u = Row(unit);
  if (f.side != u.side || !TaskForceCargoFitsOperation(taskForce, member)) return;
  const bool unloading = f.carrier == LOAD_ORDER_UNLOAD;
  const bool boundForEnemy = IsEnemyBaseOf(taskForce, f.orderedDestination);
  if (!unloading && boundForEnemy) {
    if (!IsUnitLoadOrder(f.carrier)) SetLocationDestination(taskForce, v);
    return;
  }
  const bool unitAway = LocationDistance(unit, taskForce) > 1 || FillValueAtLocation(unit) < 2 ||
                        LocationDistance(unit, v) > 1;
  const int16_t dock = BaseAtLocationHex(taskForce);
  const bool atOwnBase = dock >= 1 && Row(dock).side == f.side;
  if (FillValueAtLocation(taskForce) < 2 && unloading && atOwnBase && u.carryingShip == 0 && unitAway) {
    LoadUnitGroupOnTaskForce(member, taskForce);
    SetTaskForceCourse(taskForce, v);
    RetargetTaskForceToSuppliedBase(u.hq, taskForce);
    return;
  }
  if ((f.hasOrderedDestination != 0 && u.target != objective) || unloading || boundForEnemy) return;
  SetTaskForceCourse(taskForce, v);
  if (!IsUnitLoadOrder(f.carrier)) SetLocationDestination(taskForce, v);
}

// The task force whose ship carries the location; 0 when it is ashore or at a base.
int16_t CarryingTaskForce(int16_t location) {
  const int16_t ship = Row(location).carryingShip;
  if (!IsShipId(ship)) return 0;
  const int16_t holder = gShips[ship].taskForceId;
  return IsTaskForceId(holder) ? holder : int16_t{0};
}

void MarchOnObjective(int16_t member, int16_t objective) {
  Location& m = Row(member);
  const Location& t = Row(objective);
  SetHeadingFromSearchGrid(member);
  m.target = static_cast<uint16_t>(objective);
  m.destination = objective;
  m.destX = t.x;
  m.destY = t.y;
  ClearTaskForceOrders(member);
  m.carrier = 0;
  TickUserInterface();
}

}  // namespace

int16_t SelectLandUnitForTarget(int16_t hq, int16_t target) {
  return ChooseUnit(ChooserRules{false}, hq, target);
}

int16_t SelectReinforcementUnit(int16_t hq, int16_t target) {
  const int16_t unit = ChooseUnit(ChooserRules{true}, hq, target);
  if (unit == 0) return 0;
  Location& u = Row(unit);
  SetHeadingFromSearchGrid(unit);
  u.aiAssignment = hq;
  u.destination = target;
  u.destX = Row(target).x;
  u.destY = Row(target).y;
  return unit;
}

int16_t FindNearestFriendlyPort(int16_t unit, int16_t target) {
  if (!IsLocationId(unit) || !IsLocationId(target)) return 0;
  const Location& t = Row(target);
  FloodFillMoveCosts(t.x, t.y, FILL_START, FILL_PLAIN, t.side);
  const int16_t side = Row(unit).side;
  return FindBestReachedPort([&](int16_t base) { return Row(base).side == side && IsLocationValid(base); });
}

void LoadUnitGroupOnTaskForce(int16_t unit, int16_t taskForce) {
  if (!IsLocationId(unit) || !IsTaskForceId(taskForce)) return;
  const int16_t parent = Row(unit).fragmentOf;
  auto isLoaded = [&](int16_t id) {
    const int16_t link = Row(id).fragmentOf;
    if (id == unit || link == unit) return true;
    return parent >= 1 && (id == parent || link == parent);
  };
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (!isLoaded(id) || !IsSameHex(id, taskForce)) continue;
    Row(id).carrier = taskForce;
    Row(taskForce).carrier = id;
  }
}

int16_t CommitLandUnitsToObjective(int16_t unit, int16_t objective) {
  if (!IsLocationId(objective) || !IsLocationId(unit)) return 0;
  const Location& u = Row(unit);
  const Location& t = Row(objective);
  FloodFillMoveCosts(t.x, t.y, FILL_START, FILL_ZONE_PENALTIES, u.side);
  int16_t result = u.subUnits[0];
  bool refilled = false;
  const int16_t v = ChooseLandingBase(unit, objective, refilled);
  // The port search fills for the objective's side without zone costs; the marches
  // below must read the unit side's own fill.
  if (refilled) FloodFillMoveCosts(t.x, t.y, FILL_START, FILL_ZONE_PENALTIES, u.side);
  const int64_t heldFloor = DEFENCE_PER_LOAD * t.garrisonValue;
  const int16_t marchPoints = t.port >= 1 ? gMarchThreshold : int16_t{0};
  int64_t bestValue = 0;
  int32_t bestDistance = NOT_A_DISTANCE;
  // The group's rows, bases' rows left out, in the order a scan of the table meets them.
  // Nothing below links a row to a group, so the list stays whole through the loop.
  const std::vector<int16_t> group = GroupRows(unit);
  TroopLiftList lifts;
  for (const int16_t id : group) {
    Location& m = Row(id);
    if (!IsInGroupOf(id, unit) || IsBaseId(m.hq)) continue;
    const bool inPlay = m.arrivalTurn < 1;
    const bool atObjective = IsSameHex(id, objective);
    // Both tests below may ask; nothing between them moves a row, and a second scan
    // would clear no leftover the first did not, so the first answer stands.
    int8_t enemyHere = -1;
    const auto enemyInHex = [&] {
      if (enemyHere < 0) enemyHere = IsEnemyInHex(id) ? 1 : 0;
      return enemyHere == 1;
    };
    if (inPlay && !atObjective && m.experience > LEAST_ATTACK_EXPERIENCE && m.carryingShip == 0 &&
        !enemyInHex() && FillValueAtLocation(id) > marchPoints) {
      const bool alreadyBound = m.destX == t.x && m.destY == t.y;
      if (!alreadyBound && m.supply > m.suppliesRequired / 10 && m.fatigue < TIRED) MarchOnObjective(id, objective);
      continue;
    }
    if (!inPlay || m.carrier >= FIRST_TF_ID || atObjective || enemyInHex() || IsGroundUnitCommitted(id, lifts)) {
      continue;
    }
    if (m.carryingShip != 0) {
      const int16_t f = CarryingTaskForce(id);
      if (f != 0 && IsInActiveModule(Row(f).controlTag)) {
        SteerCarryingTaskForce(unit, objective, id, f, v);
        TickUserInterface();
      }
      continue;  // a piece aboard ship is never the one to lift
    }
    const int64_t value = int64_t{m.assault} * 100 + m.strength();
    const int32_t distance = IsLocationValid(id) ? 2 * LocationDistance(id, objective) : NOT_A_DISTANCE;
    const bool nearerAndWorth = distance < bestDistance && value > heldFloor;
    const bool worthMore = value > bestValue && (bestValue < heldFloor || u.side == t.side);
    if (nearerAndWorth || worthMore) {
      result = id;
      bestValue = value;
      bestDistance = distance;
    }
  }
  if (IndexChecksEnabled()) CheckNoRowJoined(unit, group);
  if (IsLocationId(result)) {
    const int16_t f = CarryingTaskForce(result);
    if (f != 0 && Row(f).carrier == LOAD_ORDER_UNLOAD) Row(f).carrier = 0;
  }
  return result;
}
