#pragma once
#include <cstdint>

// The modal screen on which the player saves the running game with a comment; in
// e-mail mode it cannot be left before a save. Returns the screen state found on
// entry.
int32_t RunLoadSaveScreen(bool loadAllowed, bool saveAllowed, bool emailMode);
