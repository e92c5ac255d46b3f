/*
 * Checks the state the engine's globals have before any setup call, and two small setup routines.
 * The track players and random generators are read as their constructors left them, so these
 * checks depend on nothing having changed them earlier in the process. The sorted queue takes its
 * entries from the memory pool, which must therefore be initialised first.
 */
#include "engine/engine_startup.h"

#include <gtest/gtest.h>

#include "engine/memory_pool.h"

extern RandomGen gEngineRandom;

namespace {

TEST(EngineStartup, TheTwoPlayersExistBeforeTheEntryPointWithIds1And2) {
  EXPECT_EQ(gSoundTrackPlayer.GetPlayerId(), 1);
  EXPECT_EQ(gLoopTrackPlayer.GetPlayerId(), 2);
  // The list runs from the higher id to the lower: player 2 is the head and player 1 follows.
  EXPECT_EQ(GetFirstTrackPlayer(), &gLoopTrackPlayer);
  EXPECT_EQ(gLoopTrackPlayer.GetNextPlayer(), &gSoundTrackPlayer);
  EXPECT_EQ(gSoundTrackPlayer.GetMaxTracks(), 8);
  EXPECT_EQ(gSoundTrackPlayer.GetFirstAutomaticTrack(), 0);
  EXPECT_EQ(gSoundTrackPlayer.GetVolume(), 0);
}

TEST(EngineStartup, UnseededGeneratorsRunTheSequenceOfSeed4357) {
  RandomGen seeded;
  seeded.SeedRandom(4357);
  const uint32_t first = seeded.GetRandomWord();
  // First words are compared, so neither global generator may have drawn a number before.
  EXPECT_EQ(gEngineRandom.GetRandomWord(), first);
  EXPECT_EQ(gRandom3.GetRandomWord(), first);
}

TEST(EngineStartup, TheTextEntryDialogIdsAreStored) {
  SetTextEntryDialogIds(102, 1001, 1000);
  EXPECT_EQ(gTextEntryDialogIds.dialog, 102);
  EXPECT_EQ(gTextEntryDialogIds.promptControl, 1001);
  EXPECT_EQ(gTextEntryDialogIds.editControl, 1000);
}

TEST(EngineStartup, ASortedQueueTakesItsRoomOnce) {
  ASSERT_TRUE(InitHeap(1 << 20));
  EXPECT_FALSE(InitSortedQueue(nullptr, 10));
  SortedQueue queue{};
  EXPECT_FALSE(InitSortedQueue(&queue, 0));
  EXPECT_FALSE(InitSortedQueue(&queue, -5));
  EXPECT_EQ(queue.entries, nullptr);
  // The pool has 1 << 20 bytes and an entry takes more than one byte, so this many entries cannot
  // fit. The failure leaves the queue free for the next attempt.
  EXPECT_FALSE(InitSortedQueue(&queue, 1 << 20));  // more than the pool holds

  ASSERT_TRUE(InitSortedQueue(&queue, 1000));
  EXPECT_EQ(queue.capacity, 1000);
  EXPECT_EQ(queue.count, 0);
  for (int32_t i = 0; i < 1000; ++i)
    for (int32_t v : queue.entries[i].values) ASSERT_EQ(v, 0);
  SortedQueueEntry* first = queue.entries;
  // A count other than 0 shows that the refused second call resets nothing.
  queue.count = 3;
  EXPECT_FALSE(InitSortedQueue(&queue, 50));
  EXPECT_EQ(queue.entries, first);
  EXPECT_EQ(queue.capacity, 1000);
  EXPECT_EQ(queue.count, 3);
  FreeHeap();
}

}  // namespace
