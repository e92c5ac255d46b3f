#pragma once
#include <cstdint>

// Redraws the panels that overlap panel `id`; that panel is drawn with `level`.
void RedrawPanelsUnder(int32_t level, bool present, int32_t id);
