/*
 * Draws pictures over the presented screen and takes them away again without redrawing what lies
 * below. Layers stay in the slot they were created in, while gOverlayOrder lists those slots by
 * ascending z. A full composition reads the affected area from the primary surface into the back
 * surface, puts the saved backgrounds back, then saves and draws each visible layer anew and
 * copies the area to the window. Setting an image or a visibility flag shows nothing by itself;
 * the next composition does.
 */
#include "engine/overlay.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "engine/worker.h"

OverlayLayer gOverlayLayers[MAX_OVERLAY_LAYERS];
int32_t gOverlayLayerCount = 0;
int32_t gOverlayOrder[MAX_OVERLAY_LAYERS];

namespace {
// A rectangle wholly off the screen comes out with crossed edges, which IsEmpty then reports: on a
// screen 800 wide, 900 to 950 becomes 900 to 800.
Rect ClampToScreen(const Rect& r) {
  return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, gScreenWidth),
              std::min(r.bottom, gScreenHeight)};
}

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

Rect OnPrimary(const Rect& r) {
  return Rect{r.left + gClientRect.left, r.top + gClientRect.top, r.right + gClientRect.left,
              r.bottom + gClientRect.top};
}
}  // namespace

int32_t FindOverlayLayer(int32_t id) {
  for (int32_t i = 0; i < gOverlayLayerCount; ++i)
    if (gOverlayLayers[i].id == id) return i;
  return -1;
}

// Needs the layer's z already set and gOverlayLayerCount not yet raised for it. With z values 1,
// 3, 5 in the order, a new 3 goes to position 1 and is drawn beneath the older 3.
int32_t InsertOverlayOrder(int32_t layerIndex) {
  const int32_t z = gOverlayLayers[layerIndex].z;
  int32_t low = 0, high = gOverlayLayerCount;
  // The first position whose layer has an equal or higher z: a new layer goes before
  // its equals.
  while (low < high) {
    int32_t mid = (low + high) / 2;
    if (gOverlayLayers[gOverlayOrder[mid]].z < z)
      low = mid + 1;
    else
      high = mid;
  }
  for (int32_t i = gOverlayLayerCount; i > low; --i) gOverlayOrder[i] = gOverlayOrder[i - 1];
  gOverlayOrder[low] = layerIndex;
  return low;
}

int32_t CreateOverlayLayer(int32_t id, int32_t z) {
  if (FindOverlayLayer(id) >= 0 || gOverlayLayerCount >= MAX_OVERLAY_LAYERS) return -1;
  const int32_t index = gOverlayLayerCount;
  OverlayLayer& layer = gOverlayLayers[index];
  // Released first, because the assignment below would overwrite the slot's pointer to a surface
  // it still held.
  ReleaseImageSurface(&layer.background);
  layer = OverlayLayer{};
  layer.id = id;
  layer.z = z;
  layer.drawnRect = Rect{-1, -1, -1, -1};
  InsertOverlayOrder(index);
  ++gOverlayLayerCount;
  return index;
}

// Only the pointer is kept, so the entry must stay valid while the layer uses it. A null image or
// one without a surface leaves the visibility as it was.
bool SetOverlayImage(int32_t id, const ImageEntry* image) {
  int32_t i = FindOverlayLayer(id);
  if (i < 0) return false;
  gOverlayLayers[i].image = image;
  if (image && image->surface) gOverlayLayers[i].visible = true;
  return true;
}

namespace {
// Without recompose the window keeps its old picture until a later mode 0 composition.
// ComposeOverlayLayers takes its own WorkerHold inside this one, so holds nest.
void SetVisible(int32_t id, bool visible, bool recompose) {
  int32_t i = FindOverlayLayer(id);
  if (i < 0) return;
  gOverlayLayers[i].visible = visible;
  if (recompose) {
    WorkerHold hold;
    ComposeOverlayLayers(0);
  }
}
}  // namespace

void ShowOverlayLayer(int32_t id, bool recompose) { SetVisible(id, true, recompose); }
void HideOverlayLayer(int32_t id, bool recompose) { SetVisible(id, false, recompose); }

void HideAllTextWindows() {
  for (int32_t i = 0; i < gTextWindowCount; ++i)
    if (gTextWindows[i].inUse) HideOverlayLayer(gTextWindows[i].id, true);
}

Rect& UnionRect(Rect& a, const Rect& b) {
  if (a.left < 0) {
    a = b;
  } else {
    a.left = std::min(a.left, b.left);
    a.top = std::min(a.top, b.top);
    a.right = std::max(a.right, b.right);
    a.bottom = std::max(a.bottom, b.bottom);
  }
  return a;
}

bool ComposeOverlayLayers(int32_t mode) {
  if (gAppActive.load() == 0 || !gBackSurface || !gPrimarySurface) return false;
  WorkerHold hold;
  const bool full = mode == 0;
  Rect area{-1, -1, -1, -1};
  if (full) {
    for (int32_t i = 0; i < gOverlayLayerCount; ++i) {
      const OverlayLayer& layer = gOverlayLayers[i];
      // A hidden layer that still has a saved background counts too, since its area must be
      // restored.
      if (!layer.visible && !layer.background.surface) continue;
      Rect r = ClampToScreen(layer.rect);
      if (!IsEmpty(r)) UnionRect(area, r);
      // A layer never drawn has no area to restore.
      if (!IsEmpty(layer.drawnRect)) UnionRect(area, layer.drawnRect);
    }
    if (area.left < 0 || IsEmpty(area)) return false;
    Rect fromPrimary = OnPrimary(area);
    BlitSurface(gPrimarySurface, gBackSurface, &fromPrimary, &area, 0);
  }
  // Undone from top to bottom, because a background was saved after the lower layers were drawn.
  // With A beneath B, B's copy contains A; restoring B last would bring A back.
  for (int32_t k = gOverlayLayerCount - 1; k >= 0; --k) {
    OverlayLayer& layer = gOverlayLayers[gOverlayOrder[k]];
    if (!layer.background.surface) continue;
    if (full) BlitSurface(layer.background.surface, gBackSurface, nullptr, &layer.drawnRect, 0);
    ReleaseImageSurface(&layer.background);
  }
  for (int32_t k = 0; k < gOverlayLayerCount; ++k) {
    OverlayLayer& layer = gOverlayLayers[gOverlayOrder[k]];
    if (!layer.visible) continue;
    Rect r = ClampToScreen(layer.rect);
    if (IsEmpty(r) || !CreateImageSurface(&layer.background, r, MAGENTA, true)) continue;
    Rect whole{0, 0, layer.background.width, layer.background.height};
    // Saved after the lower layers are drawn and before this one, which is what the restoring
    // order above relies on.
    BlitSurface(gBackSurface, layer.background.surface, &r, &whole, 0);
    // Clipped to the saved area, so that hiding the layer restores all it covered.
    if (layer.image) DrawImage(layer.image, r.left, r.top, &r, 0, 4000, false, gBackSurface);
    layer.drawnRect = r;
  }
  if (!full) return false;
  Rect toPrimary = OnPrimary(area);
  BlitSurface(gBackSurface, gPrimarySurface, &area, &toPrimary, 0);
  ShowPrimarySurface();
  return true;
}

int32_t CountVisibleOverlayLayers() {
  int32_t n = 0;
  for (int32_t i = 0; i < gOverlayLayerCount; ++i)
    if (gOverlayLayers[i].visible && gOverlayLayers[i].background.surface) ++n;
  return n;
}

void ReleaseLayerSurfaces() {
  for (int32_t i = 0; i < MAX_OVERLAY_LAYERS; ++i) ReleaseImageSurface(&gOverlayLayers[i].background);
}

// The surfaces go before the slots are cleared, as clearing drops their pointers. Old entries of
// gOverlayOrder may stay, since a count of 0 keeps them from being read.
void ResetOverlayLayers() {
  ReleaseLayerSurfaces();
  for (auto& layer : gOverlayLayers) layer = OverlayLayer{};
  gOverlayLayerCount = 0;
}
