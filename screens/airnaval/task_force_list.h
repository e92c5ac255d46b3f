#pragma once

#include <cstdint>

// The task force list (panel 16): the side's task forces in one sortable, filterable
// table, either all of them (gTaskForceListAll 1) or those in the selected task force's
// hex. A click on a row's mission opens the task force's detail panel, or, while the
// map uses the list to pick one task force, only hands it back.

// 1 while the map uses the list to pick a task force: a row click only sets
// gPanelTaskForce.
extern uint8_t gTaskForcePickMode;
// Sort column (0-11) and direction (1 largest first); they last for the whole run.
extern int32_t gTaskForceSortColumn;
extern int32_t gTaskForceSortDescending;
// 1 the cargo columns, 0 the ammunition columns.
extern uint8_t gTaskForceShowCargo;

void DrawTaskForceListScreen(int32_t panel, int32_t redraw);
void HandleTaskForceListScreen(int32_t code);

// The rows of the last draw: task force ids in the order gathered.
int32_t TaskForceListRowCount();
int16_t TaskForceListRow(int32_t row);
