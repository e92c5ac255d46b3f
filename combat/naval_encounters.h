#pragma once
#include <cstdint>

// What a task force meets on entering a hex.

// Enemy submarine task forces in the task force's hex attack it.
void CheckSubmarineAmbush(int16_t taskForce);
// The task force meets the minefield of its hex: sweeping, hits and messages.
void ResolveMinefieldEncounter(int16_t taskForce);
