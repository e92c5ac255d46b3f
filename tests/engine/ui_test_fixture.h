/*
 * Gives each user-interface test a headless screen, a screen driver, a current font and a clock
 * that starts at a set value, all made in SetUp and undone in TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/font.h"
#include "platform/clock.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"

// A headless screen with the button and panel tables, one font made current and the
// settable clock.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    font_ = std::make_unique<BitmapFont>();
    ASSERT_TRUE(BuildBitmapFont(font_.get(), "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(font_.get());
    UseTestClock(100000);
  }
  void TearDown() override {
    UseRealClock();
    // The font stops being the current one before its surfaces are released, and those go while
    // the display still exists.
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(font_.get());
    driver_.reset();
    display_.reset();
  }

  BitmapFont* Font() { return font_.get(); }
  ScreenDriver& Driver() { return *driver_; }
  HeadlessDisplay& Display() { return *display_; }

 private:
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  std::unique_ptr<BitmapFont> font_;
};
