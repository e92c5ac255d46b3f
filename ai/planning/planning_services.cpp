/*
 * Small queries over the shared location table and hex grids that the planning steps use to choose
 * targets and marches; only the coastal battery check sets off an action.
 */
#include "ai/planning/planning_services.h"

#include "combat/bombardment.h"
#include "world/flood_fills.h"
#include "world/hex_grids.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

int16_t gActiveAiModule = 0;

int16_t DistanceToDestination(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return 0;
  const Location& row = gLocations[location];
  return HexDistanceXY(row.x, row.y, row.startX, row.startY);
}

int16_t CheckCoastalBatteryFire(int16_t taskForce, int16_t ship) {
  const int16_t defender = FindStrongestShoreDefender(taskForce);
  if (defender < 1) return 0;
  const Location& row = gLocations[defender];
  // A defender that cannot fire is still returned, so a result above 0 does not prove that shots
  // were fired.
  if (row.type == LOC_TYPE_COASTAL_DEFENSE || row.guns > 0) FireCoastalBatteriesAtTaskForce(defender, ship);
  return defender;
}

// Testing for "not different" lets a missing id pass as friendly.
bool IsOnSideOf(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }

bool IsHostileTo(int16_t a, int16_t b) { return a >= 1 && b >= 1 && IsSameSide(a, b) == SIDE_DIFFERENT; }

int16_t FillValueAtLocation(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const int32_t cell = HexGridIndex(gLocations[location].x, gLocations[location].y);
  // Reads whatever fill ran last, so callers must run their own fill first.
  return cell >= 0 ? gHexRangeGrid[cell] : 0;
}
