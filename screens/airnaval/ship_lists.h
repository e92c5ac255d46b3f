#pragma once

#include <cstdint>

// The active ships list (panel 17) and the ships of a port (panel 18).
void DrawActiveShipsScreen(int32_t panel, int32_t redraw);
void DrawPortShipsScreen(int32_t panel, int32_t redraw);
