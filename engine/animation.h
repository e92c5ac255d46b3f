#pragma once
#include <atomic>
#include <cstdint>

#include "engine/image_store.h"

// Animation layers: a screen rectangle of timed sprites that the worker thread keeps
// drawing while the main thread waits or works. Each item shows an image during
// visible windows of time, once or repeatedly. Every changing operation holds the
// worker.

constexpr int32_t ANIM_DRAW_PLAIN = 0;
constexpr int32_t ANIM_DRAW_ROTATED = 1;

struct AnimItem {
  ImageEntry image;  // copy of the store's entry; the surface stays the store's
  int32_t x;         // relative to the layer's left and top
  int32_t y;
  int32_t drawMode;
  int32_t priority;  // above 0 while the slot is in use
  bool drawn;        // inside its window at the last draw
  int32_t key;
  int32_t value;
  int32_t delay;     // ms from the layer's start to the first window
  int32_t duration;  // ms of each window
  int32_t gap;       // ms between windows; 0 for one showing
  uint32_t windowStart;
  uint32_t windowEnd;
  int32_t cycle;
  uint32_t baseTime;  // start time + delay
};

struct AnimLayer {
  Rect rect;
  int32_t capacity;
  int32_t slotCount;  // one past the highest slot used
  int32_t drawCount;
  bool running;
  uint32_t endTime;  // 0 when stopped
  uint32_t startTime;
  bool valid;
  bool hasBackground;
  ImageEntry background;
  bool redrawRequest;
  AnimItem* items;
  int32_t* drawOrder;
  AnimLayer* next;
};

extern AnimLayer* gAnimLayers;

void InitAnimLayer(AnimLayer* layer, int32_t capacity);
void DestroyAnimLayer(AnimLayer* layer);
bool SetAnimLayerRect(AnimLayer* layer, const Rect& rect);
void SaveAnimLayerBackground(AnimLayer* layer);
int32_t AddAnimItem(AnimLayer* layer, const ImageEntry* image, int32_t x, int32_t y, int32_t priority,
                    int32_t drawMode);
void SetAnimItemImage(AnimLayer* layer, int32_t slot, const ImageEntry* image, int32_t x, int32_t y,
                      int32_t priority, int32_t drawMode);
void SetAnimItemTiming(AnimLayer* layer, int32_t slot, int32_t delay, int32_t duration, int32_t gap);
void SetAnimItemKey(AnimLayer* layer, int32_t slot, int32_t key);
void SetAnimItemValue(AnimLayer* layer, int32_t key, int32_t value);
int32_t GetAnimItemValue(AnimLayer* layer, int32_t key);
void StartAnimLayer(AnimLayer* layer, uint32_t durationMs);
void StopAnimLayer(AnimLayer* layer);
void RestartAnimItem(AnimLayer* layer, int32_t slot, uint32_t time);
void ResetAnimItemsByKey(AnimLayer* layer, int32_t key);
bool IsAnimItemRunning(AnimLayer* layer, int32_t key);
void SortAnimItems(AnimLayer* layer);
void DrawAnimLayer(AnimLayer* layer, int32_t unused = 0);
bool AdvanceAnimFrames(AnimLayer* layer);
// The tick of every layer: run by the worker, and by the main thread under a hold.
void TickAnimLayers(int32_t unused = 0);
