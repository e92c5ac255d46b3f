/*
 * Puts in-memory scenario images on disk through the dbfiles writers and reads the resulting files
 * back raw, so a test can compare what was stored with what the images hold.
 */
#include "tests/support/scenario_writer.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "dbfiles/scenario_slot.h"
#include "dbfiles/whole_file.h"

namespace fs = std::filesystem;

ScenarioWriter::ScenarioWriter() : images_(std::make_unique<ScenarioImages>()) {
  folder_.WriteFile("qvzfind.txt", "");
  fs::create_directories(ScenFolder());
}

fs::path ScenarioWriter::FilePath(DataFile file, int slot) const { return SlotFilePath(ScenFolder(), file, slot); }

// A file that fails to open yields no characters, so a missing file and an empty one both return
// an empty vector.
std::vector<uint8_t> ScenarioWriter::FileBytes(DataFile file, int slot) const {
  std::ifstream in(FilePath(file, slot), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ASSERT_TRUE returns only from this function, so after a failed write the calling test runs on
// unless it checks for a fatal failure.
void ScenarioWriter::Write(int slot, std::string_view comment) {
  ASSERT_TRUE(WriteScenarioImages(ScenFolder(), slot, *images_, comment)) << "cannot write slot " << slot;
}

void ScenarioWriter::WriteFile(DataFile file, int slot) {
  ASSERT_TRUE(WriteFileAtomically(FilePath(file, slot), images_->BytesOf(file)))
      << "cannot write " << SlotFileName(file, slot);
}
