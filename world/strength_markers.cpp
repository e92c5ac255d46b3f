/*
 * Reserves the fixed pool of map strength markers, all zero at program start.
 */
#include "world/strength_markers.h"

StrengthMarker gStrengthMarkers[MAX_STRENGTH_MARKERS];
