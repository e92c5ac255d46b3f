#pragma once

#include <memory>
#include <string>

#include "engine/font.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"

// The headless screen the end-of-game screen is shown on, with a font for its texts,
// the button and panel tables, the screens' notices installed, and a driver that
// answers it as a player would.
class EndScreenKit {
 public:
  EndScreenKit();
  ~EndScreenKit();
  ScreenDriver& Driver() { return *driver_; }
  // The player clicks the button with this label once the screen waits for input; the
  // poll that takes the click finds nothing more to read.
  void Choose(const std::string& label);
  const TextCapture& Texts() const { return texts_; }

 private:
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  BitmapFont font_{};
  TextCapture texts_;
};
