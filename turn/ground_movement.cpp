#include "turn/ground_movement.h"

#include <climits>

#include "ai/operations/order_primitives.h"
#include "ai/planning/land_base_helpers.h"
#include "engine/geometry.h"
#include "engine/map_grid.h"
#include "shell/dice.h"
#include "shell/event_messages.h"
#include "shell/flood_fills.h"
#include "shell/hex_grid_services.h"
#include "shell/map_view_navigation.h"
#include "shell/strategic_map.h"
#include "world/display_names.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location_queries.h"
#include "world/location_totals.h"
#include "world/loss_points.h"
#include "world/record_ids.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t RETREAT_FLOOD_POINTS = 100;
constexpr int32_t BASE_SEARCH_FLOOD_POINTS = 200;
constexpr int32_t AVOID_ENEMY_ZONES = 1;
constexpr uint8_t EXHAUSTED = 99;
constexpr int16_t PURSUIT_MOVE_POINTS = 15;
// Icons sit at the hex's map pixel plus half a cell.
constexpr int32_t ICON_OFFSET_X = 21;
constexpr int32_t ICON_OFFSET_Y = 19;

const char* UnitTypeName(const Location& unit) {
  return unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
}

int32_t RangeAt(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell < 0 ? 0 : gHexRangeGrid[cell];
}

// A side's presence mark in a hex; the other index for the enemy's.
int16_t* PresenceMark(int32_t x, int32_t y, int16_t side) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0 || (side != 0 && side != 1)) return nullptr;
  return &gHexGridC[cell][side];
}

// Leaving a hex weakens the side's mark there; entering one raises it.
void MovePresence(int16_t side, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (int16_t* from = PresenceMark(fromX, fromY, side)) {
    *from = static_cast<int16_t>(*from * 0.99);
  }
  if (int16_t* to = PresenceMark(toX, toY, side)) ++*to;
}

void PlaceOnHex(int16_t id, int32_t x, int32_t y) {
  Location& row = gLocations[id];
  row.x = static_cast<int16_t>(x);
  row.y = static_cast<int16_t>(y);
  int32_t pixelX = 0;
  int32_t pixelY = 0;
  CellToPixelUnzoomed(gMapGrid, x, y, 0, 0, pixelX, pixelY);
  row.slotX = static_cast<int16_t>(pixelX + ICON_OFFSET_X);
  row.slotY = static_cast<int16_t>(pixelY + ICON_OFFSET_Y);
  gMapIcons[id].slotX = row.slotX;
  gMapIcons[id].slotY = row.slotY;
}

// Score bonus of the unit's own cover when it falls back; cover 6 and above give no
// figure, so every open neighbour is acceptable from there.
int32_t CoverBonus(int32_t cover, bool& acceptsAny) {
  static constexpr int32_t kBonus[6] = {0, 5, 4, 3, 5, 3};
  acceptsAny = cover >= 6;
  return (cover >= 0 && cover < 6) ? kBonus[cover] : 0;
}

// Half the disabled elements are lost when the unit's experience fails the draw, a
// quarter otherwise; heavy equipment and squads lose ready elements, some of which
// come back disabled.
void LoseElementsInRetreat(int16_t unitId) {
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
  const Location& unit = gLocations[unitId];
  int32_t newX = unit.x;
  int32_t newY = unit.y;
  int32_t direction = GetCellDirection(nullptr, oldX, oldY, newX, newY);
  int16_t baseThere = GetBaseAtHex(newX, newY);
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& pursuer = gLocations[id];
    if (pursuer.x != oldX || pursuer.y != oldY || pursuer.pursuit != 1) continue;
    if (IsSameSide(id, unitId) != SIDE_DIFFERENT || !IsGroundUnitType(pursuer.type)) continue;
    if (IsEnemyInHex(id)) continue;
    pursuer.destX = static_cast<int16_t>(newX);
    pursuer.destY = static_cast<int16_t>(newY);
    if (IsBaseId(baseThere)) pursuer.destination = baseThere;
    if (direction >= 0 && direction < 6) pursuer.heading = static_cast<uint8_t>(direction);
    pursuer.moveGroup = 0;
    pursuer.stance = 0;
    pursuer.pursuit = 0;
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

void FindRetreatHex(int16_t unitId) {
  if (!IsLocationRow(unitId)) return;
  Location& unit = gLocations[unitId];
  int32_t here = HexGridIndex(unit.x, unit.y);
  if (here < 0) return;
  const HexCell& cell = gHexMap[here];
  bool acceptsAny = false;
  int32_t coverBonus = CoverBonus(cell.terrain, acceptsAny);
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
  unit.fortProgress = 0;
  unit.forts = 0;
}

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

  FloodFillMoveCosts(unit.x, unit.y, BASE_SEARCH_FLOOD_POINTS, AVOID_ENEMY_ZONES, unit.side);
  int16_t base = FindRetreatBase(unit);
  if (base == 0) return false;

  unit.morale = static_cast<uint8_t>(unit.morale * 0.75);
  unit.supply = 0;
  LoseElementsInRetreat(unitId);
  ShowCombatMessage("%.20s %s RETREATING", unit.name, UnitTypeName(unit));
  ShowEventMessage(unitId, 9, "%.20s %s RETREATING towards %.20s", unit.name,
                   UnitTypeName(unit), gLocations[base].name);

  int32_t oldX = unit.x;
  int32_t oldY = unit.y;
  FloodFillHexRange(gLocations[base].x, gLocations[base].y, RETREAT_FLOOD_POINTS, unit.side);
  FindRetreatHex(unitId);
  unit.supply /= 2;
  unit.fatigue = EXHAUSTED;

  OrderPursuit(unitId, oldX, oldY);
  if (!HasFriendlyGroundUnitAtHex(unitId, oldX, oldY)) {
    if (int16_t* mark = PresenceMark(oldX, oldY, unit.side)) *mark = 0;
  }
  RefreshLocationTotals();
  SetTraceCode(9204);
  return true;
}

void RunGroundMovementPhase() {}
