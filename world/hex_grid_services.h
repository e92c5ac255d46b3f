#pragma once

#include <cstdint>

#include "world/world_constants.h"

// Road class and hexside crossing flags of a hex (no range check: callers pass hexes
// of the map).
int32_t GetHexsideType(int32_t x, int32_t y);
// Replaces the road class (0-3) of a hex; returns it.
int32_t SetHexsideType(int32_t x, int32_t y, int32_t value);
// True when a step out of the hex across side `direction` (0-5) earns no road rate.
bool TestHexsideFlag(int32_t x, int32_t y, int32_t direction);
// Sets (on 1) or clears (on 0) the crossing flag of one side of a hex; true when the
// flag is set afterwards.
bool SetHexsideFlag(int32_t x, int32_t y, int32_t direction, int32_t on);
// Flags every cell of the map grid whose hex has a road (cell flag 3).
void MarkHexsideFlags();
// The base registered in the hex (gHexBaseId), 0 none; 0 for a hex off the table.
int16_t GetBaseAtHex(int32_t x, int32_t y);

// One minefield. Record 0 is never used; a record is free while x, y, mineDevice or
// strength is below 1, and active while x, y and strength are above 0.
struct Minefield {
  int16_t x;
  int16_t y;
  int16_t side;        // side that laid it
  int16_t path;        // width of the path cleared through it
  int16_t mineDevice;  // Device of its mines
  int16_t strength;    // number of mines
  int16_t unused[12];
};
static_assert(sizeof(Minefield) == 36);

constexpr int MAX_MINEFIELDS = 4000;

extern Minefield gMinefields[MAX_MINEFIELDS];
// One more than the highest record handed out or found active; searches stop there.
extern int16_t gMinefieldCount;
// Mines of the active minefields in each hex, x * MAP_SIZE + y.
extern int16_t gHexMineStrength[MAP_CELL_COUNT];

// Clears gHexMineStrength and adds every active minefield into its hex.
void RebuildMinefieldGrid();
// Code that changes a minefield record calls this (RebuildMinefieldGrid does), so that
// readers keeping what they found in the minefields know it may be stale.
void NoteMinefieldsChanged();
// Grows with every NoteMinefieldsChanged.
uint32_t MinefieldChangeCount();
// The first minefield with mines in hex (x, y), 0 none. Walk a hex with
// NextMinefieldAtHex from the last index found until it gives 0.
int16_t FindMinefieldAtHex(int32_t x, int32_t y);
// The next minefield with mines in the hex after record n; 0 at once when record n
// holds all the mines the grid counts there.
int16_t NextMinefieldAtHex(int32_t x, int32_t y, int16_t n);
