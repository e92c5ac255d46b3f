/*
 * Holds the single definition of the map grid global.
 */
#include "shell/strategic_map.h"

MapGrid gMapGrid;
