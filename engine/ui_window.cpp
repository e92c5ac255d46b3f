/*
 * Lays out text items in scrollable windows, draws them over a saved background and scrolls them
 * by bar, wheel and arrow keys. Items and their rectangles use content coordinates; drawing
 * subtracts the scroll position and adds the window's corner. Set the rectangle and bar images
 * before SetUiWindowFlags, which places the bars, and fill the items before it too, since it
 * measures the content. Scrolling forgets which items are in view, and the next draw works it out
 * again. A press on a bar starts a drag in UiWindowPress, which UiWindowHover carries on while the
 * button is held.
 */
#include "engine/ui_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "platform/clock.h"
#include "platform/window.h"

UiWindow* gUiWindows = nullptr;

namespace {
constexpr uint32_t ITEM_TEXT_COLOURS[UI_ITEM_STATES] = {0x101010, 0xFFFFFF, 0x00E000, 0x00FF00, 0x0000FF};
constexpr uint32_t ITEM_BOX_COLOURS[UI_ITEM_STATES] = {0xA0A0A0, 0xB0B0B0, 0xA0A0A0, 0xB0B0B0, 0x909090};
constexpr uint32_t NEW_PART_COLOUR = 0xC0C0C0;
constexpr uint32_t REPEAT_MS = 62;
// Must stay 0: the item array comes zeroed from calloc, so new items are judged at their first
// draw.
constexpr int32_t VIEW_UNKNOWN = 0;
constexpr int32_t VIEW_OUTSIDE = 1;
constexpr int32_t VIEW_INSIDE = 2;

// One repeat timer for the arrow keys and bar arrows of every window.
RepeatTimer gRepeat(REPEAT_MS);

// The first rectangle is taken by value, because ClipRect trims the one it is given and the
// caller's must stay as it was.
Rect Intersect(Rect a, const Rect& b) { return *ClipRect(nullptr, &b, &a); }

// Right and bottom edges are exclusive, so equal edges already mean empty, as do crossed ones.
bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// More than a lookup: it makes the item current and raises itemCount to take it in. Index 4 in a
// window of 2 items makes the count 5; items 2 and 3 have no parts, so measuring and drawing skip
// them. An index outside the capacity gives null and changes nothing.
UiWindowItem* Address(UiWindow* w, int32_t item) {
  if (!w || item < 0 || item >= w->itemCapacity) return nullptr;
  w->currentItem = item;
  w->itemCount = std::max(w->itemCount, item + 1);
  return &w->items[item];
}

// An item owns its part array and the text of each part. The reset leaves no parts behind, so
// emptying an item twice does no harm.
void EmptyItem(UiWindowItem& item) {
  for (int32_t k = 0; k < item.partCount; ++k) std::free(item.parts[k].text);
  std::free(item.parts);
  item = UiWindowItem{};
}

// Joins the rectangles of all parts and then shifts the result by the item's position. A part 100
// wide in a font 12 high, at offset 0, 0 in an item at 20, 30, gives 20, 30, 120, 42. A part
// without a font adds no height.
void ComputeItemRect(UiWindowItem& item) {
  Rect r{0, 0, 0, 0};
  for (int32_t k = 0; k < item.partCount; ++k) {
    const UiItemPart& p = item.parts[k];
    const BitmapFont* font = p.font;
    const Rect part{p.dx, p.dy, p.dx + MeasureText(p.text, font), p.dy + (font ? font->height : 0)};
    // The first part sets the rectangle; starting from the zero one would stretch it to the item's
    // origin when the parts are all offset from it.
    if (k == 0) {
      r = part;
    } else {
      r.left = std::min(r.left, part.left);
      r.top = std::min(r.top, part.top);
      r.right = std::max(r.right, part.right);
      r.bottom = std::max(r.bottom, part.bottom);
    }
  }
  item.rect = Rect{r.left + item.x, r.top + item.y, r.right + item.x, r.bottom + item.y};
}

// The size runs from the content origin to the farthest right and bottom edges of the items. A bar
// becomes active when the flags allow it and the content is larger than the window: height 300 in
// a window of 200 turns the vertical bar on, exactly 200 does not.
void ComputeContentSize(UiWindow* w) {
  w->contentWidth = w->contentHeight = 0;
  for (int32_t i = 0; i < w->itemCount; ++i) {
    const UiWindowItem& item = w->items[i];
    if (item.partCount == 0) continue;
    w->contentWidth = std::max(w->contentWidth, item.rect.right);
    w->contentHeight = std::max(w->contentHeight, item.rect.bottom);
  }
  w->activeBars = 0;
  if ((w->barFlags & UI_VERTICAL_BAR) && w->height < w->contentHeight) w->activeBars |= UI_VERTICAL_BAR;
  if ((w->barFlags & UI_HORIZONTAL_BAR) && w->width < w->contentWidth) w->activeBars |= UI_HORIZONTAL_BAR;
}

// The stretch between the two arrows: a bar 200 long with arrows of 12 leaves 176. It can be 0 or
// negative in a small window, so callers test it before dividing by it. The horizontal bar takes
// barWidth as the length of its arrows.
int32_t VerticalTrack(const UiWindow* w) { return (w->vBar.bottom - w->vBar.top) - 2 * w->arrowLength; }
int32_t HorizontalTrack(const UiWindow* w) { return (w->hBar.right - w->hBar.left) - 2 * w->barWidth; }

void FillClipped(const Rect& r, uint32_t colour, const Rect& clip) {
  Rect fill = r;
  FillRectangle(&fill, colour, false, nullptr, &clip);
}

// Draws image repeatedly along [from, to) of one axis, clipped.
void RepeatImage(const ImageEntry* image, int32_t x, int32_t y, int32_t to, bool vertical, const Rect& clip) {
  if (!image) return;
  const int32_t step = vertical ? image->height : image->width;
  // A step of 0 would keep the loop below from ending.
  if (step <= 0) return;
  // Cutting the area at the end trims the last piece: an image 10 high, repeated from 0 to 25, is
  // drawn at 0, 10 and 20, the last one showing 5 rows.
  Rect area = clip;
  if (vertical)
    area.bottom = std::min(area.bottom, to);
  else
    area.right = std::min(area.right, to);
  for (int32_t p = vertical ? y : x; p < to; p += step)
    DrawImage(image, vertical ? x : p, vertical ? p : y, &area);
}

// One routine serves both directions: positions are worked out as distances along the bar and
// turned into rectangles by the lambda below.
void DrawBar(const UiWindow* w, bool vertical, const Rect& clip) {
  const Rect bar = vertical ? w->vBar : w->hBar;
  const int32_t arrow = vertical ? w->arrowLength : w->barWidth;
  const int32_t length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  const int32_t track = length - 2 * arrow;
  const int32_t content = vertical ? w->contentHeight : w->contentWidth;
  const int32_t view = vertical ? w->height : w->width;
  const int32_t scroll = vertical ? w->scrollY : w->scrollX;
  // Empty content would make the divisions below divide by zero.
  if (content <= 0) return;
  // Worked in thousandths with whole numbers. For a bar of 200 with arrows of 12, content 800,
  // view 200 and scroll 400, the thumb starts at 12 + 500 * 176 / 1000 = 100 and is 250 * 176 /
  // 1000 = 44 long. At the largest scroll, 600, it starts at 144 and ends at 188, right at the
  // last arrow.
  const int32_t thumbStart = arrow + scroll * 1000 / content * track / 1000;
  const int32_t thumbLength = view * 1000 / content * track / 1000;
  auto along = [&](int32_t from, int32_t to) {
    return vertical ? Rect{bar.left, bar.top + from, bar.right, bar.top + to}
                    : Rect{bar.left + from, bar.top, bar.left + to, bar.bottom};
  };
  const Rect first = along(0, arrow), last = along(length - arrow, length);
  const Rect thumb = along(thumbStart, thumbStart + thumbLength);
  const UiBarImages* set = vertical ? w->vBarImages : w->hBarImages;
  // Without an image set the bar is drawn as plain coloured rectangles.
  if (!set) {
    FillClipped(bar, SCROLL_TRACK_COLOUR, clip);
    FillClipped(first, SCROLL_ARROW_COLOUR, clip);
    FillClipped(last, SCROLL_ARROW_COLOUR, clip);
    FillClipped(thumb, SCROLL_THUMB_COLOUR, clip);
    return;
  }
  // The order of the set: 0 the track, 1 to 3 the thumb's head, middle and tail, 4 the first
  // arrow, 5 the last arrow. Each may be null and is then left out.
  const ImageEntry* const* images = set->images;
  RepeatImage(images[0], bar.left, bar.top, vertical ? bar.bottom : bar.right, vertical, clip);
  if (images[4]) DrawImage(images[4], first.left, first.top, &clip);
  // The thumb: its top piece, middle pieces as far as they fit, its bottom piece.
  const Rect thumbClip = Intersect(clip, thumb);
  const ImageEntry* head = images[1];
  const ImageEntry* tail = images[3];
  // A missing end piece counts as size 0, so the middle pieces run up to that edge of the thumb.
  const int32_t headSize = head ? (vertical ? head->height : head->width) : 0;
  const int32_t tailSize = tail ? (vertical ? tail->height : tail->width) : 0;
  if (head) DrawImage(head, thumb.left, thumb.top, &thumbClip);
  const int32_t middleFrom = (vertical ? thumb.top : thumb.left) + headSize;
  const int32_t middleTo = (vertical ? thumb.bottom : thumb.right) - tailSize;
  RepeatImage(images[2], vertical ? thumb.left : middleFrom, vertical ? middleFrom : thumb.top, middleTo, vertical,
              thumbClip);
  if (tail)
    DrawImage(tail, vertical ? thumb.left : middleTo, vertical ? middleTo : thumb.top, &thumbClip);
  if (images[5]) DrawImage(images[5], last.left, last.top, &clip);
}

// The window under the press whose bar the code names, walking the panels there.
UiWindow* FindBarWindow(int32_t x, int32_t y, int32_t* code) {
  // Each call passes the panel found before, to go on from there, until 0 ends the walk.
  for (int32_t panel = FindPanelAt(x, y, 3, 0); panel != 0; panel = FindPanelAt(x, y, 3, panel)) {
    for (UiWindow* w = gUiWindows; w; w = w->next) {
      if (w->ownerPanel != panel) continue;
      // Bars that are not active are not drawn and cannot be hit either.
      if ((w->activeBars & UI_VERTICAL_BAR) && IsPointInRect(x, y, w->vBar)) {
        *code = POLL_UI_VERTICAL_BAR;
        return w;
      }
      if ((w->activeBars & UI_HORIZONTAL_BAR) && IsPointInRect(x, y, w->hBar)) {
        *code = POLL_UI_HORIZONTAL_BAR;
        return w;
      }
    }
  }
  *code = -1;
  return nullptr;
}
}  // namespace

// Sets defaults and adds the window to the list only once its item array exists. With no capacity,
// or when the allocation fails, itemCapacity stays 0 and Address refuses every index. A window
// already in the list must be destroyed first, because the reset forgets its items and its link.
void InitUiWindowWithValue(UiWindow* w, int32_t capacity, int32_t ownerPanel) {
  if (!w) return;
  *w = UiWindow{};
  for (int32_t k = 0; k < UI_ITEM_STATES; ++k) {
    w->textColours[k] = ITEM_TEXT_COLOURS[k];
    w->boxColours[k] = ITEM_BOX_COLOURS[k];
  }
  w->stepX = w->stepY = 10;
  w->ownerPanel = ownerPanel;
  w->barWidth = w->arrowLength = 12;
  // -1 in both means that no drag is under way.
  w->dragX = w->dragY = -1;
  if (capacity <= 0) return;
  w->items = static_cast<UiWindowItem*>(std::calloc(static_cast<size_t>(capacity), sizeof(UiWindowItem)));
  if (!w->items) return;
  w->itemCapacity = capacity;
  w->next = gUiWindows;
  gUiWindows = w;
}

// Frees what the window owns and takes it off the list, but not the UiWindow itself, which stays
// the caller's.
void DestroyUiWindow(UiWindow* w) {
  if (!w) return;
  // Walking the links instead of the windows lets the first window be removed like any other; one
  // that was never listed is simply not found.
  for (UiWindow** link = &gUiWindows; *link; link = &(*link)->next)
    if (*link == w) {
      *link = w->next;
      break;
    }
  for (int32_t i = 0; i < w->itemCapacity; ++i) EmptyItem(w->items[i]);
  std::free(w->items);
  w->items = nullptr;
  w->itemCapacity = w->itemCount = 0;
  ReleaseImageSurface(&w->background);
  w->next = nullptr;
}

// The bar rectangles are not moved here; SetUiWindowFlags derives them from this rectangle and has
// to be called afterwards.
UiWindow* SetUiWindowRect(UiWindow* w, const Rect& rect) {
  if (!w) return w;
  w->rect = rect;
  w->width = rect.right - rect.left;
  w->height = rect.bottom - rect.top;
  return w;
}

// Copies what the work surface shows under the window, so it must run before the window is drawn
// there, or the copy would hold the window's own text.
UiWindow* SaveUiWindowBackground(UiWindow* w) {
  if (!w || w->width <= 0 || w->height <= 0) return w;
  // The surface is kept as long as the size is the same and made anew when it changes.
  if (!w->background.surface || w->background.width != w->width || w->background.height != w->height) {
    ReleaseImageSurface(&w->background);
    if (!CreateImageSurface(&w->background, Rect{0, 0, w->width, w->height}, MAGENTA, false)) return w;
  }
  Rect under = w->rect;
  Rect whole{0, 0, w->width, w->height};
  BlitSurface(gWorkSurface, w->background.surface, &under, &whole, 0);
  return w;
}

UiWindow* SetUiWindowBarImages(UiWindow* w, bool horizontalToo, const UiBarImages* images) {
  if (!w) return w;
  w->vBarImages = images;
  if (horizontalToo) w->hBarImages = images;
  // The first arrow's picture sets the bar's thickness and arrow length. Both enter the bar
  // rectangles, so this goes before SetUiWindowFlags.
  if (images && images->images[4]) {
    w->barWidth = images->images[4]->width;
    w->arrowLength = images->images[4]->height;
  }
  return w;
}

UiWindow* SetUiWindowFlags(UiWindow* w, int32_t flags) {
  if (!w) return w;
  w->barFlags = flags & 3;
  const Rect& r = w->rect;
  // For a window 0, 0, 300, 200 with both sizes 12, the vertical bar is 288, 0, 300, 200 and the
  // horizontal one 0, 188, 288, 200: it stops short, so that the corner belongs to the vertical
  // bar alone.
  w->vBar = Rect{r.right - w->barWidth, r.top, r.right, r.bottom};
  w->hBar = Rect{r.left, r.bottom - w->arrowLength, r.right - w->barWidth, r.bottom};
  ComputeContentSize(w);
  return w;
}

// Adds a part to the item rather than replacing its text; TruncateUiItems is what removes parts.
// The text is copied, but the current font is kept as a pointer and must outlive the item.
UiWindow* SetUiItemTextV(UiWindow* w, int32_t index, const char* format, FormatArgs args) {
  UiWindowItem* item = Address(w, index);
  if (!item) return w;
  char text[FORMAT_LIMIT];
  FormatStringV(text, format, args);
  // The result goes to a variable of its own, so that a failed realloc leaves the old parts in
  // place.
  auto* parts = static_cast<UiItemPart*>(std::realloc(item->parts, sizeof(UiItemPart) * (item->partCount + 1)));
  if (!parts) return w;
  item->parts = parts;
  item->partCapacity = item->partCount + 1;
  const size_t length = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return w;
  std::memcpy(copy, text, length + 1);
  // The count goes up only here, after the text copy succeeded, so no counted part is left half
  // made.
  parts[item->partCount++] = UiItemPart{0, 0, NEW_PART_COLOUR, copy, gCurrentFont, 0, 0};
  ComputeItemRect(*item);
  return w;
}

UiWindow* SetUiItemPosition(UiWindow* w, int32_t index, int32_t x, int32_t y) {
  UiWindowItem* item = Address(w, index);
  if (!item) return w;
  item->x = x;
  item->y = y;
  ComputeItemRect(*item);
  return w;
}

// Changes the parts whose stateBits include the state. Parts with no bits set are left alone, as
// they are drawn in the window's colours. The state is checked first, because it becomes a shift
// count.
UiWindow* SetUiItemColour(UiWindow* w, int32_t index, int32_t stateIndex, uint32_t colour) {
  if (stateIndex < 0 || stateIndex >= UI_ITEM_STATES) return w;
  UiWindowItem* item = Address(w, index);
  if (!item) return w;
  for (int32_t k = 0; k < item->partCount; ++k)
    if (item->parts[k].stateBits & (1 << stateIndex)) item->parts[k].boxColour = colour;
  return w;
}

UiWindow* SetUiItemTextColour(UiWindow* w, int32_t index, int32_t stateIndex, uint32_t colour) {
  if (stateIndex < 0 || stateIndex >= UI_ITEM_STATES) return w;
  UiWindowItem* item = Address(w, index);
  if (!item) return w;
  for (int32_t k = 0; k < item->partCount; ++k)
    if (item->parts[k].stateBits & (1 << stateIndex)) item->parts[k].textColour = colour;
  return w;
}

// Keeps the items before first and empties the rest, so 0 clears the window. A negative value
// counts as 0 and one above the capacity as the capacity. The scroll position goes back to the top
// and the bars are judged again.
int32_t TruncateUiItems(UiWindow* w, int32_t first) {
  if (!w) return 0;
  w->scrollX = w->scrollY = 0;
  first = std::clamp(first, 0, w->itemCapacity);
  for (int32_t i = first; i < w->itemCapacity; ++i) EmptyItem(w->items[i]);
  // Going back to the top is a scroll: the kept items must be placed again, or one
  // judged outside at the old position would stay hidden.
  for (int32_t i = 0; i < first; ++i) w->items[i].viewState = VIEW_UNKNOWN;
  w->itemCount = first;
  ComputeContentSize(w);
  return w->itemCount;
}

void ScrollUiWindow(UiWindow* w, int32_t dx, int32_t dy) {
  if (!w) return;
  // The upper limit is applied before the 0: content smaller than the window makes that limit
  // negative, and the outer max then holds the position at 0. With content 300 in a window of 200,
  // 95 + 10 stops at 100.
  w->scrollX = std::max(0, std::min(w->scrollX + dx, w->contentWidth - w->width));
  w->scrollY = std::max(0, std::min(w->scrollY + dy, w->contentHeight - w->height));
  for (int32_t i = 0; i < w->itemCount; ++i) w->items[i].viewState = VIEW_UNKNOWN;
}

// Draws the background, then the items, then the bars, so that text running under a bar is
// covered. Nothing is drawn while gAppActive is 0.
UiWindow* DrawUiWindow(UiWindow* w, bool present) {
  if (!w || gAppActive.load() == 0) return w;
  // The part of the content in view, in the same coordinates as the item rectangles.
  const Rect visible{w->scrollX, w->scrollY, w->scrollX + w->width, w->scrollY + w->height};
  Rect panelClip;
  GetPanelClipRect(w->ownerPanel, &panelClip);
  const Rect clip = Intersect(Intersect(w->rect, panelClip), Rect{0, 0, gScreenWidth, gScreenHeight});
  if (w->background.surface && !IsEmpty(clip)) {
    Rect to = w->rect;
    Rect from{0, 0, w->width, w->height};
    // Source and target are trimmed together, so a partly hidden window still gets the matching
    // piece of its background.
    ClipRect(&from, &clip, &to);
    if (!IsEmpty(to)) BlitSurface(w->background.surface, gWorkSurface, &from, &to, 0);
  }
  for (int32_t i = 0; i < w->itemCount; ++i) {
    UiWindowItem& item = w->items[i];
    if (item.partCount == 0) continue;
    // The verdict is kept until a scroll or a truncation resets it. An item that only touches an
    // edge of the view counts as outside.
    if (item.viewState == VIEW_UNKNOWN) {
      const Rect& r = item.rect;
      const bool outside = r.left >= visible.right || r.top >= visible.bottom || r.right <= visible.left ||
                           r.bottom <= visible.top;
      item.viewState = outside ? VIEW_OUTSIDE : VIEW_INSIDE;
    }
    if (item.viewState != VIEW_INSIDE) continue;
    // The state indexes the colour arrays and is a shift count below, so it is forced into range.
    const int32_t state = std::clamp(item.state, 0, UI_ITEM_STATES - 1);
    // With the window at 100, the item at 20 and a scroll of 5, the text starts at 115.
    const int32_t originX = w->rect.left + item.x - w->scrollX;
    const int32_t originY = w->rect.top + item.y - w->scrollY;
    for (int32_t k = 0; k < item.partCount; ++k) {
      const UiItemPart& part = item.parts[k];
      uint32_t box = w->boxColours[state], ink = w->textColours[state];
      // No bits means the part shows in every state, in the window's colours. Otherwise it shows
      // only in the states whose bits are set, in its own colours: bits 5 stand for states 0 and
      // 2.
      if (part.stateBits != 0) {
        if (!(part.stateBits & (1 << state))) continue;
        box = part.boxColour;
        ink = part.textColour;
      }
      // The first part paints the box for the whole item, before any text, so later parts are not
      // painted over. A box colour of 0 means no box.
      if (k == 0 && box != 0) {
        const Rect onScreen{item.rect.left - w->scrollX + w->rect.left, item.rect.top - w->scrollY + w->rect.top,
                            item.rect.right - w->scrollX + w->rect.left,
                            item.rect.bottom - w->scrollY + w->rect.top};
        FillClipped(onScreen, box, clip);
      }
      if (!part.font || !part.text) continue;
      // The current font and the font's first colour are shared with all other text drawing, so
      // both are put back after each part.
      BitmapFont* previous = gCurrentFont;
      const uint32_t previousInk = part.font->colours[0];
      gCurrentFont = part.font;
      part.font->colours[0] = ink;
      // The text goes in as an argument, so a percent sign in it is printed as it is.
      DrawFormattedTextOnSurface(originX + part.dx, originY + part.dy, &clip, "%s", part.text);
      part.font->colours[0] = previousInk;
      gCurrentFont = previous;
    }
  }
  if (w->activeBars & UI_VERTICAL_BAR) DrawBar(w, true, clip);
  if (w->activeBars & UI_HORIZONTAL_BAR) DrawBar(w, false, clip);
  if (present) PresentWorkSurface();
  return w;
}

// Handles one kind of input per call, in this order: a drag under way, the wheel, the arrow keys,
// a held bar arrow. Returns whether the scroll position changed; it does not redraw.
bool UiWindowHover(UiWindow* w) {
  if (!w) return false;
  const int32_t oldX = w->scrollX, oldY = w->scrollY;
  if (w->dragX != -1 || w->dragY != -1) {
    if (gLeftButtonDown) {
      // A bar no longer than its two arrows has no track: it cannot be dragged, and
      // the scale would divide by zero.
      const int32_t vTrack = VerticalTrack(w), hTrack = HorizontalTrack(w);
      // Turns mouse movement into content movement: 11 pixels on a track of 176 with content 800
      // scroll by 50.
      const int32_t dy = vTrack > 0 ? (gMouseY - w->dragY) * w->contentHeight / vTrack : 0;
      const int32_t dx = hTrack > 0 ? (gMouseX - w->dragX) * w->contentWidth / hTrack : 0;
      // The position is stored at each step, so the next call measures from here and not from the
      // start of the drag.
      w->dragX = gMouseX;
      w->dragY = gMouseY;
      if (dx != 0 || dy != 0) ScrollUiWindow(w, dx, dy);
      return w->scrollX != oldX || w->scrollY != oldY;
    }
    // The button was released: the drag ends and the other kinds of input are looked at in this
    // same call.
    w->dragX = w->dragY = -1;
  }
  if (gWheelDelta != 0) {
    ScrollUiWindow(w, 0, gWheelDelta < 0 ? w->stepY : -w->stepY);
    FlushInput();
  } else if (gKeyHeld == VK_UP || gKeyHeld == VK_DOWN || gKeyHeld == VK_LEFT || gKeyHeld == VK_RIGHT) {
    if (gRepeat.Due()) {
      const int32_t dx = gKeyHeld == VK_LEFT ? -w->stepX : gKeyHeld == VK_RIGHT ? w->stepX : 0;
      const int32_t dy = gKeyHeld == VK_UP ? -w->stepY : gKeyHeld == VK_DOWN ? w->stepY : 0;
      ScrollUiWindow(w, dx, dy);
    }
  } else if (gLeftButtonDown) {
    int32_t dx = 0, dy = 0;
    if ((w->activeBars & UI_VERTICAL_BAR) && IsPointInRect(gMouseX, gMouseY, w->vBar)) {
      // Only the arrows repeat while the button is held; a point on the track between them leaves
      // both steps at 0.
      if (gMouseY < w->vBar.top + w->arrowLength) dy = -w->stepY;
      if (gMouseY >= w->vBar.bottom - w->arrowLength) dy = w->stepY;
    } else if ((w->activeBars & UI_HORIZONTAL_BAR) && IsPointInRect(gMouseX, gMouseY, w->hBar)) {
      if (gMouseX < w->hBar.left + w->barWidth) dx = -w->stepX;
      if (gMouseX >= w->hBar.right - w->barWidth) dx = w->stepX;
    }
    if (dx != 0 || dy != 0) {
      FlushInput();
      if (gRepeat.Due()) ScrollUiWindow(w, dx, dy);
    }
  }
  return w->scrollX != oldX || w->scrollY != oldY;
}

// Gives the code of the active bar under the point, or -1 when there is none.
int32_t UiWindowHitTest(int32_t x, int32_t y) {
  int32_t code = -1;
  FindBarWindow(x, y, &code);
  return code;
}

namespace {
// The step an arrow of the bar moves the window by: negative for the up or left arrow,
// 0 when the point is not on an arrow.
int32_t ArrowStep(const UiWindow* w, int32_t code, int32_t x, int32_t y) {
  if (code == POLL_UI_VERTICAL_BAR) {
    if (y < w->vBar.top + w->arrowLength) return -w->stepY;
    if (y >= w->vBar.bottom - w->arrowLength) return w->stepY;
    return 0;
  }
  if (x < w->hBar.left + w->barWidth) return -w->stepX;
  if (x >= w->hBar.right - w->barWidth) return w->stepX;
  return 0;
}
}  // namespace

void UiWindowPress(int32_t code) {
  int32_t found = -1;
  UiWindow* w = gLeftClicked ? FindBarWindow(gPressX, gPressY, &found) : nullptr;
  // The bar is looked up again at the press position and must be the one the code names; otherwise
  // the press scrolls nothing.
  if (w && found == code) {
    const int32_t x = gPressX, y = gPressY;
    const int32_t oldX = w->scrollX, oldY = w->scrollY;
    // A press on an arrow steps at once: a quick click, released in the same pump,
    // never reaches the held-button repeat of the hover step.
    const int32_t step = ArrowStep(w, code, x, y);
    if (step != 0) {
      if (code == POLL_UI_VERTICAL_BAR) ScrollUiWindow(w, 0, step);
      if (code != POLL_UI_VERTICAL_BAR) ScrollUiWindow(w, step, 0);
      gRepeat.Restart();
    } else if (code == POLL_UI_VERTICAL_BAR) {
      const int32_t track = VerticalTrack(w);
      if (track > 0 && y >= w->vBar.top + w->arrowLength && y < w->vBar.bottom - w->arrowLength) {
        w->dragX = x;
        w->dragY = y;
        // Moves the thumb's start to the pointer. With the bar's top at 0, arrows of 12, track 176
        // and content 800, a press at y = 100 asks for 88 * 800 / 176 = 400. ScrollUiWindow takes
        // a difference, so the present position is subtracted.
        ScrollUiWindow(w, 0, (y - w->vBar.top - w->arrowLength) * w->contentHeight / track - w->scrollY);
      }
    } else {
      const int32_t track = HorizontalTrack(w);
      // The same as for the vertical bar, with barWidth as the arrow length; testing the track
      // first keeps the division from meeting 0.
      if (track > 0 && x >= w->hBar.left + w->barWidth && x < w->hBar.right - w->barWidth) {
        w->dragX = x;
        w->dragY = y;
        ScrollUiWindow(w, (x - w->hBar.left - w->barWidth) * w->contentWidth / track - w->scrollX, 0);
      }
    }
    // Redraws only after a real change. ownerPanel is an index into the panel table and is checked
    // against its capacity, while the redraw wants that panel's id.
    if ((w->scrollX != oldX || w->scrollY != oldY) && gPanels && w->ownerPanel > 0 &&
        w->ownerPanel < gPanels->capacity)
      RedrawPanelsUnder(0, true, gPanels->panels[w->ownerPanel].id);
  }
  // Flushed in every case, so that the press is not seen again by the next poll.
  FlushInput();
}
