#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/formatter.h"

// Whole-file operations used by all file code. Paths may use either separator and
// are matched case-insensitively where the exact name does not exist.

// Size of the file in bytes, or -1 when it cannot be opened for reading (also for a
// file too large to count in 32 bits).
int32_t GetFileLength(const char* path);

// Reads the whole file. Into `buffer` when one is given (the caller has made sure it
// holds the whole file); otherwise into a new buffer of exactly the file's length,
// from the system heap (release with std::free) when useSystemHeap is true, else
// from the memory pool (release with FreeHeapBlock). Returns the buffer, or nullptr
// when the file is missing or empty, cannot be read whole, or no buffer can be had;
// a buffer taken here is released again on failure. A file that grows while it is
// read gives its first GetFileLength bytes.
void* ReadWholeFile(const char* path, void* buffer, bool useSystemHeap);

// The path as it is on disk: separators made '/', and each name that does not exist
// as written matched case-insensitively in its folder. For files the caller opens
// itself.
std::string ResolveFilePath(const std::string& path);

// Replaces the file with byteCount bytes. The old file is replaced only once the new
// content is safely on disk, so a failure leaves it whole. Returns byteCount, or -1
// on any failure.
int32_t WriteWholeFile(const char* path, const void* buffer, int32_t byteCount);

// Data folders. The data folder holds the marker file; below it lie sub-folders,
// each known by a folder kind. Paths are joined with '/'; names may be written with
// either separator.

constexpr int32_t MAX_FOLDER_KINDS = 16;
constexpr int32_t MAX_DATA_FOLDER_NAMES = 10;
constexpr int32_t MAX_DATA_FOLDER_NAME_LENGTH = 299;
constexpr int32_t DATA_FOLDER_BUFFER_SIZE = 300;  // what FindDataFolderOnDrives writes into

struct FolderTableEntry {
  char subFolder[512];
  int32_t kind;
};

struct FolderTable {
  int32_t count;
  FolderTableEntry entries[MAX_FOLDER_KINDS];
};

// The table in force (kept by reference), or null until the first use installs the
// engine's default: kinds 0-5 = "dat", "dat\art", "dat\video", "dat\sound",
// "dat\3d", "dat\save".
extern const FolderTable* gFolderTable;
extern std::string gBaseFolder;        // the data folder; empty until found
extern std::string gSecondBaseFolder;  // where a file missing from the first is looked for

// Installs a folder-kind table; it must live for the whole run. Null puts the
// default back.
void SetFolderTable(const FolderTable* table);
// Sets both data folders; null makes a folder empty.
void SetBaseFolders(const char* base, const char* second);

// True, with the working directory made the data folder, when the marker file lies
// in the working directory's sub-folder of the table's first entry with a length
// above 0; otherwise false and nothing changes.
bool FindDataFolder(const char* markerName);

// The search list of FindDataFolderOnDrives: up to 10 folder names of at most 299
// characters, tried in the order added. False when the list is full or the name too
// long.
bool AddDataFolderName(const char* name);
void ClearDataFolderNames();
// The marker file that identifies the data folder; false when 300 or more characters.
bool SetDataFolderName(const char* markerName);
// Tries the search list's names as folders below the filesystem root, in order; the
// first that holds the marker file with a length above 0 is written into out (which
// holds DATA_FOLDER_BUFFER_SIZE bytes) as the path found on disk. Out is an empty
// string when none does. Returns out.
char* FindDataFolderOnDrives(char* out);

// Room callers give BuildDataPath for a path.
constexpr int32_t DATA_PATH_SIZE = 1024;

// Builds data folder / the kind's sub-folder / the formatted file name (a kind not in
// the table takes the first entry). Unless noFallback is set, a file that is missing
// or empty there is looked for under the second data folder, when one is set, and
// that path is given instead. The path is written into out only when it is shorter
// than outSize; otherwise out is left as it was.
void BuildDataPathV(char* out, int32_t outSize, int32_t kind, bool noFallback, const char* format, FormatArgs args);
template <typename... Args>
void BuildDataPath(char* out, int32_t outSize, int32_t kind, bool noFallback, const char* format,
                   const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  BuildDataPathV(out, outSize, kind, noFallback, format, list);
}
