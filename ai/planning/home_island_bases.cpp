/*
 * Tests a base id against two inclusive ranges, 217-234 and 339-354.
 */
#include "ai/planning/home_island_bases.h"

bool IsJapanHomeIslandBase(int16_t base) { return (base >= 217 && base <= 234) || (base >= 339 && base <= 354); }
