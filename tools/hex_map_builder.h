#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "world/hex_map.h"

// Builds a 151 x 151 hex map from code. Every hex starts as open sea; the caller
// places land (with its cover terrain), roads, crossing flags, river values and single
// hexsides, and Build derives the hexside classes and base terrain the way the map
// art gives them: sea to sea 0, land to land 1, land to sea 2 (coast), off the map 3.
class HexMapBuilder {
 public:
  HexMapBuilder& Land(int x, int y, int32_t terrain = 1);
  HexMapBuilder& LandRect(int x0, int y0, int x1, int y1, int32_t terrain = 1);
  HexMapBuilder& Road(int x, int y, int32_t roadClass);
  // Marks the hex's crossing flag toward a direction (0 east ... 5 north-east).
  HexMapBuilder& Crossing(int x, int y, int direction);
  HexMapBuilder& River(int x, int y, int32_t value);
  // Sets one hexside's class on both hexes that share it, over what Build derives.
  HexMapBuilder& Hexside(int x, int y, int direction, int32_t hexsideClass);

  std::vector<HexCell> Build() const;
  void BuildInto(HexCell* cells) const;  // MAP_CELL_COUNT cells, e.g. gHexMap
  // Writes the map as the hex-map file; true when it was written whole.
  bool WriteFile(const std::filesystem::path& path) const;

  // The neighbour of (x, y) in a direction on the game's grid (odd rows shifted
  // right); false when it lies off the map.
  static bool NeighbourHex(int x, int y, int direction, int* nx, int* ny);
  static int Index(int x, int y) { return x * MAP_SIZE + y; }

 private:
  struct Edge {
    int x, y, direction;
    int32_t hexsideClass;
  };
  std::vector<uint8_t> land_ = std::vector<uint8_t>(MAP_CELL_COUNT, 0);
  std::vector<int32_t> terrain_ = std::vector<int32_t>(MAP_CELL_COUNT, 0);
  std::vector<int32_t> river_ = std::vector<int32_t>(MAP_CELL_COUNT, 0);
  std::vector<int32_t> roadFlags_ = std::vector<int32_t>(MAP_CELL_COUNT, 0);
  std::vector<Edge> edges_;
};
