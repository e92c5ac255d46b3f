#include "dbfiles/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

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

// Makes a file under a new name beside the target (target + tag + a random number): make
// creates it under the name it is given and fails with errno EEXIST when the name is
// taken. On failure `made` is left empty, so nothing of another owner is ever removed.
template <class Make>
bool MakeBeside(const fs::path& target, const char* tag, fs::path& made, Make make) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = target;
    made += tag + std::to_string(random());
    if (make(made)) return true;
    if (errno != EEXIST) break;
  }
  made.clear();
  return false;
}

bool WriteBeside(const FileImage& file, fs::path& temporary) {
  std::FILE* stream = nullptr;
  // "x": fail rather than reuse a file that exists.
  if (!MakeBeside(file.path, ".tmp", temporary, [&stream](const fs::path& name) {
        stream = std::fopen(name.c_str(), "wbx");
        return stream != nullptr;
      })) {
    return false;
  }
  bool ok = std::fwrite(file.bytes.data(), 1, file.bytes.size(), stream) == file.bytes.size();
  ok = ok && std::fflush(stream) == 0;
  ok = ok && ::fsync(::fileno(stream)) == 0;
  return (std::fclose(stream) == 0) && ok;
}

// Keeps the old file under a second name until its successor is in place: a hard link,
// or a copy on a disk without them. A folder in the file's place is neither.
bool KeepOldFile(const fs::path& target, fs::path& kept) {
  return MakeBeside(target, ".old", kept, [&target](const fs::path& name) {
    if (::link(target.c_str(), name.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    std::error_code error;
    if (fs::is_regular_file(target, error) && fs::copy_file(target, name, error)) return true;
    errno = error == std::errc::file_exists ? EEXIST : EIO;
    return false;
  });
}

}  // namespace

FileSetWrite ReplaceFilesTogether(std::span<const FileImage> files) {
  std::vector<fs::path> temporaries(files.size());
  std::vector<fs::path> kept(files.size());
  std::error_code error;
  const auto fail = [&](std::size_t failed, std::size_t replaced) {
    // The newest first, so that every name ends as it began.
    for (std::size_t i = replaced; i-- > 0;) {
      if (kept[i].empty()) {
        fs::remove(files[i].path, error);
      } else {
        fs::rename(kept[i], files[i].path, error);
        if (!error) kept[i].clear();
      }
    }
    for (const fs::path& name : temporaries) {
      if (!name.empty()) fs::remove(name, error);
    }
    for (const fs::path& name : kept) {
      if (!name.empty()) fs::remove(name, error);
    }
    return FileSetWrite{false, failed};
  };

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!WriteBeside(files[i], temporaries[i])) return fail(i, 0);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path& target = files[i].path;
    const fs::file_status old = fs::symlink_status(target, error);
    if (old.type() == fs::file_type::none) return fail(i, i);  // cannot tell whether there is one
    if (fs::exists(old) && !KeepOldFile(target, kept[i])) return fail(i, i);
    fs::rename(temporaries[i], target, error);
    if (error) return fail(i, i);
    temporaries[i].clear();
  }
  for (const fs::path& name : kept) {
    if (!name.empty()) fs::remove(name, error);
  }
  return {};
}

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  const FileImage file{path, bytes};
  return ReplaceFilesTogether(std::span<const FileImage>(&file, 1)).ok;
}
