#pragma once

#include <cstdint>
#include <span>

#include "engine/button.h"
#include "screens/airnaval/screen_conventions.h"

// Pieces the base and ground unit panels share: image buttons with a label beside them
// and the end of a list panel's draw.

// The panel made current for drawing: layout mode 1, the panels' background picture,
// the panel's old buttons gone; (ox, oy) is its origin.
void BeginPanelDraw(int32_t panel, int32_t& ox, int32_t& oy);

// An image button (the shared row picture) with its hint and its label 20 pixels right.
void AddLabelledImageButton(int32_t code, int32_t x, int32_t y, ButtonCallback handler, const char* hint,
                            const char* label);
// Image buttons side by side at y with their labels (code, design x, label), all with
// one hint; a button moves right only as far as the label before it needs.
struct LabelledButton {
  int32_t code;
  int32_t x;
  const char* label;
};
void AddLabelledImageButtons(std::span<const LabelledButton> buttons, int32_t ox, int32_t y, ButtonCallback handler,
                             const char* hint);
// Sorts list 0 by its columns (cell x within the list from `listLeft`, sort kind), shows
// the selection at its kept position, adds Back and Exit, and draws the list.
void FinishListPanel(const int32_t* cellX, const int32_t* kinds, int32_t columns, int32_t listLeft,
                     const ListSort& sort, int32_t positionSlot, int32_t ox, int32_t oy, ButtonCallback handler);
// Whether a location the lists would show stands on the played map and has arrived.
// Unlike IsLocationValid it lays out no icon, and a unit aboard a ship counts (the
// lists name its task force).
bool IsShownInLists(int16_t location);
