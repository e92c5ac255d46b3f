#include "world/base_queries.h"

#include <span>

#include "world/flood_fills.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/location.h"
#include "world/record_ids.h"

namespace {

// BaseAtLocationHex with the rows of the hex looked up in `occupancy`, or found by a scan
// of the bases without one.
int16_t BaseAtLocationHexWith(int16_t location, const HexOccupancy* occupancy) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  // Only a base id counts as a docking base: a task force formed by a unit carries the
  // unit's id there.
  if (location >= FIRST_TF_ID && IsBaseId(row.linkedLocation)) return row.linkedLocation;
  if (row.x < 1 || row.y < 1) return 0;
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell < 0) return 0;
  if (IsBaseId(gHexBaseId[cell])) return gHexBaseId[cell];
  const std::span<const int16_t> candidates =
      occupancy ? occupancy->At(row.x, row.y) : IdSequence(FIRST_BASE_ID, FIRST_UNIT_ID);
  for (int16_t base : candidates) {
    if (!IsBaseId(base)) continue;
    const Location& candidate = gLocations[base];
    if (candidate.x != row.x || candidate.y != row.y) continue;
    if (candidate.arrivalTurn >= 1) continue;
    if (candidate.type == LOC_TYPE_INDUSTRY_A || candidate.type == LOC_TYPE_INDUSTRY_B) continue;
    return base;
  }
  return 0;
}

}  // namespace

int16_t BaseAtLocationHex(int16_t location) { return BaseAtLocationHexWith(location, nullptr); }

int16_t BaseAtLocationHex(int16_t location, const HexOccupancy& occupancy) {
  return BaseAtLocationHexWith(location, &occupancy);
}

void SetHeadingFromSearchGrid(int16_t location) {
  if (!IsLocationRow(location)) return;
  Location& row = gLocations[location];
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell < 0 || gHexRangeGrid[cell] <= 0) return;
  row.heading = static_cast<uint8_t>((gHexArrivalDir[cell] + 3) % 6);
}

int16_t BaseAtHexOfSide(int32_t x, int32_t y, int16_t side) {
  int16_t base = GetBaseAtHex(x, y);
  if (!IsBaseId(base)) return 0;
  int16_t owner = gLocations[base].side;
  bool owned = owner == SIDE_JAPANESE || owner == SIDE_ALLIED;
  return (owner == side || !owned) ? base : 0;
}

bool IsHexMined(int32_t x, int32_t y, int16_t side) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0 || gHexMineStrength[cell] < 1) return false;
  int16_t base = GetBaseAtHex(x, y);
  bool ownBase = IsBaseId(base) && gLocations[base].side == side;
  int32_t end = gMinefieldCount < MAX_MINEFIELDS ? gMinefieldCount : MAX_MINEFIELDS;
  for (int32_t id = 1; id < end; ++id) {
    const Minefield& field = gMinefields[id];
    if (field.x != x || field.y != y || field.strength <= 0) continue;
    if (field.side != side && field.path > 0) return true;
    if (field.side == side && !ownBase) return true;
  }
  return false;
}
