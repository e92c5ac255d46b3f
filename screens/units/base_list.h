#pragma once

#include <cstdint>

// The base list panel (8): the side's bases, all or those of one headquarters, with
// their stocks, build-up and aircraft; construction for the whole list.
void DrawBaseListScreen(int32_t panel, int32_t redraw);
void HandleBaseListScreen(int32_t code);
// The list's kind filters and, in the same-headquarters mode, the HQ of gPanelBase.
bool PassesBaseListFilter(int16_t base);

// 1 while the list shows only the bases of the HQ of gPanelBase; cleared on closing.
extern uint8_t gBaseListSameHq;
// 1 for the resource and oil columns, 0 for the aviation support columns.
extern uint8_t gBaseListShowResources;
extern int32_t gBaseListSortColumn;
extern int32_t gBaseListSortDescending;
