// Arbitrary bytes as one file of a scenario slot, loaded and built into a new game the
// way the front end starts one, the other files being the demo scenario's: a file may
// be missing, short, oversized or named in capitals, and the campaign, ship-class,
// aircraft and device files fall back to slot 000. A slot the game refuses to start
// stops there; no other slot may make the load or the build read or write outside the
// game's tables.
//
// The first byte names the file (taken modulo 9, in the order of SLOT_FILES); the rest
// is that file's piece, written as SlotPieceWriter says over the demo scenario. The
// demo scenario is loaded and built once; each input reads its one file as the load
// does and converts again the records whose bytes the piece gave (see KeptWorld).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "dbfiles/scenario_slot.h"
#include "engine/data_paths.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/kept_world.h"
#include "fuzz/slot_chunks.h"
#include "tests/support/game_folders.h"
#include "tools/demo_scenario.h"
#include "world/scenario_database.h"
#include "world/scenario_files_check.h"

namespace {

constexpr DataFile SLOT_FILES[DATA_FILE_COUNT] = {
    DataFile::AIRCRAFT, DataFile::DEVICE, DataFile::LOCATION, DataFile::AIR_GROUP, DataFile::SHIP_CLASS,
    DataFile::SHIP,     DataFile::PILOT,  DataFile::LEADER,   DataFile::CAMPAIGN,
};

struct Fixture {
  Fixture() : data("scen") {
    WriteFuzzFile(data.Top() / "qvzfind.txt", {});
    data.WriteOne(SLOT_FILES, std::size(SLOT_FILES), {});
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(data.Top().string().c_str(), nullptr);
    world = std::make_unique<KeptWorld>(DEMO_SCENARIO_SLOT);
  }
  DemoSlotFolder data;
  std::unique_ptr<KeptWorld> world;
};

// How many bytes at the file's start the piece gave, when the file stands over the
// demo scenario's: only those can differ from what was built.
size_t GivenBytes(FuzzBytes piece, DataFile file) {
  constexpr int OVER_BASE = 2;
  if (piece.empty() || (piece[0] & 3) != OVER_BASE) return 0;
  return std::min<size_t>(piece.size() - 1, InfoOf(file).fileSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static Fixture fixture;
  if (size == 0) return 0;
  const size_t chosen = data[0] % std::size(SLOT_FILES);
  const DataFile file = SLOT_FILES[chosen];
  const FuzzBytes piece(data + 1, size - 1);
  fixture.data.WriteOne(SLOT_FILES, chosen, piece);

  // The front end refuses a slot whose files are missing, empty or short; the other
  // files are the demo's, whole. No input makes the record of an interrupted save, so
  // the load's look for one (FinishInterruptedSlotSave) would find none: it is left out.
  if (!ScenarioFileFault(DEMO_SCENARIO_SLOT, file).empty()) return 0;
  const std::filesystem::path scenFolder = DataFolderPath("scen");
  ReadSlotFile(scenFolder, file, DEMO_SCENARIO_SLOT, KeptWorld::Image(file),
               SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES);

  const std::vector<FilePatch> given = {{file, {0, GivenBytes(piece, file)}}};
  fixture.world->ConvertAgain(given);
  fixture.world->PutBack(file);
  fixture.world->PutBackState();
  return 0;
}
