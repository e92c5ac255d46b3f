#pragma once

#include <cstdint>

#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "world/player_notices.h"

// What the event lines, the interface tick and the panels ask of the map view (the
// edge scroll with the rest of the navigation, screens/map_navigation.h).

