#include "engine/memory_pool.h"

#include <cstdlib>
#include <cstring>

MemoryPool gMemoryPool = {false, nullptr, 0, HEAP_NO_BLOCK, HEAP_NO_BLOCK, 0, 0, nullptr, 1, nullptr};

namespace {

// Headers sit at any byte offset, so they are copied in and out rather than
// addressed through a struct pointer.
bool ReadHeader(uint32_t offset, HeapBlockHeader* header) {
  const MemoryPool& pool = gMemoryPool;
  if (offset == HEAP_NO_BLOCK || offset > static_cast<uint32_t>(pool.size - HEAP_HEADER_SIZE)) return false;
  std::memcpy(header, pool.base + offset, sizeof(HeapBlockHeader));
  // A header that reaches outside the pool is damage; never follow it.
  return header->size >= HEAP_HEADER_SIZE && header->size <= pool.size - static_cast<int32_t>(offset);
}

void WriteHeader(uint32_t offset, const HeapBlockHeader& header) {
  std::memcpy(gMemoryPool.base + offset, &header, sizeof(HeapBlockHeader));
}

uint8_t& GuardByte(uint32_t offset, int32_t size) { return gMemoryPool.base[offset + size - 1]; }

void SetNext(uint32_t offset, uint32_t next) {
  HeapBlockHeader h;
  std::memcpy(&h, gMemoryPool.base + offset, sizeof h);
  h.next = next;
  WriteHeader(offset, h);
}

void SetPrevious(uint32_t offset, uint32_t previous) {
  HeapBlockHeader h;
  std::memcpy(&h, gMemoryPool.base + offset, sizeof h);
  h.previous = previous;
  WriteHeader(offset, h);
}

void SetSize(uint32_t offset, int32_t size) {
  HeapBlockHeader h;
  std::memcpy(&h, gMemoryPool.base + offset, sizeof h);
  h.size = size;
  WriteHeader(offset, h);
}

void PushFront(uint32_t* list, uint32_t offset) {
  SetNext(offset, *list);
  SetPrevious(offset, HEAP_NO_BLOCK);
  if (*list != HEAP_NO_BLOCK) SetPrevious(*list, offset);
  *list = offset;
}

void Unlink(uint32_t* list, uint32_t offset) {
  HeapBlockHeader h;
  std::memcpy(&h, gMemoryPool.base + offset, sizeof h);
  if (h.previous != HEAP_NO_BLOCK) {
    SetNext(h.previous, h.next);
  } else {
    *list = h.next;
  }
  if (h.next != HEAP_NO_BLOCK) SetPrevious(h.next, h.previous);
}

// Sum of a list's block sizes, or -1 when the list is damaged (a link outside the
// pool, a loop) or, when checkGuards is set, a block has lost its "w".
int32_t SumList(uint32_t head, bool checkGuards) {
  int64_t total = 0;
  int64_t steps = 0;
  const int64_t maxSteps = gMemoryPool.size / HEAP_HEADER_SIZE + 1;
  bool damaged = false;
  for (uint32_t offset = head; offset != HEAP_NO_BLOCK;) {
    HeapBlockHeader h;
    if (!ReadHeader(offset, &h) || ++steps > maxSteps) return -1;
    if (checkGuards && GuardByte(offset, h.size) != HEAP_GUARD_IN_USE) damaged = true;
    total += h.size;
    offset = h.next;
  }
  if (damaged || total > INT32_MAX) return -1;
  return static_cast<int32_t>(total);
}

void RecountHeap() {
  gMemoryPool.usedBytes = SumList(gMemoryPool.usedList, true);
  gMemoryPool.freeBytes = SumList(gMemoryPool.freeList, false);
}

// Best fit: the smallest free block of at least `needed` bytes, the first met among
// equals; an exact fit ends the search.
uint32_t FindBestFit(int32_t needed) {
  uint32_t best = HEAP_NO_BLOCK;
  int32_t bestSize = 0;
  int64_t steps = 0;
  const int64_t maxSteps = gMemoryPool.size / HEAP_HEADER_SIZE + 1;
  for (uint32_t offset = gMemoryPool.freeList; offset != HEAP_NO_BLOCK;) {
    HeapBlockHeader h;
    if (!ReadHeader(offset, &h) || ++steps > maxSteps) break;
    if (h.size >= needed && (best == HEAP_NO_BLOCK || h.size < bestSize)) {
      best = offset;
      bestSize = h.size;
      if (h.size == needed) break;
    }
    offset = h.next;
  }
  return best;
}

bool IsOnList(uint32_t head, uint32_t target) {
  int64_t steps = 0;
  const int64_t maxSteps = gMemoryPool.size / HEAP_HEADER_SIZE + 1;
  for (uint32_t offset = head; offset != HEAP_NO_BLOCK;) {
    HeapBlockHeader h;
    if (!ReadHeader(offset, &h) || ++steps > maxSteps) return false;
    if (offset == target) return true;
    offset = h.next;
  }
  return false;
}

// Merges the block with free neighbours in memory until no pass finds one.
void Coalesce(uint32_t block) {
  bool merged = true;
  while (merged) {
    merged = false;
    HeapBlockHeader current;
    if (!ReadHeader(block, &current)) return;
    for (uint32_t offset = gMemoryPool.freeList; offset != HEAP_NO_BLOCK;) {
      HeapBlockHeader h;
      if (!ReadHeader(offset, &h)) return;
      if (offset != block && offset + static_cast<uint32_t>(h.size) == block) {
        Unlink(&gMemoryPool.freeList, block);
        SetSize(offset, h.size + current.size);
        block = offset;
        merged = true;
        break;
      }
      if (offset != block && block + static_cast<uint32_t>(current.size) == offset) {
        Unlink(&gMemoryPool.freeList, offset);
        SetSize(block, current.size + h.size);
        merged = true;
        break;
      }
      offset = h.next;
    }
  }
}

}  // namespace

bool InitHeap(int32_t size) {
  if (gMemoryPool.initialised) return true;
  // A pool smaller than one header cannot hold its own free block: writing that
  // header would run past the end of what the system gave.
  if (size < HEAP_HEADER_SIZE) return false;
  // The spare bytes past the pool are the documented 4; the extra 16 let the first
  // block's data start on a 16-byte boundary.
  void* block = std::calloc(static_cast<size_t>(size) + 4 + 16, 1);
  if (block == nullptr) return false;
  uintptr_t address = reinterpret_cast<uintptr_t>(block);
  uintptr_t misalignment = (address + HEAP_HEADER_SIZE) % 16;
  uintptr_t shift = misalignment == 0 ? 0 : 16 - misalignment;

  MemoryPool& pool = gMemoryPool;
  pool.systemBlock = block;
  pool.base = static_cast<uint8_t*>(block) + shift;
  pool.size = size;
  pool.usedList = HEAP_NO_BLOCK;
  pool.freeList = 0;
  WriteHeader(0, HeapBlockHeader{size, HEAP_NO_BLOCK, HEAP_NO_BLOCK});
  pool.usedBytes = 0;
  pool.freeBytes = size;
  pool.initialised = true;
  return true;
}

void FreeHeap() {
  MemoryPool& pool = gMemoryPool;
  if (!pool.initialised) return;
  std::free(pool.systemBlock);
  pool.systemBlock = nullptr;
  pool.base = nullptr;
  pool.size = 0;
  pool.freeList = HEAP_NO_BLOCK;
  pool.usedList = HEAP_NO_BLOCK;
  pool.usedBytes = 0;
  pool.freeBytes = 0;
  pool.initialised = false;
}

void* AllocHeapBytes(int32_t n) {
  MemoryPool& pool = gMemoryPool;
  // A negative n would make a needed size smaller than a header, and a block that
  // size overlaps the next one; n near INT32_MAX would wrap the sizes below.
  if (!pool.initialised || n < 1 || pool.freeList == HEAP_NO_BLOCK) return nullptr;
  if (n > INT32_MAX - (HEAP_BLOCK_OVERHEAD + HEAP_HEADER_SIZE)) return nullptr;
  const int32_t needed = n + HEAP_BLOCK_OVERHEAD;

  int16_t retryCounter = 0;
  uint32_t chosen = FindBestFit(needed);
  while (chosen == HEAP_NO_BLOCK) {
    if (pool.shortageHandler == nullptr || retryCounter >= pool.retryLimit) return nullptr;
    if (!pool.shortageHandler(&retryCounter)) return nullptr;
    chosen = FindBestFit(needed);
  }

  HeapBlockHeader h;
  ReadHeader(chosen, &h);
  if (h.size >= needed + HEAP_HEADER_SIZE) {
    // The tail beyond the needed size is room enough for a header: it stays free.
    uint32_t tail = chosen + static_cast<uint32_t>(needed);
    WriteHeader(tail, HeapBlockHeader{h.size - needed, HEAP_NO_BLOCK, HEAP_NO_BLOCK});
    PushFront(&pool.freeList, tail);
    SetSize(chosen, needed);
    h.size = needed;
  }
  GuardByte(chosen, h.size) = HEAP_GUARD_IN_USE;
  Unlink(&pool.freeList, chosen);
  PushFront(&pool.usedList, chosen);

  RecountHeap();
  if (pool.usedBytes < 0 || pool.freeBytes < 0 ||
      static_cast<int64_t>(pool.usedBytes) + pool.freeBytes != pool.size) {
    return nullptr;
  }
  return pool.base + chosen + HEAP_HEADER_SIZE;
}

void* AllocHeapBlock(int32_t count, int32_t size) {
  // A product that wraps in 32 bits would hand out a small block and then clear
  // count * size bytes past its end; two negative factors would do the same.
  if (count < 1 || size < 1) return nullptr;
  int64_t total = static_cast<int64_t>(count) * size;
  if (total > INT32_MAX) return nullptr;
  void* p = AllocHeapBytes(static_cast<int32_t>(total));
  if (p != nullptr) std::memset(p, 0, static_cast<size_t>(total));
  return p;
}

void* FreeHeapBlock(void* p) {
  MemoryPool& pool = gMemoryPool;
  if (p == nullptr || !pool.initialised) return nullptr;
  // Compare as integers: a pointer from elsewhere is not ordered against the pool.
  uintptr_t address = reinterpret_cast<uintptr_t>(p);
  uintptr_t first = reinterpret_cast<uintptr_t>(pool.base) + HEAP_HEADER_SIZE;
  uintptr_t end = reinterpret_cast<uintptr_t>(pool.base) + static_cast<uintptr_t>(pool.size);
  if (address < first || address >= end) return nullptr;
  uint32_t block = static_cast<uint32_t>(address - first);
  HeapBlockHeader h;
  if (!ReadHeader(block, &h) || GuardByte(block, h.size) != HEAP_GUARD_IN_USE) return nullptr;
  // A pointer into the middle of a block can land where a stray "w" passes for a
  // guard byte; returning that would tie a false block into the free list.
  if (!IsOnList(pool.usedList, block)) return nullptr;

  GuardByte(block, h.size) = HEAP_GUARD_FREED;
  Unlink(&pool.usedList, block);
  PushFront(&pool.freeList, block);
  Coalesce(block);
  RecountHeap();
  return nullptr;
}

void SetHeapShortageHandler(HeapShortageHook handler) { gMemoryPool.shortageHandler = handler; }

void* AllocAlignedHeapBlock(int32_t count, int32_t size, void** block) {
  constexpr int64_t ALIGNMENT = 8;
  *block = nullptr;
  if (count < 1 || size < 1) return nullptr;
  const int64_t bytes = static_cast<int64_t>(count) * size + ALIGNMENT - 1;
  if (bytes > INT32_MAX) return nullptr;
  *block = AllocHeapBlock(1, static_cast<int32_t>(bytes));
  if (*block == nullptr) return nullptr;
  const uintptr_t address = reinterpret_cast<uintptr_t>(*block);
  return reinterpret_cast<void*>((address + ALIGNMENT - 1) & ~static_cast<uintptr_t>(ALIGNMENT - 1));
}
