/*
 * Turns raw fuzz input into pieces, patches written in place and whole files. Pieces are views
 * into the caller's bytes, so they last only as long as the input does. Taking a patch moves the
 * front of the input forward, which lets a caller loop until it gets false.
 */
#include "fuzz/fuzz_input.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

std::vector<FuzzBytes> SplitFuzzInput(FuzzBytes input, size_t maxPieces) {
  std::vector<FuzzBytes> pieces;
  // One place is kept for the rest: with maxPieces 3 at most two cuts are made, and with 0 the
  // result is empty.
  while (pieces.size() + 1 < maxPieces && !input.empty()) {
    // memmem, so that libFuzzer sees the separator it is looking for.
    const void* found = memmem(input.data(), input.size(), FUZZ_PIECE_SEPARATOR.data(), FUZZ_PIECE_SEPARATOR.size());
    if (found == nullptr) break;
    const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(found) - input.data());
    pieces.push_back(input.first(length));
    input = input.subspan(length + FUZZ_PIECE_SEPARATOR.size());
  }
  if (maxPieces > 0) pieces.push_back(input);
  return pieces;
}

bool TakeFuzzPatch(FuzzBytes& input, std::span<uint8_t> target, FuzzPatch* taken) {
  if (input.size() < 4 || target.empty()) return false;
  const size_t offset = (input[0] | input[1] << 8 | input[2] << 16) % target.size();
  // With a target of 10 bytes, offset 8 and length 5, two bytes are written and the other three
  // begin the next patch.
  const size_t length = std::min({size_t{input[3]}, input.size() - 4, target.size() - offset});
  std::memcpy(target.data() + offset, input.data() + 4, length);
  input = input.subspan(4 + length);
  if (taken != nullptr) *taken = {offset, length};
  return true;
}

void WriteFuzzFile(const std::filesystem::path& path, FuzzBytes bytes, FuzzBytes more) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  auto put = [file](FuzzBytes part) { return part.empty() || std::fwrite(part.data(), 1, part.size(), file) == part.size(); };
  const bool written = put(bytes) && put(more);
  // Buffered bytes may fail to reach the file only at the close, so its result counts too.
  if (!written || std::fclose(file) != 0) std::abort();
}

bool KeepTempFilesInMemory() {
  constexpr const char* MEMORY_FOLDER = "/dev/shm";
  std::error_code error;
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(MEMORY_FOLDER, error) &&
      ::access(MEMORY_FOLDER, W_OK | X_OK) == 0) {
    ::setenv("TMPDIR", MEMORY_FOLDER, 0);
  }
  return true;
}

std::string InCapitals(std::string name) {
  for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}
