#pragma once
#include <cstdint>

#include "screens/map_units.h"

// The map display toggles bound to hot keys (their switches gHexsideDisplay and
// gTaskForceFilter are the map view's).

// The draw routine of panel 2: binds the map display toggles to their hot keys.
void BindMapHotKeys(int32_t panel, int32_t redraw);
