#include "engine/data_paths.h"

#include <cstdlib>

#include "engine/memory_pool.h"
#include "platform/files.h"

int32_t GetFileLength(const char* path) {
  if (path == nullptr) return -1;
  int64_t length = GetPlatformFileLength(path);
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
  if (path == nullptr || byteCount < 0 || (buffer == nullptr && byteCount > 0)) return -1;
  return WritePlatformFileReplacing(path, buffer, byteCount) ? byteCount : -1;
}
