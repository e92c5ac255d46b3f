#pragma once

#include <cstdint>

// The hex info side panel of the orders map: the status line and the rows about the
// selected base and the hex around it.

// Draws the strip below the map, with the command buttons.
void DrawOrdersSidePanel();
// Back to the first page of each of the three row lists.
void ResetOrdersSidePanelPages();
