#include "world/map_bounds.h"

GridRect gMapBounds;
