// Arbitrary bytes as the preferences file "zq.prfs": the reader takes the numbers it
// can, keeps the rest of the record and never converts a number it cannot hold.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "tests/support/temp_folder.h"
#include "world/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFolder folder;
  WriteFuzzFile(folder.Path() / PREFERENCES_FILE, FuzzBytes(data, size));
  SetDefaultPreferences();
  // The file is read from the working folder; only for the read, so that libFuzzer's
  // own files land where it was started.
  const ScopedWorkingDirectory inFolder(folder.Path());
  ReadPreferences();
  return 0;
}
