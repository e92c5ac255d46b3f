/*
 * Searches the unit records for a relative of a given unit on a given hex, passing over rows still
 * due to arrive or of another type. The scan does not stop at a match, so the highest id wins.
 */
#include "world/sub_unit_services.h"

#include "world/record_ids.h"

int16_t FindUnitAtHex(int16_t unitId, int16_t x, int16_t y) {
  if (unitId < 1 || unitId >= MAX_LOCATIONS) return 0;
  const Location& unit = gLocations[unitId];
  int16_t found = 0;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.arrivalTurn >= 1 || row.x != x || row.y != y || row.type != unit.type) continue;
    // Related means a fragment of the unit, its parent, or a fragment of the same parent. The test
    // above 0 keeps two whole units, both with fragmentOf 0, from passing as siblings.
    bool related = row.fragmentOf == unitId || id == unit.fragmentOf ||
                   (row.fragmentOf > 0 && row.fragmentOf == unit.fragmentOf);
    if (related) found = id;
  }
  return found;
}

void MergeSubUnits(int16_t, int16_t, int16_t) {}
