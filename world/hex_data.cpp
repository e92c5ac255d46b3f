/*
 * Fills the hex table from the data file or, failing that, from the colours of the loaded map art.
 * The derivation samples five reference colours, then walks six line segments round each grid
 * cell. Each segment yields a hexside class and adds to the cell's colour counts, from which the
 * cover class is chosen, while the six sides together give the base terrain. The map grid must
 * already have its size, since cell positions and loop limits come from it.
 */
#include "world/hex_data.h"

#include <array>
#include <memory>
#include <string>

#include "engine/fatal_error.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/surface.h"
#include "world/hex_grid_services.h"
#include "world/hex_map.h"
#include "world/strategic_map.h"

int32_t gMapArtImage;

namespace {

constexpr int32_t TERRAIN_CLASSES = 6;  // 0 unmatched, 1-5 the reference colours
// Where the art shows each terrain class; the colours are the picture's own.
constexpr std::array<std::array<int32_t, 2>, 5> REFERENCE_PIXELS = {
    {{545, 72}, {798, 373}, {820, 375}, {1200, 220}, {755, 2310}}};
// Unmatched pixels count this much less than a class when the cover is chosen.
constexpr int32_t UNMATCHED_WEIGHT = 32;

struct ReferenceColours {
  uint32_t value[5];
  bool known[5];
};

struct Point {
  int32_t x;
  int32_t y;
};

const ImageEntry* LoadedColourMap() {
  // The index is checked against the store before the slot is read; any failed check gives
  // nullptr, which BuildHexData takes as no art to derive from.
  if (gImage == nullptr || gMapArtImage < 0 || gMapArtImage >= gImageCapacity) return nullptr;
  const ImageEntry& art = gImage[gMapArtImage];
  return art.id == MAP_ART_IMAGE_ID && art.surface != nullptr ? &art : nullptr;
}

int32_t ClassOf(const ReferenceColours& refs, uint32_t value) {
  for (int32_t k = 0; k < 5; ++k) {
    // An exact colour match is needed, and the first known reference wins when two share a colour.
    if (refs.known[k] && refs.value[k] == value) return k + 1;
  }
  return 0;
}

bool IsWater(PixelColour colour) {
  SplitPixelColour(&colour);
  // The floor of 3 keeps near-black pixels from passing as water: blue 2 over red 0 and green 0
  // fails, blue 3 over red 2 and green 2 passes.
  return colour.blue >= 3 && colour.blue > colour.red && colour.blue > colour.green;
}

// The class of one hexside; counts every readable pixel's class into `counts`.
int32_t ScanHexside(Surface* art, const ReferenceColours& refs, const LinePoints& line,
                    std::array<int32_t, TERRAIN_CLASSES>& counts) {
  int32_t side = HEXSIDE_NONE;
  int32_t firstClass = 0;
  bool water = false;
  for (int32_t i = 0; i < line.count; ++i) {
    PixelColour colour;
    // Line points are in map pixels at twice the picture's scale, so points 100 and 101 both read
    // picture pixel 50.
    if (!ReadPixel(art, line.x[i] / 2, line.y[i] / 2, &colour)) {
      // Once set, this class holds for the rest of the line, though later readable pixels still
      // add to the counts.
      side = HEXSIDE_OFF_MAP;
    } else {
      const int32_t cls = ClassOf(refs, GetPixelColourValue(colour));
      ++counts[cls];
      if (firstClass == 0) firstClass = cls;
      if (cls == 0 && !water && IsWater(colour)) water = true;
    }
    if (side != HEXSIDE_OFF_MAP && firstClass > 0) {
      // Water and land may come in either order along the line, as both are remembered. Returning
      // here leaves the remaining pixels of this side out of the counts.
      if (water) return HEXSIDE_COAST;
      side = HEXSIDE_LAND;
    }
  }
  return side;
}

int32_t CoverClass(const std::array<int32_t, TERRAIN_CLASSES>& counts) {
  // With 320 unmatched pixels a class needs more than 10 of its own to win. Ties keep the earlier
  // choice, so 10 is not enough and equal classes go to the lower number.
  int32_t best = counts[0] / UNMATCHED_WEIGHT;
  int32_t cover = 0;
  for (int32_t k = 1; k < TERRAIN_CLASSES; ++k) {
    if (counts[k] > best) {
      cover = k;
      best = counts[k];
    }
  }
  return cover;
}

// 0 all readable sides sea, 2 all land, 1 mixed or coast, -1 no readable side.
int32_t SideSummary(const int32_t (&sides)[6]) {
  int32_t summary = -1;
  // Sides off the art are skipped: land, land and off the art give 2, while land and sea in either
  // order give 1.
  for (int32_t side : sides) {
    if (side == HEXSIDE_COAST) return 1;
    if (side == HEXSIDE_LAND) {
      if (summary == 0) return 1;
      summary = 2;
    } else if (side == HEXSIDE_NONE) {
      if (summary == 2) return 1;
      summary = 0;
    }
  }
  return summary;
}

}  // namespace

void DeriveHexDataFromArt(const ImageEntry& art) {
  ReferenceColours refs{};
  for (int32_t k = 0; k < 5; ++k) {
    PixelColour colour;
    // A reference point that cannot be read is marked unknown, so ClassOf never matches against
    // it.
    refs.known[k] = ReadPixel(art.surface, REFERENCE_PIXELS[k][0], REFERENCE_PIXELS[k][1], &colour);
    refs.value[k] = GetPixelColourValue(colour);
  }
  const int32_t w = gMapGrid.cellWidth;
  const int32_t h = gMapGrid.cellHeight;
  // The top and bottom edges are split at neighbouring pixels, w / 2 and w / 2 + 1, so their
  // halves do not overlap.
  const Point box[8] = {{w - 1, 0}, {w - 1, h - 1}, {w / 2 + 1, h - 1}, {w / 2, h - 1},
                        {0, h - 1}, {0, 0},         {w / 2, 0},         {w / 2 + 1, 0}};
  // The pairs index into box and must keep the order of HexCell.hexside: right edge E, bottom
  // halves SE and SW, left edge W, top halves NW and NE.
  constexpr int32_t SEGMENTS[6][2] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {5, 6}, {7, 0}};
  auto line = std::make_unique<LinePoints>();
  for (int32_t y = 0; y < gMapGrid.height; ++y) {
    for (int32_t x = 0; x < gMapGrid.width && x < MAP_SIZE; ++x) {
      if (y >= MAP_SIZE) continue;
      int32_t px = 0;
      int32_t py = 0;
      CellToPixelUnzoomed(gMapGrid, x, y, 0, 0, px, py);
      std::array<int32_t, TERRAIN_CLASSES> counts{};
      HexCell& cell = gHexMap[x * MAP_SIZE + y];
      for (int32_t d = 0; d < 6; ++d) {
        const Point& a = box[SEGMENTS[d][0]];
        const Point& b = box[SEGMENTS[d][1]];
        // One buffer serves all segments, so its count is reset before each line is built.
        line->count = 0;
        BuildLinePoints(line.get(), px + a.x, py + a.y, px + b.x, py + b.y);
        const int32_t side = ScanHexside(art.surface, refs, *line, counts);
        // The cell flag is only raised here; a cell with nothing but sea sides keeps the flag it
        // had.
        if (side > HEXSIDE_NONE) SetCellImage(gMapGrid, x, y, CELL_SET_CALLBACK_A_FLAG, 1);
        cell.hexside[d] = side;
      }
      // The road flags and river value are not derived and stay as they were.
      cell.terrain = CoverClass(counts);
      cell.sideSummary = SideSummary(cell.hexside);
    }
  }
}

bool BuildHexData() { return BuildHexData(nullptr); }

bool BuildHexData(HexFileError* error) {
  // The file comes first. When the art stands in for it the result is true, yet *error still holds
  // the reason the file failed.
  if (ReadHexData(error)) {
    MarkHexsideFlags();
    return true;
  }
  const ImageEntry* art = LoadedColourMap();
  if (art == nullptr) return false;
  DeriveHexDataFromArt(*art);
  return true;
}

void BuildHexDataOrStop() {
  HexFileError error;
  if (!BuildHexData(&error)) FatalError(("Error: Can't load the hex map: " + error.text).c_str());
}
