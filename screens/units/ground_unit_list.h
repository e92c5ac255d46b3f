#pragma once

#include <cstdint>

// The ground unit list panel (10): the side's ground units and headquarters in one hex,
// all of them, or those of one headquarters; replacements for the whole list.
void DrawGroundUnitListScreen(int32_t panel, int32_t redraw);
void HandleGroundUnitListScreen(int32_t code);
// A location type that the kind filters of the list's mode take in ("all" alone admits
// nothing).
bool PassesUnitListFilter(int16_t type);
// True outside the same-headquarters mode, else when the unit's HQ is that of gPanelUnit.
bool IsInSelectedUnitHq(int16_t unit);

// 1 while the list shows the units of the HQ of gPanelUnit; cleared by Back, by closing
// every panel and by the orders map's list command.
extern uint8_t gUnitListSameHq;
extern int32_t gUnitListSortColumn;
extern int32_t gUnitListSortDescending;
