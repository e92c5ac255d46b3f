#pragma once

#include <array>
#include <cstdint>

#include "engine/formatter.h"

// The hover hints of the open screen: every screen registers a short help text per
// hot spot (a button id or another key) while it draws.

constexpr int32_t HINT_COUNT = 750;
constexpr int32_t HINT_TEXT_BYTES = 500;
// The overlay layer of the hint box.
constexpr int32_t HINT_BOX_LAYER = 1;

struct HintEntry {
  int32_t key;  // 0: the entry is free
  char text[HINT_TEXT_BYTES];
};
static_assert(sizeof(HintEntry) == 504);

extern HintEntry gHints[HINT_COUNT];
// One more than the highest entry in use.
extern int32_t gHintCount;
extern uint8_t gHintsChanged;
extern int32_t gHoverKey;
extern int32_t gHoverLocation;
extern int32_t gHoverFlight;
extern int32_t gHoverMouseX;
extern int32_t gHoverMouseY;

// Whether the topmost panel at the screen point is one of the map screen's own (or
// there is none): the map, not a screen over it, lies under the point.
bool IsOnMapScreen(int32_t x, int32_t y);

// Empties the table and forgets what the mouse hovered.
void ClearHints();
// Called right after ClearHints by every screen; nothing to do.
void ClearHintsHook();
// The engine's hook for every new button set: hides the hint box and forgets what the
// mouse hovered, so no hint of the old buttons stays up. Returns -1.
int32_t ResetHover();
// Stores the formatted text under the key (replacing its old text), unless hints are
// switched off; a full table drops it.
void AddHintV(int32_t key, const char* format, FormatArgs args);
template <typename... Args>
void AddHint(int32_t key, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  AddHintV(key, format, list);
}

// The hover routine of every input loop: at the mouse, the hint of the hot spot, else
// the texts of the map under it, shown in the hint box once the player's hint delay
// has passed. Nothing unless the mouse moved or a hint waits for its delay.
void UpdateHover(int32_t unused, int32_t unused2);
// The map's texts for the locations and flights under the mouse (x, y) into `text`;
// true when a new text was composed. Sets gHoverLocation and gHoverFlight.
bool ComposeMapHoverText(int32_t x, int32_t y, char* text);
