#pragma once
// A new game built once from a scenario slot, for the targets that change a few records
// of its files: each input converts again only the records its bytes reach (the first
// 32 of each file), over the built world, the way the build converts them (a change to
// the campaign file applies the campaign settings again); the rest of the world is the
// scenario's. Afterwards the files' images and the game state are put back
// (StateSnapshot), so that every input meets the same world.
//
// The index checks (world/index_checks.h) are off: a scan of a whole table for every
// question would cost most of a run, and the test suites run the build under them.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dbfiles/scenario_images.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/state_snapshot.h"

// Bytes of one file of the slot that an input changed.
struct FilePatch {
  DataFile file;
  FuzzPatch bytes;
};

class KeptWorld {
 public:
  // Builds the new game from the slot of the data folder that SetBaseFolders named.
  explicit KeptWorld(int16_t slot);

  // The game's image of a file of the slot, as the build reads it.
  static std::span<uint8_t> Image(DataFile file);
  // Converts again the records the patches reach, in the build's order, with the
  // passes that follow them; both generators start from the same seed each time.
  void ConvertAgain(const std::vector<FilePatch>& patches);
  // Puts the patched bytes of the images back.
  void PutBack(const std::vector<FilePatch>& patches);
  // Puts a file's whole image back.
  void PutBack(DataFile file);
  // Puts the game state back as the build left it.
  void PutBackState() { state_.Restore(); }

 private:
  std::unique_ptr<ScenarioImages> loaded_;
  StateSnapshot state_;
};
