#pragma once

#include <cstdint>

#include "world/reserved_save_blocks.h"

// The strength markers: points of the map with the strength values a study of the
// forces left there, shown by the map's strength display. gBlock51 counts the records
// in use.
struct StrengthMarker {
  int32_t x;  // map point
  int32_t y;
  int16_t shown;     // 1 or more: the marker counts
  int16_t strength;  // the square's shade, 1-100
  int16_t core;      // 10 or more: a bright core
  int16_t cover;     // 91 or more without a core: a dark core
  uint8_t reserved[28];
};
static_assert(sizeof(StrengthMarker) == 44);

extern StrengthMarker gStrengthMarkers[MAX_STRENGTH_MARKERS];
