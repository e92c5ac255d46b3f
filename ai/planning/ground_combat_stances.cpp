#include "ai/planning/ground_combat_stances.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/planning_services.h"
#include "combat/base_capture.h"
#include "combat/ground_combat.h"
#include "engine/map_grid.h"
#include "world/base_queries.h"
#include "world/command_range.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/hq_plan.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/mines.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/strategic_map.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_GROUND_ID = FIRST_TF_ID - 1;
constexpr int32_t HEX_DIRECTIONS = 6;
constexpr int32_t FILL_START = 100;
constexpr int32_t FILL_PLAIN = 0;
constexpr int32_t FILL_ZONE_PENALTIES = 2;
// A hex the fill reached with at least a step's worth of points left.
constexpr int16_t NEAR_FILL_POINTS = 10;
constexpr int16_t PLAN_ALL_OUT = 4;
constexpr uint8_t PURSUIT_FATIGUE_LIMIT = 50;
// Odds from which a stack attacks at once, and from which it follows a beaten enemy.
constexpr int32_t SHOCK_ODDS = 9;
constexpr int32_t PURSUIT_ODDS = 5;
constexpr int16_t PUSH_MOVE_POINTS = 59;
constexpr int16_t ASSAULT_MOVE_POINTS = 300;
constexpr int32_t ASSAULT_LEAST_FORCE = 10;
constexpr uint8_t ASSAULT_FATIGUE_LIMIT = 74;
constexpr int32_t ASSAULT_ROAD_CLASS = 2;
constexpr int32_t OCCUPATION_DRAW = 6;
constexpr uint8_t NATIONALITY_NEVER_OCCUPIES = 13;
// Occupations are told on the Japanese home port's row, in the planning messages' kind.
constexpr int16_t OCCUPATION_MESSAGE_ROW = 342;
constexpr int32_t PLANNING_MESSAGE_KIND = 9;
constexpr int16_t ZONE_HELD = 2;

// Draws whose bound comes from the data: a negative bound draws below 0, as 0 does.
int32_t Roll(int32_t n) { return RollRandom(std::max(n, 0)); }

int32_t LandRating(int16_t leader) { return IsLeaderId(leader) ? gLeaders[leader].land : 0; }

int16_t PlanStateOfTheatre(int16_t theatre) {
  return theatre >= 1 && theatre < HQ_PLAN_COUNT ? gHqPlans[theatre].state : 0;
}

// A fresh unit follows a beaten enemy while its theatre's plan goes all out.
bool MayPursue(const Location& unit, int16_t theatre) {
  return unit.fatigue < PURSUIT_FATIGUE_LIMIT && PlanStateOfTheatre(theatre) == PLAN_ALL_OUT;
}

bool HasDestinationHex(const Location& row) { return row.destX > 0 && row.destY > 0; }

bool IsCombatUnitType(int16_t type) {
  return type == LOC_TYPE_INFANTRY || type == LOC_TYPE_ARMORED || type == LOC_TYPE_ENGINEER;
}

// The hex the location's heading points to; false when it has no heading.
bool HeadingNeighbour(const Location& row, int32_t& x, int32_t& y) {
  return row.heading < HEX_DIRECTIONS && GetNeighbourCell(gMapGrid, row.x, row.y, row.heading, x, y);
}
bool FacesHex(const Location& row, int32_t x, int32_t y) {
  int32_t nx = 0;
  int32_t ny = 0;
  return HeadingNeighbour(row, nx, ny) && nx == x && ny == y;
}

// Calls fn(id) for the headquarters 1-216 and then the ground units 900-6999.
template <typename Fn>
void ForEachHqOrGroundUnit(Fn fn) {
  for (int16_t id = FIRST_HQ_ID; id <= LAST_HQ_ID; ++id) fn(id);
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) fn(id);
}

// The base of a side other than `side`, or null for no base or one of the side.
const Location* EnemyBase(int16_t base, int16_t side) {
  return IsBaseId(base) && gLocations[base].side != side ? &gLocations[base] : nullptr;
}

// An undefended enemy base that the unit's load or guns can take over on their own.
bool CanWalkIntoBase(const Location& unit, const Location* enemyBase) {
  return enemyBase != nullptr && enemyBase->garrisonValue < 1 &&
         (unit.strength() > enemyBase->suppliesRequired || unit.guns > 0);
}

bool LacksHalfItsSupply(const Location& row) { return row.supply < row.suppliesRequired / 2; }

// The units the stance pass looks at: those the computer runs.
bool IsStanceCandidate(const Location& unit, int16_t side) {
  const bool computerRuns =
      unit.controlTag > 0 || unit.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
  return computerRuns && unit.side == side;
}

// One defender's value in the defence estimate; `base` is the enemy base of the hex.
int32_t DefenderValue(int16_t id, const Location* base) {
  const Location& unit = gLocations[id];
  int32_t v = WeighByCommanders(id, unit.guns + unit.assault);
  v = (125 - unit.disruption()) * v / 125;
  if (base != nullptr) {
    if (base->forts > 2 && RollRandom(12) < base->forts) {
      v *= 3;
    } else if (RollRandom(10) < base->forts) {
      v *= 2;
    }
  }
  v = WearDefenceByState(id, v);
  // A base's stock keeps its defenders supplied.
  if (LacksHalfItsSupply(unit) && (base == nullptr || LacksHalfItsSupply(*base))) v /= 2;
  if (unit.supply < 1 && (base == nullptr || base->supply < base->suppliesRequired / 8)) v /= 6;
  return v;
}

// One attacker's value in the attack estimate.
int32_t AttackerValue(int16_t id) {
  const Location& unit = gLocations[id];
  int32_t v = (unit.assault + unit.guns) * (101 - unit.disruption()) / 101;
  v = WeighWithHeadquarters(id, v);
  if (RollRandom(30) + 60 < unit.experience) v *= 2;
  if (unit.readiness >= 96) v *= 2;
  if (LandRating(unit.leader) < RollRandom(100)) v /= 2;
  if (RollRandom(200) < unit.fatigue) v /= 2;
  if (unit.morale < RollRandom(50)) v /= 2;
  if (RollRandom(75) + 25 < unit.disruption()) v /= 4;
  return LacksHalfItsSupply(unit) ? v / 4 : v;
}

// The locations of the side that the last fill reached with a step to spare, within a
// hex of (x, y) and facing it (or, when `onHexToo`, standing on it).
template <typename Fn>
void ForEachAdvanceOn(int16_t side, int32_t x, int32_t y, bool onHexToo, Fn fn) {
  ForEachHqOrGroundUnit([&](int16_t id) {
    Location& row = gLocations[id];
    if (row.side != side || FillValueAtLocation(id) < NEAR_FILL_POINTS) return;
    if (HexDistanceXY(row.x, row.y, x, y) > 1) return;
    const bool onHex = row.x == x && row.y == y;
    if (!(onHexToo && onHex) && !FacesHex(row, x, y)) return;
    fn(id, row);
  });
}

// The fill that picks the moves on hex (x, y) to halt or push: from the hex with the
// zone penalties; when that leaves the unit itself out, from its destination without
// them, so that the unit is among the moves picked.
void FillForAdvancesInto(int16_t unit, int32_t x, int32_t y) {
  const Location& row = gLocations[unit];
  FloodFillMoveCosts(x, y, FILL_START, FILL_ZONE_PENALTIES, row.side);
  if (FillValueAtLocation(unit) < NEAR_FILL_POINTS && HasDestinationHex(row)) {
    FloodFillMoveCosts(row.destX, row.destY, FILL_START, FILL_PLAIN, row.side);
  }
}

// Air support and the stance of the stack of a combat unit in contact. `supported`
// marks the bases whose air support was called this pass.
void SetContactStance(int16_t id, int16_t command, const HexOccupancy& occupancy,
                      std::array<bool, FIRST_UNIT_ID>& supported) {
  Location& unit = gLocations[id];
  const int16_t side = unit.side;
  const int16_t h = BaseAtLocationHex(id, occupancy);
  const Location* enemyBase = EnemyBase(h, side);
  const bool ownBase = IsBaseId(h) && gLocations[h].side == side;

  int32_t own = SumHexGroundStrength(id) + 2;
  if (ownBase && gLocations[h].supply < 1 && LacksHalfItsSupply(unit)) own /= 4;
  int32_t odds = enemyBase != nullptr ? EnemyDefenceStrengthInHex(h, command) : EstimateDefenceInHex(id, unit.x, unit.y);
  odds = std::max(odds * CoverTerrainFactor(unit.x, unit.y), 1);

  if (!supported[h]) {
    bool support = ownBase && odds > 1;
    if (!support) support = odds > Roll(own) + own / 4 && enemyBase != nullptr;
    if (!support) {
      support = enemyBase != nullptr && odds > 1 && RollRandom(100) > enemyBase->planeCount &&
                Roll(enemyBase->suppliesRequired) > enemyBase->supply;
    }
    if (support) {
      FindMainEnemyUnitAt(id, command);
      if (h != 0) supported[h] = true;
    }
  }

  // Too weak to attack: the stack keeps its defence.
  if (odds != 1 && own < odds / 4) return;
  const int32_t ratio = own / odds;
  int16_t stance = STANCE_DEFEND;
  if (ratio >= 2 || (ratio == 1 && enemyBase != nullptr)) {
    if (ratio >= SHOCK_ODDS || (ratio == 1 && enemyBase->forts < 1)) {
      stance = STANCE_SHOCK;
    } else if (ratio == 1) {
      stance = STANCE_BOMBARDMENT;
    } else {
      stance = STANCE_DELIBERATE;
    }
    if (ratio > PURSUIT_ODDS && MayPursue(unit, GetLocationTheatre(id))) unit.pursuit = 1;
  } else if (CanWalkIntoBase(unit, enemyBase)) {
    stance = STANCE_DELIBERATE;
  } else if (unit.supply >= unit.suppliesRequired && IsEnemyInHex(id, occupancy)) {
    stance = STANCE_BOMBARDMENT;
  }
  SetCombatUnitsModeAtHex(id, stance);
}

// Guns and loaded units out of contact: they walk into an empty enemy base with the
// stack, or bombard when supplied and facing an enemy.
void SetSupportStance(int16_t id, const HexOccupancy& occupancy) {
  Location& unit = gLocations[id];
  if (CanWalkIntoBase(unit, EnemyBase(BaseAtLocationHex(id, occupancy), unit.side))) {
    SetCombatUnitsModeAtHex(id, STANCE_DELIBERATE);
    return;
  }
  const bool bombards = unit.supply >= unit.suppliesRequired && IsEnemyInHex(id, occupancy);
  unit.stance = bombards ? STANCE_BOMBARDMENT : STANCE_DEFEND;
}

// The enemy location next to the unit that it assaults, 0 for none. Those the unit's own
// fill reaches are listed before any estimate, since each attack estimate runs a fill.
int16_t PickAssaultTarget(int16_t id) {
  const Location& unit = gLocations[id];
  FloodFillMoveCosts(unit.x, unit.y, FILL_START, FILL_ZONE_PENALTIES, unit.side);
  std::vector<int16_t> reached;
  ForEachHqOrGroundUnit([&](int16_t other) {
    const Location& row = gLocations[other];
    if (row.side == unit.side || FillValueAtLocation(other) < 1 || LocationDistance(other, id) > 1) return;
    if (IsLocationValid(other)) reached.push_back(other);
  });
  for (int16_t other : reached) {
    const Location& row = gLocations[other];
    if (FacesHex(unit, row.x, row.y)) return other;
    const int32_t defence = EstimateDefenceInHex(id, row.x, row.y);
    const int32_t attack = EstimateAttackOnHex(id, row.x, row.y);
    if (2 * defence < attack + unit.assault && attack < 6 * defence) return other;
  }
  return 0;
}

bool MayOrderAssault(int16_t id, int16_t side) {
  const Location& unit = gLocations[id];
  if (unit.side != side || !IsLocationValid(id)) return false;
  const int16_t state = PlanStateOfTheatre(GetLocationTheatre(id));
  if (state < PLAN_EXECUTING) return false;
  if (state == PLAN_EXECUTING && GetHexsideType(unit.x, unit.y) < ASSAULT_ROAD_CLASS) return false;
  if (unit.type == LOC_TYPE_ARMORED || unit.type == LOC_TYPE_ENGINEER || unit.type == LOC_TYPE_COASTAL_DEFENSE) {
    return false;
  }
  if (unit.guns + unit.assault < ASSAULT_LEAST_FORCE || unit.fatigue > ASSAULT_FATIGUE_LIMIT) return false;
  if (HasDestinationHex(unit) && HexDistanceXY(unit.x, unit.y, unit.destX, unit.destY) <= 1) return false;
  if (unit.supply <= unit.suppliesRequired / 2) return false;
  return !IsEnemyInHex(id);
}

void OrderAssault(int16_t id, int16_t target) {
  Location& unit = gLocations[id];
  const Location& aim = gLocations[target];
  FloodFillMoveCosts(aim.x, aim.y, FILL_START, FILL_PLAIN, unit.side);
  SetHeadingFromSearchGrid(id);
  unit.destination = 0;
  unit.destX = aim.x;
  unit.destY = aim.y;
  unit.movePoints = ASSAULT_MOVE_POINTS;
  if (MayPursue(unit, GetLocationTheatre(id))) unit.pursuit = 1;
}

// A base of the side strong, supplied and intact enough to send men next door.
bool CanOccupyFrom(int16_t id, int16_t side) {
  const Location& base = gLocations[id];
  if (base.side != side || !IsLocationValid(id)) return false;
  if (base.airBalance < 1 || base.nationality == NATIONALITY_NEVER_OCCUPIES) return false;
  if (10 * base.threat >= base.garrisonValue || base.supply <= base.suppliesRequired) return false;
  if (base.port < 1 && base.airfield < 1) return false;
  return base.pDamage + base.sDamage + base.rDamage < 1;
}

// An enemy base next to `from` that nobody holds or uses; the one-in-six draw is made
// only for a base that passes every other test.
bool IsOpenToOccupation(int16_t id, int16_t from, int16_t side) {
  const Location& base = gLocations[id];
  if (base.side == side || !IsLocationValid(id)) return false;
  if (base.airBalance >= 0 || base.garrisonValue >= 1 || base.shipCount >= 1) return false;
  if (AnyAirGroupHasKey(id) || LocationDistance(id, from) > 1 || IsAnyLocationInHex(id)) return false;
  return RollRandomOneTo(OCCUPATION_DRAW) == 1;
}

void OccupyBase(int16_t id, int16_t from, int16_t side) {
  Location& base = gLocations[id];
  char line[REPORT_LINE_SIZE];
  std::snprintf(line, sizeof line, "%.20s is occupied by %.13s", base.name,
                side == SIDE_JAPANESE ? "the Japanese" : "the Allies");
  ShowEventMessage(OCCUPATION_MESSAGE_ROW, PLANNING_MESSAGE_KIND, "%s", line);
  const int32_t cell = HexGridIndex(base.x, base.y);
  if (cell >= 0) {
    if (base.side == SIDE_JAPANESE || base.side == SIDE_ALLIED) gHexGridC[cell][base.side] = 0;
    gHexGridC[cell][side] = ZONE_HELD;
  }
  AddOperationsReportLine(line);
  FlushOperationsReport();

  base.side = side;
  gMapIcons[id].side = side;
  base.hq = gLocations[from].hq;
  StrengthenMinefieldsInHex(base.x, base.y, static_cast<int16_t>(1 - side));
  base.hq = PickHqForCapturedBase(id);

  // The occupying base has given up men and stores for it.
  Location& origin = gLocations[from];
  if (origin.port > 0 && origin.pDamage < 2) origin.pDamage = 2;
  if (origin.airfield > 0 && origin.sDamage < 2) origin.sDamage = 2;
}

}  // namespace

int32_t EstimateDefenceInHex(int16_t attacker, int32_t x, int32_t y) {
  if (!IsLocationId(attacker) || x < 1 || y < 1) return 0;
  const int16_t side = gLocations[attacker].side;
  const Location* base = EnemyBase(GetBaseAtHex(x, y), side);
  int32_t total = 0;
  int32_t assaultSum = 0;
  ForEachHqOrGroundUnit([&](int16_t id) {
    const Location& unit = gLocations[id];
    if (unit.x != x || unit.y != y || unit.side == side) return;
    assaultSum += GroundUnitAssaultValue(id);
    total += DefenderValue(id, base);
  });
  return total + assaultSum / 10;
}

int32_t EstimateAttackOnHex(int16_t attacker, int32_t x, int32_t y) {
  if (!IsLocationId(attacker)) return 0;
  const int16_t side = gLocations[attacker].side;
  FloodFillMoveCosts(x, y, FILL_START, FILL_ZONE_PENALTIES, side);
  int32_t sum = 0;
  ForEachAdvanceOn(side, x, y, true, [&](int16_t id, const Location& row) {
    if (HasDestinationHex(row)) sum += AttackerValue(id);
  });
  return sum;
}

void HaltAdvancesInto(int16_t unit, int32_t x, int32_t y) {
  if (!IsLocationId(unit)) return;
  FillForAdvancesInto(unit, x, y);
  ForEachAdvanceOn(gLocations[unit].side, x, y, false, [](int16_t, Location& row) {
    row.destX = 0;
    row.destY = 0;
    row.movePoints = 0;
    row.moveGroup = 0;
  });
}

void PushAdvancesInto(int16_t unit, int32_t x, int32_t y) {
  if (!IsLocationId(unit)) return;
  const int16_t theatre = GetLocationTheatre(unit);
  FillForAdvancesInto(unit, x, y);
  ForEachAdvanceOn(gLocations[unit].side, x, y, false, [&](int16_t, Location& row) {
    row.movePoints = PUSH_MOVE_POINTS;
    if (MayPursue(row, theatre)) row.pursuit = 1;
  });
}

bool IsAnyLocationInHex(int16_t location) {
  if (!IsLocationId(location)) return false;
  for (int16_t id = FIRST_HQ_ID; id < MAX_LOCATIONS; ++id) {
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;  // other bases of the hex do not block
    if (id != location && IsSameHex(id, location)) return true;
  }
  return false;
}

void SetGroundCombatStances(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t side = gLocations[hq].side;
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    if (IsStanceCandidate(gLocations[id], side)) gLocations[id].stance = STANCE_DEFEND;
  }
  // Nothing moves during the pass, so one index of the hexes serves it all.
  const HexOccupancy occupancy;
  std::array<bool, FIRST_UNIT_ID> supported{};
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    const Location& unit = gLocations[id];
    if (!IsStanceCandidate(unit, side) || !IsLocationValid(id)) continue;
    // The first unit of a stack decides for the whole stack.
    if (unit.stance >= 1) continue;
    if (IsCombatUnitType(unit.type) && unit.assault > 0 && IsEnemyInHex(id, occupancy)) {
      SetContactStance(id, hq, occupancy, supported);
    } else if (unit.type == LOC_TYPE_ARTILLERY || unit.guns > 0 || unit.strength() > 9) {
      SetSupportStance(id, occupancy);
    }
  }
}

void CheckAdvancesIntoEnemyHexes(int16_t side) {
  ForEachHqOrGroundUnit([&](int16_t id) {
    Location& row = gLocations[id];
    if (row.side != side || !HasDestinationHex(row) || !IsLocationValid(id)) return;
    FloodFillMoveCosts(row.destX, row.destY, FILL_START, FILL_ZONE_PENALTIES, side);
    if (FillValueAtLocation(id) < NEAR_FILL_POINTS) {
      FloodFillMoveCosts(row.destX, row.destY, FILL_START, FILL_PLAIN, side);
    }
    if (FillValueAtLocation(id) < NEAR_FILL_POINTS) return;
    SetHeadingFromSearchGrid(id);
    int32_t nx = 0;
    int32_t ny = 0;
    if (!HeadingNeighbour(row, nx, ny)) return;
    const auto hx = static_cast<int16_t>(nx);
    const auto hy = static_cast<int16_t>(ny);
    if (!HasEnemyGroundUnitAtHex(id, hx, hy) || HasFriendlyGroundUnitAtHex(id, nx, ny)) return;
    const int32_t defence = EstimateDefenceInHex(id, nx, ny);
    // Strong enough alone: the move goes on as ordered.
    if (row.assault >= defence) return;
    if (EstimateAttackOnHex(id, nx, ny) < defence) {
      HaltAdvancesInto(id, nx, ny);
    } else {
      PushAdvancesInto(id, nx, ny);
    }
  });
}

void OrderGroundAssaults(int16_t side) {
  // A second scan finds the assaults that the first one's orders opened up.
  for (int scan = 0; scan < 2; ++scan) {
    for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
      if (!MayOrderAssault(id, side)) continue;
      const int16_t target = PickAssaultTarget(id);
      if (target != 0) OrderAssault(id, target);
    }
  }
}

void ReportBaseOccupations(int16_t side) {
  for (int16_t from = FIRST_BASE_ID; from < FIRST_UNIT_ID; ++from) {
    if (!CanOccupyFrom(from, side)) continue;
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
      if (!IsOpenToOccupation(id, from, side)) continue;
      OccupyBase(id, from, side);
      return;
    }
  }
}
