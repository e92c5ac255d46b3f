#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

// Reads a file whole into an image of fixed size. A longer file is cut to the image; a
// shorter one fills the image's start and the rest becomes zero. When the file cannot be
// opened or read the image is cleared, so it never keeps bytes of an earlier file, and the
// result is false.
bool ReadImageFile(const std::filesystem::path& path, std::span<uint8_t> image);

// Replaces a file whole: the bytes go to a new file in the same folder, which is flushed to
// the disk and then renamed over the old one. Every step is checked; on failure the old file
// is left as it was, the temporary file is removed and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
