#include "ai/operations/order_primitives.h"

#include "world/hex_grids.h"
#include "world/record_ids.h"

namespace {

// Location types that stand on a base's row but are no base of their own.
constexpr int16_t LOC_TYPE_INDUSTRY_A = 13;
constexpr int16_t LOC_TYPE_INDUSTRY_B = 14;

}  // namespace

int16_t BaseAtLocationHex(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  // Only a base id counts as a docking base: a task force formed by a unit carries the
  // unit's id there.
  if (location >= FIRST_TF_ID && IsBaseId(row.linkedLocation)) return row.linkedLocation;
  if (row.x < 1 || row.y < 1) return 0;
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell < 0) return 0;
  if (IsBaseId(gHexBaseId[cell])) return gHexBaseId[cell];
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& candidate = gLocations[base];
    if (candidate.x != row.x || candidate.y != row.y) continue;
    if (candidate.arrivalTurn >= 1) continue;
    if (candidate.type == LOC_TYPE_INDUSTRY_A || candidate.type == LOC_TYPE_INDUSTRY_B) continue;
    return base;
  }
  return 0;
}
