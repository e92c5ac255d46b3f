#include "combat/naval_encounters.h"

uint8_t gShoreFireOnPassage = 0;

// Submarine ambushes and minefield encounters are resolved by the naval combat steps;
// until those are in place a task force passes unharmed.
void CheckSubmarineAmbush(int16_t) {}
