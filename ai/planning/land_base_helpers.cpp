#include "ai/planning/land_base_helpers.h"

#include "world/record_ids.h"

bool HasFriendlyGroundUnitAtHex(int16_t unit, int32_t x, int32_t y) {
  if (!IsLocationRow(unit)) return false;
  int16_t side = gLocations[unit].side;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    if (id != unit && row.side == side && row.type > 0 && row.x == x && row.y == y) return true;
  }
  return false;
}
