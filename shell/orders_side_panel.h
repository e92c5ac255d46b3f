#pragma once

#include <cstdint>

#include "world/side_panel_pages.h"

// The hex info side panel of the orders map: the status line and the rows about the
// selected base and the hex around it.

// Rows a page of each row list.
constexpr int32_t ORDERS_SIDE_PANEL_ROWS = 13;
// The three paged row lists.
constexpr int32_t AIR_GROUP_ROW_LIST = 0;
constexpr int32_t TASK_FORCE_ROW_LIST = 1;
constexpr int32_t GROUND_UNIT_ROW_LIST = 2;

// Draws the strip below the map, with the command buttons.
void DrawOrdersSidePanel();

// The row lists as the last drawing built them: entries, the page shown, and the id
// of row i (0-12) of that page (-1 when the page has no such row).
int32_t GetOrdersSidePanelRowCount(int32_t list);
int32_t GetOrdersSidePanelPage(int32_t list);
int32_t GetOrdersSidePanelRowId(int32_t list, int32_t row);
// The next page of a list: two pages flip; more go round, back to the first after
// the last.
void StepOrdersSidePanelPage(int32_t list);
