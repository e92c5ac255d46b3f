/*
 * Defines the program's one map bounds rectangle, shared through its header.
 */
#include "shell/map_bounds.h"

GridRect gMapBounds;
