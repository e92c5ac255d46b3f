#include "screens/units/combat_summary.h"

#include "world/hex_map.h"

// Built with the combat display; until then nothing is added to the report.
void BuildCombatSummary() {}

bool TestHexRecordFlag(int32_t x, int32_t y) {
  if (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) return false;
  return gHexMap[x * MAP_SIZE + y].sideSummary != 0;
}
