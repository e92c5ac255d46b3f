/*
 * Sets up a headless screen with a current font and the screen notices, then queues a test's
 * clicks on it.
 */
#include "tests/turn/end_screen_kit.h"

#include <gtest/gtest.h>

#include "shell/screen_notices.h"

EndScreenKit::EndScreenKit() {
  display_ = std::make_unique<HeadlessDisplay>();
  driver_ = std::make_unique<ScreenDriver>();
  EXPECT_TRUE(BuildBitmapFont(&font_, "MS Sans Serif", 13, 400, 0));
  SetCurrentFont(&font_);
  InstallPlayerNotices(&GetScreenNotices());
}

// Undone in reverse of the set-up, so the font's surfaces go before the display.
EndScreenKit::~EndScreenKit() {
  InstallPlayerNotices(nullptr);
  SetCurrentFont(nullptr);
  ReleaseFontSurfaces(&font_);
  driver_.reset();
  display_.reset();
}

void EndScreenKit::Choose(const std::string& label) {
  driver_->ThenClickLabel(label);
  driver_->Then([] {});
}
