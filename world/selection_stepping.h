#pragma once

#include <cstdint>

// Whether one of the location's device slots holds a device with ready or disabled
// elements.
bool HasActiveDevices(int16_t location);

// In the hex of `reference` and on its side (any side when reference is below 1).
bool IsAtPlaceOf(int16_t location, int16_t reference);

// The next task force (after gSelectedTaskForce, wrapping) of the acting side on a
// mission below 8 standing at the place of `reference`; with a reference below 1,
// any such task force of the side. 0 when none.
int16_t NextActiveTaskForce(int16_t reference);

// The next air group (after gPanelAirGroup, wrapping) not aboard a ship whose place is
// a base, an airfield or a task force at the place of `reference`; 0 when none.
int16_t NextAirGroupAtPlace(int16_t reference);
