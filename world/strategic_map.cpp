/*
 * Defines the single grid object that map measurements across the program share.
 */
#include "world/strategic_map.h"

MapGrid gMapGrid;
