#pragma once
#include <cstdint>

#include "engine/random.h"
#include "engine/track_player.h"

// Engine objects that live for the whole run, built before the entry point in this
// order: the two track players (ids 1 and 2), then the generator below. Destruction
// runs the other way at exit; the game releases the players' tracks itself before
// the display goes. The game's own generators gRandom and gRandom2 live with its
// dice (world/dice.h), the engine's drawing generator with the surfaces.

// Effects and music: tracks 0 to 1010 by number, automatic tracks from 1011 on.
extern TrackPlayer gSoundTrackPlayer;
// The looping background music on track 0.
extern TrackPlayer gLoopTrackPlayer;
// Reseeded by the screens that draw from it.
extern RandomGen gRandom3;

// The ids the text-entry dialog is built from: the dialog, its prompt line and its
// edit box. The game sets 102, 1001 and 1000 during start-up.
struct TextEntryDialogIds {
  int32_t dialog;
  int32_t promptControl;
  int32_t editControl;
};
extern TextEntryDialogIds gTextEntryDialogIds;
void SetTextEntryDialogIds(int32_t dialog, int32_t promptControl, int32_t editControl);

// A queue of four-value entries taken from the memory pool once.
struct SortedQueueEntry {
  int32_t values[4];
};
static_assert(sizeof(SortedQueueEntry) == 16);

struct SortedQueue {
  int32_t count;
  int32_t capacity;
  SortedQueueEntry* entries;
};

// The game's event queue, made with room for 1000 entries during start-up.
extern SortedQueue gGameEventQueue;

// Takes room for `capacity` zeroed entries from the memory pool and empties the
// queue. False (queue unchanged) for no queue, a queue that already has its room,
// a capacity of 0 or less, or a pool that cannot give the room.
bool InitSortedQueue(SortedQueue* queue, int32_t capacity);
