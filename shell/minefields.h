#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "world/world_constants.h"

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
static_assert(std::is_trivially_copyable_v<Minefield> && std::is_standard_layout_v<Minefield>);

constexpr int MAX_MINEFIELDS = 4000;

extern Minefield gMinefields[MAX_MINEFIELDS];
// One more than the highest record handed out or found active; searches stop there.
extern int16_t gMinefieldCount;
// Mines of the active minefields in each hex, x * MAP_SIZE + y.
extern int16_t gHexMineStrength[MAP_CELL_COUNT];
