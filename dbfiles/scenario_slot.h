#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dbfiles/data_file.h"
#include "dbfiles/whole_file.h"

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
  WHEN_SHORTER_THAN_TWO_BYTES,  // the game: a missing, empty or one-byte file (never one that fails to read)
};

struct SlotReadResult {
  bool ok = false;
  bool fromSlot0 = false;  // the slot-000 file was read in place of the slot's own
  std::uintmax_t length = 0;  // the length of the file read, when ok
  // Whether the file read was not its image's length (a short one reads as zeros past
  // its end, a long one is cut).
  bool WrongLength(std::size_t imageSize) const { return ok && length != imageSize; }
  explicit operator bool() const { return ok; }
};

// Reads one file of a slot whole into the image (see ReadImageFile), falling back to the
// slot-000 file of the same folder for the files that have that fallback. On failure the
// image is cleared.
SlotReadResult ReadSlotFile(const std::filesystem::path& folder, DataFile file, int slot, std::span<uint8_t> image,
                            SlotFallback fallback = SlotFallback::WHEN_MISSING);

// One data file of a slot to be written, and its image.
struct SlotImage {
  DataFile file;
  std::span<uint8_t> bytes;
};

struct SlotWrite {
  bool ok = false;
  // When not ok: the data file that could not be written; none for the comment file.
  std::optional<DataFile> failedFile;
  int errorNumber = 0;  // when not ok: why, as errno
  explicit operator bool() const { return ok; }
};

// Writes data files of a slot, and its comment file when a comment is given, the way the
// editors save them: each image's marker byte is set to 0 first, the comment is its bytes
// with no line end, and either every file is replaced or none is (ReplaceFilesTogether).
// Fails, writing nothing, when an image is not its file's size or the slot is negative.
SlotWrite WriteSlotFiles(const std::filesystem::path& folder, int slot, std::span<const SlotImage> images,
                         std::optional<std::string_view> comment = std::nullopt);

// The commit record of a slot's save (see ReplaceFilesTogether).
std::filesystem::path SlotSaveRecordPath(const std::filesystem::path& folder, int slot);
// Run before a slot is read: finishes a save of the slot that was killed during its
// renames and removes what a killed save left beside the slot's files.
SetRecovery FinishInterruptedSlotSave(const std::filesystem::path& folder, int slot);
// "zqs040.dat is 1,000 bytes long, not 2,460,000", for a file read at the wrong length.
std::string WrongLengthText(DataFile file, int slot, const SlotReadResult& read);
// What to tell the user about such a recovery; empty for NOTHING.
std::string InterruptedSaveText(SetRecovery recovery, int slot);

// The same for one data file, or for the comment file alone.
bool WriteSlotFile(const std::filesystem::path& folder, DataFile file, int slot, std::span<uint8_t> image);
bool WriteSlotComment(const std::filesystem::path& folder, int slot, std::string_view comment);

// The comment file as a set of files replaced together takes it.
FileImage SlotCommentImage(const std::filesystem::path& folder, int slot, std::string_view comment);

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
