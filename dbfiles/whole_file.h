#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

// Reads a file whole into an image of fixed size. A longer file is cut to the image; a
// shorter one fills the image's start and the rest becomes zero. When the file cannot be
// opened or read the image is cleared, so it never keeps bytes of an earlier file, and the
// result is false.
bool ReadImageFile(const std::filesystem::path& path, std::span<uint8_t> image);

// One file of a set that is replaced whole: where it goes and what it will hold.
struct FileImage {
  std::filesystem::path path;
  std::span<const uint8_t> bytes;
};

struct FileSetWrite {
  bool ok = true;
  std::size_t failedFile = 0;  // when not ok: the index of the file that could not be written
  int errorNumber = 0;         // when not ok: the errno of the step that failed
  explicit operator bool() const { return ok; }
};

// Replaces a set of files whose contents belong together, all or none. Every file's bytes
// go to a new file beside it, flushed to the disk; only when all are written are they
// renamed over the old files, one by one, each old file kept aside until the last rename.
// On any failure the old files are put back, every new and kept-aside file is removed, and
// the result names the first file that failed. Every step is checked.
//
// With a commit record (a path in the files' folder) the set also survives the process
// being killed: the record is written once every new file is whole on the disk and
// before the first rename, and removed after the last; FinishInterruptedReplace, run
// before the set is next read, finishes the renames from it.
FileSetWrite ReplaceFilesTogether(std::span<const FileImage> files,
                                  const std::filesystem::path& commitRecord = {});

enum class SetRecovery : uint8_t {
  NOTHING,   // no save was interrupted
  FINISHED,  // a save killed during its renames was finished from its record
  CLEANED,   // a save killed before its renames left files that were removed
};

// Finishes a set replace that a kill interrupted, from its commit record, and removes the
// temporary and kept-aside files that such a replace leaves beside the targets.
SetRecovery FinishInterruptedReplace(const std::filesystem::path& commitRecord,
                                     std::span<const std::filesystem::path> targets);

// Tests only: the next replaces stop where a kill would, without any clean-up: at step 0
// with every new file written and every old file kept aside, at step k after k - 1
// renames with the record written, at the file count + 1 after the last rename. -1 runs
// them whole.
void StopFileSetReplaceForTesting(int step);

// The same for one file.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
