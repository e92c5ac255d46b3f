#pragma once

#include <cstdint>

// The page each row list of the orders map's side panel shows (air groups, task forces,
// ground units). Kept with the selection so that a screen which moves the selection to
// another place can send the panel back to the first page of each list.
constexpr int32_t SIDE_PANEL_ROW_LIST_COUNT = 3;
extern int32_t gSidePanelPages[SIDE_PANEL_ROW_LIST_COUNT];

// Back to the first page of each of the three row lists.
void ResetOrdersSidePanelPages();
