/*
 * Collects map features through chained setters into per-hex arrays and a list of hexside
 * overrides, then turns them into finished cells. Setters ignore hexes off the map, and nothing is
 * derived until BuildInto runs, so land may be placed in any order. Build and WriteFile both go
 * through BuildInto, which leaves the builder unchanged and can be repeated.
 */
#include "tools/hex_map_builder.h"

#include <algorithm>
#include <fstream>

#include "engine/map_grid.h"

namespace {

bool OnMap(int x, int y) { return x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE; }

// Base terrain from the six hexside classes, leaving out the off-map ones: no land
// seen, land all round, or a coast.
int32_t SummariseHexsides(const int32_t (&sides)[6]) {
  int onMap = 0, sea = 0, land = 0;
  for (int32_t side : sides) {
    if (side == HEXSIDE_OFF_MAP) continue;
    ++onMap;
    if (side == HEXSIDE_NONE) ++sea;
    if (side == HEXSIDE_LAND || side == HEXSIDE_DISRUPTING) ++land;
  }
  if (onMap == 0) return -1;
  if (sea == onMap) return 0;
  if (land == onMap) return 2;
  return 1;
}

}  // namespace

bool HexMapBuilder::NeighbourHex(int x, int y, int direction, int* nx, int* ny) {
  // The game's map geometry over the whole hex map; it needs no cell images.
  static std::vector<GridCell> cells(MAP_CELL_COUNT);
  static MapGrid grid = [] {
    MapGrid g{};
    InitMapGrid(g, cells.data(), MAP_SIZE, MAP_SIZE, 42, 38, 2);
    return g;
  }();
  int32_t cx = x, cy = y;
  const bool inside = GetNeighbourCell(grid, x, y, direction, cx, cy);
  *nx = cx;
  *ny = cy;
  return inside;
}

// Land and terrain are stored apart, so a hex placed with terrain 0 still makes land and coast
// hexsides.
HexMapBuilder& HexMapBuilder::Land(int x, int y, int32_t terrain) {
  if (OnMap(x, y)) {
    land_[Index(x, y)] = 1;
    terrain_[Index(x, y)] = terrain;
  }
  return *this;
}

HexMapBuilder& HexMapBuilder::LandRect(int x0, int y0, int x1, int y1, int32_t terrain) {
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) Land(x, y, terrain);
  return *this;
}

HexMapBuilder& HexMapBuilder::Road(int x, int y, int32_t roadClass) {
  if (OnMap(x, y)) {
    int32_t& flags = roadFlags_[Index(x, y)];
    // Clears the old class first, so a later call replaces it instead of mixing bits; flags
    // outside the mask stay.
    flags = (flags & ~ROAD_CLASS_MASK) | (roadClass & ROAD_CLASS_MASK);
  }
  return *this;
}

// Flags this hex only; the neighbour's side needs its own call.
HexMapBuilder& HexMapBuilder::Crossing(int x, int y, int direction) {
  if (OnMap(x, y) && direction >= 0 && direction < 6) roadFlags_[Index(x, y)] |= HexsideCrossingFlag(direction);
  return *this;
}

HexMapBuilder& HexMapBuilder::River(int x, int y, int32_t value) {
  if (OnMap(x, y)) river_[Index(x, y)] = value;
  return *this;
}

HexMapBuilder& HexMapBuilder::Hexside(int x, int y, int direction, int32_t hexsideClass) {
  edges_.push_back({x, y, direction, hexsideClass});
  return *this;
}

void HexMapBuilder::BuildInto(HexCell* cells) const {
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      HexCell& cell = cells[Index(x, y)];
      // Wipes whatever the caller's array held before.
      cell = HexCell{};
      const bool isLand = land_[Index(x, y)] != 0;
      for (int direction = 0; direction < 6; ++direction) {
        int nx, ny;
        if (!NeighbourHex(x, y, direction, &nx, &ny)) {
          cell.hexside[direction] = HEXSIDE_OFF_MAP;
          continue;
        }
        const bool otherLand = land_[Index(nx, ny)] != 0;
        if (isLand && otherLand) cell.hexside[direction] = HEXSIDE_LAND;
        else if (isLand || otherLand) cell.hexside[direction] = HEXSIDE_COAST;
        else cell.hexside[direction] = HEXSIDE_NONE;
      }
      cell.terrain = terrain_[Index(x, y)];
      cell.riverTerrain = river_[Index(x, y)];
      cell.roadFlags = roadFlags_[Index(x, y)];
    }
  }
  // Overrides come after the loop that resets every cell, and in call order, so the last one for a
  // side wins.
  for (const Edge& edge : edges_) {
    if (!OnMap(edge.x, edge.y) || edge.direction < 0 || edge.direction >= 6) continue;
    cells[Index(edge.x, edge.y)].hexside[edge.direction] = edge.hexsideClass;
    int nx, ny;
    // The shared side lies opposite in the neighbour: direction 5 here is (5 + 3) % 6 = 2 there.
    if (NeighbourHex(edge.x, edge.y, edge.direction, &nx, &ny))
      cells[Index(nx, ny)].hexside[(edge.direction + 3) % 6] = edge.hexsideClass;
  }
  // Runs last so that the summaries include the overrides.
  for (int i = 0; i < MAP_CELL_COUNT; ++i) cells[i].sideSummary = SummariseHexsides(cells[i].hexside);
}

std::vector<HexCell> HexMapBuilder::Build() const {
  std::vector<HexCell> cells(MAP_CELL_COUNT);
  BuildInto(cells.data());
  return cells;
}

bool HexMapBuilder::WriteFile(const std::filesystem::path& path) const {
  const std::vector<HexCell> cells = Build();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(cells.data()), static_cast<std::streamsize>(cells.size() * sizeof(HexCell)));
  // Closing flushes the buffer, so a late write error still shows in the result.
  out.close();
  return static_cast<bool>(out);
}
