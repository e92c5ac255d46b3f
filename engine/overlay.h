#pragma once
#include <cstdint>

#include "engine/image_store.h"

// Overlay layers: up to ten pictures shown over the presented screen without being
// drawn into the work surface (the pop-up text windows own them). Each keeps a copy
// of the screen area it covers, so hiding it restores what was under it.

constexpr int32_t MAX_OVERLAY_LAYERS = 10;

struct OverlayLayer {
  int32_t id;
  int32_t z;                // lower z is drawn first
  const ImageEntry* image;  // drawn with its hot spot at the rectangle's top-left corner
  ImageEntry background;    // the screen area under the layer, saved at every composition
  Rect rect;                // where the layer is shown
  Rect drawnRect;           // where it was drawn last (rect clamped to the screen)
  bool visible;
};

extern OverlayLayer gOverlayLayers[MAX_OVERLAY_LAYERS];
extern int32_t gOverlayLayerCount;
extern int32_t gOverlayOrder[MAX_OVERLAY_LAYERS];

int32_t CreateOverlayLayer(int32_t id, int32_t z);
bool SetOverlayImage(int32_t id, const ImageEntry* image);
void ShowOverlayLayer(int32_t id, bool recompose);
void HideOverlayLayer(int32_t id, bool recompose = true);
void HideAllTextWindows();
// Mode 0 recomposes the screen area of every layer; mode 1 only draws the visible
// layers onto the back surface. True when the picture in the window was updated.
bool ComposeOverlayLayers(int32_t mode);

int32_t CountVisibleOverlayLayers();
int32_t InsertOverlayOrder(int32_t layerIndex);
// a becomes b when a's left edge is negative, else the smallest rectangle holding both.
Rect& UnionRect(Rect& a, const Rect& b);
void ReleaseLayerSurfaces();
int32_t FindOverlayLayer(int32_t id);
// Empties the table (start-up and tests).
void ResetOverlayLayers();
