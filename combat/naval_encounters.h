#pragma once
#include <cstdint>

#include "combat/minefield_encounter.h"

// What a task force meets on entering a hex.

// 1 while shore batteries fire at a task force passing by (only coastal-defence units
// answer then).
extern uint8_t gShoreFireOnPassage;

// Enemy submarine task forces in the task force's hex attack it.
void CheckSubmarineAmbush(int16_t taskForce);
