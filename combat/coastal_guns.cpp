/*
 * Defines the shore-fire entry point with an empty body; calling it changes nothing.
 */
#include "combat/coastal_guns.h"

void FireCoastalGunsAtUnloadingTaskForce(int16_t, int16_t) {}
