/*
 * Moves ground units across the hex map, both in forced retreats and in the daily march toward
 * ordered destinations. Both work from one shared search grid: a flood fill writes how much reach
 * is left in a hex, and later code reads it to pick a base, a neighbour or a heading, so a fill
 * must run just before its readers. The daily phase marches units singly, then evens out the
 * points of stacks sharing a move group and marches those, and last pulls group leaders along. A
 * step or retreat also updates presence marks, the location index and the map icon, which have to
 * agree.
 */
#include "turn/ground_movement.h"

#include <climits>

#include <algorithm>
#include <array>
#include <vector>

#include "ai/planning/land_base_helpers.h"
#include "engine/geometry.h"
#include "engine/map_grid.h"
#include "engine/sound_random.h"
#include "turn/location_totals.h"
#include "turn/sub_unit_merging.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/detection.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_unit_list.h"
#include "world/hq_plan.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/loss_points.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/soviet_coast.h"
#include "world/strategic_map.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Budgets for the fills, larger when searching for a base. A hex beyond the budget reads as
// unreached.
constexpr int32_t RETREAT_FLOOD_POINTS = 100;
constexpr int32_t BASE_SEARCH_FLOOD_POINTS = 200;
constexpr int32_t AVOID_ENEMY_ZONES = 1;
constexpr uint8_t EXHAUSTED = 99;
// A quarter of the 60 points a hex costs, so a pursuer on foot still has to earn the remaining 45
// before it follows.
constexpr int16_t PURSUIT_MOVE_POINTS = 15;

const char* UnitTypeName(const Location& unit) {
  return unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
}

// Off the grid this reads 0, the same as a hex the last fill did not reach, so callers need no
// separate bounds check.
int32_t RangeAt(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell < 0 ? 0 : gHexRangeGrid[cell];
}

// A side's presence mark in a hex; the other index for the enemy's.
int16_t* PresenceMark(int32_t x, int32_t y, int16_t side) {
  int32_t cell = HexGridIndex(x, y);
  // A side other than 0 or 1 has no mark, so callers must be ready for a null pointer.
  if (cell < 0 || (side != 0 && side != 1)) return nullptr;
  return &gHexGridC[cell][side];
}

// Leaving a hex weakens the side's mark there; entering one raises it.
void MovePresence(int16_t side, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  // Truncation makes this take at least one from a positive mark: 1 becomes 0 and 50 becomes 49,
  // while 200 becomes 198.
  if (int16_t* from = PresenceMark(fromX, fromY, side)) {
    *from = static_cast<int16_t>(*from * 0.99);
  }
  if (int16_t* to = PresenceMark(toX, toY, side)) ++*to;
}

// Keeps the row, the place index and the map icon in step. Writing x and y without
// NoteLocationMoved would leave hex lookups searching the old place. Presence marks are left to
// the caller.
void PlaceOnHex(int16_t id, int32_t x, int32_t y) {
  Location& row = gLocations[id];
  row.x = static_cast<int16_t>(x);
  row.y = static_cast<int16_t>(y);
  NoteLocationMoved(id);
  int32_t pixelX = 0;
  int32_t pixelY = 0;
  CellToPixelUnzoomed(gMapGrid, x, y, 0, 0, pixelX, pixelY);
  row.slotX = static_cast<int16_t>(pixelX + HEX_CENTRE_DX);
  row.slotY = static_cast<int16_t>(pixelY + HEX_CENTRE_DY);
  gMapIcons[id].slotX = row.slotX;
  gMapIcons[id].slotY = row.slotY;
  NoteMapIconChanged(id);
}

// Score bonus of the unit's own cover when it falls back; cover 6 and above give no
// figure, so every open neighbour is acceptable from there.
int32_t CoverBonus(int32_t cover, bool& acceptsAny) {
  static constexpr int32_t COVER_BONUS[6] = {0, 5, 4, 3, 5, 3};
  acceptsAny = cover >= 6;
  return (cover >= 0 && cover < 6) ? COVER_BONUS[cover] : 0;
}

// Half the disabled elements are lost when the unit's experience fails the draw, a
// quarter otherwise; heavy equipment and squads lose ready elements, some of which
// come back disabled.
void LoseElementsInRetreat(int16_t unitId) {
  // The disabled are thinned before ready elements are added to them, so newly disabled ones
  // escape this retreat's loss. A squad slot with 16 ready that fails the draw loses 8, of which 2
  // come back disabled; a non-squad device with load cost above 6 would get 4 back.
  Location& unit = gLocations[unitId];
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t deviceId = unit.devices[slot];
    if (deviceId <= 0) continue;
    int16_t& ready = unit.deviceCounts[slot];
    int16_t& disabled = unit.disabledCounts[slot];
    if (disabled > 1) {
      int16_t lost = 0;
      if (RollRandom(50) > unit.experience) {
        lost = disabled / 2;
      } else if (disabled > 3) {
        // Two or three disabled elements survive a passed draw untouched, as a quarter of them
        // rounds down to nothing.
        lost = disabled / 4;
      }
      disabled = static_cast<int16_t>(disabled - lost);
      AddSidePoints(unitId, lost);
    }
    if (!IsDeviceId(deviceId) || ready <= 1) continue;
    const Device& device = gDevices[deviceId];
    bool squad = device.type == DEVICE_TYPE_SQUAD;
    if (!squad && device.loadCost <= 6) continue;
    int16_t lost = 0;
    if (RollRandom(50) > unit.experience) {
      lost = ready / 2;
    } else if (!squad || ready > 3) {
      lost = ready / 4;
    }
    int16_t returned = static_cast<int16_t>(squad ? lost / 4 : lost / 2);
    ready = static_cast<int16_t>(ready - lost);
    disabled = static_cast<int16_t>(disabled + returned);
    AddSidePoints(unitId, returned);
  }
}

// The friendly base the unit can reach best (lowest id on a tie), 0 when none.
int16_t FindRetreatBase(const Location& unit) {
  // Reads the grid of a fill that started from the unit itself, where a higher figure means a
  // closer base. Starting at 1 demands a figure of at least 2, which rules out bases the fill did
  // not reach, and the strict comparison keeps the lowest id on a tie.
  int16_t best = 0;
  int32_t bestValue = 1;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.side != unit.side || !IsLocationValid(base) || IsEnemyInHex(base)) continue;
    int32_t value = RangeAt(row.x, row.y);
    if (value > bestValue) {
      bestValue = value;
      best = base;
    }
  }
  return best;
}

// The victors that may follow step after the unit into its new hex.
void OrderPursuit(int16_t unitId, int32_t oldX, int32_t oldY) {
  // Must run after the unit has been moved: its new position is the pursuers' goal, and a unit
  // still standing in the old hex would count as an enemy there and hold them back.
  const Location& unit = gLocations[unitId];
  int32_t newX = unit.x;
  int32_t newY = unit.y;
  int32_t direction = GetCellDirection(nullptr, oldX, oldY, newX, newY);
  int16_t baseThere = GetBaseAtHex(newX, newY);
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& pursuer = gLocations[id];
    if (pursuer.x != oldX || pursuer.y != oldY || pursuer.pursuit != 1) continue;
    if (IsSameSide(id, unitId) != SIDE_DIFFERENT || !IsGroundUnitType(pursuer.type)) continue;
    // Victors that still share the hex with another enemy stay to face it and keep their pursuit
    // flag.
    if (IsEnemyInHex(id)) continue;
    pursuer.destX = static_cast<int16_t>(newX);
    pursuer.destY = static_cast<int16_t>(newY);
    if (IsBaseId(baseThere)) pursuer.destination = baseThere;
    if (direction >= 0 && direction < 6) pursuer.heading = static_cast<uint8_t>(direction);
    pursuer.moveGroup = 0;
    pursuer.stance = 0;
    pursuer.pursuit = 0;
    // Armoured units enter the new hex at once and have their march order cleared. The others get
    // a destination and a few points, and follow in the movement phase.
    if (pursuer.type == LOC_TYPE_ARMORED) {
      MovePresence(pursuer.side, oldX, oldY, newX, newY);
      PlaceOnHex(id, newX, newY);
      pursuer.destX = 0;
      pursuer.destY = 0;
      pursuer.forts = 0;
      pursuer.fortProgress = 0;
      pursuer.movePoints = 0;
    } else {
      pursuer.movePoints = PURSUIT_MOVE_POINTS;
    }
  }
}

}  // namespace

// Needs a fill spreading from the place to retreat to, so that neighbours nearer to it have higher
// figures. If no neighbour qualifies the unit is left unchanged, and the caller is not told.
void FindRetreatHex(int16_t unitId) {
  if (!IsLocationRow(unitId)) return;
  Location& unit = gLocations[unitId];
  int32_t here = HexGridIndex(unit.x, unit.y);
  if (here < 0) return;
  const HexCell& cell = gHexMap[here];
  bool acceptsAny = false;
  int32_t coverBonus = CoverBonus(cell.terrain, acceptsAny);
  // The cover bonus is the same for all six neighbours, so it does not alter their ranking, only
  // whether they pass this threshold. With a bonus of 0 a neighbour needs a score of 2; with a
  // bonus of 5 even one the fill did not reach, without a road, passes with 5.
  int32_t best = acceptsAny ? INT_MIN : 1;
  int32_t chosen = -1;
  int32_t chosenX = 0;
  int32_t chosenY = 0;
  for (int32_t d = 0; d < 6; ++d) {
    int32_t nx = 0;
    int32_t ny = 0;
    if (!GetNeighbourCell(gMapGrid, unit.x, unit.y, d, nx, ny)) continue;
    int32_t road = TestHexsideFlag(unit.x, unit.y, d) ? 0 : 5 * GetHexsideType(nx, ny);
    int32_t score = RangeAt(nx, ny) + road + coverBonus;
    // The score is tested first, but best changes only after the hexside and enemy checks, so a
    // blocked neighbour cannot shut out a poorer open one. On a tie the lower direction wins.
    if (score <= best) continue;
    if (cell.hexside[d] == HEXSIDE_NONE || cell.hexside[d] == HEXSIDE_OFF_MAP) continue;
    const int16_t* enemy = PresenceMark(nx, ny, static_cast<int16_t>(1 - unit.side));
    if (enemy && *enemy != 0) continue;
    best = score;
    chosen = d;
    chosenX = nx;
    chosenY = ny;
  }
  if (chosen < 0) return;
  unit.heading = 0;
  unit.movePoints = 0;
  MovePresence(unit.side, unit.x, unit.y, chosenX, chosenY);
  PlaceOnHex(unitId, chosenX, chosenY);
  unit.iconShown = 0;
  NoteMapIconChanged(unitId);
  unit.fortProgress = 0;
  unit.forts = 0;
}

// Tries a light retreat toward a base the unit was already ordered to, then a costly one toward
// the best reachable friendly base. False means nothing was changed, because the row or type does
// not retreat or no base is in reach. True means the penalties were applied, even if
// FindRetreatHex found no open neighbour and the unit stayed where it was.
bool RetreatGroundUnit(int16_t unitId) {
  if (unitId < 1 || unitId >= FIRST_TF_ID) return false;
  Location& unit = gLocations[unitId];
  if (unit.type == LOC_TYPE_COASTAL_DEFENSE) return false;

  bool hasDestination = unit.destX > 0 && unit.destY > 0;
  if (hasDestination && (unit.destX != unit.x || unit.destY != unit.y)) {
    int16_t goal = GetBaseAtHex(unit.destX, unit.destY);
    if (IsBaseId(goal)) {
      FloodFillMoveCosts(gLocations[goal].x, gLocations[goal].y, RETREAT_FLOOD_POINTS,
                         AVOID_ENEMY_ZONES, unit.side);
      // The fill started at the goal, so a figure above 1 here means the base can be reached. This
      // way out costs half the supply and full fatigue but no morale or elements, and it orders no
      // pursuit.
      if (RangeAt(unit.x, unit.y) > 1) {
        FindRetreatHex(unitId);
        unit.supply /= 2;
        unit.fatigue = EXHAUSTED;
        RefreshLocationTotals();
        SetTraceCode(9203);
        return true;
      }
    }
  }

  // This fill starts at the unit in order to compare bases. It cannot guide the step itself,
  // because its figures fall with distance from the unit; the later fill from the chosen base
  // replaces it.
  FloodFillMoveCosts(unit.x, unit.y, BASE_SEARCH_FLOOD_POINTS, AVOID_ENEMY_ZONES, unit.side);
  int16_t base = FindRetreatBase(unit);
  if (base == 0) return false;

  unit.morale = static_cast<uint8_t>(unit.morale * 0.75);
  unit.supply = 0;
  LoseElementsInRetreat(unitId);
  ShowCombatMessage("%.20s %s RETREATING", unit.name, UnitTypeName(unit));
  ShowEventMessage(unitId, 9, "%.20s %s RETREATING towards %.20s", unit.name,
                   UnitTypeName(unit), gLocations[base].name);

  // Saved before the move, since pursuit and the clearing of the presence mark both concern the
  // hex being left.
  int32_t oldX = unit.x;
  int32_t oldY = unit.y;
  FloodFillHexRange(gLocations[base].x, gLocations[base].y, RETREAT_FLOOD_POINTS, unit.side);
  FindRetreatHex(unitId);
  unit.supply /= 2;
  unit.fatigue = EXHAUSTED;

  OrderPursuit(unitId, oldX, oldY);
  // With no friendly ground unit left behind, the mark goes straight to zero; the slight weakening
  // in MovePresence could leave a remainder that blocks enemy movement into the hex.
  if (!HasFriendlyGroundUnitAtHex(unitId, oldX, oldY)) {
    if (int16_t* mark = PresenceMark(oldX, oldY, unit.side)) *mark = 0;
  }
  RefreshLocationTotals();
  SetTraceCode(9204);
  return true;
}


namespace {

constexpr int32_t POINTS_PER_HEX = 60;
// With an enemy ahead a unit steps on only when it has three hexes' worth in hand.
constexpr int32_t POINTS_TO_PRESS_ON = 180;
// Indices into gHqPlans of the plans set to executing when a Japanese unit marches into a Soviet
// border hex before Soviet entry.
constexpr int16_t SOVIET_FRONT_PLANS[] = {7, 14};
constexpr int32_t MARCH_SOUND_CHANNEL = 101;
constexpr int32_t FIRST_MARCH_SOUND = 1056;
constexpr int16_t DISRUPTION_CAP = 90;

// Daily points by movement class: by the road class of the unit's hex, and by its
// terrain.
constexpr int32_t ROAD_POINTS[5][4] = {
    {0, 0, 0, 0}, {0, 3, 15, 90}, {0, 4, 30, 90}, {0, 5, 30, 90}, {0, 5, 60, 90}};
// Rows are movement classes and columns are the hex's terrain value. Row 0 is all zeros, so a type
// without a class ends up with the minimum of one point a day.
constexpr int32_t TERRAIN_POINTS[5][7] = {{0, 0, 0, 0, 0, 0, 0},
                                          {0, 3, 2, 1, 3, 1, 3},
                                          {0, 10, 3, 2, 10, 2, 10},
                                          {0, 10, 4, 3, 10, 3, 10},
                                          {0, 30, 3, 2, 30, 2, 30}};

int32_t MovementClass(int16_t type) {
  switch (type) {
    case LOC_TYPE_RADAR_SITE:
    case LOC_TYPE_COASTAL_DEFENSE:
      return 1;
    case LOC_TYPE_AA_UNIT:
    case LOC_TYPE_ARTILLERY:
    case LOC_TYPE_ENGINEER:
      return 2;
    case LOC_TYPE_HQ:
    case LOC_TYPE_INFANTRY:
      return 3;
    case LOC_TYPE_ARMORED:
      return 4;
    default:
      return 0;
  }
}

bool IsMovingRow(int32_t id) {
  return (id >= FIRST_HQ_ID && id <= LAST_HQ_ID) || (id >= FIRST_UNIT_ID && id < FIRST_TF_ID);
}

// Ids in the order the phase visits them: units from the top down, then headquarters.
const std::vector<int16_t>& MarchOrder() {
  // Built once and holds ids rather than rows, so changes made to units while marching do not
  // disturb the order of the visit.
  static const std::vector<int16_t> order = [] {
    std::vector<int16_t> ids;
    for (int16_t id = FIRST_TF_ID - 1; id >= FIRST_UNIT_ID; --id) ids.push_back(id);
    for (int16_t id = LAST_HQ_ID; id >= FIRST_HQ_ID; --id) ids.push_back(id);
    return ids;
  }();
  return order;
}

bool HasDestinationHex(const Location& unit) { return unit.destX > 0 && unit.destY > 0; }
bool IsAtDestination(const Location& unit) {
  return unit.x == unit.destX && unit.y == unit.destY;
}

bool NextHex(const Location& unit, int32_t& x, int32_t& y) {
  // A heading above 5 stands for no next hex.
  if (unit.heading > 5) return false;
  return GetNeighbourCell(gMapGrid, unit.x, unit.y, unit.heading, x, y);
}

bool EnemyAhead(int16_t id) {
  int32_t x = 0;
  int32_t y = 0;
  return NextHex(gLocations[id], x, y) && IsEnemyUnitAtHex(x, y, id);
}

bool SideHasBaseAt(int32_t x, int32_t y, int16_t side) {
  int16_t base = GetBaseAtHex(x, y);
  return IsBaseId(base) && gLocations[base].side == side;
}

bool SideHoldsBaseTypeAt(int32_t x, int32_t y, int16_t side) {
  // One static list is reused by all calls, so its contents last only until the next call and just
  // the count is taken from it.
  static HexContents contents;
  ListUnitsInHex(x, y, side, contents, 0);
  return contents.baseCount > 0;
}

void ClearMarch(Location& unit) {
  unit.destination = 0;
  unit.destX = 0;
  unit.destY = 0;
  unit.movePoints = 0;
  unit.moveGroup = 0;
}

bool HasMarchState(const Location& unit) {
  return unit.destX != 0 || unit.destY != 0 || unit.destination != 0 || unit.movePoints != 0 ||
         unit.moveGroup != 0;
}

// Drops a march when a Soviet unit has no leave to move yet, when an enemy ground force shares the
// hex and the destination holds no base of the unit's side, or when the unit has arrived. A unit
// in contact can therefore still fall back on its own base but not push on elsewhere. As moveGroup
// may be cleared too, callers must read the march fields again afterwards.
void ApplyCancellations(int16_t id) {
  Location& unit = gLocations[id];
  // Cancelling only clears the march, so a unit without one has nothing to lose.
  if (!HasMarchState(unit)) return;
  if (unit.nationality == NATIONALITY_SOVIET && gSovietEntryFlag == 0) ClearMarch(unit);
  if (HasEnemyGroundForceInHex(id) && !SideHoldsBaseTypeAt(unit.destX, unit.destY, unit.side)) {
    ClearMarch(unit);
  }
  if (IsAtDestination(unit)) ClearMarch(unit);
}

// Takes the better of road and terrain points rather than their sum. Infantry on road class 3 in
// terrain 0 gets 90 against 10; an enemy ahead cuts the road figure to 45, and a failed fatigue
// roll then leaves 22. The floor of 1 keeps a unit saving toward its next hex.
int32_t DailyPoints(int16_t id) {
  const Location& unit = gLocations[id];
  int32_t cls = MovementClass(unit.type);
  int32_t cell = HexGridIndex(unit.x, unit.y);
  int32_t road = 0;
  int32_t terrain = 0;
  if (cell >= 0) {
    bool crossing = unit.heading < 6 && TestHexsideFlag(unit.x, unit.y, unit.heading);
    // The table has four columns, so the masked road class must stay within 0 to 3. A flagged
    // hexside in the direction of march cancels the road altogether.
    road = crossing ? 0 : ROAD_POINTS[cls][GetHexsideType(unit.x, unit.y) & ROAD_CLASS_MASK];
    int32_t cover = gHexMap[cell].terrain;
    terrain = (cover >= 0 && cover < 7) ? TERRAIN_POINTS[cls][cover] : 0;
  }
  // Halves the road figure alone, so a unit living on its terrain points loses nothing. It does
  // not apply when the destination holds a base of the unit's own side.
  if (EnemyAhead(id) && !SideHasBaseAt(unit.destX, unit.destY, unit.side)) road /= 2;
  int32_t points = std::max(road, terrain);
  if (RollRandom(100) < unit.fatigue) points /= 2;
  return std::max(points, 1);
}

// The tests run in turn on the updated value, so they add up: on a day of under 30 points, fatigue
// 20 goes to 25, 28 and then 29. A day of 30 points or more adds just 1, and only below 30.
// Marching cannot raise fatigue past 92.
void AddMarchFatigue(Location& unit, int32_t points) {
  if (unit.fatigue < 60 && points < 30) unit.fatigue = static_cast<uint8_t>(unit.fatigue + 5);
  if (unit.fatigue < 90 && points < 30) unit.fatigue = static_cast<uint8_t>(unit.fatigue + 3);
  if (unit.fatigue < 30) unit.fatigue = static_cast<uint8_t>(unit.fatigue + 1);
}

enum class MarchKind { Single, Group };

// Steps the unit along the fill from its destination while its points last.
void RunStepLoop(int16_t id, MarchKind kind, bool enemyHere) {
  // A unit with 200 points and a clear road pays 60 a hex, goes three hexes and keeps 20. If an
  // enemy stands ahead after the first step, the 140 left are short of 180, so it stops and keeps
  // them for another day.
  Location& unit = gLocations[id];
  bool moved = false;
  while (true) {
    if (!HasDestinationHex(unit) || IsAtDestination(unit)) {
      unit.movePoints = 0;
      return;
    }
    if (unit.movePoints < POINTS_PER_HEX) return;
    // The price is taken before the route is looked up, so an attempt that finds no route still
    // costs 60 points.
    unit.movePoints = static_cast<int16_t>(unit.movePoints - POINTS_PER_HEX);
    if (kind == MarchKind::Group) {
      // The fill is made anew for each step, since the grid is shared and the position has
      // changed. Mode 2 is tried first and mode 0 is the fallback when it leaves too little reach.
      FloodFillMoveCosts(unit.destX, unit.destY, 100, 2, unit.side);
      if (RangeAt(unit.x, unit.y) < 10) FloodFillMoveCosts(unit.destX, unit.destY, 100, 0, unit.side);
    } else {
      // A unit starting beside an enemy in its hex, or already past its first step, is routed with
      // the mode the retreats use and a larger budget. The mode 0 fallback below is open to the
      // first step alone; later on, too little reach ends the march.
      if (enemyHere || moved) {
        FloodFillMoveCosts(unit.destX, unit.destY, 300, 1, unit.side);
      } else {
        FloodFillMoveCosts(unit.destX, unit.destY, 150, 2, unit.side);
      }
      if (RangeAt(unit.x, unit.y) < 10 && !moved) {
        FloodFillMoveCosts(unit.destX, unit.destY, 100, 0, unit.side);
      }
    }
    if (RangeAt(unit.x, unit.y) <= 9) return;
    SetHeadingFromSearchGrid(id);
    MarchGroundUnitStep(id, unit.heading);
    moved = true;
    // Arriving (or being stopped) ends the march with nothing carried over.
    if (!HasDestinationHex(unit)) {
      unit.movePoints = 0;
      return;
    }
    if (IsEnemyInHex(id)) return;
    // Turns the unit toward its next hex using the fill still in the grid; without this,
    // EnemyAhead would look along a stale heading.
    UpdateMarchHeading(id);
    bool enemyAhead = EnemyAhead(id);
    if (kind == MarchKind::Group && enemyAhead) return;
    if (unit.movePoints < (enemyAhead ? POINTS_TO_PRESS_ON : POINTS_PER_HEX)) return;
  }
}

// Scratch figures indexed by location id, filled by PrepareGroupMarches. A total of -1 means the
// unit has none, and then its entry in gStackPoints must not be used.
std::array<int32_t, MAX_LOCATIONS> gStackTotal;
std::array<int32_t, MAX_LOCATIONS> gStackPoints;

}  // namespace

bool HasEnemyGroundForceInHex(int16_t location) {
  if (!IsLocationRow(location)) return false;
  const Location& here = gLocations[location];
  for (int16_t id : LandLocationsMaybeAt(here.x, here.y)) {
    // Bases are passed over, so an enemy base without troops does not count as a force; enemy
    // headquarters and units do. The list holds mere candidates, hence the test of the hex below.
    if (id >= FIRST_BASE_ID && id < FIRST_UNIT_ID) continue;
    if (IsSameHex(id, location) && IsSameSide(id, location) == SIDE_DIFFERENT) return true;
  }
  return false;
}

namespace {

template <bool Enemy>
bool UnitOfSideAtHex(int32_t x, int32_t y, int16_t location) {
  if (!IsLocationRow(location)) return false;
  int16_t side = gLocations[location].side;
  // Scans unit rows only, so headquarters are not seen, nor are units yet to arrive. The asking
  // unit skips itself, which lets the same test serve for its own hex.
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    if (id == location) continue;
    const Location& row = gLocations[id];
    if (row.x != x || row.y != y || row.type < 1 || row.arrivalTurn >= 1) continue;
    if ((row.side != side) == Enemy) return true;
  }
  return false;
}

}  // namespace

bool IsEnemyUnitAtHex(int32_t x, int32_t y, int16_t location) {
  return UnitOfSideAtHex<true>(x, y, location);
}

bool IsFriendlyUnitAtHex(int32_t x, int32_t y, int16_t location) {
  return UnitOfSideAtHex<false>(x, y, location);
}

void UpdateMarchHeading(int16_t id) {
  if (!IsLocationRow(id)) return;
  Location& unit = gLocations[id];
  if (IsAtDestination(unit)) {
    unit.movePoints = 0;
    unit.destX = 0;
    unit.destY = 0;
    return;
  }
  int32_t cell = HexGridIndex(unit.x, unit.y);
  if (cell >= 0 && gHexRangeGrid[cell] > 0) {
    // The grid holds the direction by which the fill entered this hex, coming from the
    // destination, so the opposite side leads back to it: an arrival direction of 1 gives heading
    // 4.
    unit.heading = static_cast<uint8_t>((gHexArrivalDir[cell] + 3) % 6);
  }
}

// Takes one step or refuses it, without charging points itself; RunStepLoop has already done that.
// Some refusals clear the destination and so end the march, while others keep it for a later
// attempt.
void MarchGroundUnitStep(int16_t id, int32_t direction) {
  if (!IsMovingRow(id) || !IsLocationValid(id) || direction < 0 || direction > 5) return;
  Location& unit = gLocations[id];
  int32_t here = HexGridIndex(unit.x, unit.y);
  int32_t nx = 0;
  int32_t ny = 0;
  if (here < 0 || !GetNeighbourCell(gMapGrid, unit.x, unit.y, direction, nx, ny) ||
      HexGridIndex(nx, ny) < 0) {
    return;
  }
  int32_t hexside = gHexMap[here].hexside[direction];
  if (hexside == HEXSIDE_NONE || hexside == HEXSIDE_OFF_MAP) {
    ShowEventMessage(id, 0, "%.20s %s MAY NOT MARCH IN DIRECTION %d", unit.name, UnitTypeName(unit),
                     direction);
    unit.movePoints = 0;
    unit.destX = 0;
    unit.destY = 0;
    unit.heading = 0;
    return;
  }
  if (unit.side == SIDE_ALLIED && unit.nationality != NATIONALITY_SOVIET && IsSovietBorderHex(nx, ny)) {
    unit.movePoints = 0;
    unit.destX = 0;
    unit.destY = 0;
    unit.moveGroup = 0;
    return;
  }
  bool enemyAhead = IsEnemyUnitAtHex(nx, ny, id);
  // A unit may not go straight from one enemy-held hex into another. It keeps its destination and
  // is left one point short of a hex, so even the minimum daily gain lets it try again.
  if (IsEnemyUnitAtHex(unit.x, unit.y, id) && enemyAhead) {
    unit.movePoints = POINTS_PER_HEX - 1;
    return;
  }
  // A headquarters does not enter an enemy-held hex on its own; a friendly unit must already be
  // there, otherwise its march is cancelled.
  if (id < FIRST_BASE_ID && enemyAhead && !IsFriendlyUnitAtHex(nx, ny, id)) {
    unit.movePoints = 0;
    unit.moveGroup = 0;
    unit.stance = 0;
    unit.destX = 0;
    unit.destY = 0;
    return;
  }
  // Crossing such a hexside without a base of the unit's side beyond it adds 50 disruption up to
  // the cap: 30 becomes 80, and 60 becomes 90.
  if (hexside == HEXSIDE_DISRUPTING && !SideHoldsBaseTypeAt(nx, ny, unit.side)) {
    // A unit already worse off than the cap comes out of the crossing at the cap.
    unit.disruption() = static_cast<int16_t>(std::min<int32_t>(unit.disruption() + 50, DISRUPTION_CAP));
    unit.stance = 3;
  }

  // No route to shorten: a ground unit steps by the flood from its destination, and
  // the route cache belongs to task-force rows alone.
  int32_t oldX = unit.x;
  int32_t oldY = unit.y;
  // Unlike in a retreat, the mark in the old hex is not weakened. It is cleared below only if an
  // enemy stays there and no friendly unit does.
  if (int16_t* mark = PresenceMark(nx, ny, unit.side)) ++*mark;
  PlaceOnHex(id, nx, ny);
  if (IsEnemyUnitAtHex(oldX, oldY, id) && !IsFriendlyUnitAtHex(oldX, oldY, id)) {
    if (int16_t* mark = PresenceMark(oldX, oldY, unit.side)) *mark = 0;
  }
  if (unit.side == SIDE_JAPANESE && gSovietEntryFlag == 0 && IsSovietBorderHex(nx, ny)) {
    for (int16_t plan : SOVIET_FRONT_PLANS) gHqPlans[plan].state = PLAN_EXECUTING;
    gSovietEntryFlag = 1;
  }
  unit.iconShown = 0;
  NoteMapIconChanged(id);
  unit.fortProgress = 0;
  unit.forts = 0;
  // The zeroed destination is the sign by which RunStepLoop knows the march is over. Clearing
  // moveGroup also stops an arrived member from pulling its group leader along.
  if (IsAtDestination(unit)) {
    unit.destX = 0;
    unit.destY = 0;
    unit.moveGroup = 0;
  } else {
    SetHeadingFromSearchGrid(id);
  }

  bool report = (unit.side == gViewingSide || gComputerSide == AI_PLAYS_BOTH) &&
                gCampaignState.emailGame == 0;
  if (report && gPreferences.messageDelay != 0) {
    PlaySoundEffectIfQuiet(MARCH_SOUND_CHANNEL,
                           PickSoundVariant(FIRST_MARCH_SOUND, 3));
  }
  // Has to follow the move, because sub-units are merged by the hex the unit now stands in.
  MergeSubUnits(id, unit.x, unit.y);
  RebuildMapIconIndex();
  ChangeDetectionLevel(id, -5);
  if (report) {
    ShowEventMessage(id, 0, "%.20s %s marching to %d,%d", unit.name, UnitTypeName(unit), unit.x,
                     unit.y);
  }
}

// Works out the points of each stack before any group unit steps. Members of one group in one hex
// all get the lowest total among them: with totals of 131 and 71 both get 71, so both go one hex
// and stay together.
void PrepareGroupMarches() {
  std::vector<int16_t> members;
  for (int16_t id : MarchOrder()) {
    // Resets every moving row, so that a total from an earlier day cannot be taken for today's.
    gStackTotal[id] = -1;
    if (gLocations[id].moveGroup == 0) continue;
    ApplyCancellations(id);
    Location& unit = gLocations[id];
    // Checked again because ApplyCancellations may just have taken the unit out of its group.
    if (unit.moveGroup == 0) continue;
    members.push_back(id);
    // Unlike the first pass, a member still off the map (to arrive, or aboard ship) draws
    // its points and tires with the stack; its step is refused later.
    if (!HasDestinationHex(unit) || unit.movePoints < 0) continue;
    gStackPoints[id] = DailyPoints(id);
    gStackTotal[id] = unit.movePoints + gStackPoints[id] + 1;
  }
  // Each stack goes at the pace of its slowest member.
  std::vector<std::pair<int32_t, int32_t>> stack(members.size(), {-1, 0});
  for (size_t i = 0; i < members.size(); ++i) {
    const Location& unit = gLocations[members[i]];
    for (int16_t other : members) {
      const Location& row = gLocations[other];
      if (row.moveGroup != unit.moveGroup || row.x != unit.x || row.y != unit.y) continue;
      int32_t total = gStackTotal[other];
      // Members without a total are left out of the minimum, so one that has no destination does
      // not hold up the rest.
      if (total >= 0 && (stack[i].first < 0 || total < stack[i].first)) {
        stack[i] = {total, gStackPoints[other]};
      }
    }
  }
  for (size_t i = 0; i < members.size(); ++i) {
    int16_t id = members[i];
    gStackTotal[id] = stack[i].first;
    gStackPoints[id] = stack[i].second;
    Location& unit = gLocations[id];
    if (HasDestinationHex(unit) && stack[i].first >= 0) {
      // Held at the top: a wrapped total would turn negative, which holds the stack in
      // place for good.
      unit.movePoints = static_cast<int16_t>(std::min<int32_t>(stack[i].first, INT16_MAX));
    }
  }
}

void RunGroundMovementPhase() {
  for (int16_t id : MarchOrder()) {
    Location& unit = gLocations[id];
    // Grouped units of a human side wait for the second pass, where their stack shares one pace.
    bool takesPart = unit.moveGroup == 0 || unit.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
    if (!takesPart) continue;
    ApplyCancellations(id);
    if (!IsLocationValid(id) || !HasDestinationHex(unit)) continue;
    int32_t nx = 0;
    int32_t ny = 0;
    bool hasNext = NextHex(unit, nx, ny);
    // A unit this tired and demoralised will not advance on an enemy; it is passed over for the
    // day and earns no points.
    if (hasNext && IsEnemyUnitAtHex(nx, ny, id) && unit.fatigue > 90 && unit.morale < 10) continue;
    bool enemyHere = IsEnemyUnitAtHex(unit.x, unit.y, id);
    if (enemyHere && hasNext) {
      // A unit in contact may not move on into a hex where the enemy has a presence mark, even if
      // no enemy unit stands there now.
      const int16_t* enemyMark = PresenceMark(nx, ny, static_cast<int16_t>(1 - unit.side));
      if (enemyMark && *enemyMark > 0) continue;
    }
    int32_t points = DailyPoints(id);
    if (unit.movePoints < 0) continue;
    // A unit with no way forward banks its points day after day; held at the top, they
    // never wrap to a negative value, which would hold it in place for good.
    unit.movePoints = static_cast<int16_t>(std::min<int32_t>(unit.movePoints + points, INT16_MAX));
    unit.forts = 0;
    AddMarchFatigue(unit, points);
    RunStepLoop(id, MarchKind::Single, enemyHere);
  }

  // Must finish before the first group step, since stacks are recognised by their shared hex and a
  // member that had moved would drop out of its stack.
  PrepareGroupMarches();

  for (int16_t id : MarchOrder()) {
    Location& unit = gLocations[id];
    if (unit.moveGroup == 0) continue;
    ApplyCancellations(id);
    if (!HasDestinationHex(unit) || unit.movePoints < 0) continue;
    unit.forts = 0;
    // Fatigue follows the pace of the slowest member, so the whole stack tires as that one does.
    AddMarchFatigue(unit, gStackTotal[id] >= 0 ? gStackPoints[id] : 1);
    RunStepLoop(id, MarchKind::Group, false);
  }

  // A group's leading location keeps up with the members that moved.
  for (int16_t id : MarchOrder()) {
    const Location& member = gLocations[id];
    int16_t leaderId = member.moveGroup;
    // moveGroup holds the leader's id. A leader that carries its own id marches as a member and
    // needs no pulling along.
    if (leaderId < 1 || !IsMovingRow(leaderId) || leaderId == id) continue;
    Location& leader = gLocations[leaderId];
    if (leader.x == member.x && leader.y == member.y) continue;
    leader.x = member.x;
    leader.y = member.y;
    // The position is copied by hand rather than through PlaceOnHex, so the place index and the
    // icon must each be told of the change here.
    NoteLocationMoved(leaderId);
    leader.destX = member.destX;
    leader.destY = member.destY;
    leader.slotX = member.slotX;
    leader.slotY = member.slotY;
    gMapIcons[leaderId].slotX = gMapIcons[id].slotX;
    gMapIcons[leaderId].slotY = gMapIcons[id].slotY;
    NoteMapIconChanged(leaderId);
    leader.movePoints = member.movePoints;
  }
}
