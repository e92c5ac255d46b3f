/*
 * Runs scrolling lists of text and button cells, each with its own scroll bar. A list gets its
 * storage once, is opened on a rectangle of the current panel, and is then filled with cells
 * placed in page coordinates, which raise pageHeight. Input is polled into scrollOffset by way of
 * ScrollListToRow, which clamps it and moves the thumb, and drawing subtracts that offset to find
 * each cell's screen row. Closing drops the cells but keeps their storage for the next opening.
 * The thumb drag, the remembered press and the repeat timer are shared by all lists.
 */
#include "engine/scroll_list.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "platform/clock.h"
#include "platform/window.h"

ScrollList gScrollLists[SCROLL_LIST_COUNT];
// One thumb drag at most runs at a time; gScrollDragList names its list and is -1 when there is
// none.
int32_t gScrollThumbDrag = 0;
int32_t gScrollDragList = -1;

namespace {
// The lists give their storage back when the program ends.
struct ScrollListsAtExit {
  // The object is defined after gScrollLists, so it is destroyed first, while the lists still
  // exist.
  ~ScrollListsAtExit() { ReleaseScrollLists(); }
} gScrollListsAtExit;
}  // namespace

namespace {
constexpr uint32_t ARROW_REPEAT_MS = 125;
constexpr int32_t HISTORY_GROWTH = 100;

// One repeat timer for the arrow keys and the bar arrows of every list.
RepeatTimer gArrowRepeat(ARROW_REPEAT_MS);
// Where the latest press went down. A held button is judged by this point and not by where the
// mouse is now; -1 means there is none.
int32_t gRememberedPressX = -1;
int32_t gRememberedPressY = -1;

ScrollList* ListAt(int32_t list) {
  if (list < 0 || list >= SCROLL_LIST_COUNT) return nullptr;
  return &gScrollLists[list];
}

// Null for a bad index as well as for a list without storage or not open, so callers need one test
// only.
ScrollList* OpenList(int32_t list) {
  ScrollList* l = ListAt(list);
  return l && l->ready && l->open ? l : nullptr;
}

int32_t ScaleDown(int64_t value, int64_t multiplier, int64_t divisor) {
  if (divisor <= 0) return 0;
  // The product is taken in 64 bits, so two large 32-bit sizes cannot overflow it. The division
  // cuts toward zero.
  return static_cast<int32_t>(value * multiplier / divisor);
}

int32_t NewCell(ScrollList& l) {
  if (l.cellCount >= l.cellCapacity) {
    const int32_t capacity = l.cellCapacity + SCROLL_LIST_GROWTH;
    // The array may move here, so a cell reference taken before NewCell must not be used after it.
    // On failure the old array is still in place and owned by the list.
    auto* cells = static_cast<ScrollListCell*>(std::realloc(l.cells, sizeof(ScrollListCell) * capacity));
    if (!cells) return -1;
    // The new cells must start with null text pointers, because SetCellText and ReleaseScrollLists
    // pass them to free.
    std::memset(cells + l.cellCapacity, 0, sizeof(ScrollListCell) * (capacity - l.cellCapacity));
    l.cells = cells;
    l.cellCapacity = capacity;
  }
  ScrollListCell& c = l.cells[l.cellCount];
  c.kind = CELL_FREE;
  c.value = 0;
  c.buttonIndex = -1;
  c.font = nullptr;
  // A cell used before keeps its text buffer, which SetCellText fills again when it is large
  // enough.
  if (c.text) c.text[0] = 0;
  return l.cellCount++;
}

bool SetCellText(ScrollListCell& c, const char* text) {
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  if (!c.text || c.textCapacity <= length) {
    // The new buffer is had before the old one is freed, so a failure leaves the cell's text as it
    // was. A text of 10 characters gets 14 bytes, which leaves a little room for a longer one
    // later.
    char* buffer = static_cast<char*>(std::malloc(length + 4));
    if (!buffer) return false;
    std::free(c.text);
    c.text = buffer;
    c.textCapacity = length + 4;
  }
  std::memcpy(c.text, text, length + 1);
  return true;
}

// Puts the thumb at the top, kept inside the track.
void PlaceThumb(ScrollList& l, int32_t top) {
  top = std::min(top, l.track.bottom - l.thumbHeight);
  // The top limit comes last so that it wins: a thumb taller than the track starts at the track's
  // top instead of above it.
  top = std::max(top, l.track.top);
  l.thumb = Rect{l.track.left, top, l.track.right, top + l.thumbHeight};
}

void PlaceThumbForOffset(ScrollList& l) {
  PlaceThumb(l, l.track.top + (l.pageHeight > 0 ? ScaleDown(l.scrollOffset, l.trackLength, l.pageHeight) : 0));
}

// The thumb takes the same share of the track as the view takes of the page: a track of 200, a
// view of 240 and a page of 480 give 100. A page shorter than the view fills the track, and
// MIN_THUMB_HEIGHT is the floor for long pages.
void UpdateThumbSize(ScrollList& l) {
  int32_t h = l.pageHeight > 0 ? ScaleDown(l.trackLength, l.viewHeight, l.pageHeight) : l.trackLength;
  h = std::min(h, l.trackLength);
  l.thumbHeight = std::max(h, MIN_THUMB_HEIGHT);
  PlaceThumbForOffset(l);
}

// The offset the thumb at this top stands for.
int32_t OffsetForThumb(const ScrollList& l, int32_t thumbTop) {
  // The reverse of PlaceThumbForOffset: with a track of 200 and a page of 480, a thumb 50 below
  // the track's top stands for offset 120. A top above the track gives a negative offset, which
  // ScrollListToRow clamps.
  return ScaleDown(thumbTop - l.track.top, l.pageHeight, l.trackLength);
}

int32_t LineHeight(const BitmapFont* font) { return font ? font->height + 1 : 12; }

// The list remembers the table it was opened with, and that pointer is followed only if it is
// still the current one. The id must match too, as the slot may have passed to another button
// since.
void FreeCellButton(ScrollList& l, ScrollListCell& c) {
  ButtonTable* t = l.buttonTable;
  if (t && t == gButtons && c.buttonIndex >= 0 && c.buttonIndex < t->capacity &&
      t->records[c.buttonIndex].id == c.value)
    t->records[c.buttonIndex].id = 0;
}

// Makes the same checks as FreeCellButton. Null means that the cell's button is gone, and callers
// then skip the cell or treat its text as empty.
Button* CellButton(const ScrollList& l, const ScrollListCell& c) {
  ButtonTable* t = l.buttonTable;
  if (!t || t != gButtons || c.buttonIndex < 0 || c.buttonIndex >= t->capacity) return nullptr;
  Button* b = &t->records[c.buttonIndex];
  return b->id == c.value ? b : nullptr;
}

// Word-wrapped text lines as text cells; the last cell's index, -1 when a cell could
// not be had, -2 when the text gives no line.
int32_t AddTextLines(ScrollList& l, int32_t x, int32_t y, const char* text) {
  BitmapFont* font = gCurrentFont;
  const int32_t charHeight = font ? font->height : 0;
  int32_t maxWidth = 120 * MeasureText("a", font);
  // Without a usable font width nothing is wrapped for width; half of INT32_MAX leaves room for
  // sums on top of it.
  if (maxWidth <= 0) maxWidth = INT32_MAX / 2;
  int32_t starts[MAX_WRAPPED_CELL_LINES], lengths[MAX_WRAPPED_CELL_LINES];
  const int32_t lines = WrapTextLines(text, starts, lengths, MAX_WRAPPED_CELL_LINES,
                                      static_cast<int32_t>(std::strlen(text)), maxWidth);
  if (lines <= 0) return -2;
  int32_t last = -1;
  char line[FORMAT_LIMIT];
  for (int32_t n = 0; n < lines; ++n) {
    ReplaceControlChars(text + starts[n], std::min(lengths[n], FORMAT_LIMIT - 1), line);
    const int32_t index = NewCell(l);
    if (index < 0) return -1;
    ScrollListCell& c = l.cells[index];
    if (!SetCellText(c, line)) {
      // The cell just taken is the last one, so lowering the count gives it back. Lines added
      // before it stay in the list.
      --l.cellCount;
      return -1;
    }
    c.kind = CELL_TEXT;
    // Text cells hold a screen x but a page y, so only the row moves with the scrolling.
    c.x = l.rect.left + x;
    // y is where the cell is drawn and rowY the row it was added at. Sorting changes y alone, so
    // each new sort can still tell which cells belong together.
    c.y = c.rowY = y;
    c.font = font;
    c.colour = font ? font->colours[0] : 0;
    l.pageHeight = std::max(l.pageHeight, y + charHeight + 2);
    y += charHeight + 1;
    last = index;
  }
  UpdateThumbSize(l);
  return last;
}

// A button cell whose button is built at the screen position (x, y) for page y rowY.
bool AddButtonCell(ScrollList& l, int32_t cellX, int32_t rowY, Button& record) {
  // The button keeps a pointer to the list's own rectangle, which lies in the global array and so
  // outlives the record.
  record.clip = &l.rect;
  const int32_t slot = AddButtonRecord(&record, false);
  if (slot < 0) return false;
  const int32_t index = NewCell(l);
  if (index < 0) {
    // The button is in the table already; zeroing its id drops it as FreeCellButton does, so none
    // is left without a cell.
    gButtons->records[slot].id = 0;
    return false;
  }
  ScrollListCell& c = l.cells[index];
  c.kind = CELL_BUTTON;
  c.x = cellX;
  c.y = c.rowY = rowY;
  c.value = record.id;
  c.buttonIndex = slot;
  l.pageHeight = std::max(l.pageHeight, rowY + (record.bottom - record.y) + 1);
  UpdateThumbSize(l);
  return true;
}

// A label without a box at (screenX, list top + rowY) as a button cell.
bool AddLabelCell(ScrollList& l, int32_t id, int32_t screenX, int32_t cellX, int32_t rowY, int32_t hotkey,
                  ButtonCallback callback, int32_t minimumWidth, const char* format, FormatArgs args) {
  if (!gButtons) return false;
  if (id == 0) id = NextButtonId();
  char label[FORMAT_LIMIT];
  FormatStringV(label, format, args);
  Button record;
  const int32_t minimum = gMinTextButtonWidth;
  // The global minimum is changed for this one InitButtonRecord call and put back right after, so
  // buttons built elsewhere keep theirs.
  gMinTextButtonWidth = minimumWidth;
  InitButtonRecord(id, screenX, l.rect.top + rowY, 0, label, &record);
  gMinTextButtonWidth = minimum;
  record.hasBox = false;
  record.hotkey = hotkey;
  record.callback = callback;
  return AddButtonCell(l, cellX, rowY, record);
}

// Never null, so SortKey and strcasecmp can read the result without a test.
const char* CellText(const ScrollList& l, const ScrollListCell& c) {
  if (c.kind == CELL_TEXT) return c.text ? c.text : "";
  if (c.kind == CELL_BUTTON) {
    const Button* b = CellButton(l, c);
    return b ? b->text : "";
  }
  return "";
}

// Reads blanks, one sign and then digits, and leaves end at the first character after them: "-42
// gold" gives -42 with end at the space. A text without digits gives 0.
int64_t ReadInteger(const char* text, const char** end) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  int64_t value = 0;
  while (*text >= '0' && *text <= '9') {
    // Past INT32_MAX further digits are stepped over but not added, so the value cannot overflow:
    // eleven nines give 9999999999.
    if (value < INT32_MAX) value = value * 10 + (*text - '0');
    ++text;
  }
  if (end) *end = text;
  return negative ? -value : value;
}

// Turns a cell's text into a number that sorts the same way. Text packs its first seven letters in
// lower case, the first one highest, so "Ab" gives 0x61620000000000; seven bytes keep the key
// positive. Times become hours * 100 + minutes, so "7:30" gives 730. An unknown type gives 0 for
// all rows, which keeps their order.
int64_t SortKey(const char* text, int32_t type) {
  if (type == SORT_BY_TEXT) {
    int64_t key = 0;
    bool ended = false;
    // Stops reading at the text's end: a short cell's buffer may end right after it.
    for (int32_t i = 0; i < 7; ++i) {
      if (!ended && !text[i]) ended = true;
      const int64_t c = ended ? 0 : std::tolower(static_cast<unsigned char>(text[i]));
      key = (key << 8) | c;
    }
    return key;
  }
  if (type == SORT_BY_INTEGER) return ReadInteger(text, nullptr);
  if (type == SORT_BY_TIME) {
    const char* end = nullptr;
    const int64_t hours = ReadInteger(text, &end);
    const char* colon = std::strchr(text, ':');
    return hours * 100 + (colon ? ReadInteger(colon + 1, nullptr) : 0);
  }
  return 0;
}

// Looks down through the panels under the point, past those marked pass-through, and stops at the
// list's own panel, at one that blocks the press, or at 0 when no more are found.
bool PressInListPanel(const ScrollList& l, int32_t x, int32_t y) {
  int32_t panel = FindPanelAt(x, y, 3, 0);
  while (panel != 0 && panel != l.panelIndex && PanelFlags(panel, PANEL_PASS_THROUGH))
    panel = FindPanelAt(x, y, 3, panel);
  return panel == l.panelIndex;
}

// Applies one poll's input to a list, changing only its offset and the drag; PollScrollLists does
// the drawing. `again` is set on the one nested call after a press on the track, so a thumb that
// still misses the press cannot cause endless recursion.
void ListInputStep(int32_t list, int32_t lineHeight, bool again) {
  ScrollList& l = gScrollLists[list];
  if (gWheelDelta != 0) {
    // A delta of 120 moves the page back by 15 pixels.
    ScrollListToRow(list, l.scrollOffset - (gWheelDelta >> 3));
    FlushInput();
  }
  // The timer is asked last, so only a held arrow key can use up its tick.
  if ((gKeyHeld == VK_UP || gKeyHeld == VK_DOWN) && gArrowRepeat.Due())
    ScrollListToRow(list, l.scrollOffset + (gKeyHeld == VK_UP ? -lineHeight : lineHeight));
  const bool newPress = gLeftClicked && gPressX != -1;
  if (newPress) {
    gRememberedPressX = gPressX;
    gRememberedPressY = gPressY;
  }
  const bool newPressHere = newPress && PressInListPanel(l, gPressX, gPressY);
  const bool heldHere = gLeftButtonDown && gRememberedPressX != -1 &&
                        PressInListPanel(l, gRememberedPressX, gRememberedPressY);
  // A new press acts even when the button came up in the same pump, as a quick click
  // does, and moves at once however soon it follows the last click; only holding the
  // button on an arrow is rationed to the repeat rate.
  const auto arrowStep = [&](int32_t x, int32_t y) {
    if (IsPointInRect(x, y, l.upArrow)) return -lineHeight;
    if (IsPointInRect(x, y, l.downArrow)) return lineHeight;
    return 0;
  };
  if (gScrollThumbDrag && gScrollDragList == list) {
    // A drag looks at neither the panel nor the bar, so it goes on when the mouse leaves them;
    // offsets beyond the ends are clamped.
    if (gLeftButtonDown && l.trackLength > 0) ScrollListToRow(list, OffsetForThumb(l, gMouseY));
  } else if (newPressHere && IsPointInRect(gPressX, gPressY, l.thumb)) {
    gScrollThumbDrag = 1;
    gScrollDragList = list;
    // The press is used up here, so neither this list on a later poll nor another list takes it
    // again.
    gPressX = -1;
    gLeftClicked = 0;
  } else if (newPressHere && arrowStep(gPressX, gPressY) != 0) {
    ScrollListToRow(list, l.scrollOffset + arrowStep(gPressX, gPressY));
    // Restarting the timer counts the first repeat from this press and not from an earlier tick.
    gArrowRepeat.Restart();
    FlushInput();
  } else if (newPressHere && IsPointInRect(gPressX, gPressY, l.track) && l.trackLength > 0) {
    // Half the thumb's height is taken off so that the thumb's middle, not its top, lands on the
    // press.
    ScrollListToRow(list, OffsetForThumb(l, gPressY - l.thumbHeight / 2));
    // The press now lies on the thumb: the same step starts the drag.
    if (!again) ListInputStep(list, lineHeight, true);
  } else if (heldHere && arrowStep(gRememberedPressX, gRememberedPressY) != 0) {
    if (gArrowRepeat.Due()) ScrollListToRow(list, l.scrollOffset + arrowStep(gRememberedPressX, gRememberedPressY));
    FlushInput();
  }
  // This comes after the chain above, so a press and release within one pump starts a drag and
  // ends it in the same step.
  if (!gLeftButtonDown && gScrollThumbDrag && gScrollDragList == list) {
    gScrollThumbDrag = 0;
    gScrollDragList = -1;
  }
}
}  // namespace

// Gives a list its first storage and makes it ready, which OpenScrollList requires. It is refused
// for a list that has storage already, until ReleaseScrollLists resets it. The capacity is only a
// starting size, as NewCell enlarges it.
bool SetScrollListRows(int32_t list, int32_t capacity, const void*) {
  ScrollList* l = ListAt(list);
  if (!l || l->ready || l->cells || capacity <= 0) return false;
  l->cells = static_cast<ScrollListCell*>(std::calloc(static_cast<size_t>(capacity), sizeof(ScrollListCell)));
  if (!l->cells) return false;
  l->cellCapacity = capacity;
  l->ready = true;
  l->index = list;
  // No cell is chosen yet: a first ShowScrollListSelection starts at the top. Cell 0
  // would scroll to the row of the first cell added, which need not be the top one.
  l->selectedCell = -1;
  l->historyIndex = -1;
  return true;
}

// The images are used only when all six are given; with one missing the bar is drawn as plain
// rectangles. Call this before OpenScrollList, which takes the arrow sizes from the first two.
void SetScrollBarImages(int32_t list, const ImageEntry* up, const ImageEntry* down, const ImageEntry* trackTop,
                        const ImageEntry* trackMiddle, const ImageEntry* trackBottom, const ImageEntry* thumb) {
  ScrollList* l = ListAt(list);
  if (!l) return;
  const ImageEntry* images[6] = {up, down, trackTop, trackMiddle, trackBottom, thumb};
  l->hasBarImages = true;
  for (int32_t k = 0; k < 6; ++k) {
    l->barImages[k] = images[k];
    if (!images[k]) l->hasBarImages = false;
  }
}

// Bit 0 makes CloseScrollLists pass the list over; a direct CloseScrollList still closes it.
void SetScrollListKeep(int32_t list, int32_t flags) {
  ScrollList* l = ListAt(list);
  if (l && l->ready) l->keepFlags = flags;
}

// Only AppendScrollListLineV applies the limit, and 0 or less means no limit.
void SetScrollListMaxLines(int32_t list, int32_t lines) {
  ScrollList* l = ListAt(list);
  if (l && l->ready) l->maxLines = lines;
}

// The pointer is kept and written through at each close, so its target must live at least that
// long. Null turns this off.
void SetScrollListPositionStore(int32_t list, int32_t* store) {
  ScrollList* l = ListAt(list);
  if (l) l->positionStore = store;
}

bool OpenScrollList(int32_t list, const Rect& rect, int32_t background) {
  ScrollList* l = ListAt(list);
  if (!l || !l->ready || l->open) return false;
  l->index = list;
  l->background = background;
  // A negative background means see-through: the part of the work surface under the list is copied
  // now and put back before each redraw. Whatever belongs behind the list must therefore be drawn
  // before it is opened.
  if (background < 0) {
    const Rect size{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    if (!CreateImageSurface(&l->backgroundImage, size, MAGENTA, false)) return false;
    Rect under = rect;
    BlitSurface(gWorkSurface, l->backgroundImage.surface, &under, nullptr, 0);
  }
  l->rect = rect;
  l->cellCount = 0;
  int32_t upWidth = SCROLL_BAR_WIDTH, upHeight = SCROLL_BAR_WIDTH;
  int32_t downWidth = SCROLL_BAR_WIDTH, downHeight = SCROLL_BAR_WIDTH;
  if (l->hasBarImages) {
    upWidth = l->barImages[0]->width;
    upHeight = l->barImages[0]->height;
    downWidth = l->barImages[1]->width;
    downHeight = l->barImages[1]->height;
  }
  l->upArrow = Rect{rect.right - upWidth, rect.top, rect.right, rect.top + upHeight};
  l->downArrow = Rect{rect.right - downWidth, rect.bottom - downHeight, rect.right, rect.bottom};
  l->track = Rect{rect.right - upWidth, l->upArrow.bottom, rect.right, l->downArrow.top};
  // A list 200 high with arrows of 16 has a track of 168.
  l->trackLength = l->track.bottom - l->track.top;
  l->viewHeight = rect.bottom - rect.top;
  // A close leaves pageHeight at 0, so the thumb fills the track until cells are added.
  // scrollOffset still has its old value here.
  UpdateThumbSize(*l);
  // The list is tied to the panel and button table current at this moment; its presses and buttons
  // count only with these.
  l->panelIndex = gCurrentPanel;
  l->buttonTable = gButtons;
  l->open = true;
  return true;
}

bool CloseScrollList(int32_t list) {
  ScrollList* l = ListAt(list);
  if (!l || !l->open) return false;
  ReleaseImageSurface(&l->backgroundImage);
  if (l->positionStore) *l->positionStore = l->scrollOffset;
  // Finds the topmost cell whose top is in view, which ShowScrollListSelection scrolls back to
  // after the next opening. With offset 50 and cells at 40, 52 and 64 it is the one at 52. This
  // must run before the cells are dropped, and the index suits the next filling only if cells are
  // added in the same order.
  int32_t first = -1, firstY = INT32_MAX;
  for (int32_t i = 0; i < l->cellCount; ++i) {
    const ScrollListCell& c = l->cells[i];
    if (c.kind == CELL_FREE) continue;
    const int32_t y = c.y + l->rect.top - l->scrollOffset;
    if (y >= l->rect.top && y < l->rect.bottom && y < firstY) {
      first = i;
      firstY = y;
    }
  }
  l->selectedCell = first;
  l->pageHeight = 0;
  l->cellCount = 0;
  l->open = false;
  // No poll reaches a closed list to end its drag on the release, and while a drag is
  // on no button takes a press.
  if (gScrollDragList == list) {
    gScrollThumbDrag = 0;
    gScrollDragList = -1;
  }
  return true;
}

void CloseScrollLists() {
  for (int32_t i = 0; i < SCROLL_LIST_COUNT; ++i)
    if (!(gScrollLists[i].keepFlags & 1)) CloseScrollList(i);
}

void ResetScrollListView(int32_t list) {
  ScrollList* l = ListAt(list);
  if (!l) return;
  l->selectedCell = -1;
  l->scrollOffset = 0;
  PlaceThumb(*l, l->track.top);
}

int32_t AddScrollListTextV(int32_t list, int32_t x, int32_t y, const char* format, FormatArgs args) {
  ScrollList* l = OpenList(list);
  if (!l) return -1;
  char text[FORMAT_LIMIT];
  FormatStringV(text, format, args);
  return AddTextLines(*l, x, y, text);
}

// Adds text below the last line and scrolls to the end, as a log does. With maxLines set, the
// oldest lines make room first. Returns what AddTextLines returns, or -1 for a list that is not
// open.
int32_t AppendScrollListLineV(int32_t list, int32_t x, bool present, uint32_t colour, const char* format,
                              FormatArgs args) {
  ScrollList* l = OpenList(list);
  if (!l) return -1;
  char text[FORMAT_LIMIT];
  FormatStringV(text, format, args);
  BitmapFont* font = gCurrentFont;
  const int32_t lineHeight = LineHeight(font);
  int32_t starts[MAX_WRAPPED_CELL_LINES], lengths[MAX_WRAPPED_CELL_LINES];
  int32_t maxWidth = 120 * MeasureText("a", font);
  if (maxWidth <= 0) maxWidth = INT32_MAX / 2;
  const int32_t newLines = WrapTextLines(text, starts, lengths, MAX_WRAPPED_CELL_LINES,
                                         static_cast<int32_t>(std::strlen(text)), maxWidth);
  // A page ends 2 pixels past its last line's height, and the division drops the spare one: with a
  // font 11 high, two lines give a page of 25, and 25 / 12 is 2.
  const int32_t linesNow = l->pageHeight / lineHeight;
  // With a limit of 10, nine lines held and three new ones, two must go.
  const int32_t excess = l->maxLines > 0 ? linesNow + newLines - l->maxLines : 0;
  // Lines go in whatever font is current, so a line taller than the ones before would
  // land inside the last of them: the new one starts below the page at least.
  int32_t y = std::max(linesNow * lineHeight, l->pageHeight - 1);
  if (excess > 0) {
    const int32_t shift = lineHeight * excess;
    // Lines that move off the top are dropped; the rest close up at the front of the
    // storage so that a long-running log does not grow without end.
    int32_t kept = 0;
    for (int32_t i = 0; i < l->cellCount; ++i) {
      ScrollListCell& c = l->cells[i];
      if (c.kind == CELL_FREE) continue;
      c.y -= shift;
      // Both rows shift together, so a later sort still finds the cells in step.
      c.rowY -= shift;
      if (c.y < 0) {
        if (c.kind == CELL_BUTTON) FreeCellButton(*l, c);
        c.kind = CELL_FREE;
        if (l->selectedCell == i) l->selectedCell = -1;
        continue;
      }
      if (l->selectedCell == i) l->selectedCell = kept;
      // Swapped and not copied, so the dropped cell's text buffer moves to the back and each
      // buffer keeps exactly one owner.
      if (kept != i) std::swap(l->cells[kept], c);
      ++kept;
    }
    l->cellCount = kept;
    // The new lines end at the limit: 12-pixel lines, a limit of 10 and three new ones start at
    // 84, just below the seven kept. More new lines than the limit start at 0.
    y = std::max(0, lineHeight * (l->maxLines - newLines));
  }
  // AddTextLines copies the font's first colour into each cell, so the font wears the wanted
  // colour just for that call.
  if (font) SetFontColour(font, 0, colour);
  const int32_t last = AddTextLines(*l, x, y, text);
  if (font) font->colours[0] = gSavedFontColours[0];
  ScrollListToRow(list, l->pageHeight - l->viewHeight);
  DrawScrollList(list, present);
  return last;
}

bool AddScrollListButtonV(int32_t list, int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                          FormatArgs args) {
  ScrollList* l = OpenList(list);
  return l && AddLabelCell(*l, id, l->rect.left + x, x, y, hotkey, nullptr, gMinTextButtonWidth, format, args);
}

// Here x is a screen position, while AddScrollListButtonV counts it from the list's left edge. The
// label gets no minimum width.
bool AddScrollListImageButtonV(int32_t list, int32_t id, int32_t x, int32_t y, int32_t hotkey,
                               ButtonCallback callback, const char* format, FormatArgs args) {
  ScrollList* l = OpenList(list);
  return l && AddLabelCell(*l, id, x, x, y, hotkey, callback, 0, format, args);
}

// Returns the button's id, newly made when 0 was passed. A list that is not open gives the id back
// with nothing added, and 0 means the button could not be made.
int32_t AddScrollListHotArea(int32_t list, int32_t id, int32_t x, int32_t y, int32_t firstImageId) {
  if (id == 0) id = NextButtonId();
  ScrollList* l = OpenList(list);
  if (!l) return id;
  if (!gButtons) return 0;
  Button record;
  InitButtonRecord(id, l->rect.left + x, l->rect.top + y, firstImageId, nullptr, &record);
  return AddButtonCell(*l, x, y, record) ? id : 0;
}

// Orders whole rows by the cells whose stored x equals column: for text that is the list's left
// edge plus the x given, for buttons the cell's own x. It ranks those cells, notes each row's rank
// and moves every cell of the row to the rank's place. Nothing is redrawn.
bool SortScrollList(int32_t list, int32_t column, int32_t type, bool descending, int32_t rowHeight,
                    int32_t firstRowY) {
  ScrollList* l = OpenList(list);
  if (!l || l->cellCount <= 0 || rowHeight <= 0) return false;
  struct Entry {
    int32_t cell;
    int64_t key;
  };
  std::vector<Entry> order;
  for (int32_t i = 0; i < l->cellCount; ++i) {
    const ScrollListCell& c = l->cells[i];
    if (c.kind == CELL_FREE || c.x != column) continue;
    const char* text = CellText(*l, c);
    const int64_t key = SortKey(text, type);
    auto low = std::lower_bound(order.begin(), order.end(), key,
                                [](const Entry& e, int64_t k) { return e.key < k; });
    auto high = std::upper_bound(order.begin(), order.end(), key,
                                 [](int64_t k, const Entry& e) { return k < e.key; });
    auto at = high;
    // Equal keys mean only the same first seven letters, so the full texts decide. Other ties go
    // in after their equals, which keeps the order of adding.
    if (type == SORT_BY_TEXT && key != 0) {
      for (auto it = low; it != high; ++it)
        if (strcasecmp(CellText(*l, l->cells[it->cell]), text) > 0) {
          at = it;
          break;
        }
    }
    order.insert(at, Entry{i, key});
  }
  const int32_t count = static_cast<int32_t>(order.size());
  std::vector<int32_t> position(static_cast<size_t>(count), 0);
  for (int32_t p = 0; p < count; ++p) {
    // Rows "pear", "apple" and "fig" rank 2, 0 and 1, so position becomes {2, 0, 1}.
    const int32_t row = (l->cells[order[static_cast<size_t>(p)].cell].rowY - firstRowY) / rowHeight;
    if (row >= 0 && row < count) position[static_cast<size_t>(row)] = p;
  }
  for (int32_t i = 0; i < l->cellCount; ++i) {
    ScrollListCell& c = l->cells[i];
    if (c.kind == CELL_FREE) continue;
    const int32_t row = (c.rowY - firstRowY) / rowHeight;
    // Cells outside the ranked rows, such as a heading a full row or more above firstRowY, stay
    // where they are.
    if (row < 0 || row >= count) continue;
    const int32_t p = position[static_cast<size_t>(row)];
    // Of three rows, rank 2 goes to the third place ascending and to the first descending.
    c.y = firstRowY + rowHeight * (descending ? count - p - 1 : p);
  }
  return true;
}

void ShowScrollListSelection(int32_t list, bool present) {
  ScrollList* l = ListAt(list);
  if (!l) return;
  // The cell chosen at the last close may lie past the rows a screen added this time.
  if (l->selectedCell >= 0 && l->selectedCell < l->cellCount)
    ScrollListToRow(list, l->cells[l->selectedCell].y);
  else
    ResetScrollListView(list);
  DrawScrollLists(present);
}

// Brings back the offset saved under index if the list looks the same as then, and otherwise
// starts at the top. Call it once the cells are in, since it compares them.
void RestoreScrollListPosition(int32_t list, int32_t index) {
  ScrollList* l = ListAt(list);
  if (!l || index < 0 || l->pageHeight <= 0 || l->cellCount <= 0) return;
  if (index >= l->historyCapacity) {
    // Rounds up to whole blocks: index 250 gives 300 entries.
    const int32_t capacity = (index / HISTORY_GROWTH + 1) * HISTORY_GROWTH;
    auto* history = static_cast<ScrollPosition*>(std::realloc(l->positionHistory, sizeof(ScrollPosition) * capacity));
    if (!history) return;
    // A zeroed entry has a cell count of 0, which a filled list cannot match, so an index not seen
    // before starts at the top.
    std::memset(history + l->historyCapacity, 0, sizeof(ScrollPosition) * (capacity - l->historyCapacity));
    l->positionHistory = history;
    l->historyCapacity = capacity;
  }
  l->historyCount = std::max(l->historyCount, index + 1);
  ScrollPosition& e = l->positionHistory[index];
  const int32_t firstY = l->cells[0].y, lastY = l->cells[l->cellCount - 1].y;
  const int32_t oldOffset = l->scrollOffset, oldThumb = l->thumb.top;
  const bool same = e.cellCount == l->cellCount && e.firstY == firstY && e.lastY == lastY;
  ScrollListToRow(list, same ? e.offset : 0);
  e = ScrollPosition{l->scrollOffset, l->cellCount, firstY, lastY};
  // From now on PollScrollLists writes the user's scrolling into this entry.
  l->historyIndex = index;
  if (l->scrollOffset != oldOffset || l->thumb.top != oldThumb) DrawScrollList(list, false);
}

void FitScrollListButtonsToRows(int32_t list, int32_t rowHeight) {
  ScrollList* l = OpenList(list);
  if (!l || rowHeight <= 0) return;
  for (int32_t i = 0; i < l->cellCount; ++i) {
    const ScrollListCell& c = l->cells[i];
    if (c.kind != CELL_BUTTON) continue;
    Button* b = CellButton(*l, c);
    if (!b) continue;
    // The page only grows here; rows lower than the buttons were leave pageHeight as it is.
    b->bottom = b->y + rowHeight;
    l->pageHeight = std::max(l->pageHeight, c.y + rowHeight + 1);
  }
  UpdateThumbSize(*l);
}

// Sets the offset, held between 0 and the last full view, and returns the thumb's top. A page of
// 500 in a view of 200 stops at 300, and a page that fits stays at 0. Drawing is left to the
// caller.
int32_t ScrollListToRow(int32_t list, int32_t y) {
  ScrollList* l = ListAt(list);
  if (!l) return 0;
  if (l->pageHeight <= 0) return l->thumb.top;
  const int32_t last = l->pageHeight - l->viewHeight;
  if (y < 0 || last <= 0) y = 0;
  if (y > last && last > 0) y = last;
  l->scrollOffset = y;
  PlaceThumbForOffset(*l);
  return l->thumb.top;
}

int32_t GetScrollListTopRow(int32_t list) {
  const ScrollList* l = OpenList(list);
  return l ? l->scrollOffset : 0;
}

int32_t ScrollListToButton(int32_t list, int32_t id) {
  ScrollList* l = ListAt(list);
  if (!l) return 0;
  for (int32_t i = 0; i < l->cellCount; ++i) {
    const ScrollListCell& c = l->cells[i];
    if (c.kind == CELL_BUTTON && c.value == id) {
      // Aims for the middle of the view; near either end the clamp puts the button off centre.
      ScrollListToRow(list, c.y - l->viewHeight / 2);
      break;
    }
  }
  return l->scrollOffset;
}

void DrawScrollList(int32_t list, bool present) {
  ScrollList* l = OpenList(list);
  // A list on a panel with no positive state is skipped entirely, so nothing is presented either.
  if (!l || GetPanelStateAt(l->panelIndex) <= 0) return;
  const Rect area = l->rect;
  if (l->backgroundImage.surface) {
    Rect to = area;
    BlitSurface(l->backgroundImage.surface, gWorkSurface, nullptr, &to, 0);
  } else {
    Rect fill = area;
    FillRectangle(&fill, static_cast<uint32_t>(l->background));
  }
  PlaceThumbForOffset(*l);
  for (int32_t i = 0; i < l->cellCount; ++i) {
    ScrollListCell& c = l->cells[i];
    const int32_t y = c.y + area.top - l->scrollOffset;
    if (c.kind == CELL_TEXT && c.font) {
      const int32_t bottom = y + c.font->height;
      // With partialRows a row shows as soon as some of it is in view, otherwise only when it fits
      // whole. In an area from 100 to 200, a row from 195 to 206 shows only in the first case.
      const bool visible = l->partialRows ? (y < area.bottom && bottom > area.top)
                                          : (y >= area.top && bottom <= area.bottom);
      if (!visible) continue;
      BitmapFont* previous = gCurrentFont;
      // Cells may share a font, so its colour and the current font are put back after each one.
      const uint32_t ink = c.font->colours[0];
      gCurrentFont = c.font;
      c.font->colours[0] = c.colour;
      DrawTextAt(c.x, y, c.text, nullptr, &area);
      c.font->colours[0] = ink;
      gCurrentFont = previous;
    } else if (c.kind == CELL_BUTTON) {
      Button* b = CellButton(*l, c);
      if (!b) continue;
      const int32_t height = b->bottom - b->y;
      // The record moves even if the button is not drawn, so its position always follows the
      // offset.
      b->y = b->textY = y;
      b->bottom = y + height;
      const bool visible = l->partialRows ? (y < area.bottom && b->bottom > area.top)
                                          : (y >= area.top && b->bottom <= area.bottom);
      if (visible) DrawButton(b, false, nullptr);
    }
  }
  // PollScrollLists makes the same test, so a list takes scrolling input only when its bar is
  // shown.
  if (l->pageHeight > l->viewHeight) {
    if (l->hasBarImages) {
      DrawImage(l->barImages[0], l->upArrow.left, l->upArrow.top, &area);
      DrawImage(l->barImages[1], l->downArrow.left, l->downArrow.top, &area);
      const ImageEntry* top = l->barImages[2];
      const ImageEntry* middle = l->barImages[3];
      const ImageEntry* bottom = l->barImages[4];
      DrawImage(top, l->track.left, l->track.top, &l->track);
      // A middle piece without height would never advance the loop.
      if (middle->height > 0)
        for (int32_t y = l->track.top + top->height; y < l->track.bottom - bottom->height; y += middle->height)
          DrawImage(middle, l->track.left, y, &l->track);
      // Drawn after the middle pieces, so it covers the last one where that runs over.
      DrawImage(bottom, l->track.left, l->track.bottom - bottom->height, &l->track);
      DrawImageSized(l->barImages[5], l->thumb.left, l->thumb.top, &l->track, 0, l->thumb.right - l->thumb.left,
                     l->thumbHeight);
    } else {
      // FillRectangle takes a pointer it could write through, so it gets copies and the rectangles
      // used for presses stay intact.
      Rect up = l->upArrow, down = l->downArrow, track = l->track, thumb = l->thumb;
      FillRectangle(&up, SCROLL_ARROW_COLOUR);
      FillRectangle(&down, SCROLL_ARROW_COLOUR);
      FillRectangle(&track, SCROLL_TRACK_COLOUR);
      FillRectangle(&thumb, SCROLL_THUMB_COLOUR);
    }
  }
  if (present) PresentWorkSurface();
}

void DrawScrollLists(bool present) {
  for (int32_t i = 0; i < SCROLL_LIST_COUNT; ++i) DrawScrollList(i, false);
  // One present after all lists, so they reach the screen together.
  if (present) PresentWorkSurface();
}

// A button still held then stops working a bar arrow until the next press.
void ForgetScrollListPress() { gRememberedPressX = gRememberedPressY = -1; }

void PollScrollLists() {
  // The step is one line of the font current at the poll, whatever fonts the cells use.
  const int32_t lineHeight = LineHeight(gCurrentFont);
  for (int32_t list = 0; list < SCROLL_LIST_COUNT; ++list) {
    ScrollList& l = gScrollLists[list];
    if (!l.ready || !l.open || l.pageHeight <= l.viewHeight) continue;
    const int32_t before = l.scrollOffset;
    ListInputStep(list, lineHeight, false);
    if (l.scrollOffset == before) continue;
    if (l.historyIndex >= 0 && l.historyIndex < l.historyCapacity)
      l.positionHistory[l.historyIndex].offset = l.scrollOffset;
    DrawScrollList(list, true);
  }
}

void ReleaseScrollLists() {
  for (int32_t i = 0; i < SCROLL_LIST_COUNT; ++i) {
    ScrollList& l = gScrollLists[i];
    ReleaseImageSurface(&l.backgroundImage);
    // Runs over the capacity and not the count, as cells no longer in use still own their text
    // buffers.
    for (int32_t k = 0; k < l.cellCapacity; ++k) std::free(l.cells[k].text);
    std::free(l.cells);
    std::free(l.positionHistory);
    // The reset nulls the pointers, so the release at program end can follow an earlier one
    // without freeing twice, and SetScrollListRows is accepted again.
    l = ScrollList{};
  }
  gScrollThumbDrag = 0;
  gScrollDragList = -1;
}
