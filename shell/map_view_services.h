#pragma once

#include <cstdint>

#include "screens/map_navigation.h"
#include "screens/map_view.h"

// What the event lines, the interface tick and the panels ask of the map view (the
// edge scroll with the rest of the navigation, screens/map_navigation.h).

// Puts the cursor on the location's hex and centres the map there.
void CenterMapOnLocation(int16_t location, int32_t mode);
