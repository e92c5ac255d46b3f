/*
 * Turns a folder, a slot number and a DataFile into paths, and reads, writes and recovers a slot's
 * files through them. Reads pick between the slot's own file and slot 000's, and report which one
 * was used. Data and comment saves meet in WriteSlotFiles, which hands one set to
 * ReplaceFilesTogether with the slot's commit record. FinishInterruptedSlotSave looks for that
 * same record, so it has to run before the slot is read.
 */
#include "dbfiles/scenario_slot.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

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

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The game counts a file of under two bytes as missing.
bool IsShorterThanTwoBytes(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  // A missing file makes file_size report an error, so it counts as short too.
  return error || size < 2;
}

}  // namespace

fs::path FindFileIgnoringCase(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as the file
  // itself. The empty path of a negative slot is returned here as well.
  if (path.empty() || fs::exists(fs::symlink_status(path, error))) return path;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string name = path.filename().string();
  std::optional<std::string> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    // Directory order is unspecified, so the smallest name is kept: of "Zqa007.dat" and
    // "ZQA007.DAT" the second wins, as 'Q' sorts before 'q'.
    if (EqualIgnoringCase(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found ? path.parent_path() / *found : path;
}

SlotReadResult ReadSlotFile(const fs::path& folder, DataFile file, int slot, std::span<uint8_t> image,
                            SlotFallback fallback) {
  if (slot < 0) {
    std::fill(image.begin(), image.end(), uint8_t{0});
    return {};
  }
  const fs::path own = FindFileIgnoringCase(SlotFilePath(folder, file, slot));
  // Slot 0 is itself the fallback, so it has nowhere further to go.
  const bool canFallBack = InfoOf(file).fallsBackToSlot0 && slot != 0;
  const auto lengthOf = [](const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? std::uintmax_t{0} : size;
  };
  const auto readSlot0 = [&] {
    const fs::path path = FindFileIgnoringCase(SlotFilePath(folder, file, 0));
    const bool ok = ReadImageFile(path, image);
    return SlotReadResult{ok, true, ok ? lengthOf(path) : 0};
  };
  // Tested before the read, because ReadImageFile accepts an empty or one-byte file and pads it
  // with zeros.
  if (canFallBack && fallback == SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES && IsShorterThanTwoBytes(own)) {
    return readSlot0();
  }
  if (ReadImageFile(own, image)) return {true, false, lengthOf(own)};
  // The game takes slot 000's file only in place of a short one: a file of its own that
  // will not read is a fault of the slot, not a reason to mix in another slot's records.
  if (!canFallBack || fallback == SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES) return {};
  // Only the editors' rule gets here, after the slot's own file could not be opened or read; the
  // cleared image is filled again from slot 000.
  return readSlot0();
}

FileImage SlotCommentImage(const fs::path& folder, int slot, std::string_view comment) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(comment.data());
  return {FindFileIgnoringCase(SlotCommentPath(folder, slot)), std::span<const uint8_t>(bytes, comment.size())};
}

SlotWrite WriteSlotFiles(const fs::path& folder, int slot, std::span<const SlotImage> images,
                         std::optional<std::string_view> comment) {
  // Every size is checked before the second loop clears a marker, so a rejected call leaves all
  // the images as they were. With a negative slot the first image's file is reported; a call with
  // no images falls through to the next check.
  for (const SlotImage& image : images) {
    if (slot < 0 || image.bytes.size() != InfoOf(image.file).fileSize) return {false, image.file};
  }
  if (slot < 0) return {false, std::nullopt};
  std::vector<FileImage> files;
  for (const SlotImage& image : images) {
    // This changes the caller's own image, and the byte stays 0 even when the write then fails.
    image.bytes[InfoOf(image.file).markerOffset] = 0;
    files.push_back({FindFileIgnoringCase(SlotFilePath(folder, image.file, slot)), image.bytes});
  }
  if (comment) files.push_back(SlotCommentImage(folder, slot, *comment));
  const FileSetWrite written = ReplaceFilesTogether(files, SlotSaveRecordPath(folder, slot));
  if (written) return {true, std::nullopt};
  // The comment was added after the images, so with three images index 3 means the comment file. A
  // commit record that cannot be written is reported as index 0.
  if (written.failedFile < images.size()) return {false, images[written.failedFile].file, written.errorNumber};
  return {false, std::nullopt, written.errorNumber};
}

bool WriteSlotFile(const fs::path& folder, DataFile file, int slot, std::span<uint8_t> image) {
  const SlotImage one{file, image};
  return WriteSlotFiles(folder, slot, std::span<const SlotImage>(&one, 1)).ok;
}

bool WriteSlotComment(const fs::path& folder, int slot, std::string_view comment) {
  // A set of one file gets no commit record, since a single rename leaves nothing half replaced.
  return WriteSlotFiles(folder, slot, {}, comment).ok;
}

fs::path SlotSaveRecordPath(const fs::path& folder, int slot) {
  if (slot < 0) return {};
  char name[32];
  std::snprintf(name, sizeof name, "slot%03d.saving", slot);
  return folder / name;
}

SetRecovery FinishInterruptedSlotSave(const fs::path& folder, int slot) {
  if (slot < 0 || folder.empty()) return SetRecovery::NOTHING;
  std::vector<fs::path> targets;
  // All the data files are listed, even if the save covered fewer, because leftovers are
  // recognised by their target's name. The lookup gives the spelling on disk, which the save also
  // used to name its temporaries.
  for (const DataFileInfo& info : DATA_FILES) targets.push_back(FindFileIgnoringCase(SlotFilePath(folder, info.file, slot)));
  targets.push_back(FindFileIgnoringCase(SlotCommentPath(folder, slot)));
  return FinishInterruptedReplace(SlotSaveRecordPath(folder, slot), targets);
}

namespace {

std::string WithThousands(std::uintmax_t value) {
  std::string digits = std::to_string(value);
  // Works from the right so that earlier positions do not shift: 2460000 gets commas at 4 and then
  // 1, giving "2,460,000". Stopping at 0 keeps "100" free of a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

}  // namespace

std::string WrongLengthText(DataFile file, int slot, const SlotReadResult& read) {
  return SlotFileName(file, read.fromSlot0 ? 0 : slot) + " is " + WithThousands(read.length) + " bytes long, not " +
         WithThousands(InfoOf(file).fileSize);
}

std::string InterruptedSaveText(SetRecovery recovery, int slot) {
  char text[160];
  switch (recovery) {
    case SetRecovery::FINISHED:
      std::snprintf(text, sizeof text, "The last save of slot %03d was interrupted; it has now been finished.", slot);
      return text;
    case SetRecovery::CLEANED:
      std::snprintf(text, sizeof text,
                    "The last save of slot %03d was interrupted before it changed any file; its leftover "
                    "temporary files were removed.",
                    slot);
      return text;
    case SetRecovery::NOTHING:
      break;
  }
  return {};
}
