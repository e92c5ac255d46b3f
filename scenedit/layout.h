#pragma once

#include "edcommon/editor_main_form.h"
#include "forms/control.h"

// Where the scenario editor's controls lie, on the main form's client area of
// EDITOR_CLIENT_WIDTH x EDITOR_CLIENT_HEIGHT.
// The left pick list, under its two buttons; the pages beside it.
inline constexpr forms::Bounds LIST_PANEL = {4, 32, 210, EDITOR_CLIENT_HEIGHT - 36};
inline constexpr forms::Bounds PAGE_PANEL = {218, 4, EDITOR_CLIENT_WIDTH - 222, EDITOR_CLIENT_HEIGHT - 8};
inline constexpr forms::Colour PAGE_COLOUR = {236, 236, 236};
// Rows of labelled controls on the pages.
inline constexpr int ROW_HEIGHT = 23;
inline constexpr int FIRST_ROW_TOP = 8;

inline constexpr forms::Bounds RowBounds(int left, int row, int width) {
  return {left, FIRST_ROW_TOP + row * ROW_HEIGHT, width, 21};
}

// The module page's sub-pages lie on one another below its settings.
inline constexpr forms::Bounds SubPageBounds() {
  const int top = FIRST_ROW_TOP + 10 * ROW_HEIGHT + 4;
  return {4, top, PAGE_PANEL.width - 8, PAGE_PANEL.height - top - 4};
}
