/*
 * Tests the fixed-size memory pool: how blocks are chosen, split, merged, guarded and refused. The
 * pool is one global object, so the fixture discards it around each test and the tests read its
 * counters directly. A block is a header, the data and one guard byte, and the used and free
 * counts include that overhead. Many expected numbers follow from it: a request for n bytes takes
 * n + 13.
 */
#include "engine/memory_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class MemoryPoolTest : public ::testing::Test {
 protected:
  // Needed because InitHeap leaves an existing pool in place, so one left by an earlier test would
  // keep its old size.
  void SetUp() override { FreeHeap(); }
  void TearDown() override {
    FreeHeap();
    // The handler is global as well; left set, it would be called by later tests when their pool
    // runs short.
    SetHeapShortageHandler(nullptr);
  }
  static uint8_t* Bytes(void* p) { return static_cast<uint8_t*>(p); }
  // Used and free blocks together must cover the pool with no gap, headers and guard bytes
  // included.
  static void ExpectTiled() {
    EXPECT_EQ(gMemoryPool.usedBytes + gMemoryPool.freeBytes, gMemoryPool.size);
  }
};

TEST_F(MemoryPoolTest, NothingIsHandedOutWithoutAPoolOrForNoBytes) {
  EXPECT_EQ(AllocHeapBytes(10), nullptr);
  EXPECT_EQ(FreeHeapBlock(nullptr), nullptr);
  ASSERT_TRUE(InitHeap(1000));
  EXPECT_EQ(AllocHeapBytes(0), nullptr);
  EXPECT_EQ(AllocHeapBytes(-5), nullptr);
  EXPECT_EQ(AllocHeapBlock(0, 16), nullptr);
  EXPECT_EQ(AllocHeapBlock(16, 0), nullptr);
  EXPECT_EQ(AllocHeapBytes(1000), nullptr);  // the header and guard do not fit
  EXPECT_EQ(gMemoryPool.usedBytes, 0);
  FreeHeap();
  EXPECT_EQ(AllocHeapBytes(10), nullptr);
}

TEST_F(MemoryPoolTest, BlockIsTakenWholeUpToElevenSpareBytesAndSplitFromTwelve) {
  const int32_t poolSize = 500;
  struct Case {
    int32_t spare;  // free block size minus the needed size n + 13
    bool split;
  } cases[] = {{0, false}, {1, false}, {11, false}, {12, true}, {13, true}, {60, true}};
  // A tail of 12 bytes can just hold a header and becomes a free block. Spare 11 means n = 476 and
  // 489 bytes needed, but the block keeps all 500 and its guard moves to the very end, p[487]
  // instead of p[476].
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spare);
    FreeHeap();
    ASSERT_TRUE(InitHeap(poolSize));
    const int32_t n = poolSize - HEAP_BLOCK_OVERHEAD - c.spare;
    uint8_t* p = Bytes(AllocHeapBytes(n));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, gMemoryPool.base + HEAP_HEADER_SIZE);
    EXPECT_EQ(gMemoryPool.usedBytes, c.split ? n + HEAP_BLOCK_OVERHEAD : poolSize);
    EXPECT_EQ(gMemoryPool.freeBytes, c.split ? c.spare : 0);
    ExpectTiled();
    // The guard byte closes the block, wherever the block ends.
    EXPECT_EQ(p[(c.split ? n + HEAP_BLOCK_OVERHEAD : poolSize) - HEAP_HEADER_SIZE - 1], HEAP_GUARD_IN_USE);
    if (c.spare == 60) {
      // The split-off tail is a block of its own: 47 bytes fit it exactly.
      uint8_t* tail = Bytes(AllocHeapBytes(60 - HEAP_BLOCK_OVERHEAD));
      EXPECT_EQ(tail, p + n + HEAP_BLOCK_OVERHEAD);
      EXPECT_EQ(gMemoryPool.freeBytes, 0);
    }
    // The smallest block needs 14 bytes, so even the free tails of 12 and 13 cannot serve this.
    EXPECT_EQ(AllocHeapBytes(1), nullptr);
  }
}

TEST_F(MemoryPoolTest, BestFitTakesTheSmallestFreeBlockThatHoldsTheRequest) {
  ASSERT_TRUE(InitHeap(2000));
  void* a = AllocHeapBytes(100);
  AllocHeapBytes(1);  // keep the free blocks apart
  void* b = AllocHeapBytes(50);
  AllocHeapBytes(1);
  void* c = AllocHeapBytes(70);
  AllocHeapBytes(1);
  // Takes the remaining 1,699 bytes (1,686 of data), so that the three blocks freed below are the
  // only free ones.
  AllocHeapBytes(2000 - (113 + 63 + 83) - 3 * 14 - HEAP_BLOCK_OVERHEAD);  // the rest of the pool
  ASSERT_EQ(gMemoryPool.freeBytes, 0);
  FreeHeapBlock(a);
  FreeHeapBlock(b);
  FreeHeapBlock(c);
  // 60 bytes need 73. Block b has 63 and is too small, c has 83 and a has 113. The 10 bytes left
  // over in c are too few to split off.
  EXPECT_EQ(AllocHeapBytes(60), c);   // 100 and 70 hold 60; 70 is smaller
  EXPECT_EQ(AllocHeapBytes(50), b);   // exact fit
  EXPECT_EQ(AllocHeapBytes(90), a);
  ExpectTiled();
}

TEST_F(MemoryPoolTest, ThreeAdjacentFreedBlocksMergeIntoOneInAnyOrder) {
  const int32_t n = 40;
  const int32_t poolSize = 3 * (n + HEAP_BLOCK_OVERHEAD);
  // Between them the orders make a freed block join the one before it, the one after it, and both
  // at once.
  const int orders[][3] = {{0, 2, 1}, {1, 0, 2}, {2, 1, 0}, {0, 1, 2}};
  for (const auto& order : orders) {
    SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
    FreeHeap();
    ASSERT_TRUE(InitHeap(poolSize));
    void* blocks[3] = {AllocHeapBytes(n), AllocHeapBytes(n), AllocHeapBytes(n)};
    ASSERT_NE(blocks[2], nullptr);
    ASSERT_EQ(AllocHeapBytes(1), nullptr);
    // FreeHeapBlock returns null, so a caller can free a block and clear its pointer in one
    // assignment.
    for (int i : order) EXPECT_EQ(FreeHeapBlock(blocks[i]), nullptr);
    EXPECT_EQ(gMemoryPool.freeBytes, poolSize);
    // Only one block spanning all three can hold this.
    EXPECT_EQ(AllocHeapBytes(poolSize - HEAP_BLOCK_OVERHEAD), blocks[0]);
  }
}

TEST_F(MemoryPoolTest, DoubleFreeAndForeignPointersAreRefused) {
  ASSERT_TRUE(InitHeap(1000));
  uint8_t* a = Bytes(AllocHeapBytes(30));
  uint8_t* b = Bytes(AllocHeapBytes(30));
  ASSERT_NE(b, nullptr);
  FreeHeapBlock(a);
  const int32_t used = gMemoryPool.usedBytes;
  const int32_t freeBytes = gMemoryPool.freeBytes;

  int onStack = 0;
  void* fromSystem = std::malloc(64);
  // Filled with the guard value so that a matching byte near the pointer is not enough to pass it
  // off as a pool block.
  std::memset(fromSystem, HEAP_GUARD_IN_USE, 64);
  // The last four lie in or just past the pool but are not the start of a block's data; base
  // itself is where the first header sits.
  void* refused[] = {a, &onStack, fromSystem, b + 5, b - 1, gMemoryPool.base, gMemoryPool.base + gMemoryPool.size};
  for (void* p : refused) {
    EXPECT_EQ(FreeHeapBlock(p), nullptr);
    EXPECT_EQ(gMemoryPool.usedBytes, used);
    EXPECT_EQ(gMemoryPool.freeBytes, freeBytes);
  }
  std::free(fromSystem);
  // The pool still works: b is returned and a fresh block reuses a's place.
  FreeHeapBlock(b);
  // Freeing b joins it with a's free block and the tail, which is why the next request lands at a
  // again.
  EXPECT_EQ(gMemoryPool.usedBytes, 0);
  EXPECT_EQ(AllocHeapBytes(30), a);
}

TEST_F(MemoryPoolTest, OverwrittenGuardByteMakesEveryLaterAllocationFail) {
  ASSERT_TRUE(InitHeap(1000));
  const int32_t n = 20;
  uint8_t* p = Bytes(AllocHeapBytes(n));
  ASSERT_NE(p, nullptr);
  // Shows that the pool still has room, so the failures below come from the damaged guard and not
  // from shortage.
  ASSERT_NE(AllocHeapBytes(8), nullptr);
  p[n] = 0;  // one byte past the request: the guard byte
  EXPECT_EQ(AllocHeapBytes(1), nullptr);
  EXPECT_EQ(AllocHeapBytes(100), nullptr);
  EXPECT_EQ(AllocHeapBlock(4, 4), nullptr);
  const int32_t freeBytes = gMemoryPool.freeBytes;
  FreeHeapBlock(p);  // refused: its guard is gone
  EXPECT_EQ(gMemoryPool.freeBytes, freeBytes);
}

TEST_F(MemoryPoolTest, SecondInitKeepsTheFirstPool) {
  // No pool too small for its own free block's header.
  EXPECT_FALSE(InitHeap(HEAP_HEADER_SIZE - 1));
  EXPECT_FALSE(InitHeap(-100));
  EXPECT_FALSE(gMemoryPool.initialised);
  ASSERT_TRUE(InitHeap(1000));
  void* p = AllocHeapBytes(100);
  uint8_t* base = gMemoryPool.base;
  // A second call reports success but ignores the new size; the pool and the blocks in it stay as
  // they were.
  EXPECT_TRUE(InitHeap(5000));
  EXPECT_EQ(gMemoryPool.size, 1000);
  EXPECT_EQ(gMemoryPool.base, base);
  EXPECT_EQ(gMemoryPool.usedBytes, 113);
  FreeHeapBlock(p);
  EXPECT_EQ(gMemoryPool.freeBytes, 1000);
}

TEST_F(MemoryPoolTest, BlockOfCountTimesSizeIsZeroedAndOverflowIsRefused) {
  ASSERT_TRUE(InitHeap(4000));
  uint8_t* p = Bytes(AllocHeapBytes(300));
  // Leaves non-zero bytes behind, so that the zeros checked below can only come from
  // AllocHeapBlock. This works because q gets the same memory as p.
  std::memset(p, 0xAB, 300);
  FreeHeapBlock(p);
  uint8_t* q = Bytes(AllocHeapBlock(30, 10));
  ASSERT_EQ(q, p);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(q[i], 0) << i;
  EXPECT_EQ(gMemoryPool.usedBytes, 313);
  // Products that wrap in 32 bits (to 0, or to a small size) are not blocks.
  EXPECT_EQ(AllocHeapBlock(65536, 65536), nullptr);
  // 3 * 0x55555556 is 0x100000002, which would wrap to a request for 2 bytes.
  EXPECT_EQ(AllocHeapBlock(3, 0x55555556), nullptr);
  EXPECT_EQ(AllocHeapBlock(-2, 100), nullptr);
  // Adding the 13 bytes of overhead to this size would overflow.
  EXPECT_EQ(AllocHeapBytes(INT32_MAX), nullptr);
  EXPECT_EQ(gMemoryPool.usedBytes, 313);
}

// The handler receives nothing but a counter, so the block to release and the call count have to
// be globals.
void* gHeldBlock = nullptr;
int gHandlerCalls = 0;

// Makes room and asks for a retry by returning true. Once the block is gone gHeldBlock is null,
// and calling it again frees nothing.
bool ReleaseHeldBlock(int16_t* counter) {
  ++gHandlerCalls;
  ++*counter;
  gHeldBlock = FreeHeapBlock(gHeldBlock);
  return true;
}

// Returns false, so the allocation fails without a second search.
bool DeclineRetry(int16_t* counter) {
  ++gHandlerCalls;
  ++*counter;
  return false;
}

TEST_F(MemoryPoolTest, ShortageHandlerIsAskedOnceWhenNothingFits) {
  ASSERT_TRUE(InitHeap(200));
  // Takes 163 of the 200 bytes. The 37 left cannot hold the 113 that a request for 100 needs, so
  // the handler is called.
  gHeldBlock = AllocHeapBytes(150);
  gHandlerCalls = 0;
  SetHeapShortageHandler(DeclineRetry);
  EXPECT_EQ(AllocHeapBytes(100), nullptr);
  EXPECT_EQ(gHandlerCalls, 1);

  gHandlerCalls = 0;
  SetHeapShortageHandler(ReleaseHeldBlock);
  EXPECT_NE(AllocHeapBytes(100), nullptr);  // room made, search runs again
  EXPECT_EQ(gHandlerCalls, 1);
  EXPECT_EQ(gHeldBlock, nullptr);
  gHandlerCalls = 0;
  // The 100-byte block leaves 87 bytes free and 163 are needed. The handler still answers true,
  // yet is not asked a second time, so a handler that frees nothing cannot cause an endless loop.
  EXPECT_EQ(AllocHeapBytes(150), nullptr);  // still no room after the one retry
  EXPECT_EQ(gHandlerCalls, 1);
}

TEST_F(MemoryPoolTest, FirstBlockDataIsSixteenByteAligned) {
  ASSERT_TRUE(InitHeap(1000));
  // The data starts one 12-byte header after the base, so the base itself must lie 4 bytes past a
  // multiple of 16.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AllocHeapBytes(64)) % 16, 0u);
}

}  // namespace
