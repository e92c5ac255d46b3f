// Arbitrary bytes as the eight database files of a slot, loaded by the database
// editor: a file that cannot be read is reported and leaves the editor's images as
// they were; any other file, short, oversized or named in capitals, is read with the
// load's conversions without reading or writing outside the images.
//
// The input is cut into up to eight pieces (see SplitFuzzInput), one per file in the
// order the editor reads them, each written as SlotPieceWriter says over the demo
// scenario.
#include <cstdint>

#include "dbedit/database_files.h"
#include "fuzz/editor_slot.h"
#include "fuzz/fuzz_input.h"
#include "tools/demo_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DemoSlotFolder& folder = EditorSlotFolder();
  folder.Write(DATABASE_FILE_ORDER, SplitFuzzInput(FuzzBytes(data, size), DATABASE_FILE_COUNT));
  ReadDatabaseFiles(folder.SlotFolder(), DEMO_SCENARIO_SLOT, nullptr);
  return 0;
}
