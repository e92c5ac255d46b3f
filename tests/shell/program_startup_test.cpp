#include <gtest/gtest.h>

#include <fstream>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "platform/bitmap_file.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "shell/front_end.h"
#include "shell/game_systems.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "world/pilot_plane.h"
#include "world/preferences.h"
#include "screens/screen_layout.h"
#include "world/save_registry.h"

namespace {

int CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  return lines;
}

TEST_F(ProgramTest, StartsOnTheDemoDataReachesTheMainMenuAndQuitsCleanly) {
  TextCapture texts;
  bool sawMenu = false;
  ThenReachMainMenu();
  Then([&] {
    sawMenu = true;
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    for (int32_t id : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, CLOSE_BUTTON_ID})
      EXPECT_NE(FindShownButton(id), nullptr) << "main menu button " << id;
    EXPECT_TRUE(texts.Contains("VERSION 1.0"));
    // The pilot and plane tables came from the pool and travel in saved games.
    EXPECT_NE(gPilot, nullptr);
    EXPECT_EQ(gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PILOTS)].data, gPilot);
    EXPECT_EQ(gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PLANES)].data, gPlane);
    // Up from the start: the map at the bottom, the hint line over the screens (never
    // hit), the hot-key panel on top.
    EXPECT_EQ(GetPanelState(1), 50);
    EXPECT_EQ(GetPanelState(4), 1000);
    EXPECT_EQ(GetPanelState(2), 1500);
    EXPECT_EQ(PanelFlags(FindPanelIndex(4), PANEL_NO_HIT), PANEL_NO_HIT);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_TRUE(sawMenu);
  EXPECT_EQ(programResult_, 0);
  EXPECT_EQ(StepsLeft(), 0u);
  EXPECT_EQ(gMainWindow, 0);
  // The first start writes the default preferences.
  EXPECT_EQ(CountLines(DataFolder() / PREFERENCES_FILE), PREFERENCE_FILE_LINES);
}

// Full screen loses the focus and gets it back, as it may while the game starts.
void Refocus() {
  QueueHeadlessWindowEvent(HeadlessWindowEvent::FocusLost);
  QueueHeadlessWindowEvent(HeadlessWindowEvent::FocusGained);
}

// A pixel neither the ink nor the key of a 16-bit glyph: a font built again loses it.
constexpr uint32_t GLYPH_MARK = 0x1234;
BitmapFont* const GAME_FONTS[] = {&gFont1, &gFont2, &gFont3, &gFontS};

TEST_F(ProgramTest, TheFocusComingBackKeepsTheFontsAndBuildsOnlyReleasedOnesAgain) {
  Then([] {
    ASSERT_EQ(gFrontEndState, FRONT_END_SPLASH);
    for (BitmapFont* font : GAME_FONTS) PutPlatformPixel(font->glyphs['A'].surface, 0, 0, GLYPH_MARK);
    Refocus();
    AdvanceTestClock(3000);
  });
  // The splash's 4 s are over; one started again by the focus's return would still wait.
  Then([] { AdvanceTestClock(1500); });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SPLASH_SHOWN);
    for (const BitmapFont* font : GAME_FONTS)
      EXPECT_EQ(GetPlatformPixel(font->glyphs['A'].surface, 0, 0), GLYPH_MARK) << font->pointHeight;
  });
  ThenReachMainMenu();
  Then([] {
    ReleaseFontSurfaces(&gFont2);
    Refocus();
  });
  Then([] {
    for (const ImageEntry& glyph : gFont2.glyphs) ASSERT_NE(glyph.surface, nullptr);
    EXPECT_EQ(gCurrentFont, &gFont1);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_EQ(StepsLeft(), 0u);
}

// A person's click lasts longer than a pass of the splash page's wait: the page ticks
// with the button held, and the click ends the page once the button is let go. That one
// click opens the main menu; none is asked of the unchanged page after it.
TEST_F(ProgramTest, OneClickHeldAcrossATickOfTheSplashPageOpensTheMainMenu) {
  static uint32_t pressedAt = 0;
  Then([this] {
    ASSERT_EQ(gFrontEndState, FRONT_END_SPLASH);
    pressedAt = GetPlatformTime();
    ScriptLeftPress(500, 400);
    // A tick with the button held has taken the pending press: now it is let go.
    ListenToEveryPoll([] {
      if (!gLeftButtonDown || gLeftClicked) return false;
      ScriptLeftRelease(500, 400);
      return true;
    });
  });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU) << "the click did not open the main menu";
    EXPECT_LT(GetPlatformTime() - pressedAt, 1000u);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_EQ(StepsLeft(), 0u);
}

}  // namespace

namespace {

uint32_t MarkedFrames(int32_t x, int32_t y) { return (x % 60 == 0 && y == 0) ? 0x0000FF : 0x808080; }
uint32_t White(int32_t, int32_t) { return 0xFFFFFF; }

TEST_F(ProgramTest, TopViewAircraftAreTurnedBothWaysAndKeepTheirAlphaFrames) {
  std::ofstream(DataFolder() / "art" / "aptop.bmp", std::ios::binary) << EncodeBitmapFile(120, 75, MarkedFrames);
  std::ofstream(DataFolder() / "art" / "aptop_alpha.bmp", std::ios::binary) << EncodeBitmapFile(120, 75, White);
  ThenReachMainMenu();
  Then([] {
    for (int32_t id : {11000, 11001, 11200, 11201}) {
      const int32_t index = FindImage(id);
      ASSERT_GE(index, 0) << id;
      EXPECT_EQ(gImage[index].width, 75);
      EXPECT_EQ(gImage[index].height, 60);
      ASSERT_NE(gImage[index].alphaMask, nullptr);
      EXPECT_EQ(gImage[index].alphaMask->width, 75);
    }
    // The marked top-left pixel goes to the top-right corner on a quarter turn and to
    // the bottom-left corner on three quarters.
    EXPECT_EQ(ReadRgb(gImage[FindImage(11000)].surface, 74, 0), ShownRgb(0x0000FF));
    EXPECT_EQ(ReadRgb(gImage[FindImage(11200)].surface, 0, 59), ShownRgb(0x0000FF));
    EXPECT_EQ(ReadRgb(gImage[FindImage(11200)].surface, 74, 0), ShownRgb(0x808080));
    // The loaded sets themselves are gone again.
    EXPECT_LT(FindImage(11400), 0);
    EXPECT_LT(FindImage(11600), 0);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

}  // namespace
