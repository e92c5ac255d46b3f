#include "shell/event_messages.h"

#include <algorithm>
#include <cstring>

#include "combat/flight_on_map.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/text_window.h"
#include "screens/screen_layout.h"
#include "shell/map_view_services.h"
#include "shell/screen_notices.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/replay_records.h"
#include "world/selection.h"

char gCombatMessage[FORMAT_LIMIT];

namespace {

int32_t gForcedMessageLevel = -1;

// The combat displays whose message line ShowDelayedMessage writes.
constexpr int32_t COMBAT_TEXT_PANELS[] = {20, 23, 25};
// Texts this short (a blank that only paces the display) wait at most this long.
constexpr int32_t SHORT_TEXT_DELAY = 50;

struct MessageText {
  char text[FORMAT_LIMIT] = {};
  MessageText(const char* format, FormatArgs args) {
    if (format) FormatStringV(text, format, args);
  }
};

void DrawMessageBox(int32_t x, int32_t y, const char* text) {
  SelectTextColor(4);
  DrawTextBox(MESSAGE_BOX_LAYER, x, y, true, false, true, 3, "%s", text);
}

// The box stays the player's delay, then the click or key that ended it is swallowed
// so the screen below does not take it too.
void WaitAndTakeDownBox() {
  WaitMessageDelay();
  FlushInput();
  HideOverlayLayer(MESSAGE_BOX_LAYER);
}

bool IsCombatTextPanelOpen() {
  for (int32_t panel : COMBAT_TEXT_PANELS)
    if (GetPanelState(panel) > 0) return true;
  return false;
}

// The common course of an event line tied to a place on the map.
template <typename CentreOnPlace>
void ShowPlacedEventLine(ScreenNotices& notices, const MapIcon* icon, int32_t kind, uint32_t colour,
                         const char* format, FormatArgs args, CentreOnPlace centre) {
  if (gCombatAnimationsOff) return;
  const MessageText message(format, args);
  if (gInterfacePhase == 0) notices.TickUserInterface();
  AddReplayMessage(kind, icon ? icon->slotX : -1, icon ? icon->slotY : -1, message.text);
  AppendScrollListLine(MESSAGE_LIST, 0, true, colour, "%s", message.text);
  // The tick may have let the player switch the animations off.
  if (gCombatAnimationsOff) return;
  centre();
  if (gComputerSide == AI_PLAYS_BOTH) return;
  DrawMessageBox(gScreenWidth / 2, gScreenHeight / 2 + 60, message.text);
  WaitAndTakeDownBox();
}

}  // namespace

int32_t CurrentMessageLevel() {
  return gForcedMessageLevel >= 0 ? gForcedMessageLevel : gPreferences.messageLevel;
}

void ForceMessageLevel(int32_t level) { gForcedMessageLevel = level < 0 ? -1 : level; }

void ScreenNotices::ShowEventMessage(int16_t location, int32_t kind, const char* format, FormatArgs args) {
  const MapIcon* icon = location >= 0 && location < MAX_LOCATIONS ? &gMapIcons[location] : nullptr;
  ShowPlacedEventLine(*this, icon, kind, LOCATION_LINE_COLOUR, format, args,
                      [location] { ::CenterMapOnLocation(location, 1); });
}

void ScreenNotices::ShowFlightEventMessage(int32_t flight, int32_t kind, const char* format, FormatArgs args) {
  const MapIcon* icon = flight >= 0 && flight < MAX_FLIGHT_ICONS ? &gFlightIcons[flight] : nullptr;
  ShowPlacedEventLine(*this, icon, kind, FLIGHT_LINE_COLOUR, format, args, [flight] { ShowFlightOnMap(flight, false); });
}

void ScreenNotices::ShowEventMessageAtLevel(int32_t level, const char* format, FormatArgs args) {
  const MessageText message(format, args);
  AddReplayMessage(level, -1, -1, message.text);
  if (CurrentMessageLevel() < level) return;
  if (gCombatAnimationsOff)
    AppendScrollListLine(MESSAGE_LIST, 0, true, FLIGHT_LINE_COLOUR, "%s", message.text);
  else
    DrawMessageBox(gScreenWidth / 2, gScreenHeight / 2 + 60, message.text);
  WaitAndTakeDownBox();
}

void ScreenNotices::ShowMessageBox(bool wait, const char* format, FormatArgs args) {
  gMessageBoxUp = 1;
  HideAllTextWindows();
  const MessageText message(format, args);
  DrawMessageBox(gScreenWidth / 2, gScreenHeight / 2 + 40, message.text);
  if (wait) WaitAndTakeDownBox();
  FlushInput();
  gMessageBoxUp = 0;
}

void ScreenNotices::ShowMessageBoxUntilClosed(const char* format, FormatArgs args) {
  gMessageBoxUp = 1;
  HideAllTextWindows();
  const MessageText message(format, args);
  DrawMessageBox(gScreenWidth / 2, gScreenHeight / 2 + 40, message.text);
  WaitForClickOrKey();
  HideOverlayLayer(MESSAGE_BOX_LAYER);
  gMessageBoxUp = 0;
}

void ShowMessageBoxWaitV(const char* format, FormatArgs args) { GetScreenNotices().ShowMessageBox(true, format, args); }

void ShowMessageBoxAtV(int32_t x, int32_t y, bool wait, const char* format, FormatArgs args) {
  if (CurrentMessageLevel() < 1 && wait) return;
  const MessageText message(format, args);
  DrawMessageBox(x, y, message.text);
  if (wait) WaitAndTakeDownBox();
}

void ShowDelayedMessageV(int32_t multiple, const char* format, FormatArgs args) {
  const MessageText message(format, args);
  if (gInterfacePhase == 0) TickUserInterface();
  std::memcpy(gCombatMessage, message.text, sizeof gCombatMessage);
  const bool open = IsCombatTextPanelOpen();
  if (open) RedrawPanels(0, true);
  if (gCombatAnimationsOff || !open || !format) return;
  const int32_t kind = gCombatKind >= 1 && gCombatKind <= 6 ? gCombatKind : 0;
  int32_t delay = std::max(gPreferences.combatDelays[kind], 0);
  if (std::strlen(message.text) < 2) delay = std::min(delay, SHORT_TEXT_DELAY);
  const int64_t wait = static_cast<int64_t>(delay) * std::max(multiple, 0);
  const uint32_t start = GetClockTime();
  while (static_cast<int64_t>(GetClockTime() - start) < wait) {
    TickUserInterface();
    SleepMilliseconds(1);
  }
}

void ScreenNotices::ShowCombatMessage(const char* format, FormatArgs args) {
  // Combat delays are hundredths of a second: ten milliseconds each.
  ShowDelayedMessageV(10, format, args);
}

std::string FormatSeconds(int32_t value) {
  // A negative value (a damaged preference) shows its sign in front, not in the fraction.
  const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  std::string fraction = std::to_string(magnitude * 10 % 1000 + 1000).substr(1);
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  // Appended front to back: prepending the sign to a temporary string made the optimiser
  // warn of an impossible overlapping copy (the strings here are a few characters long).
  std::string text = value < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  text += '.';
  text += fraction;
  return text;
}
