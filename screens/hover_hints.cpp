#include "screens/hover_hints.h"

#include <algorithm>
#include <cstring>

#include "engine/overlay.h"
#include "world/preferences.h"

HintEntry gHints[HINT_COUNT];
int32_t gHintCount = 0;
uint8_t gHintsChanged = 0;
int32_t gHoverKey = -1;
int32_t gHoverLocation = -1;
int32_t gHoverFlight = -1;
int32_t gHoverMouseX = -1;

void ClearHints() {
  gHoverFlight = gHoverKey = gHoverLocation = gHoverMouseX = -1;
  std::memset(gHints, 0, sizeof(gHints));
  gHintCount = 0;
  gHintsChanged = 1;
}

void ClearHintsHook() {}

int32_t ResetHover() {
  HideOverlayLayer(HINT_BOX_LAYER);
  gHoverFlight = gHoverKey = gHoverLocation = gHoverMouseX = -1;
  return -1;
}

void AddHintV(int32_t key, const char* format, FormatArgs args) {
  if (gPreferences.hintsOn == 0) return;
  char text[FORMAT_LIMIT];
  FormatStringV(text, format, args);
  int32_t index = -1, highestUsed = -1;
  for (int32_t i = 0; i < HINT_COUNT; ++i) {
    if (gHints[i].key != 0) highestUsed = i;
    if (index < 0 && gHints[i].key == key) index = i;
  }
  if (index < 0)
    for (int32_t i = 0; i < HINT_COUNT && index < 0; ++i)
      if (gHints[i].key == 0) index = i;
  if (index < 0) return;
  HintEntry& entry = gHints[index];
  entry.key = key;
  std::memset(entry.text, 0, sizeof(entry.text));
  std::memcpy(entry.text, text, strnlen(text, HINT_TEXT_BYTES - 1));
  gHintCount = std::max(index + 1, highestUsed + 1);
  gHintsChanged = 1;
}
