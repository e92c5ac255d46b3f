#include "world/hex_map.h"

#include <cstring>
#include <vector>

#include "engine/data_paths.h"
#include "world/scenario_database.h"

HexCell gHexMap[MAP_CELL_COUNT];

namespace {

constexpr const char* HEX_MAP_FILE = "qvzhex.dat";

std::string HexMapPath() { return DataFolderPath(HEX_MAP_FILE); }

}  // namespace

bool ReadHexData() {
  const std::string path = HexMapPath();
  if (path.empty() || GetFileLength(path.c_str()) != HEX_MAP_FILE_SIZE) return false;
  std::vector<uint8_t> bytes(HEX_MAP_FILE_SIZE);
  if (ReadDataFile(HEX_MAP_FILE, bytes.data(), HEX_MAP_FILE_SIZE) == nullptr) return false;
  // The file must still be whole after the read, or the map keeps what it had.
  if (GetFileLength(path.c_str()) != HEX_MAP_FILE_SIZE) return false;
  std::memcpy(gHexMap, bytes.data(), HEX_MAP_FILE_SIZE);
  return true;
}

bool SaveHexData() {
  const std::string path = HexMapPath();
  return !path.empty() && WriteWholeFile(path.c_str(), gHexMap, HEX_MAP_FILE_SIZE) == HEX_MAP_FILE_SIZE;
}
