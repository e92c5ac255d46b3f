#pragma once
#include <array>
#include <cstdint>

#include "engine/formatter.h"
#include "engine/surface.h"

// The ten scroll lists of the screens, numbers 0-9.

// Opens the list on the rectangle; a negative background gives it its own copy of the
// screen under it. False when the list is already open.
bool OpenScrollList(int32_t list, const Rect& rect, int32_t background);
// False when the list was not open.
bool CloseScrollList(int32_t list);
// Appends a log line (the message-window form), scrolls to the end and draws the list.
int32_t AppendScrollListLineV(int32_t list, int32_t x, bool present, uint32_t colour, const char* format,
                              FormatArgs args);
template <typename... Args>
int32_t AppendScrollListLine(int32_t list, int32_t x, bool present, uint32_t colour, const char* format,
                             const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> values{MakeFormatArg(args)...};
  return AppendScrollListLineV(list, x, present, colour, format, values);
}
