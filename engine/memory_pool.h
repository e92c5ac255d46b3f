#pragma once
#include <cstdint>

// The engine's private memory pool for long-lived tables: taken from the system in
// one piece, carved best-fit into blocks that each carry a 12-byte header and a
// guard byte, with neighbouring free blocks merged again when a block comes back.
//
// Block header at the start of every block, free or in use. The list links are
// 32-bit offsets from the pool base (HEAP_NO_BLOCK for none) so the header keeps
// its 12 bytes on a 64-bit build and every block size stays as the allocator counts
// it: a block in use is its requested bytes + 13 (header, data, guard byte "w").
struct HeapBlockHeader {
  int32_t size;
  uint32_t next;
  uint32_t previous;
};
static_assert(sizeof(HeapBlockHeader) == 12);

constexpr uint32_t HEAP_NO_BLOCK = 0xFFFFFFFFu;
constexpr int32_t HEAP_HEADER_SIZE = 12;
constexpr int32_t HEAP_BLOCK_OVERHEAD = 13;  // header + guard byte
constexpr char HEAP_GUARD_IN_USE = 'w';
constexpr char HEAP_GUARD_FREED = 'f';

// Asked when no free block is large enough; it may make room and answer true to
// have the search run again. It is consulted only while the counter is below the
// pool's retry limit.
using HeapShortageHook = bool (*)(int16_t* retryCounter);

struct MemoryPool {
  bool initialised;
  uint8_t* base;            // first byte of the pool; block offsets count from here
  int32_t size;             // pool size in bytes, as given to InitHeap
  uint32_t freeList;        // offset of the first free block, or HEAP_NO_BLOCK
  uint32_t usedList;        // offset of the first block in use, or HEAP_NO_BLOCK
  int32_t usedBytes;        // recomputed after every allocation and free
  int32_t freeBytes;
  HeapShortageHook shortageHandler;
  int16_t retryLimit;
  void* systemBlock;        // what the system gave; released by FreeHeap
};

extern MemoryPool gMemoryPool;

// Creates the pool (true also when it already exists, which is then left as it is).
bool InitHeap(int32_t size);
// Returns the whole pool to the system; every pointer into it becomes invalid.
void FreeHeap();
// n bytes, not cleared; nullptr when the pool is absent, n < 1, nothing fits or the
// pool fails its consistency check. Data addresses are block start + 12, so they
// carry no alignment beyond what the block layout gives.
void* AllocHeapBytes(int32_t n);
// count * size zeroed bytes; nullptr also when the product does not fit in int32.
void* AllocHeapBlock(int32_t count, int32_t size);
// Returns a block to the pool and always answers nullptr, so callers write
// `p = FreeHeapBlock(p)`. Refuses (changes nothing) anything that is not the data
// address of a block in use with an intact guard byte: null, a pointer from
// elsewhere, a block already freed.
void* FreeHeapBlock(void* p);
// count * size zeroed bytes aligned to 8 for tables of records (the pool itself
// aligns nothing after its first block); *block receives the address to give back
// to FreeHeapBlock. nullptr when the pool refuses or the size overflows.
void* AllocAlignedHeapBlock(int32_t count, int32_t size, void** block);
void SetHeapShortageHandler(HeapShortageHook handler);
