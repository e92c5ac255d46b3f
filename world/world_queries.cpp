#include "world/map_icon_index.h"
#include "world/world_queries.h"

#include <algorithm>
#include <cstring>

#include "world/campaign_state.h"
#include "world/fixed_base_scenario.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location_in_play.h"
#include "world/hex_route_search.h"
#include "world/index_checks.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship_movement.h"
#include "world/strategic_map.h"
#include "world/task_force_route_cache.h"
#include "world/validity_check.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t FAR_AWAY = 9999;

// The point `move` steps into the task force's cached route, counted from its end
// (point 0); with `holdRouteTarget`, never beyond the point the task force heads for.
// Null when the id has no route entry.
const RoutePoint* NextRouteStop(int16_t taskForce, int32_t move, bool holdRouteTarget) {
  const TaskForceRoute* route = FindTaskForceRoute(taskForce);
  if (!route) return nullptr;
  int32_t count = std::clamp(route->pointCount, 0, MAX_ROUTE_POINTS);
  int32_t step = count - std::min(count, move);
  if (holdRouteTarget) {
    step = std::max(step, static_cast<int32_t>(gLocations[taskForce].routeTarget));
  }
  // A stale route target may point past the stored points.
  step = std::clamp(step, 0, MAX_ROUTE_POINTS - 1);
  return &route->points[step];
}

// The tests of IsLocationValid that change nothing, for a row that is not a task-force
// row without its type.
// The hex lies on the row's first cache line, the arrival and the carrier further in:
// most rows that fail, fail on the hex.
bool IsOnPlayedMap(const Location& row) {
  if (row.x < 1 || !IsCellInMapWindow(row.x, row.y)) return false;
  return row.arrivalTurn == 0 && row.carryingShip <= 0;
}

bool IsIconSlotLaidOut(int16_t location) {
  const Location& row = gLocations[location];
  const MapIcon& icon = gMapIcons[location];
  return row.slotX >= 1 && row.slotY >= 1 && icon.slotX >= 1 && icon.slotY >= 1;
}

}  // namespace

bool IsLocationValid(int16_t location) {
  if (static_cast<uint16_t>(location) >= MAX_LOCATIONS) return false;
  Location& row = gLocations[location];
  if (location >= FIRST_TF_ID && row.type != LOC_TYPE_TASK_FORCE) {
    // A row left over from a task force is emptied, unless it is still to arrive or
    // aboard. Nearly every call finds it empty already: then it reads no further into
    // the row and leaves its lines unwritten.
    if (IsEmptyTaskForceRow(location) || row.arrivalTurn != 0 || row.carryingShip > 0) return false;
    MapIcon& icon = gMapIcons[location];
    row.type = 0;
    row.x = 0;
    row.y = 0;
    row.slotX = 0;
    row.slotY = 0;
    icon.slotX = 0;
    icon.slotY = 0;
    NoteMapIconChanged(location);
    return false;
  }
  if (!IsOnPlayedMap(row)) return false;
  MapIcon& icon = gMapIcons[location];
  if (IsIconSlotLaidOut(location)) return true;
  int32_t pixelX = 0;
  int32_t pixelY = 0;
  CellToPixelUnzoomed(gMapGrid, row.x, row.y, 0, 0, pixelX, pixelY);
  row.slotX = static_cast<int16_t>(pixelX + HEX_CENTRE_DX);
  row.slotY = static_cast<int16_t>(pixelY + HEX_CENTRE_DY);
  icon.slotX = row.slotX;
  icon.slotY = row.slotY;
  NoteMapIconChanged(location);
  row.carryingShip = 0;
  return true;
}

bool IsLocationInPlay(int16_t location) {
  if (static_cast<uint16_t>(location) >= MAX_LOCATIONS) return false;
  const Location& row = gLocations[location];
  if (location >= FIRST_TF_ID && row.type != LOC_TYPE_TASK_FORCE) return false;
  return IsOnPlayedMap(row);
}

bool IsLocationValidAsItStands(int16_t location, bool& layOutPending) {
  layOutPending = false;
  if (static_cast<uint16_t>(location) >= MAX_LOCATIONS) return false;
  // A task-force row that holds no task force is one IsLocationValid would empty.
  if (location >= FIRST_TF_ID && gLocations[location].type != LOC_TYPE_TASK_FORCE) return false;
  if (!IsOnPlayedMap(gLocations[location])) return false;
  layOutPending = !IsIconSlotLaidOut(location);
  return true;
}

bool IsValidityCheckReadOnly(int16_t location) {
  if (static_cast<uint16_t>(location) >= MAX_LOCATIONS) return false;
  const bool readOnly = location >= FIRST_TF_ID && gLocations[location].type != LOC_TYPE_TASK_FORCE
                            ? IsEmptyTaskForceRow(location)
                            : IsIconSlotLaidOut(location);
  if (readOnly && IndexChecksEnabled()) CheckLocationValidChangesNothing(location, "IsValidityCheckReadOnly");
  return readOnly;
}

bool CheckLocationValidChangesNothing(int16_t location, const char* index) {
  if (static_cast<uint16_t>(location) >= MAX_LOCATIONS) return IsLocationValid(location);
  Location row;
  MapIcon icon;
  std::memcpy(&row, &gLocations[location], sizeof row);
  std::memcpy(&icon, &gMapIcons[location], sizeof icon);
  const bool valid = IsLocationValid(location);
  if (std::memcmp(&row, &gLocations[location], sizeof row) != 0 ||
      std::memcmp(&icon, &gMapIcons[location], sizeof icon) != 0) {
    FailIndexCheck(index, "IsLocationValid changed the row", location);
  }
  return valid;
}

bool IsEmptyTaskForceRow(int16_t location) {
  if (location < FIRST_TF_ID || location >= MAX_LOCATIONS) return false;
  const Location& row = gLocations[location];
  const MapIcon& icon = gMapIcons[location];
  return row.type == 0 && row.x == 0 && row.y == 0 && row.slotX == 0 && row.slotY == 0 && icon.slotX == 0 &&
         icon.slotY == 0;
}

int16_t LocationDistance(int16_t a, int16_t b) {
  if (!IsLocationRow(a) || !IsLocationRow(b)) return FAR_AWAY;
  return HexDistanceXY(gLocations[a].x, gLocations[a].y, gLocations[b].x, gLocations[b].y);
}

int16_t HexDistanceXY(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return static_cast<int16_t>(HexDistance(gMapGrid, x1, y1, x2, y2));
}

int16_t GetMonthIndex() {
  return static_cast<int16_t>(gCampaignState.month + 12 * (gCampaignState.year - 42));
}

int16_t LocationRouteLength(int16_t a, int16_t b) {
  if (IsSameHex(a, b)) return 0;
  if (!IsLocationRow(a) || !IsLocationRow(b)) return NO_ROUTE;
  gRouteTaskForce = IsTaskForceId(a) ? a : 0;
  return RouteLengthBetweenHexes(gLocations[a].x, gLocations[a].y, gLocations[b].x, gLocations[b].y);
}

int16_t LocationRouteLengthAtLeast(int16_t a, int16_t b) {
  if (IsSameHex(a, b)) return 0;
  if (!IsLocationRow(a) || !IsLocationRow(b)) return NO_ROUTE;
  return std::min(LocationDistance(a, b), NO_ROUTE);
}

bool RouteSearchClearsRoutedForce(int16_t a, int16_t b) {
  return !IsSameHex(a, b) && IsLocationRow(a) && IsLocationRow(b) && !IsTaskForceId(a);
}

int16_t RouteLengthBetweenHexes(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t fromCell = HexGridIndex(x1, y1);
  int32_t toCell = HexGridIndex(x2, y2);
  if (fromCell < 0 || toCell < 0) return NO_ROUTE;
  // A hex with land on every side has no water to sail from or to.
  for (int32_t cell : {fromCell, toCell}) {
    int32_t summary = gHexMap[cell].sideSummary;
    if (summary == 2 || summary == 3) return NO_ROUTE;
  }
  if (FindHexRoute(x1, y1, x2, y2, 0, 0, 0) > 1) return static_cast<int16_t>(gHexRouteLength - 1);
  return NO_ROUTE;
}

void ResetShipSpeedCache(int16_t ship) {
  if (!IsShipId(ship)) return;
  Ship& row = gShips[ship];
  row.maxSpeedCache = 0;
  row.cruiseSpeedCache = 0;
  if (IsTaskForceId(row.taskForceId)) {
    gLocations[row.taskForceId].maxSpeedCache = 0;
    gLocations[row.taskForceId].cruiseSpeedCache = 0;
  }
}

int16_t GetDistanceToTaskForceNextStop(int16_t location, int16_t taskForce) {
  if (!IsLocationRow(location)) return FAR_AWAY;
  int32_t move = 2 * (GetTaskForceCruiseMoveAllowance(taskForce) / 60);
  const RoutePoint* stop = NextRouteStop(taskForce, move, true);
  if (!stop) return FAR_AWAY;
  return HexDistanceXY(gLocations[location].x, gLocations[location].y, stop->x, stop->y);
}

bool IsTaskForceMovingAway(int16_t taskForce, int16_t location) {
  if (!IsTaskForceId(taskForce) || !IsLocationRow(location)) return false;
  const Location& force = gLocations[taskForce];
  if (force.destination == force.homeBase) return true;
  int32_t move = GetTaskForceCruiseMoveAllowance(taskForce) / 60;
  const RoutePoint* stop = NextRouteStop(taskForce, move, false);
  int16_t ahead = HexDistanceXY(gLocations[location].x, gLocations[location].y, stop->x,
                                stop->y);
  return ahead > LocationDistance(taskForce, location);
}
