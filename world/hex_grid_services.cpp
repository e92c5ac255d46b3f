/*
 * Answers questions about single hexes: road class, crossing flags, registered base and
 * minefields. Roads and crossings share one word per hex in gHexMap, so each setter must leave the
 * other's bits alone. Minefield searches use a per-hex total of mines to avoid scanning the
 * records, which makes them right only while RebuildMinefieldGrid or other writers keep that total
 * in step with the records.
 */
#include "world/hex_grid_services.h"

#include <cstring>

#include "engine/map_grid.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/strategic_map.h"

Minefield gMinefields[MAX_MINEFIELDS];
int16_t gMinefieldCount = 0;
int16_t gHexMineStrength[MAP_CELL_COUNT];

int32_t GetHexsideType(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0) return 0;
  return gHexMap[cell].roadFlags & ROAD_CLASS_MASK;
}

int32_t SetHexsideType(int32_t x, int32_t y, int32_t value) {
  int32_t cell = HexGridIndex(x, y);
  // Only the two low bits change, so the crossing flags survive. A value of 6 stores class 2, but
  // the caller gets 6 back.
  if (cell >= 0) gHexMap[cell].roadFlags = (gHexMap[cell].roadFlags & ~ROAD_CLASS_MASK) | (value & ROAD_CLASS_MASK);
  return value;
}

bool SetHexsideFlag(int32_t x, int32_t y, int32_t direction, int32_t on) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0 || direction < 0 || direction > 5) return false;
  int32_t& flags = gHexMap[cell].roadFlags;
  // With any value of on but 0 or 1 the flag stays as it is and the call just reports it.
  if (on == 1) flags |= HexsideCrossingFlag(direction);
  if (on == 0) flags &= ~HexsideCrossingFlag(direction);
  return (flags & HexsideCrossingFlag(direction)) != 0;
}

void MarkHexsideFlags() {
  for (int32_t x = 0; x < MAP_SIZE - 1; ++x) {
    for (int32_t y = 0; y < MAP_SIZE - 1; ++y) {
      // Writing 0 as well as 1 clears the mark from hexes that no longer have a road. The loops
      // stop short of the last row and column, which the map grid lacks.
      SetCellImage(gMapGrid, x, y, CELL_SET_CALLBACK_B_FLAG, GetHexsideType(x, y) > 0 ? 1 : 0);
    }
  }
}

bool TestHexsideFlag(int32_t x, int32_t y, int32_t direction) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0 || direction < 0 || direction > 5) return false;
  return (gHexMap[cell].roadFlags & HexsideCrossingFlag(direction)) != 0;
}

int16_t GetBaseAtHex(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell < 0 ? 0 : gHexBaseId[cell];
}

namespace {
uint32_t gMinefieldChanges = 0;
}  // namespace

void NoteMinefieldsChanged() { ++gMinefieldChanges; }

uint32_t MinefieldChangeCount() { return gMinefieldChanges; }

void RebuildMinefieldGrid() {
  // The change is noted even if the new totals come out the same, so readers may look again
  // needlessly but do not miss a rebuild.
  NoteMinefieldsChanged();
  std::memset(gHexMineStrength, 0, sizeof(gHexMineStrength));
  for (int i = 1; i < MAX_MINEFIELDS; ++i) {
    const Minefield& field = gMinefields[i];
    if (field.x < 1 || field.y < 1 || field.strength < 1) continue;
    // A record holding a hex outside the map is not counted anywhere.
    int32_t cell = HexGridIndex(field.x, field.y);
    if (cell < 0) continue;
    gHexMineStrength[cell] = static_cast<int16_t>(gHexMineStrength[cell] + field.strength);
    // Records are visited in rising order, so the last write stands: active records 3 and 17 leave
    // the count at 18.
    gMinefieldCount = static_cast<int16_t>(i + 1);
  }
}

namespace {

// The lowest record above `after`, below gMinefieldCount, with mines in hex (x, y).
int16_t MinefieldAtHexAfter(int32_t x, int32_t y, int32_t after) {
  // The count is capped at the table size, so a larger value cannot carry the search past the last
  // record.
  const int32_t end = gMinefieldCount < MAX_MINEFIELDS ? gMinefieldCount : MAX_MINEFIELDS;
  for (int32_t i = after + 1; i < end; ++i) {
    const Minefield& field = gMinefields[i];
    if (field.x == x && field.y == y && field.strength > 0) return static_cast<int16_t>(i);
  }
  return 0;
}

}  // namespace

int16_t FindMinefieldAtHex(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  // An empty hex is answered from the grid alone, without a walk through the records.
  if (cell < 0 || gHexMineStrength[cell] < 1) return 0;
  return MinefieldAtHexAfter(x, y, 0);
}

int16_t NextMinefieldAtHex(int32_t x, int32_t y, int16_t n) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0 || n < 1 || n >= MAX_MINEFIELDS) return 0;
  // With 500 mines in the hex, a record holding 200 leaves others to find, while one holding all
  // 500 ends the walk without a search.
  if (gHexMineStrength[cell] <= gMinefields[n].strength) return 0;
  return MinefieldAtHexAfter(x, y, n);
}
