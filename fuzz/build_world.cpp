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
#include <cstring>
#include <filesystem>
#include <memory>

#include "dbfiles/scenario_images.h"
#include "engine/data_paths.h"
#include "world/dice.h"
#include "world/preferences.h"
#include "tests/support/scenario_presets.h"
#include "tests/support/scenario_writer.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "shell/program_startup.h"
#include "world/campaign_state.h"
#include "world/new_game_build.h"

namespace {

constexpr int SLOT = 1;

// The data folder lives for the whole run; a file is written again only when this or
// the previous input changed it.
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
  static Fixture* fixture = new Fixture();
  ScenarioImages& images = fixture->writer.Images();

  bool touched[DATA_FILE_COUNT] = {};
  size_t at = 0;
  while (at + 5 <= size) {
    const int file = data[at] % DATA_FILE_COUNT;
    std::span<uint8_t> bytes = images.BytesOf(DATA_FILES[file].file);
    const size_t offset = (data[at + 1] | data[at + 2] << 8 | data[at + 3] << 16) % bytes.size();
    size_t length = data[at + 4];
    at += 5;
    length = std::min({length, size - at, bytes.size() - offset});
    std::memcpy(bytes.data() + offset, data + at, length);
    at += length;
    touched[file] = true;
  }
  for (int file = 0; file < DATA_FILE_COUNT; ++file) {
    if (touched[file] || fixture->dirty[file]) fixture->writer.WriteFile(DATA_FILES[file].file, SLOT);
  }

  ResetWorld();
  ResetAirWorld();
  gPreferences = Preferences{};
  gCampaignState.scenario = SLOT;
  gRandom.SeedRandom(1);
  gRandom2.SeedRandom(1);
  BuildWorldFromDatabase();

  // Back to the base scenario for the next input; its files are rewritten then.
  for (int file = 0; file < DATA_FILE_COUNT; ++file) {
    if (touched[file]) {
      const DataFile kind = DATA_FILES[file].file;
      std::ranges::copy(fixture->base->BytesOf(kind), images.BytesOf(kind).begin());
    }
    fixture->dirty[file] = touched[file];
  }
  return 0;
}
