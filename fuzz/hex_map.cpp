// Arbitrary bytes as the hex map file, and the loaded map searched the ways the turn
// searches it: sea and land routes, range and movement-cost floods. No map may make the
// reader or a search read outside the map, run away or fail to end.
//
// The first byte chooses the form: odd, the rest is the whole file (of whatever size);
// even, the next six bytes choose the searches (start x and y, goal x and y, side, the
// floods' start value) and the rest patches the demo map (see TakeFuzzPatch).
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/data_paths.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/game_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tools/demo_scenario.h"
#include "world/flood_fills.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"

namespace {

struct Fixture {
  Fixture() : demoMap(MAP_CELL_COUNT) {
    folder.WriteFile("qvzfind.txt", "");
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder.Str().c_str(), nullptr);
    ResetWorld();
    BuildDemoHexMap(demoMap.data());
  }
  TempFolder folder;
  std::vector<HexCell> demoMap;
};

void WriteMapFile(const Fixture& fixture, FuzzBytes bytes) { WriteFuzzFile(fixture.folder.Path() / "qvzhex.dat", bytes); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  FuzzBytes input(data, size);
  if (input.empty()) return 0;
  if (input[0] & 1) {
    WriteMapFile(fixture, input.subspan(1));
    std::memset(gHexMap, 0, sizeof gHexMap);
    ReadHexData();
    return 0;
  }
  if (input.size() < 7) return 0;
  const int32_t x1 = input[1] % MAP_SIZE, y1 = input[2] % MAP_SIZE;
  const int32_t x2 = input[3] % MAP_SIZE, y2 = input[4] % MAP_SIZE;
  const int16_t side = input[5] & 1;
  const int32_t startValue = 50 + input[6];
  const uint8_t settings = input[5] >> 1;
  input = input.subspan(7);

  static std::vector<HexCell> map;
  map = fixture.demoMap;
  const std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(map.data()), HEX_MAP_FILE_SIZE);
  while (TakeFuzzPatch(input, bytes)) {
  }
  WriteMapFile(fixture, bytes);
  // A whole file loads unless a value is out of range; the searches still get such a
  // map, as a saved game may bring one.
  if (!ReadHexData()) std::memcpy(gHexMap, map.data(), HEX_MAP_FILE_SIZE);

  gRouteSide = side;
  gRouteAvoidAirPower = settings & 1;
  gRouteShortSearch = (settings >> 1) & 1;
  FindHexRoute(x1, y1, x2, y2, 0, 0, 0);
  FindHexRoute(x1, y1, x2, y2, 0, 0, 1);
  FloodFillHexRange(x1, y1, startValue, side);
  FloodFillMoveCosts(x1, y1, startValue, (settings >> 2) % 3, side);
  FloodFillOrdersRange(x1, y1);
  return 0;
}
