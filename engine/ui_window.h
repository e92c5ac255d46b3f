#pragma once
#include <array>
#include <cstdint>

#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/image_store.h"

// UI windows: scrollable views of positioned text items drawn inside a panel, with
// optional vertical and horizontal scroll bars. Every live window is on the list
// gUiWindows, through which the input poll and the panel passes reach it.

constexpr int32_t UI_ITEM_STATES = 5;
constexpr int32_t UI_VERTICAL_BAR = 1;
constexpr int32_t UI_HORIZONTAL_BAR = 2;

struct UiItemPart {
  int32_t dx;
  int32_t dy;
  uint32_t textColour;  // used when stateBits is not 0
  char* text;
  BitmapFont* font;
  int32_t stateBits;  // 0: follows the item's state; else drawn only in the states of these bits
  uint32_t boxColour;  // used when stateBits is not 0; 0 none
};

struct UiWindowItem {
  int32_t partCount;
  int32_t partCapacity;
  UiItemPart* parts;
  int32_t state;
  Rect rect;  // union of the parts, content coordinates
  int32_t x;
  int32_t y;
  int32_t viewState;  // 0 unknown, 1 outside the visible area, 2 inside
};

// Track piece, thumb top, thumb middle, thumb bottom, up (left) arrow, down (right) arrow.
struct UiBarImages {
  const ImageEntry* images[6];
};

struct UiWindow {
  uint32_t textColours[UI_ITEM_STATES];
  uint32_t boxColours[UI_ITEM_STATES];  // 0 no box
  int32_t stepX;
  int32_t stepY;
  Rect rect;
  int32_t itemCount;
  int32_t currentItem;
  int32_t itemCapacity;
  UiWindowItem* items;
  int32_t ownerPanel;
  int32_t width;
  int32_t height;
  UiWindow* next;
  int32_t scrollX;
  int32_t scrollY;
  int32_t barFlags;
  int32_t activeBars;
  Rect vBar;
  Rect hBar;
  int32_t barWidth;
  int32_t arrowLength;
  const UiBarImages* vBarImages;
  const UiBarImages* hBarImages;
  int32_t contentWidth;
  int32_t contentHeight;
  ImageEntry background;
  int32_t dragX;
  int32_t dragY;
};

extern UiWindow* gUiWindows;

void InitUiWindowWithValue(UiWindow* window, int32_t capacity, int32_t ownerPanel);
void DestroyUiWindow(UiWindow* window);
UiWindow* SetUiWindowRect(UiWindow* window, const Rect& rect);
UiWindow* SaveUiWindowBackground(UiWindow* window);
UiWindow* SetUiWindowBarImages(UiWindow* window, bool horizontalToo, const UiBarImages* images);
UiWindow* SetUiWindowFlags(UiWindow* window, int32_t flags);
UiWindow* SetUiItemTextV(UiWindow* window, int32_t item, const char* format, FormatArgs args);
UiWindow* SetUiItemPosition(UiWindow* window, int32_t item, int32_t x, int32_t y);
UiWindow* SetUiItemColour(UiWindow* window, int32_t item, int32_t stateIndex, uint32_t colour);
UiWindow* SetUiItemTextColour(UiWindow* window, int32_t item, int32_t stateIndex, uint32_t colour);
int32_t TruncateUiItems(UiWindow* window, int32_t first);
// Moves the view by (dx, dy), kept inside the content.
void ScrollUiWindow(UiWindow* window, int32_t dx, int32_t dy);
UiWindow* DrawUiWindow(UiWindow* window, bool present);

// The hover step of the panel pass: drags, wheel, arrow keys and bar arrows; true
// when the window scrolled.
bool UiWindowHover(UiWindow* window);
// 100000003 or 100000004 for a press on a vertical or horizontal bar of a window of a
// panel under the point, else -1.
int32_t UiWindowHitTest(int32_t x, int32_t y);
// Handles the press of the poll on the bar the code names.
void UiWindowPress(int32_t code);

template <typename... Args>
UiWindow* SetUiItemText(UiWindow* window, int32_t item, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> a{MakeFormatArg(args)...};
  return SetUiItemTextV(window, item, format, a);
}
