#pragma once

#include <cstdint>

#include "engine/button.h"
#include "screens/airnaval/screen_conventions.h"

// Pieces the base and ground unit panels share: image buttons with a label beside them,
// the kind filter buttons of a list, and the end of a list panel's draw.

// The panel made current for drawing: layout mode 1, the panels' background picture,
// the panel's old buttons gone; (ox, oy) is its origin.
void BeginPanelDraw(int32_t panel, int32_t& ox, int32_t& oy);

// A kind filter button of a list: its label, hint and x on the filter line (y 11).
struct KindFilter {
  const char* label;
  const char* hint;
  int32_t x;
};
// The all-kinds button (allCode) and one per kind after it, in font 2 while the flag is
// set; font 5 afterwards.
void DrawKindFilters(const KindFilter* filters, int32_t kinds, const uint8_t* table, int32_t side, int32_t allCode,
                     int32_t ox, int32_t oy, ButtonCallback handler);

// An image button (the shared row picture) with its hint and its label 20 pixels right.
void AddLabelledImageButton(int32_t code, int32_t x, int32_t y, ButtonCallback handler, const char* hint,
                            const char* label);
// The all-kinds code (the first) and the kind codes after it: true when the code was one.
bool ClickKindFilter(uint8_t* table, int32_t side, int32_t code, int32_t allCode, int32_t kinds);
// Sorts list 0 by its columns (cell x within the list from `listLeft`, sort kind), shows
// the selection at its kept position, adds Back and Exit, and draws the list.
void FinishListPanel(const int32_t* cellX, const int32_t* kinds, int32_t columns, int32_t listLeft,
                     const ListSort& sort, int32_t positionSlot, int32_t ox, int32_t oy, ButtonCallback handler);
// Whether a location the lists would show stands on the played map and has arrived.
// Unlike IsLocationValid it lays out no icon, and a unit aboard a ship counts (the
// lists name its task force).
bool IsShownInLists(int16_t location);
