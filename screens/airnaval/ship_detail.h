#pragma once

#include <cstdint>

// The ship detail panel (19): one ship in full and the orders a player gives a single
// ship.

// The panel's draw routine (panel index, redraw level) and its click handler.
void DrawShipDetailScreen(int32_t panel, int32_t redraw);
void HandleShipDetailScreen(int32_t code);

// Gives the ship the captain the panel shows when it has none (or one without a naval
// rating). Whoever opens the panel on a ship, or steps it to another, calls it; the draw
// only reads.
void PrepareShipPanel(int16_t ship);

// The yes/no box before a ship is scuttled; true on Yes.
bool AskScuttleShip();
