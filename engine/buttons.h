#pragma once
#include <array>
#include <cstdint>

#include "engine/formatter.h"

// Buttons of the screens: every clickable thing is a button of the one live table.

// The id of a screen's close button, also answered for the Escape key.
constexpr int32_t CLOSE_BUTTON_ID = 100000000;

// Starts a new button set for the current panel, then adds one text button (screens
// pass id -1, an empty text and (-500, 330) so that only the clearing matters).
int32_t CreateTextButton(int32_t x, int32_t y, int32_t id, const char* text);
// A boxed text button with a formatted label; id 0 takes the next free id.
bool CreateFormattedTextButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                                FormatArgs args);
template <typename... Args>
bool CreateFormattedTextButton(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                               const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return CreateFormattedTextButtonV(id, x, y, hotkey, format, list);
}
// Frees the buttons of the id (0 any) on the panel (negative any).
void RemoveButtons(int32_t id, int32_t panelIndex);
