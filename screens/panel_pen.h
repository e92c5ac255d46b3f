// Drawing a panel's texts and buttons at positions within the panel.
#pragma once

#include <cstdint>

#include "engine/button.h"
#include "engine/font.h"
#include "screens/hover_hints.h"

// The panel being drawn: its origin on the screen and the handler its buttons call.
struct PanelPen {
  int32_t x = 0;
  int32_t y = 0;
  ButtonCallback handler = nullptr;

  // Returns where the text ended, within the panel.
  template <typename... Args>
  int32_t Text(int32_t dx, int32_t dy, const char* format, const Args&... args) const {
    return DrawFormattedText(x + dx, y + dy, format, args...) - x;
  }
  // A label button with its hint; a null hint adds none.
  template <typename... Args>
  void Button(int32_t code, int32_t dx, int32_t dy, const char* hint, const char* format, const Args&... args) const {
    CreateCallbackLabelButton(code, x + dx, y + dy, 0, handler, format, args...);
    if (hint != nullptr) AddHint(code, "%s", hint);
  }
  // An image button with its hint; a null hint adds none.
  void ImageButton(int32_t code, int32_t dx, int32_t dy, int32_t image, const char* hint) const {
    CreateCallbackHotkeyButton(code, x + dx, y + dy, image, handler, 0);
    if (hint != nullptr) AddHint(code, "%s", hint);
  }
};
