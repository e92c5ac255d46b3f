#pragma once
#include <cstdint>

// The draw routine of panel 2: binds the map display toggles to their hot keys.
void BindMapHotKeys(int32_t panel, int32_t redraw);
