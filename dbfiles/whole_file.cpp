#include "dbfiles/whole_file.h"

#include <algorithm>
#include <array>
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
    if (fs::is_directory(target, error)) {
      errno = EISDIR;
      return false;
    }
    if (fs::is_regular_file(target, error) && fs::copy_file(target, name, error)) return true;
    errno = error == std::errc::file_exists ? EEXIST : (error ? error.value() : EIO);
    return false;
  });
}

}  // namespace

namespace {

int gStopAfterStepForTesting = -1;

// A name made beside a target by MakeBeside: the target's name, the tag, then digits.
bool IsMadeBeside(const std::string& name, const std::string& target, const char* tag) {
  const std::string start = target + tag;
  if (name.size() <= start.size() || name.compare(0, start.size(), start) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The commit record: one line per file, "temporary<TAB>target<TAB>kept" (kept is "-"
// when there was no old file), every name in the record's own folder.
bool WriteCommitRecord(const fs::path& record, const std::vector<fs::path>& temporaries,
                       std::span<const FileImage> files, const std::vector<fs::path>& kept) {
  std::string text;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].path.parent_path() != record.parent_path()) return false;
    text += temporaries[i].filename().string() + '\t' + files[i].path.filename().string() + '\t' +
            (kept[i].empty() ? std::string("-") : kept[i].filename().string()) + '\n';
  }
  const FileImage image{record, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())};
  fs::path temporary;
  if (!WriteBeside(image, temporary)) return false;
  std::error_code error;
  fs::rename(temporary, record, error);
  if (error) fs::remove(temporary, error);
  return !error;
}

bool StopHereForTesting(int step) { return gStopAfterStepForTesting == step; }

}  // namespace

void StopFileSetReplaceForTesting(int step) { gStopAfterStepForTesting = step; }

FileSetWrite ReplaceFilesTogether(std::span<const FileImage> files, const fs::path& commitRecord) {
  std::vector<fs::path> temporaries(files.size());
  std::vector<fs::path> kept(files.size());
  std::error_code error;
  errno = 0;
  bool recorded = false;
  const auto fail = [&](std::size_t failed, std::size_t replaced) {
    const int cause = error ? error.value() : errno;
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
    if (recorded) fs::remove(commitRecord, error);
    return FileSetWrite{false, failed, cause};
  };

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!WriteBeside(files[i], temporaries[i])) return fail(i, 0);
  }
  // Every old file is kept aside before the record is written, so that the record names
  // each file the renames may leave behind.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path& target = files[i].path;
    const fs::file_status old = fs::symlink_status(target, error);
    if (old.type() == fs::file_type::none) return fail(i, 0);  // cannot tell whether there is one
    if (fs::exists(old) && !KeepOldFile(target, kept[i])) return fail(i, 0);
  }
  if (StopHereForTesting(0)) return {false, 0};
  // From the record on, the set is finished even when the process dies: every new file
  // is whole on the disk, and the next load renames what the record says is left.
  if (!commitRecord.empty() && files.size() > 1) {
    if (!WriteCommitRecord(commitRecord, temporaries, files, kept)) return fail(0, 0);
    recorded = true;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (StopHereForTesting(static_cast<int>(i) + 1)) return {false, i};
    fs::rename(temporaries[i], files[i].path, error);
    if (error) return fail(i, i);
    temporaries[i].clear();
  }
  if (StopHereForTesting(static_cast<int>(files.size()) + 1)) return {false, files.size()};
  for (const fs::path& name : kept) {
    if (!name.empty()) fs::remove(name, error);
  }
  if (recorded) fs::remove(commitRecord, error);
  return {};
}

SetRecovery FinishInterruptedReplace(const fs::path& commitRecord, std::span<const fs::path> targets) {
  SetRecovery result = SetRecovery::NOTHING;
  std::error_code error;
  const fs::path folder = commitRecord.parent_path();
  if (std::FILE* file = std::fopen(commitRecord.c_str(), "rb")) {
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    // Only whole lines of three names in this folder are acted on; the record is written
    // whole before it takes its name, so anything else is not ours.
    std::vector<std::array<std::string, 3>> lines;
    bool wellFormed = true;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      if (end == std::string::npos) {
        wellFormed = false;
        break;
      }
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      const std::size_t first = line.find('\t');
      const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
      if (second == std::string::npos) {
        wellFormed = false;
        break;
      }
      std::array<std::string, 3> names{line.substr(0, first), line.substr(first + 1, second - first - 1),
                                       line.substr(second + 1)};
      for (const std::string& name : names) {
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") wellFormed = false;
      }
      if (!IsMadeBeside(names[0], names[1], ".tmp")) wellFormed = false;
      if (names[2] != "-" && !IsMadeBeside(names[2], names[1], ".old")) wellFormed = false;
      lines.push_back(std::move(names));
    }
    if (wellFormed) {
      for (const auto& [temporary, target, old] : lines) {
        if (fs::exists(fs::symlink_status(folder / temporary, error))) fs::rename(folder / temporary, folder / target, error);
        if (old != "-") fs::remove(folder / old, error);
      }
      result = SetRecovery::FINISHED;
    }
    fs::remove(commitRecord, error);
    if (result == SetRecovery::NOTHING) result = SetRecovery::CLEANED;
  }
  // Temporaries and kept-aside files of a save that died before its record, or of the
  // record itself, are removed; the files they stand beside are whole.
  std::vector<std::string> names;
  for (const fs::path& target : targets) names.push_back(target.filename().string());
  names.push_back(commitRecord.filename().string());
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    for (const std::string& name : names) {
      if (!IsMadeBeside(entry, name, ".tmp") && !IsMadeBeside(entry, name, ".old")) continue;
      std::error_code removeError;
      if (fs::remove(it->path(), removeError) && result == SetRecovery::NOTHING) result = SetRecovery::CLEANED;
      break;
    }
  }
  return result;
}

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  const FileImage file{path, bytes};
  return ReplaceFilesTogether(std::span<const FileImage>(&file, 1)).ok;
}
