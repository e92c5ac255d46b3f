/*
 * Holds the passage-fire flag, 0 at start and set during minefield sweeping.
 */
#include "combat/naval_encounters.h"

uint8_t gShoreFireOnPassage = 0;
