// Arbitrary bytes as the preferences file "zq.prfs": the reader takes the numbers it
// can, keeps the rest of the record and never converts a number it cannot hold.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "tests/support/temp_folder.h"
#include "world/preferences.h"
#include "world/preference_ranges.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static const TempFolder folder;
  WriteFuzzFile(folder.Path() / PREFERENCES_FILE, FuzzBytes(data, size));
  SetDefaultPreferences();
  // The file is read from the working folder; only for the read, so that libFuzzer's
  // own files land where it was started.
  const ScopedWorkingDirectory inFolder(folder.Path());
  ReadPreferences();
  // Every value read is one the game can use: the waits and volumes it drives stay in
  // their ranges, and the file written back reads the same.
  for (int32_t slot = 0; slot < PREFERENCE_SLOTS; ++slot) {
    if (!IsPreferenceInRange(slot, GetPreferenceSlot(gPreferences, slot))) __builtin_trap();
  }
  if (gPreferences.mapScrollDelay > 450 || gPreferences.messageDelay > 450) __builtin_trap();
  const Preferences read = gPreferences;
  ReadPreferences();
  if (std::memcmp(&read, &gPreferences, sizeof read) != 0) __builtin_trap();
  return 0;
}
