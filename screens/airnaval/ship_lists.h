#pragma once

#include <cstdint>

#include "world/ship.h"

// The active ships list (panel 17) and the ships of a port (panel 18).
void DrawActiveShipsScreen(int32_t panel, int32_t redraw);
void DrawPortShipsScreen(int32_t panel, int32_t redraw);
void HandleActiveShipsScreen(int32_t code);
void HandlePortShipsScreen(int32_t code);

// The ships the ships-in-port list showed last, in row order, and the row the ship
// detail panel stands on; it steps through them.
extern int16_t gPortShipIds[MAX_SHIPS];
extern int32_t gPortShipCount;
extern int32_t gPortShipCursor;

// Sort columns and directions of the two lists, kept while the game runs.
extern int32_t gActiveShipsSortColumn;
extern int32_t gActiveShipsSortDirection;
extern int32_t gPortShipsSortColumn;
extern int32_t gPortShipsSortDirection;
