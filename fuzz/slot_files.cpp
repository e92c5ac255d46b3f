// Arbitrary bytes as the nine files of a scenario slot, loaded and built into a new game
// the way the front end starts one: files may be missing, short, oversized or named in
// capitals, and the campaign, ship-class, aircraft and device files fall back to slot
// 000. No such slot may make the load or the build read or write outside the game's
// tables.
//
// The input is cut into up to nine pieces (see SplitFuzzInput), one per file in the
// order of DATA_FILES, each written as SlotPieceWriter says over the demo scenario.
#include <cstdint>

#include "engine/data_paths.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/new_game.h"
#include "fuzz/slot_chunks.h"
#include "tests/support/game_folders.h"
#include "tools/demo_scenario.h"

namespace {

constexpr DataFile SLOT_FILES[DATA_FILE_COUNT] = {
    DataFile::AIRCRAFT, DataFile::DEVICE, DataFile::LOCATION, DataFile::AIR_GROUP, DataFile::SHIP_CLASS,
    DataFile::SHIP,     DataFile::PILOT,  DataFile::LEADER,   DataFile::CAMPAIGN,
};

struct Fixture {
  Fixture() : data("scen") {
    WriteFuzzFile(data.Top() / "qvzfind.txt", {});
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(data.Top().string().c_str(), nullptr);
  }
  DemoSlotFolder data;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  fixture.data.Write(SLOT_FILES, SplitFuzzInput(FuzzBytes(data, size), DATA_FILE_COUNT));
  BuildNewGame(DEMO_SCENARIO_SLOT);
  return 0;
}
