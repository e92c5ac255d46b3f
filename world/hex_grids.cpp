/*
 * Owns the zero-initialised per-hex grids and the counter by which readers notice base changes.
 */
#include "world/hex_grids.h"

int16_t gHexBaseId[MAP_CELL_COUNT];
int16_t gHexGridB[MAP_CELL_COUNT];
int16_t gHexGridC[MAP_CELL_COUNT][2];

namespace {
uint32_t gHexBaseIdChanges = 0;
}  // namespace

void NoteHexBaseIdsChanged() { ++gHexBaseIdChanges; }

uint32_t HexBaseIdChangeCount() { return gHexBaseIdChanges; }
