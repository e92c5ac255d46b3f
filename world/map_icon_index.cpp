#include "world/map_icon_index.h"

void RebuildMapIconIndex() {}
