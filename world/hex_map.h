#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "world/world_constants.h"

constexpr int32_t HEX_MAP_FILE_SIZE = 1094448;
// sopachim.dat: one i32 map-tile image id per hex, same order as qvzhex.dat.
constexpr int32_t HEX_IMAGE_FILE_SIZE = 91204;

// Hexside classes: ships cross 0 and 2; ground movement is blocked by 0 and 3, and
// a crossing of 4 disrupts the units that make it.
constexpr int32_t HEXSIDE_NONE = 0;
constexpr int32_t HEXSIDE_LAND = 1;
constexpr int32_t HEXSIDE_COAST = 2;
constexpr int32_t HEXSIDE_OFF_MAP = 3;
constexpr int32_t HEXSIDE_DISRUPTING = 4;

// Ranges the file allows for the base and cover terrain values.
constexpr int32_t BASE_TERRAIN_LOWEST = -1;
constexpr int32_t BASE_TERRAIN_HIGHEST = 2;
constexpr int32_t COVER_TERRAIN_HIGHEST = 6;

// HexCell.roadFlags: the road class in bits 0-1, one crossing flag per direction above.
constexpr int32_t ROAD_CLASS_MASK = 3;
constexpr int32_t HexsideCrossingFlag(int direction) { return 4 << direction; }

// One hex of the strategic map.
struct HexCell {
  int32_t hexside[6];                        // class per side: E, SE, SW, W, NW, NE
  int32_t sideSummary;                       // below 1 no land, 1 coast, 2 land all round
  int32_t terrain;                           // cover terrain class
  int32_t riverTerrain;
  int32_t roadFlags;                         // bits 0-1 road class, bits 2-7 crossing flags
  int32_t unused[2];                         // kept in the file
};
static_assert(sizeof(HexCell) == 48);
static_assert(std::is_trivially_copyable_v<HexCell> && std::is_standard_layout_v<HexCell>);
static_assert(offsetof(HexCell, hexside) == 0);
static_assert(offsetof(HexCell, sideSummary) == 24);
static_assert(offsetof(HexCell, terrain) == 28);
static_assert(offsetof(HexCell, riverTerrain) == 32);
static_assert(offsetof(HexCell, roadFlags) == 36);
static_assert(offsetof(HexCell, unused) == 40);

static_assert(sizeof(HexCell) * MAP_CELL_COUNT == HEX_MAP_FILE_SIZE);

// Cell (x, y) is gHexMap[x * MAP_SIZE + y].
extern HexCell gHexMap[MAP_CELL_COUNT];

// Image id of the map tile of each hex (0 none), the buffer of sopachim.dat.
extern int32_t gHexCellImages[MAP_CELL_COUNT];

// Why a hex data file was not loaded: `missing` when the data folder has no such file,
// else a bad file; `text` names the file and what is wrong with it.
struct HexFileError {
  bool missing = false;
  std::string text;
};

// Reads qvzhex.dat from the data folder into gHexMap and flags every grid cell with
// any hexside other than open sea (cell flag 2). A file that is missing, of any size but
// HEX_MAP_FILE_SIZE, unreadable or holding a value outside its field's range leaves
// gHexMap as it was; false then, with the reason in *error when given.
bool ReadHexData(HexFileError* error = nullptr);
// Reads sopachim.dat into gHexCellImages and gives every grid cell its tile image. A
// file of the wrong size or holding a negative id loads nothing; false then.
bool ReadHexGridValues(HexFileError* error = nullptr);
// Stores the grid cells' tile image ids into gHexCellImages (row and column 150, off
// the grid, as 0) and writes it whole to sopachim.dat; true when written.
bool WriteHexGridValues();

// Writes gHexMap whole to qvzhex.dat in the data folder; the old file stays whole
// when the write fails. True when the file was written, so that the map editor can
// tell its user whether the map was saved.
bool SaveHexData();
