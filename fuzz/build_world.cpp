// Arbitrary bytes in the nine files of a scenario slot, built into a new game: every
// converter must take whatever the files hold without reading or writing outside the
// game's tables.
//
// The input patches a small two-sided scenario, so that the records point at one
// another and the converters go deep: a run of patches, each one byte naming the file
// (taken modulo 9), three bytes of offset (little-endian, taken modulo the file's size),
// one byte of length and that many bytes written there (cut at the end of the input or
// the file). The scenario is loaded and built once; each input patches the loaded
// files in memory and converts again the records it reaches (see KeptWorld).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data_paths.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/kept_world.h"
#include "shell/program_startup.h"
#include "tests/support/scenario_presets.h"
#include "tests/support/scenario_writer.h"

namespace {

constexpr int SLOT = 1;

struct Fixture {
  Fixture() {
    PresetSampleScenario(writer.Images());
    writer.Write(SLOT);
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(writer.DataFolder().string().c_str(), nullptr);
    world = std::make_unique<KeptWorld>(SLOT);
  }
  ScenarioWriter writer;
  std::unique_ptr<KeptWorld> world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static Fixture fixture;
  std::vector<FilePatch> patches;
  FuzzBytes input(data, size);
  while (!input.empty()) {
    const DataFile file = DATA_FILES[input[0] % DATA_FILE_COUNT].file;
    input = input.subspan(1);
    FuzzPatch patch;
    if (!TakeFuzzPatch(input, KeptWorld::Image(file), &patch)) break;
    patches.push_back({file, patch});
  }
  fixture.world->ConvertAgain(patches);
  fixture.world->PutBack(patches);
  fixture.world->PutBackState();
  return 0;
}
