/*
 * Answers no for whatever area number it is given.
 */
#include "screens/units/coast_watchers.h"

bool IsCoastWatcherArea(int16_t) { return false; }
