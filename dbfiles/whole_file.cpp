#include "dbfiles/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

bool ReadImageFile(const fs::path& path, std::span<uint8_t> image) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    std::fill(image.begin(), image.end(), uint8_t{0});
    return false;
  }
  const std::size_t read = std::fread(image.data(), 1, image.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    std::fill(image.begin(), image.end(), uint8_t{0});
    return false;
  }
  std::fill(image.begin() + static_cast<std::ptrdiff_t>(read), image.end(), uint8_t{0});
  return true;
}

namespace {

// Opens a file of a new, unused name beside the target, for writing.
std::FILE* OpenTemporaryBeside(const fs::path& target, fs::path& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += ".tmp" + std::to_string(random());
    // "x": fail rather than reuse a file that exists.
    if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  fs::path temporary;
  std::FILE* file = OpenTemporaryBeside(path, temporary);
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = ok && std::fflush(file) == 0;
  ok = ok && ::fsync(::fileno(file)) == 0;
  ok = (std::fclose(file) == 0) && ok;
  std::error_code error;
  if (ok) {
    fs::rename(temporary, path, error);
    ok = !error;
  }
  if (!ok) fs::remove(temporary, error);
  return ok;
}
