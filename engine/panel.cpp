/*
 * Keeps a table of screen rectangles with draw and mouse routines, draws them from bottom to top
 * and offers mouse events from top to bottom. The table is created first; panels are then
 * registered, placed and given a state. A state change rebuilds zOrder, which both drawing and hit
 * testing walk, so a panel with state 0 takes part in neither. State changes only mark a panel for
 * rebuilding, and a later redraw carries it out. Without a table, lookups find no panel and
 * redraws do nothing.
 */
#include "engine/panel.h"
#include "engine/panel_drawing.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/memory_pool.h"
#include "engine/scroll_list.h"
#include "engine/ui_window.h"
#include "engine/worker.h"
#include "platform/clock.h"

PanelTable* gPanels = nullptr;
int32_t gCurrentPanel = 0;
int32_t gDrawingPanel = 0;

namespace {
int32_t gHoverLastX = -1;
int32_t gHoverLastY = -1;
uint32_t gHoverMoveTime = 0;

// Turns the -1 of a failed FindPanelIndex into null, so the two can be chained. The limit is the
// capacity, so slot 0 and unregistered slots are answered as well.
Panel* PanelAt(int32_t index) {
  if (!gPanels || index < 0 || index >= gPanels->capacity) return nullptr;
  return &gPanels->panels[index];
}

Panel* PanelById(int32_t id) { return PanelAt(FindPanelIndex(id)); }

// The right and bottom edges lie outside: x 10 with width 20 holds 10 to 29, so adjoining panels
// never share a point.
bool Contains(const Panel& p, int32_t x, int32_t y) {
  return x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
}

bool Overlaps(const Panel& p, const Rect& r) {
  return p.x < r.right && p.x + p.width > r.left && p.y < r.bottom && p.y + p.height > r.top;
}

// Inserts each visible slot by binary search. With slots 1, 2, 3 in states 5, 3, 5 the order grows
// from 1 to 2, 1 and then to 2, 3, 1, which leaves slot 1 on top.
void RebuildZOrder() {
  PanelTable* t = gPanels;
  t->zCount = 0;
  for (int32_t i = 1; i < t->capacity; ++i) {
    const int32_t state = t->panels[i].state;
    if (state <= 0) continue;
    // Before the first entry whose state is equal or greater, so among equals the
    // lower slot ends up on top.
    int32_t low = 0, high = t->zCount;
    while (low < high) {
      const int32_t mid = (low + high) / 2;
      if (t->panels[t->zOrder[mid]].state < state)
        low = mid + 1;
      else
        high = mid;
    }
    for (int32_t k = t->zCount; k > low; --k) t->zOrder[k] = t->zOrder[k - 1];
    t->zOrder[low] = i;
    ++t->zCount;
  }
}

// With onlyPanel 0 every panel gets the level; otherwise only that slot does and the others are
// drawn with 0. A rect limits the work to panels overlapping it.
void RedrawCore(int32_t level, bool present, int32_t onlyPanel, const Rect* rect) {
  if (gAppActive.load() == 0 || !gButtons || !gPanels) return;
  if (level > 0) {
    gHoverButtonId = -1;
    gScrollThumbDrag = 0;
  }
  PanelTable* t = gPanels;
  for (int32_t k = t->zCount - 1; k >= 0; --k) {
    Panel& p = t->panels[t->zOrder[k]];
    // A panel wholly off the screen keeps the mark of the previous redraw.
    if (p.x < gScreenWidth && p.x + p.width > 0 && p.y < gScreenHeight && p.y + p.height > 0) p.drawn = true;
  }
  for (int32_t k = 0; k < t->zCount; ++k) {
    const int32_t index = t->zOrder[k];
    Panel& p = t->panels[index];
    if (!p.drawn || !p.draw) continue;
    if (rect && !Overlaps(p, *rect)) continue;
    int32_t drawLevel = (onlyPanel == 0 || index == onlyPanel) ? level : 0;
    if (p.pendingLevel >= 0) {
      drawLevel = p.pendingLevel;
      // Cleared before the routine runs, so a redraw started from inside it does not use the
      // pending level a second time.
      p.pendingLevel = -1;
    }
    // A draw routine may redraw other panels; the outer one is drawing again after it.
    const int32_t outer = gDrawingPanel;
    gDrawingPanel = index;
    p.draw(index, drawLevel);
    gDrawingPanel = outer;
  }
  {
    WorkerHold hold;
    TickAnimLayers(0);
  }
  if (present) PresentWorkSurface();
}
}  // namespace

// Refuses while another table is live. The pool hands out zeroed memory, and id 0 is what marks a
// slot as free. Slot 0 counts towards the capacity, so a capacity of 40 has room for 39 panels.
bool CreatePanelTable(int32_t capacity, PanelTable* table) {
  if (!table || gPanels || capacity < 1) return false;
  void* panelBlock = nullptr;
  auto* panels = static_cast<Panel*>(AllocAlignedHeapBlock(capacity, static_cast<int32_t>(sizeof(Panel)), &panelBlock));
  if (!panels) return false;
  void* zBlock = nullptr;
  auto* zOrder = static_cast<int32_t*>(AllocAlignedHeapBlock(capacity, static_cast<int32_t>(sizeof(int32_t)), &zBlock));
  if (!zOrder) {
    // Without the order list the table is unusable, so the first block goes back and gPanels stays
    // null.
    FreeHeapBlock(panelBlock);
    return false;
  }
  table->capacity = capacity;
  table->panels = panels;
  table->panelBlock = panelBlock;
  table->zOrder = zOrder;
  table->zOrderBlock = zBlock;
  table->zCount = 0;
  table->used = 0;
  gPanels = table;
  return true;
}

void FreePanelTable(PanelTable* table) {
  if (!table) return;
  if (table == gPanels) gPanels = nullptr;
  // Once the pool is gone (a fatal error frees it) the rects went with it: only the
  // table's pointers are left to forget.
  for (int32_t i = 0; gMemoryPool.initialised && table->panels && i < table->capacity; ++i) {
    PanelHitRect* r = table->panels[i].hitRects;
    while (r) {
      // Read before the block is freed, because the node lies inside that block.
      PanelHitRect* next = r->next;
      FreeHeapBlock(r->block);
      r = next;
    }
  }
  // Only after the hit rectangles are gone, since the panels hold the heads of their lists.
  table->panelBlock = FreeHeapBlock(table->panelBlock);
  table->zOrderBlock = FreeHeapBlock(table->zOrderBlock);
  table->panels = nullptr;
  table->zOrder = nullptr;
  table->capacity = table->zCount = table->used = 0;
  gCurrentPanel = 0;
}

// An id already registered answers its slot and ignores the other arguments. Ids must not be 0,
// the mark of a free slot. A new panel starts hidden, with no size or position; -1 means no table
// or no free slot.
int32_t AddPanel(int32_t id, PanelDrawRoutine draw, PanelMouseRoutine hover, PanelMouseRoutine click,
                 int32_t defaultState, int32_t count, const int32_t* linkedIds) {
  if (!gPanels) return -1;
  const int32_t existing = FindPanelIndex(id);
  if (existing >= 0) return existing;
  for (int32_t i = 1; i < gPanels->capacity; ++i) {
    Panel& p = gPanels->panels[i];
    if (p.id != 0) continue;
    p = Panel{};
    p.id = id;
    p.draw = draw;
    p.hover = hover;
    p.click = click;
    p.defaultState = defaultState;
    p.pendingLevel = -1;
    // Keeps the copy below within linkedIds: a count of 7 becomes 5 and a negative one becomes 0.
    p.linkedCount = std::clamp(count, 0, MAX_LINKED_PANELS);
    for (int32_t k = 0; k < p.linkedCount && linkedIds; ++k) p.linkedIds[k] = linkedIds[k];
    gPanels->used = std::max(gPanels->used, i + 1);
    return i;
  }
  return -1;
}

int32_t AddPanelWithCallback(int32_t id, PanelDrawRoutine draw, PanelMouseRoutine hover, PanelMouseRoutine click) {
  return AddPanel(id, draw, hover, click, 0);
}

void SetPanelCallbacks(int32_t id, PanelOpenRoutine open, PanelOpenRoutine close, int32_t a, int32_t b, int32_t c) {
  Panel* p = PanelById(id);
  if (!p) return;
  p->open = open;
  p->close = close;
  p->extra[0] = a;
  p->extra[1] = b;
  p->extra[2] = c;
}

// Runs close and then open whatever the state is, and changes neither the state nor the z-order.
void RunPanelCallbacks(int32_t id) {
  const int32_t index = FindPanelIndex(id);
  Panel* p = PanelAt(index);
  if (!p) return;
  if (p->close) p->close(index);
  if (p->open) p->open(index);
}

bool SetPanelPosition(int32_t id, int32_t x, int32_t y) {
  Panel* p = PanelById(id);
  if (!p) return false;
  p->x = x;
  p->y = y;
  return true;
}

bool SetPanelSize(int32_t id, int32_t width, int32_t height) {
  Panel* p = PanelById(id);
  if (!p) return false;
  p->width = width;
  p->height = height;
  return true;
}

int32_t SetPanelFlags(int32_t id, int32_t flags) {
  Panel* p = PanelById(id);
  if (!p) return -1;
  p->flags = flags;
  return flags;
}

int32_t FindPanelIndex(int32_t id) {
  if (!gPanels || gPanels->used <= 1) return -1;
  for (int32_t i = 1; i < gPanels->used && i < gPanels->capacity; ++i)
    if (gPanels->panels[i].id == id) return i;
  return -1;
}

// A negative slot answers -1, so an unknown id can be told from a hidden panel through
// GetPanelState. A slot beyond the table answers 0, the same as a hidden one.
int32_t GetPanelStateAt(int32_t index) {
  if (index < 0) return -1;
  const Panel* p = PanelAt(index);
  return p ? p->state : 0;
}

int32_t GetPanelState(int32_t id) { return GetPanelStateAt(FindPanelIndex(id)); }

int32_t PanelFlags(int32_t index, int32_t mask) {
  const Panel* p = index < 1 ? nullptr : PanelAt(index);
  return p ? (p->flags & mask) : 0;
}

// Start 0 begins at the top; another slot continues just below it, and a start that is not visible
// ends the search with 0. With the order 4, 2, 7 and start 7, slot 2 is tried first. Panels
// flagged PANEL_NO_HIT are skipped only if the mask has that bit: 3 does, 0 does not. A negative x
// matches at any position.
int32_t FindPanelAt(int32_t x, int32_t y, int32_t mask, int32_t start) {
  if (!gPanels) return 0;
  const PanelTable* t = gPanels;
  int32_t k = t->zCount - 1;
  if (start != 0) {
    while (k >= 0 && t->zOrder[k] != start) --k;
    if (k < 0) return 0;
    --k;
  }
  for (; k >= 0; --k) {
    const int32_t index = t->zOrder[k];
    const Panel& p = t->panels[index];
    if (p.flags & mask & PANEL_NO_HIT) continue;
    if (x < 0 || Contains(p, x, y)) return index;
  }
  return 0;
}

int32_t FindCoveringPanelAt(int32_t x, int32_t y) {
  int32_t index = FindPanelAt(x, y, 0, 0);
  while (index > 0 && PanelFlags(index, PANEL_PASS_THROUGH | PANEL_NO_HIT) != 0) index = FindPanelAt(x, y, 0, index);
  return index;
}

// outHover is left untouched when no panel is found, so the caller must set it beforehand.
int32_t FindPanelUnder(int32_t x, int32_t y, int32_t mask, int32_t start, int32_t* outHover) {
  const int32_t index = FindPanelAt(x, y, mask, start);
  if (index > 0 && outHover) *outHover = gPanels->panels[index].hoveredButton;
  return index;
}

// Slot 0 and invalid slots give the whole screen. A panel wholly off the screen gives crossed
// edges.
void GetPanelClipRect(int32_t index, Rect* out) {
  Rect r{0, 0, gScreenWidth, gScreenHeight};
  const Panel* p = index > 0 ? PanelAt(index) : nullptr;
  if (p) {
    r = Rect{std::max(p->x, 0), std::max(p->y, 0), std::min(p->x + p->width, gScreenWidth),
             std::min(p->y + p->height, gScreenHeight)};
  }
  if (out)
    *out = r;
  else
    gClipRect = r;
}

void SelectPanelAt(int32_t index) {
  gCurrentPanel = index;
  GetPanelClipRect(index, nullptr);
}

// An unknown id leaves the selection alone and answers the slot selected before, so the result
// alone does not tell success.
int32_t SelectPanel(int32_t id) {
  const int32_t index = FindPanelIndex(id);
  if (index >= 0) SelectPanelAt(index);
  return gCurrentPanel;
}

// The state is stored before open or close runs, so those routines already read the new value.
// They mark the passage between hidden and visible: going from 5 to 8 calls neither and only
// changes the stacking.
int32_t SetPanelStateAt(int32_t index, int32_t state) {
  Panel* p = index < 0 ? nullptr : PanelAt(index);
  if (!p) return -1;
  const int32_t old = p->state;
  p->state = state;
  if (state == 0) p->hoveredButton = 0;
  if (p->open) {
    if (old == 0 && state > 0)
      p->open(index);
    else if (old > 0 && state == 0 && p->close)
      p->close(index);
  }
  // Makes the panel's next draw a full one even if the redraw asks for level 0. A hidden panel
  // keeps the mark until it is shown, as redraws pass it by.
  p->pendingLevel = 1;
  RebuildZOrder();
  return index;
}

int32_t SetPanelState(int32_t id, int32_t state) { return SetPanelStateAt(FindPanelIndex(id), state); }

// A default state of 0, which AddPanelWithCallback gives, makes this hide the panel.
int32_t ShowPanel(int32_t id) {
  const Panel* p = PanelById(id);
  return p ? SetPanelStateAt(FindPanelIndex(id), p->defaultState) : -1;
}

void RedrawPanels(int32_t level, bool present) { RedrawCore(level, present, 0, nullptr); }

// Works for a panel just hidden as well: it is no longer drawn itself, but its rectangle still
// selects the panels to refresh there.
void RedrawPanelsUnder(int32_t level, bool present, int32_t id) {
  const int32_t index = FindPanelIndex(id);
  const Panel* p = PanelAt(index);
  if (!p) return;
  const Rect area{p->x, p->y, p->x + p->width, p->y + p->height};
  RedrawCore(level, present, index, &area);
}

bool IsInPanelHitRect(int32_t index, int32_t x, int32_t y) {
  const Panel* p = index > 0 ? PanelAt(index) : nullptr;
  for (const PanelHitRect* r = p ? p->hitRects : nullptr; r; r = r->next)
    if (x >= r->rect.left && x < r->rect.right && y >= r->rect.top && y < r->rect.bottom) return true;
  return false;
}

// Answers 1 when the panels let the event through and 0 when one kept it; a hover routine's other
// answers are passed on as they are.
int32_t PollPanelHover(int32_t arg, int32_t) {
  PumpWindowMessages();
  if (gAppActive.load() == 0) {
    // Gives up the processor for a moment, so that a caller polling in a loop does not spin while
    // the game is inactive.
    PlatformSleep(1);
    return 1;
  }
  bool moved = false;
  if (gMouseX != gHoverLastX || gMouseY != gHoverLastY) {
    gHoverLastX = gMouseX;
    gHoverLastY = gMouseY;
    gHoverMoveTime = GetPlatformTime();
    moved = true;
  }
  // Behind another program's window the mouse and keys are not meant for the game: the
  // move is noted, but no window scrolls and no panel hears of it.
  if (!gWindowForeground) return 1;
  bool redraw = false;
  // The windows of the panels under the mouse first, then every window.
  for (int32_t index = FindPanelAt(gMouseX, gMouseY, 3, 0);; index = FindPanelAt(gMouseX, gMouseY, 3, index)) {
    // UiWindowHover stands left of the ||, so it still runs for the remaining windows once redraw
    // is true. The last pass has index 0 and takes every window, including those already asked.
    for (UiWindow* w = gUiWindows; w; w = w->next)
      if (index == 0 || w->ownerPanel == index) redraw = UiWindowHover(w) || redraw;
    if (index == 0) break;
  }
  int32_t result = 1;
  if (moved) {
    for (int32_t index = FindPanelAt(gMouseX, gMouseY, 3, 0); index != 0;
         index = FindPanelAt(gMouseX, gMouseY, 3, index)) {
      const Panel& p = gPanels->panels[index];
      const bool highlighted = p.hoveredButton > 0;
      // A highlighted button keeps the move for its panel without asking the hover routine. A
      // panel with no routine lets the move down only if it passes input through and the point is
      // outside its hit rectangles.
      if (p.hover)
        result = highlighted ? 0 : p.hover(index, gMouseX, gMouseY, arg);
      else
        result = (p.flags & PANEL_PASS_THROUGH) && !highlighted && !IsInPanelHitRect(index, gMouseX, gMouseY) ? 1 : 0;
      if (result != 1) break;
    }
  }
  if (redraw) RedrawPanels(0, true);
  return result;
}

// A recorded press takes precedence over the present mouse position, so a click counts where it
// was made even if the mouse has moved on. Click routines run only for such a press, not while a
// button is merely held.
int32_t PollPanelDrag(int32_t arg, int32_t) {
  if (gAppActive.load() == 0 || gScrollThumbDrag) return 0;
  if (gPressX == -1 && !gLeftButtonDown && !gRightButtonDown) return 0;
  const int32_t x = gPressX != -1 ? gPressX : gMouseX;
  const int32_t y = gPressX != -1 ? gPressY : gMouseY;
  int32_t result = 0;
  for (int32_t index = FindPanelAt(x, y, 3, 0); index != 0; index = FindPanelAt(x, y, 3, index)) {
    const Panel& p = gPanels->panels[index];
    if (gPressX != -1 && p.click) {
      result = p.click(index, x, y, arg);
    } else if ((p.flags & PANEL_PASS_THROUGH) && !IsInPanelHitRect(index, x, y)) {
      result = 1;
    } else {
      break;
    }
    if (result != 1) break;
  }
  // Done after a press has been offered, whether or not a panel took it; a held button alone
  // flushes nothing.
  if (gPressX != -1) FlushInput();
  return result;
}

void AddPanelHitRect(int32_t id, int32_t key, const Rect& rect) {
  Panel* p = PanelById(id);
  if (!p) return;
  void* block = nullptr;
  auto* r = static_cast<PanelHitRect*>(AllocAlignedHeapBlock(1, static_cast<int32_t>(sizeof(PanelHitRect)), &block));
  if (!r) return;
  r->rect = rect;
  r->key = key;
  r->next = p->hitRects;
  // The aligned address may differ from the block's own, and FreeHeapBlock accepts only the
  // latter.
  r->block = block;
  p->hitRects = r;
}

// A negative key removes every rectangle. The link stays put after a removal, so neighbours with
// the same key are caught too: keys 3, 3, 5 with key 3 leave only 5.
void RemovePanelHitRects(int32_t id, int32_t key) {
  Panel* p = PanelById(id);
  if (!p) return;
  PanelHitRect** link = &p->hitRects;
  while (*link) {
    PanelHitRect* r = *link;
    if (key < 0 || r->key == key) {
      *link = r->next;
      FreeHeapBlock(r->block);
    } else {
      link = &r->next;
    }
  }
}
