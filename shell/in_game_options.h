#pragma once

#include <cstdint>

// The in-game options screen and the map's hot-key display toggles.

// The modal options screen of the orders phase; returns when "Done" is clicked.
void RealismOptionsScreen();
// Shows the large strategic map, or hides it when it is showing.
void ToggleStrategicMap();
