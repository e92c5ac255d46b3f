#pragma once
// How the fuzz targets read their input: pieces cut at a separator, one per file a
// target writes, and patches written over a base file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using FuzzBytes = std::span<const uint8_t>;

// Plain text, so that seeds made of text files stay readable.
inline constexpr std::string_view FUZZ_PIECE_SEPARATOR = "\n--8<--\n";

// The input cut at each separator into at most maxPieces pieces; the last piece takes
// the rest, separators and all.
std::vector<FuzzBytes> SplitFuzzInput(FuzzBytes input, size_t maxPieces);

// Takes one patch off the input's front and writes it over the target: three bytes of
// offset (little-endian, taken modulo the target's size), one byte of length and that
// many bytes, cut at the end of the input or of the target. False, with nothing taken,
// when fewer than four bytes are left or the target is empty. The bytes written are
// target[offset, offset + length).
struct FuzzPatch {
  size_t offset = 0;
  size_t length = 0;
};
bool TakeFuzzPatch(FuzzBytes& input, std::span<uint8_t> target, FuzzPatch* taken = nullptr);

// Writes the bytes, then `more`, as the whole file, plainly: the loaders read what is there, and a
// run needs no flush to the disk. A file that cannot be written ends the run.
void WriteFuzzFile(const std::filesystem::path& path, FuzzBytes bytes, FuzzBytes more = {});

// Sends the run's temporary folders to memory (/dev/shm) unless TMPDIR names a place:
// a file written and read for every input costs an inode and a sync on a disk, many
// times what the target itself costs. Called before the first temporary folder is
// made, as a static's initializer; returns true.
bool KeepTempFilesInMemory();

// The name with its letters in capitals, as a folder copied from a disk that ignores
// letter case may hold it.
std::string InCapitals(std::string name);
