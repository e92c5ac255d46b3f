#include "ai/planning/planning_services.h"

#include "combat/bombardment.h"
#include "world/location.h"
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
  if (row.type == LOC_TYPE_COASTAL_DEFENSE || row.guns > 0) FireCoastalBatteriesAtTaskForce(defender, ship);
  return defender;
}
