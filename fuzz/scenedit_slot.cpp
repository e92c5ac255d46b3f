// Arbitrary bytes as the seven files the scenario editor loads with a slot: a file
// that cannot be read is reported and leaves the editor's images as they were; any
// other file, short, oversized or named in capitals, is read without reading or
// writing outside the images, and every location and air group of the pick lists
// gets its line.
//
// The input is cut into up to seven pieces (see SplitFuzzInput), one per file in the
// order the editor reads them, each written as SlotPieceWriter says over the demo
// scenario.
#include <cstdint>
#include <iterator>

#include "fuzz/editor_slot.h"
#include "fuzz/fuzz_input.h"
#include "scenedit/editor_state.h"
#include "scenedit/record_names.h"
#include "scenedit/scenario_files.h"
#include "tools/demo_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DemoSlotFolder& folder = EditorSlotFolder();
  constexpr size_t FILE_COUNT = std::size(SCENARIO_FILE_ORDER);
  folder.Write(SCENARIO_FILE_ORDER, SplitFuzzInput(FuzzBytes(data, size), FILE_COUNT));
  if (!ReadScenarioFiles(folder.SlotFolder(), DEMO_SCENARIO_SLOT, nullptr)) return 0;
  for (int location = 1; location <= LAST_PICK_LOCATION; ++location) LocationLine(location);
  for (int group = 1; group <= LAST_PICK_GROUP; ++group) GroupLine(group);
  return 0;
}
