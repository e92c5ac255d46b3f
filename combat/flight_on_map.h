#pragma once

#include <cstdint>

// Shows a flight on the map: a line from its icon to its air group's place, the
// cursor on its target hex and the view centred on it. A flight whose group has no
// place on the map is over: its plane count becomes 0. Nothing while the air combat
// display is open; with clear, the map's earlier lines and squares go first.
void ShowFlightOnMap(int32_t flight, bool clear);
