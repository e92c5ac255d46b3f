/*
 * Defines the pair of per-side option copies, zero until something fills them.
 */
#include "world/options.h"

Preferences gOptions[2];
