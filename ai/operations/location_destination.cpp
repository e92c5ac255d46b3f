#include "ai/operations/location_destination.h"

#include "world/record_ids.h"

void SetLocationDestination(int16_t location, int16_t target) {
  if (!IsLocationRow(location) || location < 1) return;
  Location& row = gLocations[location];
  if (row.homeX > 0 || row.homeY > 0) {
    row.destX = row.homeX;
    row.destY = row.homeY;
    row.startX = row.homeX;
    row.startY = row.homeY;
    row.homeX = 0;
    row.homeY = 0;
    return;
  }
  if (!IsLocationRow(target) || target < 1) return;
  row.destX = gLocations[target].x;
  row.destY = gLocations[target].y;
  row.startX = row.destX;
  row.startY = row.destY;
}
