/*
 * Runs the demo data writer at the first request and keeps its folder and finished hex map for the
 * rest of the program. Each request is then served by copying that folder and putting the
 * remembered map back.
 */
#include "tests/support/demo_data_copy.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tools/demo_data_folder.h"
#include "world/hex_map.h"

namespace fs = std::filesystem;

namespace {

struct WrittenDemoData {
  TempFolder folder;
  std::vector<HexCell> map;
};

WrittenDemoData* WrittenOnce(std::string* error) {
  static std::unique_ptr<WrittenDemoData> written;
  if (!written) {
    auto fresh = std::make_unique<WrittenDemoData>();
    if (!WriteDemoDataFolder(fresh->folder.Path() / "demo", error)) return nullptr;
    fresh->map.assign(std::begin(gHexMap), std::end(gHexMap));
    // Kept only once the writer has succeeded, so a failed try leaves nothing behind and the next
    // call writes again.
    written = std::move(fresh);
  }
  return written.get();
}

}  // namespace

bool WriteFreshDemoDataFolder(const fs::path& folder, std::string* error) {
  WrittenDemoData* written = WrittenOnce(error);
  if (written == nullptr) return false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::copy(written->folder.Path() / "demo", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
           ec);
  if (ec) {
    if (error != nullptr) *error = "cannot copy the demo data folder into " + folder.string() + ": " + ec.message();
    return false;
  }
  // The writer builds gHexMap only when it runs, so every successful call restores it, whatever a
  // test did to the map in between.
  std::copy(written->map.begin(), written->map.end(), std::begin(gHexMap));
  return true;
}
