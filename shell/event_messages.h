#pragma once
#include <concepts>
#include <cstdint>

// Shows an event line for a location (formatted, recorded for the replay, centred on
// the map); level 0 or 9 for phase banners.
void ShowEventMessage(int16_t location, int32_t level, const char* format, ...);

// Plain message box of the game screens, centred over the map; with wait set it
// stays up until the player clicks. The box needs the shell's display and overlay
// layers; until those are in place the call shows nothing.
template <typename Wait, typename... Args>
  requires std::same_as<Wait, bool>
void ShowMessageBox(Wait /*wait*/, const char* /*format*/, const Args&... /*args*/) {}
