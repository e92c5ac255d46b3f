#pragma once

#include <cstdint>

#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "world/player_notices.h"

// What the event lines, the interface tick and the panels ask of the map view (the
// edge scroll with the rest of the navigation, screens/map_navigation.h).

// Marks the flight on the map and centres the map on it.
void ShowFlightOnMap(int32_t flight, int32_t mode);
// A point of the strategic inset: true when it lies on the inset; with act, the map is
// centred on the place it shows.
bool HandleMapPoint(int32_t x, int32_t y, bool act);
