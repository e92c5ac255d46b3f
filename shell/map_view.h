#pragma once
#include <cstdint>

// The hex map view.

// Redraws the map as the side sees it.
void RedrawMapView(int16_t side);
// Keeps the view inside the map.
void ClampMapView();
