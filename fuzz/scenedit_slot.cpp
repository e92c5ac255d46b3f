// Arbitrary bytes as one of the seven files the scenario editor loads with a slot, over
// the demo scenario's images: a file, short, oversized, missing or named in capitals,
// is read without reading or writing outside the images, and every location and air
// group the file holds gets its line in the pick lists.
//
// The first byte names the file (taken modulo 7, in the order the editor reads them);
// the rest is that file's piece, written as SlotPieceWriter says over the demo
// scenario. The editor's images stay loaded between inputs: each input writes and reads
// its one file only (the read looks at no other) and the file's image is put back
// afterwards. A line reads its own
// record only, so the lines made are those of the records the piece's bytes reach and
// of the first record past them (zeros, when the file ends there).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "fuzz/editor_slot.h"
#include "fuzz/fuzz_input.h"
#include "scenedit/editor_state.h"
#include "scenedit/record_names.h"
#include "scenedit/scenario_files.h"
#include "tools/demo_scenario.h"

namespace {

constexpr size_t FILE_COUNT = std::size(SCENARIO_FILE_ORDER);

struct Fixture {
  Fixture() : folder(EditorSlotFolder()), loaded(std::make_unique<ScenarioEditorImages>()) {
    folder.WriteOne(SCENARIO_FILE_ORDER, FILE_COUNT, {});
    if (!ReadScenarioFiles(folder.SlotFolder(), DEMO_SCENARIO_SLOT, nullptr)) std::abort();
    *loaded = gScenarioImages;
  }
  DemoSlotFolder& folder;
  std::unique_ptr<ScenarioEditorImages> loaded;
};

template <typename Line>
void MakeLines(DataFile file, size_t pieceLength, int last, Line line) {
  for (const RecordRange& range : RecordsInBytes(file, 0, pieceLength)) {
    for (int record = std::max(range.first, 1); record <= std::min(range.end, last); ++record) line(record);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size == 0) return 0;
  const size_t chosen = data[0] % FILE_COUNT;
  const DataFile file = SCENARIO_FILE_ORDER[chosen];
  const FuzzBytes piece(data + 1, size - 1);
  fixture.folder.WriteOnly(file, piece);

  ReadScenarioFile(fixture.folder.SlotFolder(), DEMO_SCENARIO_SLOT, file, gScenarioImages);
  if (file == DataFile::LOCATION) MakeLines(file, piece.size(), LAST_PICK_LOCATION, LocationLine);
  if (file == DataFile::AIR_GROUP) MakeLines(file, piece.size(), LAST_PICK_GROUP, GroupLine);

  const std::span<uint8_t> image = BytesOf(gScenarioImages, file);
  std::ranges::copy(BytesOf(*fixture.loaded, file), image.begin());
  return 0;
}
