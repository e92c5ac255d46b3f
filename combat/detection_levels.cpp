/*
 * Defines a detection-level change that takes both arguments and alters no state.
 */
#include "combat/detection_levels.h"

void ChangeDetectionLevel(int16_t, int16_t) {}
