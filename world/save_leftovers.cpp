/*
 * Walks the save folder, without entering subfolders, and tries to delete regular files whose
 * whole name has the temporary's shape; finished saves do not match.
 */
#include "world/save_leftovers.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/data_paths.h"
#include "world/saved_game.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphanumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ".qvzNNN.sav." and the six characters the temporary file's maker fills in.
bool IsSaveTemporaryName(const std::string& name) {
  static constexpr std::string_view START = ".qvz";
  static constexpr std::string_view MIDDLE = ".sav.";
  // 4 + 3 + 5 + 6 = 18 characters, as in ".qvz007.sav.aB3xY9"; testing this first keeps the
  // indexing below in range.
  if (name.size() != START.size() + 3 + MIDDLE.size() + 6) return false;
  if (name.compare(0, START.size(), START) != 0) return false;
  for (std::size_t i = START.size(); i < START.size() + 3; ++i) {
    if (!IsDigit(name[i])) return false;
  }
  if (name.compare(START.size() + 3, MIDDLE.size(), MIDDLE) != 0) return false;
  for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
    if (!IsAlphanumeric(name[i])) return false;
  }
  return true;
}

}  // namespace

int32_t RemoveKilledSaveTemporaries() {
  char path[DATA_PATH_SIZE] = "";
  // Only the folder part of this path is used, so the slot number does not matter.
  BuildDataPath(path, DATA_PATH_SIZE, SAVE_FOLDER_KIND, true, "qvz000.sav");
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return 0;
  int32_t removed = 0;
  std::error_code error;
  // A folder that cannot be opened yields the end iterator, so the result is 0.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (!it->is_regular_file(kind) || !IsSaveTemporaryName(it->path().filename().string())) continue;
    std::error_code removeError;
    // A file that cannot be deleted is not counted, and the scan goes on.
    if (std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}
