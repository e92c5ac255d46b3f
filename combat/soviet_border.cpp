/*
 * Answers no for every hex, whatever coordinates are passed.
 */
#include "combat/soviet_border.h"

bool IsSovietBorderHex(int32_t, int32_t) { return false; }
