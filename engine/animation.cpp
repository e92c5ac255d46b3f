/*
 * Runs timed sprites on a linked list of layers, drawing them into the work surface and copying
 * the changed area to the primary surface. A layer is initialised, given its rectangle and
 * background, filled with items, sorted and started; the order matters because setting the
 * rectangle empties the slots and only sorted slots are drawn. TickAnimLayers then compares the
 * clock with each item's window, and when something has changed it restores backgrounds, draws the
 * due items and moves finished ones to their next window or frees them. The worker and main thread
 * share this state, so most changes are made under a WorkerHold.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cstdlib>

#include "engine/display.h"
#include "engine/sprite.h"
#include "engine/worker.h"
#include "platform/clock.h"

// Head of the list, newest layer first. The layers belong to the caller: destroying one frees its
// arrays and unlinks it, but not the AnimLayer itself.
AnimLayer* gAnimLayers = nullptr;

namespace {
// Keeps two ticks (worker and main thread) from overlapping.
std::atomic<int32_t> gTickBusy{0};

bool InsideCapacity(const AnimLayer* layer, int32_t slot) {
  return layer && layer->valid && slot >= 0 && slot < layer->capacity;
}

// The window is half open: with a start of 1000 and an end of 1100 the item shows at 1099 but no
// longer at 1100. Equal ends make a window that is never due.
bool IsDue(const AnimItem& item, uint32_t now) { return item.windowStart <= now && now < item.windowEnd; }

// Priority 0 is what frees the slot. The empty window matters too, since drawOrder may still name
// the slot until the next sort. Image, position and timing stay as they were.
void FreeSlot(AnimItem& item) {
  item.priority = 0;
  item.key = 0;
  item.value = 0;
  item.windowStart = item.windowEnd = 0;
}

// A stopped layer has an endTime of 0, which no unsigned time is below, so it always counts as
// ended.
bool BeforeEnd(const AnimLayer* layer, uint32_t now) { return now < layer->endTime; }

void Grow(Rect& area, const Rect& r) {
  area.left = std::min(area.left, r.left);
  area.top = std::min(area.top, r.top);
  area.right = std::max(area.right, r.right);
  area.bottom = std::max(area.bottom, r.bottom);
}
}  // namespace

// The layer must not be on the list already, as linking the head again would make it its own
// successor. Without capacity or memory it is still linked, but stays invalid and the item calls
// refuse it.
void InitAnimLayer(AnimLayer* layer, int32_t capacity) {
  if (!layer) return;
  WorkerHold hold;
  *layer = AnimLayer{};
  if (capacity > 0) {
    layer->items = static_cast<AnimItem*>(std::calloc(static_cast<size_t>(capacity), sizeof(AnimItem)));
    layer->drawOrder = static_cast<int32_t*>(std::calloc(static_cast<size_t>(capacity), sizeof(int32_t)));
  }
  layer->valid = layer->items && layer->drawOrder;
  if (layer->valid) layer->capacity = capacity;
  layer->next = gAnimLayers;
  gAnimLayers = layer;
  // Layers exist: the worker animates them. With none running a tick draws nothing, and
  // only a start (made under a hold) sets one running, so the worker rests till then.
  SetWorkerTickRoutine([] { TickAnimLayers(0); });
  SetWorkerIdleTest([] {
    for (const AnimLayer* l = gAnimLayers; l; l = l->next)
      if (l->running) return false;
    return true;
  });
}

// The hold spans the whole teardown, so the worker cannot walk the list or the arrays while they
// go. StopAnimLayer takes a second hold inside this one, so holds have to nest.
void DestroyAnimLayer(AnimLayer* layer) {
  if (!layer) return;
  WorkerHold hold;
  StopAnimLayer(layer);
  ReleaseImageSurface(&layer->background);
  layer->hasBackground = false;
  std::free(layer->items);
  std::free(layer->drawOrder);
  layer->items = nullptr;
  layer->drawOrder = nullptr;
  layer->valid = false;
  layer->capacity = layer->slotCount = layer->drawCount = 0;
  for (AnimLayer** link = &gAnimLayers; *link; link = &(*link)->next)
    if (*link == layer) {
      *link = layer->next;
      break;
    }
  layer->next = nullptr;
}

// On a valid layer this stops the animation and frees every slot, so items must be added
// afterwards. The result tells whether a background surface exists; an empty rectangle gets none.
bool SetAnimLayerRect(AnimLayer* layer, const Rect& rect) {
  if (!layer) return false;
  WorkerHold hold;
  layer->rect = rect;
  if (layer->valid) {
    StopAnimLayer(layer);
    ReleaseImageSurface(&layer->background);
    layer->hasBackground = false;
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width > 0 && height > 0 && CreateImageSurface(&layer->background, Rect{0, 0, width, height}, MAGENTA, false)) {
      FillRectangle(nullptr, MAGENTA, false, layer->background.surface);
      layer->hasBackground = true;
    }
    for (int32_t i = 0; i < layer->capacity; ++i) {
      AnimItem& item = layer->items[i];
      item.image = ImageEntry{};
      item.priority = 0;
      item.key = 0;
    }
    layer->slotCount = 0;
  }
  return layer->hasBackground;
}

// Call it while the work surface shows the ground without sprites, because each redraw puts this
// copy back before drawing.
void SaveAnimLayerBackground(AnimLayer* layer) {
  if (!layer || !layer->hasBackground || !gWorkSurface) return;
  WorkerHold hold;
  Rect under = layer->rect;
  Rect whole{0, 0, layer->background.width, layer->background.height};
  BlitSurface(gWorkSurface, layer->background.surface, &under, &whole, 0);
}

// Takes the lowest free slot, or gives -1 when the layer is full. The priority must be above 0:
// with 0 the slot still counts as free and the next call takes it again.
int32_t AddAnimItem(AnimLayer* layer, const ImageEntry* image, int32_t x, int32_t y, int32_t priority,
                    int32_t drawMode) {
  if (!layer || !layer->valid) return -1;
  for (int32_t i = 0; i < layer->capacity; ++i)
    if (layer->items[i].priority == 0) {
      SetAnimItemImage(layer, i, image, x, y, priority, drawMode);
      return i;
    }
  return -1;
}

void SetAnimItemImage(AnimLayer* layer, int32_t slot, const ImageEntry* image, int32_t x, int32_t y,
                      int32_t priority, int32_t drawMode) {
  if (!InsideCapacity(layer, slot)) return;
  WorkerHold hold;
  AnimItem& item = layer->items[slot];
  // This also clears the key, value and window, so SetAnimItemKey and the value come after the
  // image. On a running layer the item needs RestartAnimItem as well: with an empty window and no
  // gap, AdvanceAnimFrames frees it.
  FreeSlot(item);
  item.image = image ? *image : ImageEntry{};
  item.x = x;
  item.y = y;
  item.drawMode = drawMode;
  item.priority = priority;
  layer->slotCount = std::max(layer->slotCount, slot + 1);
}

// A new delay takes effect at the next restart; duration and gap are also read when
// AdvanceAnimFrames works out the next window.
void SetAnimItemTiming(AnimLayer* layer, int32_t slot, int32_t delay, int32_t duration, int32_t gap) {
  if (!InsideCapacity(layer, slot)) return;
  WorkerHold hold;
  AnimItem& item = layer->items[slot];
  item.delay = delay;
  item.duration = duration;
  item.gap = gap;
  layer->slotCount = std::max(layer->slotCount, slot + 1);
}

void SetAnimItemKey(AnimLayer* layer, int32_t slot, int32_t key) {
  if (InsideCapacity(layer, slot)) layer->items[slot].key = key;
}

void SetAnimItemValue(AnimLayer* layer, int32_t key, int32_t value) {
  if (!layer || !layer->valid) return;
  WorkerHold hold;
  for (int32_t i = 0; i < layer->slotCount; ++i)
    if (layer->items[i].priority > 0 && layer->items[i].key == key) layer->items[i].value = value;
}

int32_t GetAnimItemValue(AnimLayer* layer, int32_t key) {
  if (!layer || !layer->valid) return -1;
  WorkerHold hold;
  for (int32_t i = 0; i < layer->slotCount; ++i)
    if (layer->items[i].priority > 0 && layer->items[i].key == key) return layer->items[i].value;
  return -1;
}

// Windows are counted afresh from one clock reading, so items with equal delays appear together.
// The draw order is left alone: items added since the last SortAnimItems are not drawn until it
// runs again.
void StartAnimLayer(AnimLayer* layer, uint32_t durationMs) {
  if (!layer || !layer->valid) return;
  WorkerHold hold;
  const uint32_t now = GetPlatformTime();
  layer->endTime = now + durationMs;
  layer->startTime = now;
  for (int32_t i = 0; i < layer->slotCount; ++i)
    if (layer->items[i].priority > 0) RestartAnimItem(layer, i, now);
  for (AnimLayer* l = gAnimLayers; l; l = l->next) l->redrawRequest = true;
  layer->redrawRequest = true;
  layer->running = true;
}

// The items keep their slots, so the layer can be started again. An invalid layer needs no hold,
// since StartAnimLayer never sets one running.
void StopAnimLayer(AnimLayer* layer) {
  if (!layer) return;
  if (!layer->valid) {
    layer->endTime = 0;
    layer->running = false;
    return;
  }
  WorkerHold hold;
  layer->endTime = 0;
  layer->running = false;
}

// A time of 0 means now. With a time of 1000, a delay of 200 and a duration of 100, the first
// window runs from 1200 to 1300.
void RestartAnimItem(AnimLayer* layer, int32_t slot, uint32_t time) {
  if (!InsideCapacity(layer, slot)) return;
  WorkerHold hold;
  if (time == 0) time = GetPlatformTime();
  AnimItem& item = layer->items[slot];
  item.baseTime = item.windowStart = time + static_cast<uint32_t>(item.delay);
  item.windowEnd = item.windowStart + static_cast<uint32_t>(item.duration);
  item.cycle = 0;
}

void ResetAnimItemsByKey(AnimLayer* layer, int32_t key) {
  if (!layer || !layer->valid) return;
  WorkerHold hold;
  for (int32_t i = 0; i < layer->slotCount; ++i) {
    AnimItem& item = layer->items[i];
    if (item.priority <= 0 || item.key != key) continue;
    // With no gap and a window long past, the items stop being due at once, and the next
    // AdvanceAnimFrames on the running layer frees their slots.
    item.gap = 0;
    item.windowStart = item.windowEnd = 1;
  }
  layer->redrawRequest = true;
}

// Tells whether an item with the key is inside a window right now; a repeating item answers false
// during its gaps.
bool IsAnimItemRunning(AnimLayer* layer, int32_t key) {
  if (!layer || !layer->valid || !layer->running) return false;
  const uint32_t now = GetPlatformTime();
  if (!BeforeEnd(layer, now)) return false;
  for (int32_t i = 0; i < layer->slotCount; ++i) {
    const AnimItem& item = layer->items[i];
    if (item.priority > 0 && item.key == key && IsDue(item, now)) return true;
  }
  return false;
}

// Lists the used slots in slot order; the size of a priority is not compared, only whether it is
// above 0. It also pulls slotCount back to just past the last used slot.
void SortAnimItems(AnimLayer* layer) {
  if (!layer || !layer->valid) return;
  int32_t count = 0, last = -1;
  for (int32_t i = 0; i < layer->slotCount && i < layer->capacity; ++i)
    if (layer->items[i].priority > 0) {
      layer->drawOrder[count++] = i;
      last = i;
    }
  layer->drawCount = count;
  layer->slotCount = last + 1;
}

void DrawAnimLayer(AnimLayer* layer, int32_t) {
  if (!layer) return;
  const uint32_t now = GetPlatformTime();
  if (layer->valid && layer->running && BeforeEnd(layer, now)) {
    for (int32_t k = 0; k < layer->drawCount; ++k) {
      AnimItem& item = layer->items[layer->drawOrder[k]];
      if (!IsDue(item, now)) {
        // The tick compares this flag with the clock, so it must match what was last drawn or a
        // change would be missed.
        item.drawn = false;
        continue;
      }
      item.drawn = true;
      const int32_t x = layer->rect.left + item.x, y = layer->rect.top + item.y;
      if (item.drawMode == ANIM_DRAW_ROTATED)
        DrawImageRotatedDefault(&item.image, x, y, 128, &layer->rect);
      else
        DrawImage(&item.image, x, y, &layer->rect);
    }
  }
  layer->redrawRequest = false;
}

bool AdvanceAnimFrames(AnimLayer* layer) {
  if (!layer || !layer->valid || !layer->running) return false;
  const uint32_t now = GetPlatformTime();
  bool freed = false;
  for (int32_t i = 0; i < layer->slotCount && i < layer->capacity; ++i) {
    AnimItem& item = layer->items[i];
    if (item.windowEnd > now) continue;
    if (item.gap != 0) {
      const uint32_t period = static_cast<uint32_t>(item.duration) + static_cast<uint32_t>(item.gap);
      // A gap of minus the duration would make the division below divide by zero, so the slot is
      // given up.
      if (period == 0) {
        FreeSlot(item);
        return true;
      }
      // Rounds up to the first window starting at or after now. With a base of 1000, duration 100
      // and gap 50, the period is 150: at 1100 this gives (150 + 100 - 1) / 150 = 1 and a window
      // from 1150 to 1250. After a late tick at 1160 it gives 2, skipping the window already under
      // way.
      item.cycle = static_cast<int32_t>((period + now - item.baseTime - 1) / period);
      item.windowStart = item.baseTime + period * static_cast<uint32_t>(item.cycle);
      item.windowEnd = item.windowStart + static_cast<uint32_t>(item.duration);
    } else {
      FreeSlot(item);
      freed = true;
    }
  }
  return freed;
}

void TickAnimLayers(int32_t) {
  // A second tick gives up instead of waiting. Each way out below must set the flag back to 0, or
  // no later tick would run.
  if (gTickBusy.exchange(1) != 0) return;
  const uint32_t now = GetPlatformTime();
  bool needed = false;
  for (AnimLayer* l = gAnimLayers; l && !needed; l = l->next) {
    if (!l->running) continue;
    if (l->redrawRequest) needed = true;
    for (int32_t k = 0; k < l->drawCount && !needed; ++k) {
      const AnimItem& item = l->items[l->drawOrder[k]];
      if (IsDue(item, now) != item.drawn) needed = true;
    }
  }
  if (!needed) {
    gTickBusy.store(0);
    return;
  }
  for (AnimLayer* l = gAnimLayers; l; l = l->next) l->redrawRequest = true;
  // Starts inside out, so the first Grow replaces its edges; if no layer adds to it, the size test
  // before the copy fails.
  Rect area{9999, 9999, -2, 0};
  // All backgrounds go back before any sprite is drawn; otherwise restoring one layer would wipe
  // sprites just drawn by another that overlaps it.
  for (AnimLayer* l = gAnimLayers; l; l = l->next) {
    if (!l->running || l->endTime == 0) continue;
    if (!BeforeEnd(l, now)) {
      StopAnimLayer(l);
      // The area it leaves is shown again too, so the erased sprites vanish.
      Grow(area, l->rect);
    }
    if (l->hasBackground && gWorkSurface) {
      // Through the key: a background never saved is all key colour and restores
      // nothing, rather than covering the screen under the layer with it.
      Rect to = l->rect;
      BlitSurface(l->background.surface, gWorkSurface, nullptr, &to, BLIT_SOURCE_KEY);
    }
  }
  for (AnimLayer* l = gAnimLayers; l; l = l->next) {
    if (!l->running) continue;
    DrawAnimLayer(l, 0);
    // A freed slot is still named in drawOrder, so the order is rebuilt, but only when something
    // was freed.
    if (AdvanceAnimFrames(l)) SortAnimItems(l);
    Grow(area, l->rect);
  }
  if (area.right > area.left && area.bottom > area.top && gWorkSurface && gPrimarySurface) {
    Rect from = area;
    Rect to = area;
    if (gClientRect.left != 0) {
      to.left += gClientRect.left;
      to.right += gClientRect.left;
      to.top += gClientRect.top;
      to.bottom += gClientRect.top;
    }
    if (BlitSurface(gWorkSurface, gPrimarySurface, &from, &to, 0)) ShowPrimarySurface();
  }
  gTickBusy.store(0);
}
