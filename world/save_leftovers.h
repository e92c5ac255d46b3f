#pragma once
#include <cstdint>

// Removes from the save folder the temporaries of saves that were killed while they
// wrote: a save goes to ".qvzNNN.sav.XXXXXX" beside its file and is renamed over it only
// when whole, so such a leftover is never the only copy of a game. Run at start-up.
// Returns how many were removed.
int32_t RemoveKilledSaveTemporaries();
