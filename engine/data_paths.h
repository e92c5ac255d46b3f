#pragma once
#include <cstdint>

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

// Replaces the file with byteCount bytes. The old file is replaced only once the new
// content is safely on disk, so a failure leaves it whole. Returns byteCount, or -1
// on any failure.
int32_t WriteWholeFile(const char* path, const void* buffer, int32_t byteCount);
