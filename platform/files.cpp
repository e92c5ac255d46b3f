#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` but for letter case; the first in
// name order so that the choice does not depend on the order of the folder.
std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  std::optional<std::string> found;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualIgnoringCase(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

int OpenForReading(const std::string& path) {
  int fd;
  do {
    fd = ::open(ResolvePlatformPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, const uint8_t* bytes, int64_t count) {
  while (count > 0) {
    size_t chunk = static_cast<size_t>(std::min<int64_t>(count, 1 << 30));
    ssize_t written = ::write(fd, bytes, chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

// The file-creation mask, read without setting it where the kernel shows it: setting
// it, even only to put it back, races with another thread writing a file meanwhile
// and can leave the mask cleared for good.
mode_t FileCreationMask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  static const mode_t mask = [] {
    const mode_t kept = ::umask(0);
    ::umask(kept);
    return kept;
  }();
  return mask;
}

mode_t NewFileMode() { return 0666 & ~FileCreationMask(); }

}  // namespace

std::string ResolvePlatformPath(const std::string& path) {
  std::string normal = path;
  std::replace(normal.begin(), normal.end(), '\\', '/');
  if (normal.empty() || Exists(normal)) return normal;

  std::string resolved = normal[0] == '/' ? "/" : "";
  bool searching = true;
  size_t start = 0;
  while (start <= normal.size()) {
    size_t slash = normal.find('/', start);
    if (slash == std::string::npos) slash = normal.size();
    std::string component = normal.substr(start, slash - start);
    start = slash + 1;
    if (component.empty()) continue;
    std::string exact = Join(resolved, component);
    if (searching && component != "." && component != ".." && !Exists(exact)) {
      std::optional<std::string> match = FindNameIgnoringCase(resolved, component);
      // Windows drops trailing blanks and dots from a name, so a file listed as "a.bmp "
      // was stored as "a.bmp" on the disk the data came from.
      const size_t kept = component.find_last_not_of(" .");
      if (!match && kept != std::string::npos && kept + 1 < component.size()) {
        const std::string trimmed = component.substr(0, kept + 1);
        match = Exists(Join(resolved, trimmed)) ? std::optional<std::string>(trimmed)
                                                : FindNameIgnoringCase(resolved, trimmed);
      }
      if (match) {
        exact = Join(resolved, *match);
      } else {
        searching = false;  // nothing below a missing folder can exist
      }
    }
    resolved = exact;
  }
  if (normal.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

int64_t GetPlatformFileLength(const std::string& path) {
  int fd = OpenForReading(path);
  if (fd < 0) return -1;
  struct stat st;
  int64_t length = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) length = st.st_size;
  ::close(fd);
  return length;
}

bool DoesPlatformFileExist(const std::string& path) {
  struct stat st;
  return ::stat(ResolvePlatformPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DoesPlatformFolderExist(const std::string& path) {
  struct stat st;
  return ::stat(ResolvePlatformPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t ReadPlatformFile(const std::string& path, void* buffer, int64_t count) {
  if (count < 0 || (buffer == nullptr && count > 0)) return -1;
  int fd = OpenForReading(path);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  int64_t total = 0;
  while (total < count) {
    size_t chunk = static_cast<size_t>(std::min<int64_t>(count - total, 1 << 30));
    ssize_t got = ::read(fd, bytes + total, chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return -1;
    }
    if (got == 0) break;
    total += got;
  }
  ::close(fd);
  return total;
}

bool WritePlatformFileReplacing(const std::string& path, const void* bytes, int64_t count) {
  if (path.empty() || count < 0 || (bytes == nullptr && count > 0)) return false;
  std::string target = ResolvePlatformPath(path);
  if (target.back() == '/') return false;
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  std::string temporary = Join(folder, "." + name + ".XXXXXX");
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;

  // Keep the old file's permissions; a new file gets the usual ones.
  struct stat old;
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, static_cast<const uint8_t*>(bytes), count) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable; the file is already in place if this fails.
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

std::optional<std::string> FindPlatformFolderWithFile(const std::string& root,
                                                      const std::vector<std::string>& folderNames,
                                                      const std::string& markerName) {
  for (const std::string& name : folderNames) {
    std::string normal = name;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    // The names are paths from the root, whether or not they begin with a separator.
    size_t first = normal.find_first_not_of('/');
    normal = first == std::string::npos ? "" : normal.substr(first);
    std::string folder = normal.empty() ? root : Join(root, normal);
    if (GetPlatformFileLength(Join(folder, markerName)) > 0) {
      std::string found = ResolvePlatformPath(folder);
      while (found.size() > 1 && found.back() == '/') found.pop_back();
      return found;
    }
  }
  return std::nullopt;
}
