#pragma once

#include <cstdint>

#include "engine/engine_startup.h"

// Adding to and reading the engine's sorted queues.

// Adds the entry to the queue. Its entries carry no sort key of their own, so the
// queue keeps them in the order they arrive: the newest is the last. False (queue
// unchanged) for no queue, one without room made, or a full one.
bool InsertSortedQueue(SortedQueue* queue, const SortedQueueEntry& entry);
// Copies entry `index` (0 the oldest) into `out`; zeros for an index outside the queue.
void GetSortedQueueEntry(const SortedQueue* queue, SortedQueueEntry* out, int32_t index);
