/*
 * Reads, sizes and writes whole files through the platform layer and builds the paths of the
 * game's data files. A path is a base folder, the sub-folder that the folder table gives for a
 * kind, and a file name, put together by JoinDataPath. The base folders, the table and the drive
 * search list are shared globals, so they must be set before the calls that build on them.
 */
#include "engine/data_paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/memory_pool.h"
#include "platform/files.h"

namespace fs = std::filesystem;

const FolderTable* gFolderTable = nullptr;
std::string gBaseFolder;
std::string gSecondBaseFolder;

namespace {

const FolderTable DEFAULT_FOLDER_TABLE = {
    6,
    {{"dat", 0}, {"dat\\art", 1}, {"dat\\video", 2}, {"dat\\sound", 3}, {"dat\\3d", 4}, {"dat\\save", 5}},
};

std::vector<std::string> gDataFolderNames;
std::string gDataFolderMarker;

// Installs the default on first use, so SetFolderTable(nullptr) takes effect at the next lookup.
const FolderTable& FolderTableInForce() {
  if (gFolderTable == nullptr) gFolderTable = &DEFAULT_FOLDER_TABLE;
  return *gFolderTable;
}

// The sub-folder of a kind; the first entry's for a kind the table lacks.
std::string SubFolderOf(int32_t kind) {
  const FolderTable& table = FolderTableInForce();
  // The count is kept to the array's size, so a table claiming more than 16 entries is not read
  // past its end.
  const int32_t count = std::clamp(table.count, 0, MAX_FOLDER_KINDS);
  if (count == 0) return "";
  const FolderTableEntry* entry = &table.entries[0];
  for (int32_t i = 0; i < count; ++i) {
    if (table.entries[i].kind == kind) {
      entry = &table.entries[i];
      break;
    }
  }
  // strnlen stops at the field's 512 bytes, since a name that fills the field has no terminator.
  return std::string(entry->subFolder, strnlen(entry->subFolder, sizeof entry->subFolder));
}

// A name below a folder: '/' separators, and no leading separator, so that it can
// never turn into a path from the root.
fs::path BelowFolder(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  size_t first = name.find_first_not_of('/');
  return fs::path(first == std::string::npos ? std::string() : name.substr(first));
}

// Base "/game", sub-folder "dat\art" and name "\a.bin" give "/game/dat/art/a.bin". An empty base
// gives a path relative to the working directory.
std::string JoinDataPath(const std::string& base, const std::string& subFolder, const std::string& name) {
  fs::path path(base);
  if (!subFolder.empty()) path /= BelowFolder(subFolder);
  path /= BelowFolder(name);
  return path.generic_string();
}

}  // namespace

int32_t GetFileLength(const char* path) {
  if (path == nullptr) return -1;
  int64_t length = GetPlatformFileLength(path);
  // A length beyond 32 bits would reach callers cut or negative and size a buffer
  // smaller than the read that follows.
  if (length < 0 || length > INT32_MAX) return -1;
  return static_cast<int32_t>(length);
}

void* ReadWholeFile(const char* path, void* buffer, bool useSystemHeap) {
  int32_t length = GetFileLength(path);
  if (length <= 0) return nullptr;
  void* target = buffer;
  if (target == nullptr) {
    target = useSystemHeap ? std::malloc(static_cast<size_t>(length)) : AllocHeapBytes(length);
    if (target == nullptr) return nullptr;
  }
  // A short read counts as failure. Only a buffer taken here is then released, by the partner of
  // the allocator that gave it; the caller's own buffer stays the caller's.
  if (ReadPlatformFile(path, target, length) == length) return target;
  if (buffer == nullptr) {
    if (useSystemHeap) {
      std::free(target);
    } else {
      FreeHeapBlock(target);
    }
  }
  return nullptr;
}

int32_t WriteWholeFile(const char* path, const void* buffer, int32_t byteCount) {
  // A null buffer is accepted only together with a count of 0.
  if (path == nullptr || byteCount < 0 || (buffer == nullptr && byteCount > 0)) return -1;
  return WritePlatformFileReplacing(path, buffer, byteCount) ? byteCount : -1;
}

std::string ResolveFilePath(const std::string& path) { return ResolvePlatformPath(path); }

void SetFolderTable(const FolderTable* table) { gFolderTable = table; }

void SetBaseFolders(const char* base, const char* second) {
  gBaseFolder = base != nullptr ? base : "";
  gSecondBaseFolder = second != nullptr ? second : "";
}

bool FindDataFolder(const char* markerName) {
  if (markerName == nullptr) return false;
  // With the error code, an unreadable working directory gives false instead of an exception.
  std::error_code ec;
  const fs::path workingFolder = fs::current_path(ec);
  if (ec) return false;
  // With the default table and working directory "/game", the marker "m.bin" is looked for as
  // "/game/dat/m.bin".
  const std::string marker = JoinDataPath(workingFolder.string(), SubFolderOf(FolderTableInForce().entries[0].kind),
                                          markerName);
  if (GetFileLength(marker.c_str()) <= 0) return false;
  gBaseFolder = workingFolder.string();
  return true;
}

bool AddDataFolderName(const char* name) {
  if (name == nullptr || gDataFolderNames.size() >= static_cast<size_t>(MAX_DATA_FOLDER_NAMES) ||
      std::strlen(name) > static_cast<size_t>(MAX_DATA_FOLDER_NAME_LENGTH)) {
    return false;
  }
  gDataFolderNames.emplace_back(name);
  return true;
}

void ClearDataFolderNames() { gDataFolderNames.clear(); }

bool SetDataFolderName(const char* markerName) {
  if (markerName == nullptr || std::strlen(markerName) > static_cast<size_t>(MAX_DATA_FOLDER_NAME_LENGTH)) return false;
  gDataFolderMarker = markerName;
  return true;
}

char* FindDataFolderOnDrives(char* out) {
  if (out == nullptr) return nullptr;
  out[0] = '\0';
  std::vector<std::string> names;
  for (const std::string& name : gDataFolderNames) {
    char formatted[FORMAT_LIMIT] = "";
    // The name is passed as an argument, not as the format, so a percent sign in it is not taken
    // for a directive.
    FormatString(formatted, "%s", name);
    names.emplace_back(formatted);
  }
  std::optional<std::string> found = FindPlatformFolderWithFile("/", names, gDataFolderMarker);
  // The path must leave room for its terminator: 299 characters fit, and a longer path leaves out
  // empty.
  if (found && found->size() < static_cast<size_t>(DATA_FOLDER_BUFFER_SIZE)) {
    std::memcpy(out, found->c_str(), found->size() + 1);
  }
  return out;
}

void BuildDataPathV(char* out, int32_t outSize, int32_t kind, bool noFallback, const char* format, FormatArgs args) {
  char name[FORMAT_LIMIT] = "";
  if (format != nullptr) FormatStringV(name, format, args);
  const std::string subFolder = SubFolderOf(kind);
  std::string path = JoinDataPath(gBaseFolder, subFolder, name);
  // The second path is not checked itself: a file missing from both folders comes back as the path
  // under the second one.
  if (!gSecondBaseFolder.empty() && !noFallback && GetFileLength(path.c_str()) <= 0) {
    path = JoinDataPath(gSecondBaseFolder, subFolder, name);
  }
  // A path of 10 characters needs an outSize of at least 11, the last byte being the terminator.
  if (out != nullptr && outSize > 0 && path.size() < static_cast<size_t>(outSize)) {
    std::memcpy(out, path.c_str(), path.size() + 1);
  }
}
