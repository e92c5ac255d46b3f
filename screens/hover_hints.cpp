#include "screens/hover_hints.h"

#include <algorithm>
#include <cstring>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/text_window.h"
#include "world/hint_text.h"
#include "world/preferences.h"
#include "world/selection.h"

HintEntry gHints[HINT_COUNT];
int32_t gHintCount = 0;
uint8_t gHintsChanged = 0;
int32_t gHoverKey = -1;
int32_t gHoverLocation = -1;
int32_t gHoverFlight = -1;
int32_t gHoverMouseX = -1;
int32_t gHoverMouseY = -1;

namespace {

// While the strategic map (panel 27) is up it shows its own texts.
constexpr int32_t STRATEGIC_MAP_PANEL = 27;
// The frame's title strip, where no hint shows.
constexpr int32_t NO_HINT_FIRST = 20;
constexpr int32_t NO_HINT_LAST = 39;

char gPendingHint[HINT_TEXT_SIZE];
int32_t gPendingX = 0;
int32_t gPendingY = 0;
uint32_t gPendingSince = 0;

bool InNoHintStrip(int32_t v) { return v >= NO_HINT_FIRST && v <= NO_HINT_LAST; }

// The hint text of the key, or null.
const char* FindHintText(int32_t key) {
  for (int32_t i = 0; i < gHintCount && i < HINT_COUNT; ++i)
    if (gHints[i].key == key && gHints[i].text[0] != 0) return gHints[i].text;
  return nullptr;
}

}  // namespace

bool IsOnMapScreen(int32_t x, int32_t y) {
  // Panels 1-4 are the map screen's own; any other covers the map. A panel that lets
  // input through covers nothing: the map's hot-key panel lies over every screen panel,
  // and taken as the topmost it would put the map's texts over an open panel.
  constexpr int32_t MAP_OWN_PANELS = 4;
  const int32_t index = FindCoveringPanelAt(x, y);
  const int32_t id = index > 0 && gPanels ? gPanels->panels[index].id : 0;
  return id <= MAP_OWN_PANELS;
}

void ClearHints() {
  gHoverFlight = gHoverKey = gHoverLocation = gHoverMouseX = -1;
  // A hint composed for the screen that closes would otherwise show on the new one.
  gPendingHint[0] = 0;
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

void UpdateHover(int32_t, int32_t) {
  if (GetPanelState(STRATEGIC_MAP_PANEL) > 0) return;
  // While the turn resolves the records change under the map: no texts are composed.
  if (gInterfacePhase == 0) return;
  const int32_t x = gMouseX;
  const int32_t y = gMouseY;
  if (InNoHintStrip(x) || InNoHintStrip(y)) return;
  bool composed = false;
  if (x != gHoverMouseX || y != gHoverMouseY) {
    gHoverMouseX = x;
    gHoverMouseY = y;
    const int32_t key = gHoverButtonId;
    if (key > 0) {
      const char* text = FindHintText(key);
      if (text && key != gHoverKey) {
        std::memcpy(gPendingHint, text, strnlen(text, HINT_TEXT_BYTES - 1) + 1);
        gHoverKey = key;
        composed = true;
      }
    } else {
      gHoverKey = -1;
    }
    // The map's texts, when the point is on the map and not on a panel over it.
    if (gHoverKey == -1 && IsOnMapScreen(x, y) && ComposeMapHoverText(x, y, gPendingHint))
      composed = true;
  }
  if (gHoverFlight == -1 && gHoverLocation == -1 && gHoverKey == -1 && gHintsChanged == 0) {
    HideOverlayLayer(HINT_BOX_LAYER);
    gHintsChanged = 1;
    gPendingHint[0] = 0;
    return;
  }
  if (composed) {
    gPendingX = x > 300 ? x - 120 : x + 120;
    gPendingY = y > 320 ? y - 120 : y + 40;
    gPendingSince = GetClockTime();
  }
  if (gPendingHint[0] != 0 &&
      static_cast<int64_t>(GetClockTime() - gPendingSince) > static_cast<int64_t>(gPreferences.hintDelay)) {
    DrawTextBox(HINT_BOX_LAYER, gPendingX, gPendingY, false, false, false, 3, "%s", gPendingHint);
    gHintsChanged = 0;
    gPendingHint[0] = 0;
  }
}
