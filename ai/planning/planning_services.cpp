#include "ai/planning/planning_services.h"

#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

int16_t gActiveAiModule = 0;

int16_t DistanceToDestination(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return 0;
  const Location& row = gLocations[location];
  return HexDistanceXY(row.x, row.y, row.startX, row.startY);
}
