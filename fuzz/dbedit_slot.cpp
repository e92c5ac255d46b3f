// Arbitrary bytes as one file of a slot loaded by the database editor over the demo
// scenario's images: a file that cannot be read leaves a failure, and any other file,
// short, oversized or named in capitals, is read with the conversions the load makes
// of it without reading or writing outside the images.
//
// The first byte names the file (taken modulo 9: the eight files in the order the
// editor reads them, then the campaign file); the rest is that file's piece, written
// as SlotPieceWriter says over the demo scenario. The editor's images stay loaded
// between inputs: each input writes and reads its one file only (the read looks at no
// other) and the file's image is put back afterwards.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "dbedit/database_files.h"
#include "dbfiles/scenario_slot.h"
#include "fuzz/editor_slot.h"
#include "fuzz/fuzz_input.h"
#include "tools/demo_scenario.h"

namespace {

constexpr DataFile SLOT_FILES[] = {
    DataFile::AIRCRAFT, DataFile::DEVICE, DataFile::LOCATION, DataFile::AIR_GROUP, DataFile::SHIP_CLASS,
    DataFile::SHIP,     DataFile::LEADER, DataFile::PILOT,    DataFile::CAMPAIGN,
};
static_assert(std::equal(std::begin(DATABASE_FILE_ORDER), std::end(DATABASE_FILE_ORDER), std::begin(SLOT_FILES)));

struct Fixture {
  Fixture() : folder(EditorSlotFolder()), loaded(std::make_unique<ScenarioImages>()),
              airGroupDefaults(std::make_unique<ScenarioImages>()) {
    folder.WriteOne(SLOT_FILES, std::size(SLOT_FILES), {});
    if (!ReadDatabaseFiles(folder.SlotFolder(), DEMO_SCENARIO_SLOT, nullptr)) std::abort();
    *loaded = gDatabaseImages;
    // What a load puts under the air group file before reading it.
    ResetAirGroupDefaults(airGroupDefaults->airGroups, airGroupDefaults->aircraft);
  }
  DemoSlotFolder& folder;
  std::unique_ptr<ScenarioImages> loaded;
  std::unique_ptr<ScenarioImages> airGroupDefaults;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size == 0) return 0;
  const size_t chosen = data[0] % std::size(SLOT_FILES);
  const DataFile file = SLOT_FILES[chosen];
  fixture.folder.WriteOnly(file, FuzzBytes(data + 1, size - 1));

  const std::span<uint8_t> image = gDatabaseImages.BytesOf(file);
  if (file == DataFile::AIR_GROUP) std::ranges::copy(fixture.airGroupDefaults->BytesOf(file), image.begin());
  const SlotReadResult read =
      file == DataFile::CAMPAIGN
          ? ReadSlotFile(fixture.folder.SlotFolder(), file, DEMO_SCENARIO_SLOT, image)
          : ReadDatabaseFile(fixture.folder.SlotFolder(), DEMO_SCENARIO_SLOT, file, gDatabaseImages);
  if (read.WrongLength(InfoOf(file).fileSize)) WrongLengthText(file, DEMO_SCENARIO_SLOT, read);

  std::ranges::copy(fixture.loaded->BytesOf(file), image.begin());
  return 0;
}
