// Arbitrary bytes as the nine files of a scenario slot, built into a new game: every
// converter must take whatever the files hold without reading or writing outside the
// game's tables.
//
// The input patches a small two-sided scenario, so that the records point at one
// another and the converters go deep: a run of patches, each one byte naming the file
// (taken modulo 9), three bytes of offset (little-endian, taken modulo the file's size),
// one byte of length and that many bytes written there (cut at the end of the input or
// the file).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "dbfiles/scenario_images.h"
#include "engine/data_paths.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/new_game.h"
#include "tests/support/scenario_presets.h"
#include "tests/support/scenario_writer.h"
#include "shell/program_startup.h"

namespace {

constexpr int SLOT = 1;

// The data folder lives for the whole run; a file is written again, plainly, only when
// this or the previous input changed it.
struct Fixture {
  Fixture() : base(std::make_unique<ScenarioImages>()) {
    PresetSampleScenario(*base);
    PresetSampleScenario(writer.Images());
    writer.Write(SLOT);
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(writer.DataFolder().string().c_str(), nullptr);
  }
  ScenarioWriter writer;
  std::unique_ptr<ScenarioImages> base;
  bool dirty[DATA_FILE_COUNT] = {};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  ScenarioImages& images = fixture.writer.Images();

  bool touched[DATA_FILE_COUNT] = {};
  FuzzBytes input(data, size);
  while (!input.empty()) {
    const int file = input[0] % DATA_FILE_COUNT;
    input = input.subspan(1);
    if (!TakeFuzzPatch(input, images.BytesOf(DATA_FILES[file].file))) break;
    touched[file] = true;
  }
  for (int file = 0; file < DATA_FILE_COUNT; ++file) {
    const DataFile kind = DATA_FILES[file].file;
    if (touched[file] || fixture.dirty[file]) WriteFuzzFile(fixture.writer.FilePath(kind, SLOT), images.BytesOf(kind));
  }

  BuildNewGame(SLOT);

  // Back to the base scenario for the next input; its files are rewritten then.
  for (int file = 0; file < DATA_FILE_COUNT; ++file) {
    if (touched[file]) {
      const DataFile kind = DATA_FILES[file].file;
      std::ranges::copy(fixture.base->BytesOf(kind), images.BytesOf(kind).begin());
    }
    fixture.dirty[file] = touched[file];
  }
  return 0;
}
