#pragma once
#include <cstdint>

// Hover hints of the current screen.

// Empties the hint table of the screen.
void ClearHints();
// Resets the hover state (always called after ClearHints).
void ClearHintsHook();
// Sets the hover text of a hot spot.
void AddHint(int32_t key, const char* text);
