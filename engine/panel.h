#pragma once
#include <cstdint>

#include "engine/surface.h"

// Panels: rectangular layers of the screen with their own draw and mouse routines.
// The visible ones (state > 0) are ordered by state, higher on top; among equal
// states the lower slot lies on top. Slot 0 stands for the whole screen and is never
// registered.

constexpr int32_t GAME_PANEL_CAPACITY = 40;
// Flags: 2 ignored by hit tests; 4 input passes through to the panel below when
// nothing of this panel was hit.
constexpr int32_t PANEL_NO_HIT = 2;
constexpr int32_t PANEL_PASS_THROUGH = 4;
constexpr int32_t MAX_LINKED_PANELS = 5;

using PanelDrawRoutine = void (*)(int32_t index, int32_t level);
// Answer 1 to let the panel below have the event too.
using PanelMouseRoutine = int32_t (*)(int32_t index, int32_t x, int32_t y, int32_t arg);
using PanelOpenRoutine = void (*)(int32_t index);

// A rectangle owned by a UI window; a point inside one stops pass-through.
struct PanelHitRect {
  Rect rect;
  int32_t key;
  PanelHitRect* next;
  void* block;  // the pool block it lives in
};

struct Panel {
  PanelDrawRoutine draw;  // level > 0 asks for a full rebuild
  PanelMouseRoutine hover;
  PanelMouseRoutine click;
  PanelOpenRoutine open;   // state 0 -> positive
  PanelOpenRoutine close;  // positive -> 0
  int32_t extra[3];
  int32_t id;  // the game's panel number
  int32_t x;
  int32_t y;
  int32_t flags;
  int32_t state;  // 0 hidden, else the stacking value
  int32_t width;
  int32_t height;
  int32_t defaultState;
  int32_t hoveredButton;  // -1 or 0 when none
  int32_t pendingLevel;   // -1, or the level the next draw must use
  int32_t linkedCount;
  int32_t linkedIds[MAX_LINKED_PANELS];
  PanelHitRect* hitRects;
  bool drawn;
};
// Lives in memory only; never written to a file.
static_assert(sizeof(Panel) == 136);

struct PanelTable {
  int32_t capacity;
  Panel* panels;
  int32_t* zOrder;  // visible panels, bottom first
  int32_t zCount;
  int32_t used;  // one more than the highest registered slot
  void* panelBlock;
  void* zOrderBlock;
};

extern PanelTable* gPanels;
// The panel whose buttons are being built; its rectangle is the drawing clip.
extern int32_t gCurrentPanel;

bool CreatePanelTable(int32_t capacity, PanelTable* table);
// Gives the table's memory back; there is no live table afterwards.
void FreePanelTable(PanelTable* table);
int32_t AddPanel(int32_t id, PanelDrawRoutine draw, PanelMouseRoutine hover, PanelMouseRoutine click,
                 int32_t defaultState, int32_t count = 0, const int32_t* linkedIds = nullptr);
int32_t AddPanelWithCallback(int32_t id, PanelDrawRoutine draw, PanelMouseRoutine hover, PanelMouseRoutine click);
void SetPanelCallbacks(int32_t id, PanelOpenRoutine open, PanelOpenRoutine close, int32_t a, int32_t b, int32_t c);
void RunPanelCallbacks(int32_t id);
bool SetPanelPosition(int32_t id, int32_t x, int32_t y);
bool SetPanelSize(int32_t id, int32_t width, int32_t height);
int32_t SetPanelFlags(int32_t id, int32_t flags);

int32_t FindPanelIndex(int32_t id);
int32_t GetPanelStateAt(int32_t index);
int32_t GetPanelState(int32_t id);
int32_t PanelFlags(int32_t index, int32_t mask);
int32_t FindPanelAt(int32_t x, int32_t y, int32_t mask, int32_t start);
int32_t FindPanelUnder(int32_t x, int32_t y, int32_t mask, int32_t start, int32_t* outHover);
// The panel a person sees at the point: the topmost there, passing over those that let
// input through or are never hit, which cover nothing; 0 for none.
int32_t FindCoveringPanelAt(int32_t x, int32_t y);
// The panel's rectangle on the screen into out; with no out it becomes gClipRect.
void GetPanelClipRect(int32_t index, Rect* out);
void SelectPanelAt(int32_t index);
int32_t SelectPanel(int32_t id);

int32_t SetPanelStateAt(int32_t index, int32_t state);
int32_t SetPanelState(int32_t id, int32_t state);
int32_t ShowPanel(int32_t id);

void RedrawPanels(int32_t level, bool present);
void RedrawPanelsUnder(int32_t level, bool present, int32_t id);

int32_t PollPanelHover(int32_t arg, int32_t unused);
int32_t PollPanelDrag(int32_t arg, int32_t unused);

void AddPanelHitRect(int32_t id, int32_t key, const Rect& rect);
void RemovePanelHitRects(int32_t id, int32_t key);
// Whether the point lies in one of the panel's hit rectangles.
bool IsInPanelHitRect(int32_t index, int32_t x, int32_t y);
