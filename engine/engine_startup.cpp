/*
 * Holds the engine's long-lived objects and a fixed-capacity queue. InitSortedQueue must give a
 * queue its room first; until then inserts return false and reads give a zeroed entry.
 */
#include "engine/engine_startup.h"
#include "engine/sorted_queue.h"

#include "engine/memory_pool.h"

// Built in this order (one translation unit keeps it): the players take ids 1 and 2.
TrackPlayer gSoundTrackPlayer;
TrackPlayer gLoopTrackPlayer;
RandomGen gRandom3;

TextEntryDialogIds gTextEntryDialogIds{0, 0, 0};
SortedQueue gGameEventQueue{0, 0, nullptr};

void SetTextEntryDialogIds(int32_t dialog, int32_t promptControl, int32_t editControl) {
  gTextEntryDialogIds = TextEntryDialogIds{dialog, promptControl, editControl};
}

bool InitSortedQueue(SortedQueue* queue, int32_t capacity) {
  // A queue that already has entries is refused, so its block is not replaced and lost.
  if (!queue || queue->entries || capacity <= 0) return false;
  auto* entries =
      static_cast<SortedQueueEntry*>(AllocHeapBlock(capacity, static_cast<int32_t>(sizeof(SortedQueueEntry))));
  if (!entries) return false;
  queue->entries = entries;
  queue->capacity = capacity;
  queue->count = 0;
  return true;
}

// Appends at the end, so entries stay in the order they arrive. A full queue refuses the entry and
// does not grow.
bool InsertSortedQueue(SortedQueue* queue, const SortedQueueEntry& entry) {
  if (!queue || !queue->entries || queue->count < 0 || queue->count >= queue->capacity) return false;
  queue->entries[queue->count++] = entry;
  return true;
}

void GetSortedQueueEntry(const SortedQueue* queue, SortedQueueEntry* out, int32_t index) {
  // The result is cleared before the checks, so a bad index yields four zeros, not old data.
  if (!out) return;
  *out = SortedQueueEntry{};
  if (!queue || !queue->entries || index < 0 || index >= queue->count || index >= queue->capacity) return;
  *out = queue->entries[index];
}
