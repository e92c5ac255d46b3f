#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/formatter.h"
#include "world/combat_state.h"
#include "world/selection.h"

// Event lines, message boxes and the combat display's message line as the screens show
// them: boxes on overlay layer 2 centred on a point, lines in message list 3.

constexpr int32_t MESSAGE_BOX_LAYER = 2;
constexpr int32_t MESSAGE_LIST = 3;
// Colours of the message list: lines of a location, and lines of a flight or a level.
constexpr uint32_t LOCATION_LINE_COLOUR = 0x90F0F0;
constexpr uint32_t FLIGHT_LINE_COLOUR = 0xF0F090;

// The message line of the open combat display.
extern char gCombatMessage[FORMAT_LIMIT];

// The level the level messages are compared with: what an orders phase forces for the
// rest of the run, else the player's preference. Forcing never touches the preference,
// so the player's saved choice stays as it was; a negative level lifts the force.
int32_t CurrentMessageLevel();
void ForceMessageLevel(int32_t level);

// A plain box waiting the message delay, whatever the wait flag says.
void ShowMessageBoxWaitV(const char* format, FormatArgs args);
template <typename... Args>
void ShowMessageBoxWait(const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  ShowMessageBoxWaitV(format, list);
}
// A box at a screen point; a waiting one is not shown while the message level is 0.
void ShowMessageBoxAtV(int32_t x, int32_t y, bool wait, const char* format, FormatArgs args);
template <typename... Args>
void ShowMessageBoxAt(int32_t x, int32_t y, bool wait, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  ShowMessageBoxAtV(x, y, wait, format, list);
}
// The combat display's message line, then the combat kind's delay times the multiple
// (in milliseconds per hundredth of a second of the preference).
void ShowDelayedMessageV(int32_t multiple, const char* format, FormatArgs args);
template <typename... Args>
void ShowDelayedMessage(int32_t multiple, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  ShowDelayedMessageV(multiple, format, list);
}

// A delay in hundredths of a second as seconds: 100 "1.0", 125 "1.25", 5 "0.05".
std::string FormatSeconds(int32_t value);
