#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// File access in the game's terms. Every path may use '/' or '\\' as separator, and
// a path component that does not exist exactly is matched case-insensitively in its
// folder, so a data folder copied from a case-insensitive disk works unchanged.

// The path every file open goes through: separators made '/', and each component
// that does not exist as written replaced by the name in its folder that differs
// only in letter case (the first such name in name order). Components after the
// first that cannot be found are kept as written.
std::string ResolvePlatformPath(const std::string& path);

// Size of a regular file in bytes, or -1 when it cannot be opened for reading.
int64_t GetPlatformFileLength(const std::string& path);
bool DoesPlatformFileExist(const std::string& path);    // a regular file
bool DoesPlatformFolderExist(const std::string& path);

// Reads up to `count` bytes from the start of the file into buffer; returns the
// number read (less only at the end of the file), or -1 when it cannot be read.
int64_t ReadPlatformFile(const std::string& path, void* buffer, int64_t count);

// Replaces the file whole: the bytes go to a temporary file in the same folder,
// which is flushed to disk and renamed over the old one. On any failure the old
// file is left as it was, the temporary file is removed and the result is false.
bool WritePlatformFileReplacing(const std::string& path, const void* bytes, int64_t count);

// The first of `folderNames`, each taken below `root`, that holds `markerName` as a
// file longer than 0 bytes; its path (with the names found on disk) or nothing.
std::optional<std::string> FindPlatformFolderWithFile(const std::string& root,
                                                      const std::vector<std::string>& folderNames,
                                                      const std::string& markerName);
