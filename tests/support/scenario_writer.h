#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "dbfiles/scenario_images.h"
#include "tests/support/temp_folder.h"

// Builds a scenario slot from code: the nine images start as full-size files of zeros, a test
// fills what it needs by column name (Images().devices.Set(DeviceColumn::d_Type, 5, 18)) and
// writes the slot into a temporary data folder's "scen" folder.
class ScenarioWriter {
 public:
  // Makes the data folder: its marker file "qvzfind.txt" and an empty "scen" folder.
  ScenarioWriter();

  ScenarioImages& Images() { return *images_; }
  const ScenarioImages& Images() const { return *images_; }

  const std::filesystem::path& DataFolder() const { return folder_.Path(); }
  std::filesystem::path ScenFolder() const { return folder_.Path() / "scen"; }
  std::filesystem::path FilePath(DataFile file, int slot) const;
  // The bytes of a slot's file as the folder now holds it (none when it cannot be read).
  std::vector<uint8_t> FileBytes(DataFile file, int slot) const;

  // Writes the slot's nine files as the images hold them (markers included) and its comment
  // file. Fails the test when a file cannot be written.
  void Write(int slot, std::string_view comment = "");
  // Writes one file of a slot from its image (for example a slot-000 fallback file).
  void WriteFile(DataFile file, int slot);

 private:
  TempFolder folder_;
  std::unique_ptr<ScenarioImages> images_;
};
