#pragma once

#include <cstdint>

struct MapClick;

// The list the map click picker opens when a click hits several flights or locations:
// one row per hit of the last hit tests; the row picked goes into the click's flight or
// location (both -1 when the player leaves without a pick).
void ShowMapPickList(MapClick& click, bool withFlights, bool withLocations);
