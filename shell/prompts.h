#pragma once

#include <array>
#include <cstdint>

#include "engine/formatter.h"
#include "world/player_notices.h"

// Questions and boxed texts of the screens: the yes/no box, the number prompt, the wait
// for one input event and a formatted text shown as a label button.

constexpr int32_t YES_BUTTON = 100;
constexpr int32_t NO_BUTTON = 101;
// The box behind a question when the side's box art is missing.
constexpr uint32_t QUESTION_BOX_COLOUR = 0x302018;
constexpr uint32_t QUESTION_BOX_EDGE = 0xA0A0A0;

// 1 for yes, 0 for no; yes at once while the player does not want confirmations. The
// screens ask through AskYesNo (world/player_notices.h).
int32_t AskYesNoV(const char* format, FormatArgs args);
// The number the player types in the text-entry box (0 when nothing or no number).
int32_t PromptNumberV(const char* format, FormatArgs args);
template <typename... Args>
int32_t PromptNumber(const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return PromptNumberV(format, list);
}
// The text (at most 499 characters) as a label button with the id at (x, y).
void DrawBoxedTextV(int32_t id, int32_t x, int32_t y, const char* format, FormatArgs args);
template <typename... Args>
void DrawBoxedText(int32_t id, int32_t x, int32_t y, int32_t /*ignored*/, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  DrawBoxedTextV(id, x, y, format, list);
}

// The status line of the map screen: cursor hex, time of day, the acting side and the
// date (nothing in the full-screen map layout).
void DrawStatusLine();
