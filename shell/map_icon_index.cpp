/*
 * Supplies an icon index rebuild that returns at once, changing nothing.
 */
#include "shell/map_icon_index.h"

void RebuildMapIconIndex() {}
