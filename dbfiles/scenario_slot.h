#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "dbfiles/data_file.h"

// Path of a slot's file in a folder; empty for a negative slot.
std::filesystem::path SlotFilePath(const std::filesystem::path& folder, DataFile file, int slot);
std::filesystem::path SlotCommentPath(const std::filesystem::path& folder, int slot);

// The file itself when it exists; otherwise the entry of its folder whose name differs only
// in letter case (the first in name order), so that a folder copied from a disk that ignores
// case ("ZQA007.DAT") still works; otherwise the path unchanged. Every read and write of a
// slot's files goes through it, so a save replaces the file that a load read.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& path);

// When the campaign, ship class, aircraft and device files of a slot are taken from slot 000.
enum class SlotFallback : uint8_t {
  WHEN_MISSING,                 // the editors: the slot's file cannot be opened
  WHEN_SHORTER_THAN_TWO_BYTES,  // the game: a missing, empty or one-byte file
};

struct SlotReadResult {
  bool ok = false;
  bool fromSlot0 = false;  // the slot-000 file was read in place of the slot's own
  explicit operator bool() const { return ok; }
};

// Reads one file of a slot whole into the image (see ReadImageFile), falling back to the
// slot-000 file of the same folder for the files that have that fallback. On failure the
// image is cleared.
SlotReadResult ReadSlotFile(const std::filesystem::path& folder, DataFile file, int slot, std::span<uint8_t> image,
                            SlotFallback fallback = SlotFallback::WHEN_MISSING);

// Writes one file of a slot the way the editors save it: the image's marker byte is set to
// 0 first, then the image replaces the file atomically. False when the image is not the
// file's size, the slot is negative or the write fails (the old file is then left whole).
bool WriteSlotFile(const std::filesystem::path& folder, DataFile file, int slot, std::span<uint8_t> image);

// Writes the slot comment file: the comment's bytes, no line end, replaced atomically.
bool WriteSlotComment(const std::filesystem::path& folder, int slot, std::string_view comment);

// The same for a typed image (DeviceData, CampaignData, ...).
template <class Image>
SlotReadResult ReadSlotFile(const std::filesystem::path& folder, int slot, Image& image,
                            SlotFallback fallback = SlotFallback::WHEN_MISSING) {
  return ReadSlotFile(folder, Image::FILE, slot, image.Bytes(), fallback);
}
template <class Image>
bool WriteSlotFile(const std::filesystem::path& folder, int slot, Image& image) {
  return WriteSlotFile(folder, Image::FILE, slot, image.Bytes());
}
