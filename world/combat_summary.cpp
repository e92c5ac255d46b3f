#include "world/combat_summary.h"

#include "world/hex_grids.h"
#include "world/hex_map.h"

void ClearCombatSummary() {}
void SetCombatSummaryTitle(const char*) {}
void AddCombatDamage(int16_t, int32_t, int32_t, int32_t) {}
void BuildCombatSummary() {}
void SumUnitComposition(int16_t, int16_t, int32_t& infantry, int32_t& vehicles, int32_t& guns,
                        int32_t& secondLine, int32_t& assault) {
  infantry = 0;
  vehicles = 0;
  guns = 0;
  secondLine = 0;
  assault = 0;
}

bool TestHexRecordFlag(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell >= 0 && gHexMap[cell].sideSummary != 0;
}
