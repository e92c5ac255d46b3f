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
  explicit operator bool() const { return ok; }
};

// Replaces a set of files whose contents belong together, all or none. Every file's bytes
// go to a new file beside it, flushed to the disk; only when all are written are they
// renamed over the old files, one by one, each old file kept aside until the last rename.
// On any failure the old files are put back, every new and kept-aside file is removed, and
// the result names the first file that failed. Every step is checked.
FileSetWrite ReplaceFilesTogether(std::span<const FileImage> files);

// The same for one file.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
