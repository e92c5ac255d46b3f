#include "ai/planning/base_defence.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "ai/planning/ai_day.h"
#include "turn/ground_movement.h"
#include "world/campaign_state.h"
#include "world/command_range.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/strategic_map.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_BASE_ID = FIRST_UNIT_ID - 1;
constexpr int16_t LAST_GROUND_ID = FIRST_TF_ID - 1;
// Home bases whose defence the campaign's own rules look after.
constexpr int16_t FIXED_HOME_BASES[] = {342, 473, 852};
// Ground strength a base wants before it stops taking tired or green infantry as its
// garrison, by defence level (0 front line ... 7 nothing to hold).
constexpr int32_t GARRISON_THRESHOLDS[] = {300, 250, 200, 150, 100, 50, 25, 0};
constexpr int32_t LEVEL_NOTHING_TO_HOLD = 7;
constexpr int32_t MOST_DEPTH_LEVEL = 6;
// A hex the fill reached with more points left than this lies close.
constexpr int32_t CLOSE_POINTS = 49;

bool ComputerPlaysBoth() { return gComputerSide == AI_PLAYS_BOTH; }

// Only the computer's bases are assessed, unless it plays both sides; the new-campaign
// set-up (turn below 1) clears every base's roles.
bool IsAssessedSide(const Location& base) { return base.side == gComputerSide || ComputerPlaysBoth(); }

bool IsFixedHomeBase(int16_t base) {
  return std::ranges::find(FIXED_HOME_BASES, base) != std::end(FIXED_HOME_BASES);
}

int32_t PointsAt(int32_t x, int32_t y) {
  const int32_t cell = HexGridIndex(x, y);
  return cell >= 0 ? gHexRangeGrid[cell] : 0;
}

// The task force carrying the location, 0 when it is not aboard a ship of one.
int16_t CarryingTaskForce(int32_t carryingShip) {
  if (!IsShipId(carryingShip)) return 0;
  const int16_t taskForce = gShips[carryingShip].taskForceId;
  return IsTaskForceId(taskForce) ? taskForce : 0;
}

int32_t DefenceLevel(const Location& base) {
  if (base.port + base.airfield < 1) return LEVEL_NOTHING_TO_HOLD;
  // A negative depth would index below the table: it counts as the front line.
  int32_t level = std::clamp(base.rearDepth / 6, 0, MOST_DEPTH_LEVEL);
  if (base.airfield < 2) ++level;
  return level;
}

// Releases a role holder from its duty, when there is one.
void Release(int16_t holder) {
  if (IsLocationId(holder)) gLocations[holder].assignedBase = 0;
}

int32_t EngineersOf(int16_t holder) { return IsLocationId(holder) ? gLocations[holder].engineers : 0; }
int32_t SquadsOf(int16_t holder) { return IsLocationId(holder) ? gLocations[holder].aviationSupport : 0; }

// Takes the first free engineer role the unit suits at the base: air support for squads,
// defence (and construction with it) for guns, construction for engineering.
void AssignEngineerRole(int16_t baseId, Location& base, int16_t unitId) {
  Location& unit = gLocations[unitId];
  if (unit.aviationSupport > 0) {
    if (base.baseForceUnit < 1 || unit.aviationSupport > SquadsOf(base.baseForceUnit)) {
      Release(base.baseForceUnit);
      base.baseForceUnit = unitId;
      unit.assignedBase = baseId;
    }
    return;
  }
  if (unit.guns > 5 && base.defenceUnit < 1) {
    base.defenceUnit = unitId;
    unit.assignedBase = baseId;
    if (unit.engineers > 19 || (unit.engineers > 0 && base.engineerUnit < 1)) {
      Release(base.engineerUnit);
      base.engineerUnit = unitId;
    }
    return;
  }
  if (unit.engineers > 0 && (base.engineerUnit < 1 || EngineersOf(base.engineerUnit) < unit.engineers) &&
      base.airfield < 9 && base.airfield < base.airfieldTarget + 3) {
    Release(base.engineerUnit);
    base.engineerUnit = unitId;
    unit.assignedBase = baseId;
  }
}

// The first defence role the unit suits at the base; it takes the role. The garrison
// rule takes a unit whatever it already holds.
void AssignDefenceRole(int16_t baseId, Location& base, int16_t unitId, int32_t threshold) {
  Location& unit = gLocations[unitId];
  // A garrison is wanted at a port or airfield near the enemy or under threat, and goes
  // to worn or green infantry, or to any infantry while the base is weak.
  if (unit.type == LOC_TYPE_INFANTRY && base.port + base.airfield > 0 && (base.rearDepth < 9 || base.threat > 0) &&
      (unit.fatigue > 50 || unit.experience < 55 || base.threat > unit.assault || base.garrisonValue < threshold)) {
    const int16_t previous = base.garrisonUnit;
    base.garrisonUnit = unitId;
    unit.assignedBase = baseId;
    if (base.garrisonValue > base.threat && previous != unitId) Release(previous);
    return;
  }
  if (unit.assignedBase >= 1) return;
  if (unit.type == LOC_TYPE_ENGINEER) {
    AssignEngineerRole(baseId, base, unitId);
    return;
  }
  // Coastal guns and flak raised during play never hold a base's role.
  if (unitId >= FIRST_FREE_UNIT_ID) return;
  if (unit.type == LOC_TYPE_COASTAL_DEFENSE && base.defenceUnit < 1) {
    base.defenceUnit = unitId;
    unit.assignedBase = baseId;
  } else if (unit.type == LOC_TYPE_AA_UNIT && base.aaUnit < 1) {
    base.aaUnit = unitId;
    unit.assignedBase = baseId;
  }
}

// Defence sum and role holders of one base; `occupancy` lists the units in its hex.
void AssessBase(int16_t baseId, const HexOccupancy& occupancy) {
  Location& base = gLocations[baseId];
  const auto sameSideHere = [&](int16_t id) { return gLocations[id].side == base.side && IsSameHex(id, baseId); };
  const std::span<const int16_t> here = occupancy.SameHexAs(baseId);
  // Units raised during play (4000 and up) are counted before the main pass, so that the
  // garrison test sees them from the start; the main pass counts them a second time.
  for (const int16_t id : here) {
    if (id < FIRST_FREE_UNIT_ID || !sameSideHere(id)) continue;
    const Location& unit = gLocations[id];
    base.garrisonValue += unit.assault + unit.guns;
  }
  const int32_t threshold = GARRISON_THRESHOLDS[DefenceLevel(base)];
  for (const int16_t id : here) {
    if (id < FIRST_UNIT_ID || !sameSideHere(id)) continue;
    const Location& unit = gLocations[id];
    base.garrisonValue += unit.assault + unit.guns;
    AssignDefenceRole(baseId, base, id, threshold);
  }
}

// Adds a unit that targets the base to the base's tallies by its kind.
void AddAttackerKind(Location& base, const Location& unit) {
  if (unit.type == LOC_TYPE_ARTILLERY) {
    base.attackArtillery = static_cast<int16_t>(base.attackArtillery + unit.guns);
  } else if (unit.aviationSupport > 0) {
    base.attackSupport = static_cast<int16_t>(base.attackSupport + unit.aviationSupport + unit.engineers);
  } else if (unit.engineers > 0) {
    base.attackSupport = static_cast<int16_t>(base.attackSupport + unit.engineers);
  }
}

void ClearAttackTallies(Location& base) {
  base.attackHqCount = 0;
  base.attackArtillery = 0;
  base.attackSupport = 0;
  base.attackEngineering = 0;
  base.attackerCount = 0;
  base.attackStrength = 0;
}

void CountAttacker(Location& base, const Location& unit) {
  ++base.attackerCount;
  base.attackStrength = static_cast<int16_t>(base.attackStrength + unit.assault + unit.guns);
}

// What the strength sums read of a row 1-6999 before they know whether it counts,
// copied out of the wide records so that a pass summing around every base scans a small
// array. The pass that builds one changes none of these fields while it sums.
struct StrengthRow {
  int16_t side;
  int16_t x;
  int16_t y;
  int16_t destX;
  int16_t destY;
  int16_t assault;
  int16_t carryingShip;

  bool operator==(const StrengthRow&) const = default;
};

StrengthRow StrengthRowOf(const Location& row) {
  return {row.side, row.x, row.y, row.destX, row.destY, row.assault, row.carryingShip};
}

// Strength of the side's locations 1-6999 in, near or bound for the base after the last
// fill; `threat` picks the enemy's reckoning, else the base's own side's.
// forEachRow(visit) calls visit(id, row) in ascending id order for every row 1-6999,
// or for all but rows that the side test passes over; a row has the StrengthRow fields.
template <typename ForEachRow>
int32_t SumStrengthAround(int16_t baseId, bool threat, ForEachRow forEachRow) {
  const Location& base = gLocations[baseId];
  const int32_t nearDistance = threat ? 3 : 2;
  const bool baseOnMap = base.x >= 1 && base.y >= 1;
  int32_t total = 0;
  forEachRow([&](int16_t id, const auto& row) {
    if ((row.side == base.side) == threat) return;
    // IsSameHex, on the row's fields as given.
    const bool inHex = id == baseId || (baseOnMap && row.x >= 1 && row.y >= 1 && row.x == base.x && row.y == base.y);
    const int32_t points = PointsAt(row.x, row.y);
    const bool close = points > CLOSE_POINTS && LocationDistance(id, baseId) < nearDistance;
    bool counted = inHex;
    if (!inHex) {
      const bool marching = threat && row.destX == base.x && row.destY == base.y;
      counted = marching || (close && !HasEnemyGroundForceInHex(id));
    }
    if (counted) {
      int32_t value = row.assault;
      const int16_t hq = gLocations[id].hq;
      if (!threat && IsLocationId(hq) && IsSameHex(id, hq) && gLocations[hq].capacity >= 1 &&
          gLocations[hq].capacity <= 19) {
        value = value * 12 / 10;
      }
      if (IsInCommandOrCorpsHqRange(id)) value = value * 11 / 10;
      if (!inHex) {
        if (threat) {
          value = points > CLOSE_POINTS ? value * points / 100 : value / 2;
        } else {
          value = gCampaignState.turn < 5 ? value / 10 : value * points / 400;
        }
      }
      total += value;
      return;
    }
    if (threat && row.assault <= 0) return;
    const int16_t taskForce = CarryingTaskForce(row.carryingShip);
    if (taskForce == 0) return;
    const Location& fleet = gLocations[taskForce];
    if (fleet.destination == baseId || (threat && fleet.orderedDestination == baseId)) total += row.assault;
  });
  return total;
}

void ForEachLiveRow(const auto& visit) {
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) visit(id, gLocations[id]);
}

template <typename ForEachRow>
int32_t EstimateAroundBase(int16_t base, bool threat, ForEachRow forEachRow) {
  if (!IsLocationId(base) || !IsLocationValid(base)) return 0;
  const Location& row = gLocations[base];
  const int16_t side = threat ? static_cast<int16_t>(1 - row.side) : row.side;
  FloodFillMoveCosts(row.x, row.y, 100, 0, side);
  return SumStrengthAround(base, threat, forEachRow);
}

// Around an on-map base of a hex map, the enemy rows a threat sum can count: those in a
// hex the fill indexes within three columns and three rows of the base (every hex
// closer than three steps lies there: one step crosses at most one row and, along it,
// one column), those marching on the base's hex, and those aboard a ship. Every other
// row is neither in the hex, nor close, nor marching, nor carried, and adds nothing.
constexpr int32_t NEAR_BOX = 3;

bool MayBoundThreatRows(const Location& base) {
  const bool hexMap = gMapGrid.type == GRID_HEX_ROWS || gMapGrid.type == GRID_HEX_COLUMNS;
  return hexMap && base.x >= 1 && base.y >= 1 && HexGridIndex(base.x, base.y) >= 0;
}

// The rows 1-6999 as StrengthRows, copied once for the threats of a whole pass, and for
// each side asked about the rows of every other side.
class CopiedStrengthRows {
 public:
  CopiedStrengthRows() : all_(FIRST_TF_ID) {
    for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) all_[id] = StrengthRowOf(gLocations[id]);
  }

  // Visits, ascending, the rows that are not of the side (the only ones the threat to a
  // base of that side counts), or only those of them that may count for the base.
  void ForEachEnemyOf(int16_t side, const auto& visit) {
    if (IndexChecksEnabled()) {
      for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
        if (all_[id] != StrengthRowOf(gLocations[id])) FailIndexCheck("strength rows", "ForEachEnemyOf", id);
      }
    }
    for (const auto& [id, row] : EnemiesOf(side).rows) visit(id, row);
  }
  void ForEachEnemyThatMayCount(int16_t side, int16_t baseId, const auto& visit) {
    const Enemies& enemies = EnemiesOf(side);
    const Location& base = gLocations[baseId];
    picked_.clear();
    auto pickAt = [&](const std::vector<int32_t>& keys, const std::vector<int32_t>& positions, int32_t cell) {
      const auto [first, last] = std::equal_range(keys.begin(), keys.end(), cell);
      for (auto k = first; k != last; ++k) picked_.push_back(positions[k - keys.begin()]);
    };
    for (int32_t x = base.x - NEAR_BOX; x <= base.x + NEAR_BOX; ++x) {
      for (int32_t y = base.y - NEAR_BOX; y <= base.y + NEAR_BOX; ++y) {
        const int32_t cell = HexGridIndex(x, y);
        if (cell >= 0) pickAt(enemies.hexKeys, enemies.hexRows, cell);
      }
    }
    pickAt(enemies.destinationKeys, enemies.destinationRows, HexGridIndex(base.x, base.y));
    picked_.insert(picked_.end(), enemies.carried.begin(), enemies.carried.end());
    // Positions in the ascending list: sorted, they visit in id order as the full pass.
    std::sort(picked_.begin(), picked_.end());
    picked_.erase(std::unique(picked_.begin(), picked_.end()), picked_.end());
    for (const int32_t k : picked_) visit(enemies.rows[k].first, enemies.rows[k].second);
  }

 private:
  struct Enemies {
    int16_t side = 0;
    std::vector<std::pair<int16_t, StrengthRow>> rows;  // ascending id
    // Positions in rows by the hex each stands in (HexGridIndex) and by the on-map hex
    // it marches on, keys ascending; and the positions of the rows aboard ships.
    std::vector<int32_t> hexKeys, hexRows, destinationKeys, destinationRows, carried;
  };

  // Sorts the positions of rows by key (ties in position order) into keys and positions.
  static void FileByKey(std::vector<std::pair<int32_t, int32_t>>& keyed, std::vector<int32_t>& keys,
                        std::vector<int32_t>& positions) {
    std::sort(keyed.begin(), keyed.end());
    for (const auto& [key, position] : keyed) {
      keys.push_back(key);
      positions.push_back(position);
    }
  }

  const Enemies& EnemiesOf(int16_t side) {
    for (const Enemies& listed : enemies_) {
      if (listed.side == side) return listed;
    }
    Enemies enemies;
    enemies.side = side;
    std::vector<std::pair<int32_t, int32_t>> byHex;
    std::vector<std::pair<int32_t, int32_t>> byDestination;
    for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
      const StrengthRow& row = all_[id];
      if (row.side == side) continue;
      const int32_t position = static_cast<int32_t>(enemies.rows.size());
      enemies.rows.emplace_back(id, row);
      const int32_t cell = HexGridIndex(row.x, row.y);
      if (cell >= 0) byHex.emplace_back(cell, position);
      if (row.destX >= 1 && row.destY >= 1 && HexGridIndex(row.destX, row.destY) >= 0) {
        byDestination.emplace_back(HexGridIndex(row.destX, row.destY), position);
      }
      if (row.assault > 0 && row.carryingShip != 0) enemies.carried.push_back(position);
    }
    FileByKey(byHex, enemies.hexKeys, enemies.hexRows);
    FileByKey(byDestination, enemies.destinationKeys, enemies.destinationRows);
    return enemies_.emplace_back(std::move(enemies));
  }

  std::vector<StrengthRow> all_;
  std::vector<Enemies> enemies_;
  std::vector<int32_t> picked_;
};

}  // namespace

int32_t EstimateEnemyThreatToBase(int16_t base) {
  return EstimateAroundBase(base, true, [](const auto& visit) { ForEachLiveRow(visit); });
}

int32_t EstimateDefenceAtBase(int16_t base) {
  return EstimateAroundBase(base, false, [](const auto& visit) { ForEachLiveRow(visit); });
}

void TallyAttackersOfAllBases() {
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) ClearAttackTallies(gLocations[id]);
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    const Location& unit = gLocations[id];
    if (!IsBaseId(unit.target)) continue;
    Location& base = gLocations[unit.target];
    if (base.side == unit.side) continue;
    if (unit.assault > 0) CountAttacker(base, unit);
    AddAttackerKind(base, unit);
  }
}

void TallyAttackersOfBase(int16_t baseId) {
  if (!IsLocationValid(baseId)) return;
  Location& base = gLocations[baseId];
  ClearAttackTallies(base);
  for (int16_t id = FIRST_HQ_ID; id <= LAST_GROUND_ID; ++id) {
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    const Location& unit = gLocations[id];
    if (unit.target != static_cast<uint16_t>(baseId) || unit.side == base.side || unit.arrivalTurn >= 1) continue;
    if (unit.assault + unit.guns > 0) CountAttacker(base, unit);
    if (IsHeadquartersId(id)) {
      ++base.attackHqCount;
    } else {
      AddAttackerKind(base, unit);
    }
  }
}

void AssessBaseDefences() {
  TallyAttackersOfAllBases();
  // Only the bases' threats and the fill change while the threats are summed.
  CopiedStrengthRows rows;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    Location& base = gLocations[id];
    if (base.suppliesRequired > 0 && IsAssessedSide(base)) {
      const auto forEachEnemy = [&rows, side = base.side](const auto& visit) { rows.ForEachEnemyOf(side, visit); };
      const auto forEachThatMayCount = [&rows, side = base.side, id](const auto& visit) {
        rows.ForEachEnemyThatMayCount(side, id, visit);
      };
      const bool bounded = MayBoundThreatRows(base);
      const int32_t threat = bounded ? EstimateAroundBase(id, true, forEachThatMayCount)
                                     : EstimateAroundBase(id, true, forEachEnemy);
      if (bounded && IndexChecksEnabled() && SumStrengthAround(id, true, forEachEnemy) != threat) {
        FailIndexCheck("strength rows", "ForEachEnemyThatMayCount", id);
      }
      base.threat = static_cast<int16_t>(threat);
    }
  }
  const bool setUp = gCampaignState.turn < 1;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    Location& base = gLocations[id];
    if (base.suppliesRequired <= 0 || !(IsAssessedSide(base) || setUp)) continue;
    base.garrisonUnit = 0;
    base.engineerUnit = 0;
    base.defenceUnit = 0;
    base.aaUnit = 0;
    base.baseForceUnit = 0;
    base.garrisonValue = 0;
  }
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) gLocations[id].assignedBase = 0;
  // No unit moves while the bases take their garrisons.
  const HexOccupancy occupancy;
  for (int16_t id = FIRST_BASE_ID; id <= LAST_BASE_ID; ++id) {
    const Location& base = gLocations[id];
    if (base.suppliesRequired <= 0 || IsFixedHomeBase(id) || !(IsAssessedSide(base) || setUp)) continue;
    AssessBase(id, occupancy);
  }
}
