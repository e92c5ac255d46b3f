#include "ai/planning/enemy_ground_units.h"

#include "world/location.h"
#include "world/record_ids.h"

bool HasEnemyGroundUnitAtHex(int16_t location, int16_t x, int16_t y) {
  if (!IsLocationRow(location)) return false;
  const int16_t side = gLocations[location].side;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.side != side && row.type > 0 && row.x == x && row.y == y) return true;
  }
  return false;
}
