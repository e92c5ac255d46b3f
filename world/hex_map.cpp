/*
 * Moves hex terrain and tile image ids between memory and two data files of fixed size. A load
 * reads the whole file into a local buffer and checks its values before it overwrites the global
 * table and updates the map grid, so a failed load changes neither. Saving terrain writes the
 * table as it stands, while saving images first gathers the ids from the grid. Tables and files
 * share one order, x * MAP_SIZE + y.
 */
#include "world/hex_map.h"
#include "world/hex_cell_checks.h"

#include <cstring>
#include <vector>

#include "engine/data_paths.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "world/scenario_database.h"
#include "world/strategic_map.h"

HexCell gHexMap[MAP_CELL_COUNT];
int32_t gHexCellImages[MAP_CELL_COUNT];

namespace {

constexpr const char* HEX_MAP_FILE = "qvzhex.dat";
constexpr const char* HEX_IMAGE_FILE = "sopachim.dat";

// Returns false in every case, so a reader can record the reason and leave in one statement; a
// null error just drops the text.
bool Fail(HexFileError* error, bool missing, std::string text) {
  if (error != nullptr) {
    error->missing = missing;
    error->text = std::move(text);
  }
  return false;
}

// Reads a data-folder file of exactly `size` bytes whole into `bytes`.
bool ReadWholeHexFile(const char* name, int32_t size, std::vector<uint8_t>& bytes, HexFileError* error) {
  const std::string path = DataFolderPath(name);
  if (path.empty()) return Fail(error, true, std::string(name) + " cannot be found: no data folder");
  const int32_t length = GetFileLength(path.c_str());
  if (length < 0) return Fail(error, true, std::string(name) + " is missing from the data folder");
  // The exact size is required because the callers copy that many bytes straight into their
  // tables.
  if (length != size) {
    return Fail(error, false, std::string(name) + " holds " + std::to_string(length) + " bytes, not " +
                                  std::to_string(size));
  }
  bytes.assign(static_cast<size_t>(size), 0);
  // The file must still be whole after the read, or nothing is taken from it.
  if (ReadDataFile(name, bytes.data(), size) == nullptr || GetFileLength(path.c_str()) != size) {
    return Fail(error, false, std::string(name) + " cannot be read");
  }
  return true;
}

std::string HexText(int32_t index) {
  // Undoes the table index: with 151 hexes a side, index 305 is hex (2, 3), as 2 * 151 + 3 = 305.
  return "hex (" + std::to_string(index / MAP_SIZE) + ", " + std::to_string(index % MAP_SIZE) + ")";
}

// Cells of the grid, which covers every column and row but the map's last.
template <typename Visit>
void ForEachGridCell(Visit visit) {
  // The table has one more column and row than the map grid, so entries there have no cell to
  // update.
  for (int32_t x = 0; x < MAP_SIZE - 1; ++x) {
    for (int32_t y = 0; y < MAP_SIZE - 1; ++y) visit(x, y, x * MAP_SIZE + y);
  }
}

}  // namespace

// Ranges of the fields the rules read. The river value and the two reserved words are
// read by no rule and carried as they stand.
const char* HexCellFault(const HexCell& cell, int32_t& value) {
  for (int32_t side : cell.hexside) {
    // Each field is put in value before its check, so on a fault value holds the offending number.
    // Without a fault it ends as the road flags and means nothing to the caller.
    value = side;
    if (side < HEXSIDE_NONE || side > HEXSIDE_DISRUPTING) return "a hexside class outside 0-4";
  }
  value = cell.sideSummary;
  if (value < BASE_TERRAIN_LOWEST || value > BASE_TERRAIN_HIGHEST) return "a base terrain value outside -1-2";
  value = cell.terrain;
  if (value < 0 || value > COVER_TERRAIN_HIGHEST) return "a cover terrain value outside 0-6";
  value = cell.roadFlags;
  // The limit is the sum of all defined bits: road class 3 plus crossing flags 4 to 128, which add
  // up to 252, makes 255.
  if (value < 0 || value > 255) return "road bits beyond the road class and six crossing flags";
  return nullptr;
}

bool ReadHexData(HexFileError* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeHexFile(HEX_MAP_FILE, HEX_MAP_FILE_SIZE, bytes, error)) return false;
  // The cells are checked in this copy, so a bad value in the last hex still leaves gHexMap
  // untouched.
  std::vector<HexCell> cells(MAP_CELL_COUNT);
  std::memcpy(cells.data(), bytes.data(), HEX_MAP_FILE_SIZE);
  for (int32_t i = 0; i < MAP_CELL_COUNT; ++i) {
    int32_t value = 0;
    if (const char* fault = HexCellFault(cells[i], value)) {
      return Fail(error, false, std::string(HEX_MAP_FILE) + ": " + HexText(i) + " has " + fault + " (" +
                                    std::to_string(value) + ")");
    }
  }
  std::memcpy(gHexMap, cells.data(), HEX_MAP_FILE_SIZE);
  ForEachGridCell([](int32_t x, int32_t y, int32_t index) {
    bool land = false;
    // Every class but open sea raises the flag, including sides off the map. The flag is written
    // as 0 otherwise, which clears what an earlier map left.
    for (int32_t side : gHexMap[index].hexside) land = land || side != HEXSIDE_NONE;
    SetCellImage(gMapGrid, x, y, CELL_SET_CALLBACK_A_FLAG, land ? 1 : 0);
  });
  return true;
}

bool SaveHexData() {
  const std::string path = DataFolderPath(HEX_MAP_FILE);
  // The table is written without the checks of HexCellFault, so a value out of range would be
  // saved but refused at the next ReadHexData.
  return !path.empty() && WriteWholeFile(path.c_str(), gHexMap, HEX_MAP_FILE_SIZE) == HEX_MAP_FILE_SIZE;
}

bool ReadHexGridValues(HexFileError* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeHexFile(HEX_IMAGE_FILE, HEX_IMAGE_FILE_SIZE, bytes, error)) return false;
  std::vector<int32_t> ids(MAP_CELL_COUNT);
  std::memcpy(ids.data(), bytes.data(), HEX_IMAGE_FILE_SIZE);
  for (int32_t i = 0; i < MAP_CELL_COUNT; ++i) {
    // Zero is accepted, as it stands for no tile; only negative ids reject the file.
    if (ids[i] < 0) {
      return Fail(error, false, std::string(HEX_IMAGE_FILE) + ": " + HexText(i) + " has a negative image id (" +
                                    std::to_string(ids[i]) + ")");
    }
  }
  std::memcpy(gHexCellImages, ids.data(), HEX_IMAGE_FILE_SIZE);
  // A cell whose image is not loaded keeps the one it has.
  ForEachGridCell([](int32_t x, int32_t y, int32_t index) {
    SetCellImage(gMapGrid, x, y, CELL_SET_IMAGE_ID, gHexCellImages[index]);
  });
  return true;
}

bool WriteHexGridValues() {
  // Clearing first gives the last row and column their 0, since the loop below does not reach
  // them.
  std::memset(gHexCellImages, 0, sizeof gHexCellImages);
  ForEachGridCell([](int32_t x, int32_t y, int32_t index) {
    const ImageEntry* image = GetCellImage(gMapGrid, x, y);
    // The image's id is stored, not its place in the image store, because ReadHexGridValues looks
    // tiles up by id.
    gHexCellImages[index] = image != nullptr ? image->id : 0;
  });
  const std::string path = DataFolderPath(HEX_IMAGE_FILE);
  // By now gHexCellImages holds the grid's ids, and it keeps them even when there is no data
  // folder or the write fails.
  return !path.empty() && WriteWholeFile(path.c_str(), gHexCellImages, HEX_IMAGE_FILE_SIZE) == HEX_IMAGE_FILE_SIZE;
}
