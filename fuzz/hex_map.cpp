// Arbitrary bytes as the hex map file, and the loaded map searched the ways the turn
// searches it: sea and land routes, range and movement-cost floods. No map may make the
// reader or a search read outside the map, run away or fail to end.
//
// The first byte chooses the form: odd, the rest is the whole file (of whatever size);
// even, its other bits choose one of the five searches (taken modulo 5: the route,
// the route for ships, the range, movement-cost and orders-range floods), the next six
// bytes what it searches (start x and y, goal x and y, side and settings, the floods'
// start value) and the rest patches the demo map (see TakeFuzzPatch). The
// patched map goes to the searches in memory, as a saved game brings one, and each
// patched cell meets the reader's check; the reader itself reads the map file only in
// the first form, so that a run costs what the patches and the searches cost.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "engine/data_paths.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/game_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tools/demo_scenario.h"
#include "world/flood_fills.h"
#include "world/hex_cell_checks.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"

namespace {

// The demo map lives in gHexMap for the whole run; each input's patches are undone
// after it.
struct Fixture {
  Fixture() : demoMap(MAP_CELL_COUNT) {
    folder.WriteFile("qvzfind.txt", "");
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder.Str().c_str(), nullptr);
    ResetWorld();
    BuildDemoHexMap(demoMap.data());
    LoadDemoMap();
  }
  // Through the reader, which also marks the grid's land cells.
  void LoadDemoMap() {
    WriteFuzzFile(folder.Path() / "qvzhex.dat", FuzzBytes(DemoBytes(), HEX_MAP_FILE_SIZE));
    if (!ReadHexData()) std::abort();
  }
  std::span<uint8_t> MapBytes() { return {reinterpret_cast<uint8_t*>(gHexMap), HEX_MAP_FILE_SIZE}; }
  const uint8_t* DemoBytes() const { return reinterpret_cast<const uint8_t*>(demoMap.data()); }
  TempFolder folder;
  std::vector<HexCell> demoMap;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static Fixture fixture;
  FuzzBytes input(data, size);
  if (input.empty()) return 0;
  if (input[0] & 1) {
    WriteFuzzFile(fixture.folder.Path() / "qvzhex.dat", input.subspan(1));
    // A file that loads replaces the map; the next input starts from the demo map.
    if (ReadHexData()) fixture.LoadDemoMap();
    return 0;
  }
  if (input.size() < 7) return 0;
  const int32_t x1 = input[1] % MAP_SIZE, y1 = input[2] % MAP_SIZE;
  const int32_t x2 = input[3] % MAP_SIZE, y2 = input[4] % MAP_SIZE;
  const int16_t side = input[5] & 1;
  const int32_t startValue = 50 + input[6];
  const uint8_t settings = input[5] >> 1;
  input = input.subspan(7);

  std::vector<FuzzPatch> patches;
  FuzzPatch patch;
  while (TakeFuzzPatch(input, fixture.MapBytes(), &patch)) {
    patches.push_back(patch);
    const size_t first = patch.offset / sizeof(HexCell);
    const size_t end = (patch.offset + patch.length + sizeof(HexCell) - 1) / sizeof(HexCell);
    for (size_t cell = first; cell < end; ++cell) {
      int32_t value = 0;
      HexCellFault(gHexMap[cell], value);
    }
  }

  gRouteSide = side;
  gRouteAvoidAirPower = settings & 1;
  gRouteShortSearch = (settings >> 1) & 1;
  switch ((data[0] >> 1) % 5) {
    case 0:
      FindHexRoute(x1, y1, x2, y2, 0, 0, 0);
      break;
    case 1:
      FindHexRoute(x1, y1, x2, y2, 0, 0, 1);
      break;
    case 2:
      FloodFillHexRange(x1, y1, startValue, side);
      break;
    case 3:
      FloodFillMoveCosts(x1, y1, startValue, (settings >> 2) % 3, side);
      break;
    default:
      FloodFillOrdersRange(x1, y1);
      break;
  }

  for (const FuzzPatch& done : patches) {
    std::memcpy(fixture.MapBytes().data() + done.offset, fixture.DemoBytes() + done.offset, done.length);
  }
  return 0;
}
