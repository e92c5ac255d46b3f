#include "dbfiles/scenario_slot.h"

#include <algorithm>
#include <system_error>

#include "dbfiles/whole_file.h"

namespace fs = std::filesystem;

fs::path SlotFilePath(const fs::path& folder, DataFile file, int slot) {
  if (slot < 0) return {};
  return folder / SlotFileName(file, slot);
}

fs::path SlotCommentPath(const fs::path& folder, int slot) {
  if (slot < 0) return {};
  return folder / SlotCommentFileName(slot);
}

namespace {

// The game counts a file of under two bytes as missing.
bool IsShorterThanTwoBytes(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error || size < 2;
}

}  // namespace

SlotReadResult ReadSlotFile(const fs::path& folder, DataFile file, int slot, std::span<uint8_t> image,
                            SlotFallback fallback) {
  if (slot < 0) {
    std::fill(image.begin(), image.end(), uint8_t{0});
    return {};
  }
  const fs::path own = SlotFilePath(folder, file, slot);
  const bool canFallBack = InfoOf(file).fallsBackToSlot0 && slot != 0;
  if (canFallBack && fallback == SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES && IsShorterThanTwoBytes(own)) {
    return {ReadImageFile(SlotFilePath(folder, file, 0), image), true};
  }
  if (ReadImageFile(own, image)) return {true, false};
  if (!canFallBack) return {};
  return {ReadImageFile(SlotFilePath(folder, file, 0), image), true};
}

bool WriteSlotFile(const fs::path& folder, DataFile file, int slot, std::span<uint8_t> image) {
  const DataFileInfo& info = InfoOf(file);
  if (slot < 0 || image.size() != info.fileSize) return false;
  image[info.markerOffset] = 0;
  return WriteFileAtomically(SlotFilePath(folder, file, slot), image);
}

bool WriteSlotComment(const fs::path& folder, int slot, std::string_view comment) {
  if (slot < 0) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(comment.data());
  return WriteFileAtomically(SlotCommentPath(folder, slot), std::span<const uint8_t>(bytes, comment.size()));
}
