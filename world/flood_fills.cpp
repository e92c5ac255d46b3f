#include "world/flood_fills.h"

#include <algorithm>
#include <cstring>

#include "engine/map_grid.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/strategic_map.h"

int16_t gHexRangeGrid[MAP_CELL_COUNT];
int8_t gHexArrivalDir[MAP_CELL_COUNT];

namespace {

constexpr int32_t NEVER_ENTER = 9999;

// The grid holds 16 bits: start values beyond them are held at its limits.
constexpr int32_t MIN_FILL_VALUE = -32768;
constexpr int32_t MAX_FILL_VALUE = 32767;
constexpr int32_t NO_CELL = -1;

bool IsSideOpen(int32_t hexsideClass) {
  return hexsideClass != HEXSIDE_NONE && hexsideClass != HEXSIDE_OFF_MAP;
}

// Extra cost of leaving a hex by its cover class.
int32_t CoverSurcharge(int32_t cover) {
  static constexpr int32_t COVER_SURCHARGE[6] = {0, 0, 3, 4, 1, 4};
  return (cover >= 0 && cover < 6) ? COVER_SURCHARGE[cover] : 0;
}

// The other side's zone-of-control mark in a hex; none for a side outside 0 and 1.
int16_t EnemyMark(int32_t cell, int32_t side) {
  if (side != 0 && side != 1) return 0;
  return gHexGridC[cell][1 - side];
}

// Cost of the step from (x, y) across its side d into (nx, ny), before the fill's
// extra; -1 when the side is closed.
int32_t StepCost(int32_t x, int32_t y, int32_t d, int32_t nx, int32_t ny, bool withCover) {
  const HexCell& from = gHexMap[x * MAP_SIZE + y];
  if (!IsSideOpen(from.hexside[d])) return -1;
  if (!TestHexsideFlag(x, y, d)) {
    switch (GetHexsideType(nx, ny)) {
      case 1: return 25;
      case 2: return 5;
      case 3: return 2;
      default: break;
    }
  }
  return 50 + (withCover ? CoverSurcharge(from.terrain) : 0);
}

// Hexes reached but not yet expanded, one list per value they hold, so that an
// improved hex moves to its new list at once and every hex is expanded once.
int32_t gPendingHead[MAX_FILL_VALUE + 1];
int32_t gPendingNext[MAP_CELL_COUNT];
int32_t gPendingPrev[MAP_CELL_COUNT];
// The direction pass: its stack and the hexes it has found. It finds only hexes the
// fill reached, so it clears its marks from the reached list.
int32_t gFoundStack[MAP_CELL_COUNT];
uint8_t gFound[MAP_CELL_COUNT];

// The hexes the fills have written since the range grid was last all zero. A fill
// reaches a few hundred hexes at most, so clearing these is far cheaper than clearing
// the grid. Whatever else writes the grid other than zeros calls
// NoteHexRangeGridWritten, and the next fill clears the whole grid.
int32_t gReachedCells[MAP_CELL_COUNT];
int32_t gReachedCount = 0;
bool gReachedListWhole = false;

void NoteReached(int32_t cell) { gReachedCells[gReachedCount++] = cell; }

// Leaves every hex of the range grid at 0, as a full clear would.
void ClearRangeGrid() {
  if (!gReachedListWhole) {
    std::memset(gHexRangeGrid, 0, sizeof(gHexRangeGrid));
  } else {
    for (int32_t i = 0; i < gReachedCount; ++i) gHexRangeGrid[gReachedCells[i]] = 0;
    if (IndexChecksEnabled()) {
      for (int32_t cell = 0; cell < MAP_CELL_COUNT; ++cell) {
        if (gHexRangeGrid[cell] != 0) FailIndexCheck("flood fill reached list", "ClearRangeGrid", cell);
      }
    }
  }
  gReachedCount = 0;
  gReachedListWhole = true;
}

void AddPending(int32_t cell, int32_t value) {
  gPendingPrev[cell] = NO_CELL;
  gPendingNext[cell] = gPendingHead[value];
  if (gPendingHead[value] != NO_CELL) gPendingPrev[gPendingHead[value]] = cell;
  gPendingHead[value] = cell;
}

void RemovePending(int32_t cell, int32_t value) {
  if (gPendingPrev[cell] != NO_CELL)
    gPendingNext[gPendingPrev[cell]] = gPendingNext[cell];
  else
    gPendingHead[value] = gPendingNext[cell];
  if (gPendingNext[cell] != NO_CELL) gPendingPrev[gPendingNext[cell]] = gPendingPrev[cell];
}

// The steps each hex of a movement fill offered when it expanded, kept for the direction
// pass: a hex expands at its best value, so that pass would work out the same steps
// again. A hex's steps are of the current fill when its epoch is the fill's.
struct KeptStep {
  int32_t next;
  int32_t candidate;
  int32_t d;
};
KeptStep gKeptSteps[MAP_CELL_COUNT * 6];
int32_t gKeptFirst[MAP_CELL_COUNT];
uint8_t gKeptCount[MAP_CELL_COUNT];
uint32_t gKeptEpoch[MAP_CELL_COUNT];
uint32_t gFillEpoch = 0;
int32_t gKeptTotal = 0;

// Calls step(d, neighbour cell, value the step brings) for every open side of a hex.
template <typename Extra, typename Step>
void ForEachStep(int32_t cell, bool withCover, Extra& extra, Step step) {
  const int32_t x = cell / MAP_SIZE;
  const int32_t y = cell % MAP_SIZE;
  for (int32_t d = 0; d < 6; ++d) {
    int32_t nx = 0;
    int32_t ny = 0;
    if (!GetNeighbourCell(gMapGrid, x, y, d, nx, ny)) continue;
    const int32_t next = HexGridIndex(nx, ny);
    if (next < 0) continue;
    const int32_t cost = StepCost(x, y, d, nx, ny, withCover);
    if (cost < 0) continue;
    step(d, next, gHexRangeGrid[cell] - cost - extra(next));
  }
}

// Every step costs at least 1 (the cheapest road 2, the largest rebate 1), so a hex
// taken from the highest list holds its best value: each is expanded once, best first.
template <bool KEEP_STEPS, typename Extra, typename Expands>
int32_t FillBestValues(int32_t start, int32_t startValue, bool withCover, Extra& extra, Expands& expands) {
  if constexpr (KEEP_STEPS) {
    gKeptTotal = 0;
    if (++gFillEpoch == 0) {
      std::memset(gKeptEpoch, 0, sizeof(gKeptEpoch));
      gFillEpoch = 1;
    }
  }
  gHexRangeGrid[start] = static_cast<int16_t>(startValue);
  NoteReached(start);
  const int32_t top = startValue - 1;  // the most a step can leave
  for (int32_t value = 1; value <= top; ++value) gPendingHead[value] = NO_CELL;
  int32_t expanded = 0;
  auto expand = [&](int32_t cell) {
    if (!expands(cell)) return;
    ++expanded;
    if constexpr (KEEP_STEPS) {
      gKeptFirst[cell] = gKeptTotal;
      gKeptEpoch[cell] = gFillEpoch;
    }
    ForEachStep(cell, withCover, extra, [](int32_t d, int32_t next, int32_t candidate) {
      if constexpr (KEEP_STEPS) gKeptSteps[gKeptTotal++] = {next, candidate, d};
      const int32_t old = gHexRangeGrid[next];
      if (candidate <= old) return;
      if (old > 0) RemovePending(next, old);
      if (old == 0) NoteReached(next);
      gHexRangeGrid[next] = static_cast<int16_t>(candidate);
      AddPending(next, candidate);
    });
    if constexpr (KEEP_STEPS) gKeptCount[cell] = static_cast<uint8_t>(gKeptTotal - gKeptFirst[cell]);
  };
  expand(start);
  for (int32_t value = top; value >= 1; --value) {
    while (gPendingHead[value] != NO_CELL) {
      const int32_t cell = gPendingHead[value];
      RemovePending(cell, value);
      expand(cell);
    }
  }
  return expanded;
}

// With the index checks on: the kept steps of a hex are those it offers now.
template <typename Extra>
void CheckKeptSteps(int32_t cell, bool withCover, Extra& extra) {
  int32_t i = gKeptFirst[cell];
  const int32_t end = i + gKeptCount[cell];
  bool same = true;
  ForEachStep(cell, withCover, extra, [&](int32_t d, int32_t next, int32_t candidate) {
    same = same && i < end && gKeptSteps[i].d == d && gKeptSteps[i].next == next &&
           gKeptSteps[i].candidate == candidate;
    ++i;
  });
  if (!same || i != end) FailIndexCheck("flood fill kept steps", "FillArrivalDirections", cell);
}

// Among routes of equal value a hex keeps the direction of the first one that a
// last-in-first-out expansion from the start brings it. Only that expansion's steps
// at best values decide it, so it comes down to this walk: from the start over the
// steps that bring a hex its best value, each hex taken at the first step that finds
// it, in direction order, and the hex found last goes on first.
template <typename Extra>
void FillArrivalDirections(int32_t start, bool withCover, Extra& extra) {
  int32_t count = 0;
  gFoundStack[count++] = start;
  gFound[start] = 1;
  auto take = [&count](int32_t d, int32_t next, int32_t candidate) {
    if (gFound[next] || candidate <= 0 || candidate != gHexRangeGrid[next]) return;
    gFound[next] = 1;
    gHexArrivalDir[next] = static_cast<int8_t>(d);
    gFoundStack[count++] = next;
  };
  while (count > 0) {
    const int32_t cell = gFoundStack[--count];
    if (gKeptEpoch[cell] != gFillEpoch) {
      ForEachStep(cell, withCover, extra, take);
      continue;
    }
    if (IndexChecksEnabled()) CheckKeptSteps(cell, withCover, extra);
    const int32_t first = gKeptFirst[cell];
    const int32_t end = first + gKeptCount[cell];
    for (int32_t i = first; i < end; ++i) take(gKeptSteps[i].d, gKeptSteps[i].next, gKeptSteps[i].candidate);
  }
  for (int32_t i = 0; i < gReachedCount; ++i) gFound[gReachedCells[i]] = 0;
}

// The movement-cost fills: every hex expands, the cover surcharge counts, and the
// arrival directions are kept.
template <typename Extra>
void FillWithDirections(int32_t x, int32_t y, int32_t startValue, Extra& extra) {
  ClearRangeGrid();
  const int32_t start = HexGridIndex(x, y);
  if (start < 0) return;
  auto expands = [](int32_t) { return true; };
  FillBestValues<true>(start, std::clamp(startValue, MIN_FILL_VALUE, MAX_FILL_VALUE), true, extra, expands);
  FillArrivalDirections(start, true, extra);
}

}  // namespace

int32_t FloodFillHexRange(int32_t x, int32_t y, int32_t startValue, int32_t side) {
  ClearRangeGrid();
  const int32_t start = HexGridIndex(x, y);
  if (start < 0) return 0;
  auto extra = [](int32_t) { return 0; };
  auto expands = [side](int32_t cell) { return EnemyMark(cell, side) <= 0; };
  return FillBestValues<false>(start, std::clamp(startValue, MIN_FILL_VALUE, MAX_FILL_VALUE), false, extra, expands);
}

void FloodFillMoveCosts(int32_t x, int32_t y, int32_t startValue, int32_t mode, int32_t side) {
  auto extra = [mode, side](int32_t cell) {
    int16_t mark = EnemyMark(cell, side);
    if (mode == 1) {
      if (mark > 0) return NEVER_ENTER;
      // A step is a point cheaper where the side's own word of the hex is set: the
      // Japanese read the land summary, the Allies the cover class.
      const HexCell& hex = gHexMap[cell];
      return (side == SIDE_ALLIED ? hex.terrain : hex.sideSummary) > 0 ? -1 : 0;
    }
    if (mode == 2) return mark > 1 ? 50 : (mark == 1 ? 10 : 0);
    return 0;
  };
  FillWithDirections(x, y, startValue, extra);
}

void FloodFillOrdersRange(int32_t x, int32_t y) {
  constexpr int32_t ORDERS_RANGE_POINTS = 900;
  constexpr int32_t HELD_HEX_EXTRA = 450;
  const int32_t side = gAiActingSide;
  auto extra = [side](int32_t cell) { return EnemyMark(cell, side) > 1 ? HELD_HEX_EXTRA : 0; };
  FillWithDirections(x, y, ORDERS_RANGE_POINTS, extra);
}

int32_t CountRouteSteps(int16_t location) {
  constexpr int32_t ROUTE_POINTS = 100;
  constexpr int32_t LEAST_REACHED = 9;
  constexpr int32_t MOST_STEPS = 99;
  if (location <= 0 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  if (row.x == 0 && row.y == 0 && row.destX == 0 && row.destY == 0) return 0;
  FloodFillMoveCosts(row.destX, row.destY, ROUTE_POINTS, 2, row.side);
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell < 0 || gHexRangeGrid[cell] <= LEAST_REACHED) return 0;
  int32_t x = row.x;
  int32_t y = row.y;
  int32_t best = 0;
  int32_t steps = 0;
  while (!(x == row.destX && y == row.destY) && steps < MOST_STEPS) {
    int32_t bestX = -1;
    int32_t bestY = -1;
    for (int32_t d = 0; d < 6; ++d) {
      int32_t nx = 0;
      int32_t ny = 0;
      if (!IsSideOpen(gHexMap[x * MAP_SIZE + y].hexside[d]) || !GetNeighbourCell(gMapGrid, x, y, d, nx, ny)) continue;
      const int32_t next = HexGridIndex(nx, ny);
      if (next < 0 || gHexRangeGrid[next] <= best) continue;
      best = gHexRangeGrid[next];
      bestX = nx;
      bestY = ny;
    }
    if (bestX < 0) break;
    x = bestX;
    y = bestY;
    ++steps;
  }
  return steps;
}

void ClearFloodFills() {
  std::memset(gHexRangeGrid, 0, sizeof gHexRangeGrid);
  std::memset(gHexArrivalDir, 0, sizeof gHexArrivalDir);
  gReachedCount = 0;
  gReachedListWhole = true;
}

void NoteHexRangeGridWritten() { gReachedListWhole = false; }
