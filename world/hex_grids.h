#pragma once
#include <cstdint>

#include "world/world_constants.h"

// Per-hex grids kept by the location refresh, indexed x * MAP_SIZE + y like gHexMap.

// The base registered in each hex, 0 none.
extern int16_t gHexBaseId[MAP_CELL_COUNT];
// Called by every writer that may turn a hex of gHexBaseId from 0 to a base or back: the
// route searches' memo rereads which hexes hold a base when the count moves.
void NoteHexBaseIdsChanged();
uint32_t HexBaseIdChangeCount();
// The base of each hex as the ground combat finds it (registered with gHexBaseId).
extern int16_t gHexGridB[MAP_CELL_COUNT];
// Presence of each side in each hex (element s for side s): raised when a side's unit
// enters the hex, normalised to 1 by the full refresh; the other side's mark pins a
// side's units.
extern int16_t gHexGridC[MAP_CELL_COUNT][2];

// Index of hex (x, y) in these grids, or -1 for a hex off the table.
inline int32_t HexGridIndex(int32_t x, int32_t y) {
  if (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) return -1;
  return x * MAP_SIZE + y;
}
