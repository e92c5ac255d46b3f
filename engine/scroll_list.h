#pragma once

#include <array>
#include <cstdint>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/image_store.h"

// The ten scroll lists: a rectangle of the screen showing part of a tall page of text
// and button cells placed at pixel positions, with a vertical scroll bar when the page
// is taller than the rectangle. Every position here is in pixels; a row is a page y.

constexpr int32_t SCROLL_LIST_COUNT = 10;
constexpr int32_t SCROLL_BAR_WIDTH = 12;
constexpr int32_t MIN_THUMB_HEIGHT = 12;
// Colours of every scroll bar: its arrows, its track and its thumb.
constexpr uint32_t SCROLL_ARROW_COLOUR = 0x006000;
constexpr uint32_t SCROLL_TRACK_COLOUR = 0x600000;
constexpr uint32_t SCROLL_THUMB_COLOUR = 0x007070;
constexpr int32_t SCROLL_LIST_GROWTH = 1000;
constexpr int32_t MAX_WRAPPED_CELL_LINES = 10;
// Cell kinds.
constexpr int32_t CELL_FREE = 0;
constexpr int32_t CELL_TEXT = 1;
constexpr int32_t CELL_BUTTON = 3;
// Sort types.
constexpr int32_t SORT_BY_TEXT = 2;
constexpr int32_t SORT_BY_INTEGER = 3;
constexpr int32_t SORT_BY_TIME = 4;

struct ScrollListCell {
  int32_t x;     // text: screen x; button: the x the caller gave
  int32_t y;     // page y now
  int32_t rowY;  // page y when added: the row, which sorting keys on
  int32_t kind;
  uint32_t colour;
  char* text;
  int32_t textCapacity;
  int32_t value;  // a button cell's button id
  int32_t buttonIndex;
  BitmapFont* font;
};

struct ScrollPosition {
  int32_t offset;
  int32_t cellCount;
  int32_t firstY;
  int32_t lastY;
};

struct ScrollList {
  int32_t cellCapacity;
  int32_t background;  // fill colour, or negative: a copy of the screen under it
  int32_t cellCount;
  int32_t scrollOffset;
  int32_t trackLength;
  int32_t viewHeight;
  int32_t pageHeight;
  int32_t thumbHeight;
  int32_t selectedCell;
  int32_t panelIndex;
  int32_t keepFlags;  // bit 0: CloseScrollLists leaves it open
  int32_t maxLines;
  int32_t* positionStore;
  ImageEntry backgroundImage;
  const ImageEntry* barImages[6];  // up, down, track top, middle, bottom, thumb
  ButtonTable* buttonTable;
  Rect rect;
  Rect upArrow;
  Rect downArrow;
  Rect track;
  Rect thumb;
  ScrollListCell* cells;
  bool ready;
  bool open;
  bool partialRows;
  bool hasBarImages;
  int32_t index;
  ScrollPosition* positionHistory;
  int32_t historyCount;
  int32_t historyCapacity;
  int32_t historyIndex;
};

extern ScrollList gScrollLists[SCROLL_LIST_COUNT];
// Non-zero while a thumb is being dragged; gScrollDragList is the list.
extern int32_t gScrollThumbDrag;
extern int32_t gScrollDragList;

bool SetScrollListRows(int32_t list, int32_t capacity, const void* none = nullptr);
void SetScrollBarImages(int32_t list, const ImageEntry* up, const ImageEntry* down, const ImageEntry* trackTop,
                        const ImageEntry* trackMiddle, const ImageEntry* trackBottom, const ImageEntry* thumb);
void SetScrollListKeep(int32_t list, int32_t flags);
void SetScrollListMaxLines(int32_t list, int32_t lines);
void SetScrollListPositionStore(int32_t list, int32_t* store);
bool OpenScrollList(int32_t list, const Rect& rect, int32_t background);
bool CloseScrollList(int32_t list);
void CloseScrollLists();
void ResetScrollListView(int32_t list);

int32_t AddScrollListTextV(int32_t list, int32_t x, int32_t y, const char* format, FormatArgs args);
int32_t AppendScrollListLineV(int32_t list, int32_t x, bool present, uint32_t colour, const char* format,
                              FormatArgs args);
bool AddScrollListButtonV(int32_t list, int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                          FormatArgs args);
bool AddScrollListImageButtonV(int32_t list, int32_t id, int32_t x, int32_t y, int32_t hotkey,
                               ButtonCallback callback, const char* format, FormatArgs args);
int32_t AddScrollListHotArea(int32_t list, int32_t id, int32_t x, int32_t y, int32_t firstImageId);

bool SortScrollList(int32_t list, int32_t column, int32_t type, bool descending, int32_t rowHeight,
                    int32_t firstRowY);
// Makes every button row of a list of evenly spaced rows exactly one row high, so that a
// row takes the clicks on its own line, neither those of its neighbour's nor a gap.
void FitScrollListButtonsToRows(int32_t list, int32_t rowHeight);
void ShowScrollListSelection(int32_t list, bool present);
void RestoreScrollListPosition(int32_t list, int32_t index);
int32_t ScrollListToRow(int32_t list, int32_t y);
int32_t GetScrollListTopRow(int32_t list);
int32_t ScrollListToButton(int32_t list, int32_t id);
void DrawScrollList(int32_t list, bool present);
void DrawScrollLists(bool present);
// The poll's scroll step: wheel, arrow keys, bar arrows, track and thumb.
void PollScrollLists();
// The press whose arrow repeats while held is over; the poll calls it whenever the left
// button is up, wherever the mouse is.
void ForgetScrollListPress();
// Frees every list's cells, texts and history (program end).
void ReleaseScrollLists();

template <typename... Args>
int32_t AddScrollListText(int32_t list, int32_t x, int32_t y, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> a{MakeFormatArg(args)...};
  return AddScrollListTextV(list, x, y, format, a);
}
template <typename... Args>
int32_t AppendScrollListLine(int32_t list, int32_t x, bool present, uint32_t colour, const char* format,
                             const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> a{MakeFormatArg(args)...};
  return AppendScrollListLineV(list, x, present, colour, format, a);
}
template <typename... Args>
bool AddScrollListButton(int32_t list, int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                         const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> a{MakeFormatArg(args)...};
  return AddScrollListButtonV(list, id, x, y, hotkey, format, a);
}
template <typename... Args>
bool AddScrollListImageButton(int32_t list, int32_t id, int32_t x, int32_t y, int32_t hotkey,
                              ButtonCallback callback, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> a{MakeFormatArg(args)...};
  return AddScrollListImageButtonV(list, id, x, y, hotkey, callback, format, a);
}
